// The leaders page: each league's top ten in eight of this season's figures,
// and in the figures against the league.
#include "models/catalogue.h"
#include "models/estimates.h"
#include "site/categories.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

using models::Category;

// The table is built on the first call and lives until the program ends, so the reference returned
// can be kept. It is indexed by the category's number, so the rows must stand in the order of the
// enumerators: a row out of place would put one category's title over another's figures without an
// error. A number past the end throws.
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

const FigureCategoryColumns& columns_of(models::FigureCategory category) {
  using models::Figure;
  // The lambda is called where it stands, once, so that the two shared detail columns can be made
  // before the rows that copy them. The rows are indexed by number, as in the overload above, and
  // need the enumerators' order too.
  static const std::array<FigureCategoryColumns, models::kFigureCategories> kColumns = [] {
    Column appearances = figure_column(Figure::plate_appearances);
    Column innings = with_meaning(col("IP", "Innings pitched"),
                                  "Innings pitched, as whole innings and the outs of the one begun (200.1 is 200 "
                                  "innings and one out)");
    // The title and the figure's column both come from the Figure, so only the key is written by
    // hand; it goes into the table's id and its CSV file's name.
    auto entry = [&](const char* key, Figure figure, const Column& detail) {
      return FigureCategoryColumns{key, models::figure_text(figure).name, detail, figure_column(figure)};
    };
    return std::array<FigureCategoryColumns, models::kFigureCategories>{{
        entry("ops-plus", Figure::ops_plus, appearances),
        entry("woba", Figure::woba, appearances),
        entry("wrc-plus", Figure::wrc_plus, appearances),
        entry("batting-war", Figure::batting_war, appearances),
        entry("era-plus", Figure::era_plus, innings),
        entry("fip", Figure::fip, innings),
        entry("pitching-war", Figure::pitching_war, innings),
    }};
  }();
  return kColumns.at(static_cast<std::size_t>(category));
}

// Ranks rows that are already in order, by their figures as printed: two that differ only beyond
// the digits shown share a rank. Each row is compared only with the one above it, so equal figures
// must be adjacent. A table without rows is left as it is.
void rank_rows(Table& table, std::size_t figure) {
  long rank = 0;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    std::vector<Cell>& cells = table.rows[i].cells;
    // The rank moves only when the text changes, and then to the row's own position. Figures of
    // 40, 38, 38 and 35 get 1, 2, 2 and 4: the third row keeps the 2, and the fourth has i = 3 and
    // so takes 4.
    if (i == 0 || cells.at(figure).text != table.rows[i - 1].cells.at(figure).text) rank = static_cast<long>(i) + 1;
    // The first cell is overwritten whatever it held, so each row must come with a cell in the
    // rank's place.
    cells.front() = number_cell(rank);
  }
}

// The order here must match that of the cells a row is filled with. The figure comes third, before
// the details, so that its index is the same however many details a category has. With a team
// column after, the batting average has six columns (rank, player, BAvg, AB, H, team) and home
// runs four.
std::vector<Column> leader_columns(Category category, Column player, std::vector<Column> after) {
  const CategoryColumns& s = columns_of(category);
  std::vector<Column> columns = {with_meaning(col("#", "Rank"), "The rank: equal figures share one (1, 2, 2, 4)"),
                                 std::move(player), s.figure_column};
  // The details are copied, since they belong to the table every later call reads; those in
  // `after` are this call's own and can be moved.
  columns.insert(columns.end(), s.detail_columns.begin(), s.detail_columns.end());
  for (Column& column : after) columns.push_back(std::move(column));
  return columns;
}

// As for the plain categories, but with exactly one detail column, so one column after makes five
// in all.
std::vector<Column> leader_columns(models::FigureCategory category, Column player, std::vector<Column> after) {
  const FigureCategoryColumns& s = columns_of(category);
  std::vector<Column> columns = {with_meaning(col("#", "Rank"), "The rank: equal figures share one (1, 2, 2, 4)"),
                                 std::move(player), s.figure_column, s.detail_column};
  for (Column& column : after) columns.push_back(std::move(column));
  return columns;
}

namespace {

// The league's key and the category's together make the table's id and its CSV path, so the pair
// must be unlike every other table's. Rows keep the order of `leaders`, which must come sorted.
Table leaders_table(const Season& season, const SitePaths& paths, const LeagueInfo& league,
                    Category category, const std::vector<models::Leader>& leaders) {
  const CategoryColumns& s = columns_of(category);
  Table t = make_table(std::string("leaders-") + league.key + "-" + s.key,
                       league_title(league) + ": " + s.title,
                       std::string("csv/leaders-") + league.key + "-" + s.key + ".csv",
                       leader_columns(category, with_meaning(head_col("Player"), "The player's name"),
                                      {team_column(false)}));
  for (const models::Leader& leader : leaders) {
    int number = leader.player.team;
    t.rows.push_back({leader_cells(category, leader, name_cell(player_name(leader.name), paths.player(leader.player)),
                                   {name_cell(team_title(season, number), paths.team(number))}),
                      ""});
  }
  // Ranked once the rows are all in, since a rank depends on the row above.
  rank_rows(t, kFigureColumn);
  return t;
}

// The ids are formed as in leaders_table, so a key used in both sets of categories would give a
// league two tables with one id and one CSV path.
Table figure_leaders_table(const Season& season, const SitePaths& paths, const LeagueInfo& league,
                           models::FigureCategory category, const std::vector<models::FigureLeader>& leaders) {
  const FigureCategoryColumns& s = columns_of(category);
  Table t = make_table(std::string("leaders-") + league.key + "-" + s.key, league_title(league) + ": " + s.title,
                       std::string("csv/leaders-") + league.key + "-" + s.key + ".csv",
                       leader_columns(category, with_meaning(head_col("Player"), "The player's name"),
                                      {team_column(false)}));
  for (const models::FigureLeader& leader : leaders) {
    int number = leader.player.team;
    t.rows.push_back({leader_cells(category, leader, name_cell(player_name(leader.name), paths.player(leader.player)),
                                   {name_cell(team_title(season, number), paths.team(number))}),
                      ""});
  }
  rank_rows(t, kFigureColumn);
  return t;
}

// Those the batting title's rule lets in, in words.
std::string let_in(const std::vector<models::Leader>& average) {
  // Stays empty when nobody is short, and the section then has no note. One missing appearance
  // gives "1 plate appearance short", three give "3 plate appearances short".
  std::string out;
  for (const models::Leader& l : average)
    if (l.missing_appearances > 0)
      out += "<p>" + html_escape(player_name(l.name)) +
             format_text(" is listed for the batting average by the title's rule, %d plate appearance%s short.</p>\n",
                         l.missing_appearances, l.missing_appearances == 1 ? "" : "s");
  return out;
}

}  // namespace

