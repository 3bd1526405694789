// The leaders page: each league's top ten in eight of this season's figures.
#include "models/catalogue.h"
#include "site/categories.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

using models::Category;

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

void rank_rows(Table& table) {
  long rank = 0;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    std::vector<Cell>& cells = table.rows[i].cells;
    if (i == 0 || cells.back().text != table.rows[i - 1].cells.back().text) rank = static_cast<long>(i) + 1;
    cells.front() = number_cell(rank);
  }
}

namespace {

Table leaders_table(const Season& season, const SitePaths& paths, const LeagueInfo& league,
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
  for (const models::Leader& leader : leaders) {
    int number = leader.player.team;
    std::vector<Cell> cells = {blank(), name_cell(player_name(leader.name), paths.player(leader.player)),
                               name_cell(team_title(season, number), paths.team(number))};
    for (Cell& cell : figure_cells(category, leader)) cells.push_back(std::move(cell));
    t.rows.push_back({std::move(cells), ""});
  }
  rank_rows(t);
  return t;
}

}  // namespace

LeaderTables leader_tables(const Season& season, const SitePaths& paths, int league_index) {
  LeagueInfo league = leagues(season).at(static_cast<std::size_t>(league_index));
  const models::LeagueLeaders& leaders =
      season.model<catalogue::Leaders>().at(static_cast<std::size_t>(league_index));
  LeaderTables tables;
  for (std::size_t c = 0; c < models::kCategories; ++c)
    tables.at(c) = leaders_table(season, paths, league, static_cast<Category>(c), leaders.at(c));
  return tables;
}

}  // namespace dw::site

namespace dw {

void catalogue::Leaders::page(const site::PageContext& at) {
  using namespace site;
  std::string main =
      "<h1>" + std::string(entry.page.title) + "</h1>\n<p>The top ten of each league in this season's figures. A batter "
      "qualifies for the batting average with at least 3.1 plate appearances (at-bats plus "
      "walks) per game his team has played, a pitcher for the earned run average with at "
      "least one inning per team game; a team's games are its wins plus its losses. Equal "
      "figures share a rank (1, 2, 2, 4) and are listed in the order of the teams' league "
      "slots, then of the roster; a tie for tenth place lists only as many as make ten.</p>\n";
  std::array<LeaderTables, 2> both;
  std::vector<const Table*> tables;
  for (const LeagueInfo& league : leagues(at.season)) {
    LeaderTables& one = both.at(static_cast<std::size_t>(league.index));
    one = leader_tables(at.season, at.paths, league.index);
    std::string body;
    for (const Table& t : one) {
      body += table_html(t, "");
      tables.push_back(&t);
    }
    main += section(league_title(league), std::string("league-") + league.key,
                    "<div class=\"tables\">\n" + body + "</div>\n");
  }
  add_page(at.site, at.chrome, entry.page.path, entry.page.title, main, tables);
}

}  // namespace dw
