// The leaders page: each league's top ten in eight of this season's figures.
#include "models/leaders.h"
#include "site/page.h"
#include "site/pages.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::Category;

// How a category's table is headed: its names, the columns of the figures
// beside the leading one, and the leading one's.
struct CategoryColumns {
  const char* key;
  const char* title;
  std::vector<Column> detail_columns;
  Column figure_column;
};

const CategoryColumns& columns_of(Category category) {
  static const std::array<CategoryColumns, models::kCategories> kColumns = {{
      {"batting-average", "batting average", {col("AB", "At bats"), col("H", "Hits")},
       col("BAvg", "Batting average")},
      {"home-runs", "home runs", {}, col("HR", "Home runs")},
      {"runs-batted-in", "runs batted in", {}, col("RBIs", "Runs batted in")},
      {"stolen-bases", "stolen bases", {}, col("SB", "Stolen bases")},
      {"earned-run-average", "earned run average",
       {col("IP", "Innings pitched"), col("ER", "Earned runs")}, col("ERA", "Earned run average")},
      {"wins", "wins", {}, col("W", "Wins")},
      {"saves", "saves", {}, col("S", "Saves")},
      {"strikeouts", "strikeouts", {}, col("K", "Strikeouts")},
  }};
  return kColumns.at(static_cast<std::size_t>(category));
}

// The cells of a leader's figures: those beside the leading one, then it.
std::vector<Cell> figure_cells(Category category, const models::Leader& leader) {
  std::vector<Cell> cells;
  if (category == Category::batting_average) {
    cells.push_back(number_cell(leader.at_bats));
    cells.push_back(number_cell(leader.hits));
    cells.push_back(average_cell(leader.rate));
  } else if (category == Category::earned_run_average) {
    cells.push_back(figure_cell(innings_text(leader.innings)));
    cells.push_back(number_cell(leader.earned));
    cells.push_back(figure_cell(era_text(leader.rate)));
  } else {
    cells.push_back(number_cell(leader.count));
  }
  return cells;
}

Table leaders_table(const LeagueSet& set, const SitePaths& paths, const LeagueInfo& league,
                    Category category, const std::vector<models::Leader>& leaders) {
  const CategoryColumns& s = columns_of(category);
  std::vector<Column> columns = {
      with_meaning(col("#", "Rank"), "The rank: equal figures share one (1, 2, 2, 4)"),
      with_meaning(head_col("Player"), "The player's name"), team_column(false)};
  columns.insert(columns.end(), s.detail_columns.begin(), s.detail_columns.end());
  columns.push_back(s.figure_column);
  Table t = make_table(std::string("leaders-") + league.key + "-" + s.key,
                       league_title(league) + ": " + s.title,
                       std::string("csv/leaders-") + league.key + "-" + s.key + ".csv",
                       std::move(columns));
  // Equal figures, as shown, share a rank, and the next figure's rank counts
  // them all (1, 2, 2, 4).
  std::string previous;
  long rank = 0;
  for (std::size_t i = 0; i < leaders.size(); ++i) {
    const models::Leader& leader = leaders[i];
    int number = leader.player.team;
    std::vector<Cell> figures = figure_cells(category, leader);
    const std::string& shown = figures.back().text;
    if (i == 0 || shown != previous) rank = static_cast<long>(i) + 1;
    previous = shown;
    std::vector<Cell> cells = {number_cell(rank),
                               name_cell(player_name(leader.name), paths.player(leader.player)),
                               name_cell(team_title(set, number), paths.team(number))};
    for (Cell& cell : figures) cells.push_back(std::move(cell));
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

}  // namespace

LeaderTables leader_tables(const LeagueSet& set, const SitePaths& paths, int league_index) {
  LeagueInfo league = leagues(set).at(static_cast<std::size_t>(league_index));
  models::LeagueLeaders leaders = models::league_leaders(set, league_index);
  LeaderTables tables;
  for (std::size_t c = 0; c < models::kCategories; ++c)
    tables.at(c) = leaders_table(set, paths, league, static_cast<Category>(c), leaders.at(c));
  return tables;
}

void add_leaders_page(SiteParts& site, const LeagueSet& set, const SitePaths& paths) {
  std::string main =
      "<h1>Leaders</h1>\n<p>The top ten of each league in this season's figures. A batter "
      "qualifies for the batting average with at least 3.1 plate appearances (at-bats plus "
      "walks) per game his team has played, a pitcher for the earned run average with at "
      "least one inning per team game; a team's games are its wins plus its losses. Equal "
      "figures share a rank (1, 2, 2, 4) and are listed in the order of the teams' league "
      "slots, then of the roster; a tie for tenth place lists only as many as make ten.</p>\n";
  std::array<LeaderTables, 2> both;
  std::vector<const Table*> tables;
  for (const LeagueInfo& league : leagues(set)) {
    LeaderTables& one = both.at(static_cast<std::size_t>(league.index));
    one = leader_tables(set, paths, league.index);
    std::string body;
    for (const Table& t : one) {
      body += table_html(t, "");
      tables.push_back(&t);
    }
    main += section(league_title(league), std::string("league-") + league.key,
                    "<div class=\"tables\">\n" + body + "</div>\n");
  }
  add_page(site, set, "leaders.html", "Leaders", main, tables);
}

}  // namespace dw::site