// The one index picks both the league's names and its leaders, so the two lists must run in the
// same order; an index outside either throws.
LeaderTables leader_tables(const Season& season, const SitePaths& paths, int league_index) {
  LeagueInfo league = leagues(season).at(static_cast<std::size_t>(league_index));
  const models::LeagueLeaders& leaders =
      season.model<catalogue::Leaders>().at(static_cast<std::size_t>(league_index));
  LeaderTables tables;
  for (std::size_t c = 0; c < models::kCategories; ++c)
    tables.at(c) = leaders_table(season, paths, league, static_cast<Category>(c), leaders.at(c));
  return tables;
}

FigureLeaderTables figure_leader_tables(const Season& season, const SitePaths& paths, int league_index) {
  LeagueInfo league = leagues(season).at(static_cast<std::size_t>(league_index));
  // Worked out anew on each call from the season's figures and qualifiers, where the plain leaders
  // are read from the season's model.
  models::FigureLeaders leaders =
      models::figure_leaders(season.figures.leagues.at(static_cast<std::size_t>(league_index)), season.qualifiers);
  FigureLeaderTables tables;
  for (std::size_t c = 0; c < models::kFigureCategories; ++c)
    tables.at(c) = figure_leaders_table(season, paths, league, static_cast<models::FigureCategory>(c), leaders.at(c));
  return tables;
}

}  // namespace dw::site

namespace dw {

void catalogue::Leaders::page(const site::PageContext& at) {
  using namespace site;
  // The tables first, on a phone's screen too; the rules after them.
  std::string main =
      "<h1>" + std::string(entry.page.title) + "</h1>\n<p>The top ten of each league in this season's figures, and "
      "in the figures that set a player against his league; <a href=\"#qualifying\">who qualifies</a> is said "
      "after the tables.</p>\n";
  // Both arrays stand outside the loop because `tables` keeps pointers into them until add_page is
  // called. Declared inside it, they would be gone by then and the pointers would dangle.
  std::array<LeaderTables, 2> both;
  std::array<FigureLeaderTables, 2> both_figures;
  std::vector<const Table*> tables;
  for (const LeagueInfo& league : leagues(at.season)) {
    auto index = static_cast<std::size_t>(league.index);
    LeaderTables& one = both.at(index);
    one = leader_tables(at.season, at.paths, league.index);
    std::string body;
    // By reference, so that the address kept is that of the table in `both` and not of a copy that
    // ends with the pass.
    for (const Table& t : one) {
      body += table_html(t, "");
      tables.push_back(&t);
    }
    std::string figures;
    both_figures.at(index) = figure_leader_tables(at.season, at.paths, league.index);
    for (const Table& t : both_figures.at(index)) {
      figures += table_html(t, "");
      tables.push_back(&t);
    }
    // Read again for the notes under the plain tables: only the batting average's list is asked
    // who was let in short of the appearances.
    const models::LeagueLeaders& leaders = at.season.model<Leaders>().at(index);
    main += section(league_title(league), std::string("league-") + league.key,
                    "<div class=\"tables\">\n" + body + "</div>\n" +
                        let_in(leaders[static_cast<std::size_t>(models::Category::batting_average)]) +
                        "<h3>Against the league</h3>\n<div class=\"tables\">\n" + figures + "</div>\n");
  }
  // The id "qualifying" is what the link in the opening paragraph points to; the two must change
  // together.
  main += section("Who qualifies", "qualifying",
                  "<p>A batter qualifies for the batting average, OPS+, wOBA and wRC+, and a pitcher for the "
                  "earned run average, ERA+ and FIP, with " +
                      html_escape(models::qualifiers_text(at.season.qualifiers)) +
                      "; a team's games are its wins plus its losses, and a batter's plate appearances his "
                      "at-bats plus his walks. " + html_escape(models::kTitleRule) +
                      " WAR lists every batter who came to the plate and every pitcher who got an out. Equal "
                      "figures share a rank (1, 2, 2, 4) and are listed in the order of the teams' league slots, "
                      "then of the roster; a tie for tenth place lists only as many as make ten.</p>\n" +
                      estimate_note(kFormulasPath));
  add_page(at.site, at.chrome, entry.page.path, entry.page.title, main, tables);
}

}  // namespace dw
