// The league's constants: for each league-season, what its figures against
// the league are set by (its averages, BaseRuns' multiplier, the wOBA
// weights and scale, runs per win, the pool of wins and the replacement
// levels), and the totals they come from.
#include "base/format.h"
#include "models/catalogue.h"
#include "site/figures.h"
#include "site/history_pages.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::Figure;
using models::LeagueConstants;
using models::LeagueTotals;

// A constant: its heading, what it is, its decimals and where it is.
struct Constant {
  // Heads the column, and constants_columns also compares it with "m" to choose a borrowed text,
  // so renaming that row changes which text it gets.
  const char* label;
  // Null where figure_column supplies the text instead. A null title on a row other than "m" takes
  // the text of runs per win, so a new constant needs a title of its own.
  const char* title;
  int decimals;
  bool estimate;  // the files cannot give it exactly
  // Pointers to members, so one table can name fields of two structs. Each row sets exactly one of
  // `value` and `weight`; constants_cells tests `weight` alone and then follows `value` unchecked,
  // so a row with neither would be undefined behaviour.
  double LeagueConstants::*value;
  double models::WobaWeights::*weight;  // for a weight, its member (value is then none)
};
// The order here is the order of the columns: constants_columns and constants_cells both walk this
// array, so a row added or moved changes headings and cells together.
constexpr Constant kConstants[] = {
    {"lgOBP", "The league's on-base percentage, (H + BB) / PA, which is also its wOBA", 3, true, &LeagueConstants::on_base,
     nullptr},
    {"lgSLG", "The league's slugging average, TB / AB", 3, false, &LeagueConstants::slugging, nullptr},
    {"lgERA", "The league's earned run average, 9 \xC3\x97 ER / IP, which is also its FIP", 2, false, &LeagueConstants::era,
     nullptr},
    {"cFIP", "The FIP constant: lgERA \xE2\x88\x92 (13 \xC3\x97 lgHR + 3 \xC3\x97 lgBB \xE2\x88\x92 2 \xC3\x97 lgK) / lgIP", 3,
     true, &LeagueConstants::fip_constant, nullptr},
    {"m", nullptr, 3, true, &LeagueConstants::base_runs_multiplier, nullptr},
    {"wBB", "The weight of a walk in wOBA", 3, true, nullptr, &models::WobaWeights::walk},
    {"w1B", "The weight of a single in wOBA", 3, true, nullptr, &models::WobaWeights::single},
    {"w2B", "The weight of a double in wOBA", 3, true, nullptr, &models::WobaWeights::double_},
    {"w3B", "The weight of a triple in wOBA", 3, true, nullptr, &models::WobaWeights::triple},
    {"wHR", "The weight of a home run in wOBA", 3, true, nullptr, &models::WobaWeights::home_run},
    {"Scale", "The wOBA scale: the weights are each event's marginal runs less an out's, times it", 3,
     true, &LeagueConstants::woba_scale, nullptr},
    {"R/PA", "The league's runs per plate appearance, lgR / lgPA", 4, true, &LeagueConstants::runs_per_plate_appearance,
     nullptr},
    {"RPW", nullptr, 2, false, &LeagueConstants::runs_per_win, nullptr},
    {"Pool", "The wins above replacement of the league: \xCE\xA3 of its teams' games \xC3\x97 (0.500 \xE2\x88\x92 0.294)",
     1, false, &LeagueConstants::pool, nullptr},
    {"r_b", "The batters' replacement level, in runs per plate appearance: their WAR sum to 57 per cent of the pool", 4,
     true, &LeagueConstants::batting_replacement, nullptr},
    {"r_p", "The pitchers' replacement level, in runs per inning: their WAR sum to 43 per cent of the pool", 4,
     true, &LeagueConstants::pitching_replacement, nullptr},
};

// One heading for each of kConstants after the League column. With a season in front, League
// becomes a plain text column, which leaves Season as the row's one head column. `with_season`
// must agree with the `lead` given to add_rows, or the cells stand under the wrong headings.
std::vector<Column> constants_columns(bool with_season) {
  std::vector<Column> columns;
  if (with_season) columns.push_back(with_meaning(head_col("Season"), "The season's label"));
  columns.push_back(with_meaning(with_season ? text_col("League") : head_col("League"), "The league"));
  for (const Constant& c : kConstants) {
    if (c.title != nullptr) {
      // An estimated constant has the estimate label added after a comma, in its meaning only; the
      // title given to col stays bare.
      std::string meaning = std::string(c.title) + (c.estimate ? std::string(", ") + models::kEstimateLabel : "");
      columns.push_back(with_meaning(col(c.label, c.title), meaning));
      continue;
    }
    // Those whose texts say them already.
    Column column = figure_column(std::string(c.label) == "m" ? Figure::base_runs : Figure::runs_per_win);
    // Only the heading is replaced by the constant's short label; the rest of the column stays as
    // figure_column made it.
    column.label = c.label;
    columns.push_back(std::move(column));
  }
  return columns;
}

// Gives one cell for each of kConstants whether or not the league has constants, so a league
// without them still fills its row, with blanks.
std::vector<Cell> constants_cells(const std::optional<LeagueConstants>& constants) {
  std::vector<Cell> cells;
  for (const Constant& c : kConstants) {
    if (!constants) {
      cells.push_back(blank());
      continue;
    }
    // The weight is tested first because its rows have a null `value`. For wBB this reads
    // woba_weights.walk; for lgERA, whose `weight` is null, it reads era from the constants
    // themselves.
    double value = c.weight != nullptr ? constants->woba_weights.*c.weight : (*constants).*c.value;
    cells.push_back(figure_cell(fixed(c.decimals, value)));
  }
  return cells;
}

// The headings after League match totals_cells by position alone: 17 here and 17 there. A total
// added to one must be added at the same place in the other.
std::vector<Column> totals_columns(bool with_season) {
  std::vector<Column> columns;
  if (with_season) columns.push_back(with_meaning(head_col("Season"), "The season's label"));
  columns.push_back(with_meaning(with_season ? text_col("League") : head_col("League"), "The league"));
  for (Column c : {with_meaning(col("Teams"), "The teams counted"),
                   with_meaning(col("G", "Team games"), "Its teams' games: each team's wins and losses, summed"),
                   with_meaning(col("PA", "Plate appearances"), "At-bats and walks"), col("AB", "At bats"),
                   col("H", "Hits"), col("2B", "Doubles"), col("3B", "Triples"), col("HR", "Home runs"),
                   col("BB", "Walks"), col("K", "Strikeouts"), with_meaning(col("R", "Runs"), "Runs scored"),
                   with_meaning(col("IP", "Innings pitched"),
                                "Innings pitched, each pitcher's as whole outs, summed: whole innings and the outs of "
                                "the one begun"),
                   col("ER", "Earned runs"),
                   with_meaning(col("HA", "Hits allowed"), "Hits allowed by the league's pitchers"),
                   with_meaning(col("HRA", "Home runs allowed"), "Home runs allowed by the league's pitchers"),
                   with_meaning(col("BBA", "Walks allowed"), "Walks allowed by the league's pitchers"),
                   with_meaning(col("SO", "Strikeouts by pitchers"), "Strikeouts by the league's pitchers")})
    columns.push_back(std::move(c));
  return columns;
}

// Innings are written as whole innings, a point and the outs left over, not as a decimal fraction:
// 4000 outs give 4000 / 3 = 1333 and 4000 % 3 = 1, shown as 1333.1.
std::vector<Cell> totals_cells(const LeagueTotals& t) {
  return {number_cell(t.teams),   number_cell(t.team_games), number_cell(t.plate_appearances()),
          number_cell(t.ab),      number_cell(t.h),          number_cell(t.doubles),
          number_cell(t.triples), number_cell(t.hr),         number_cell(t.bb),
          number_cell(t.k),       number_cell(t.runs),       figure_cell(format_text("%ld.%ld", t.outs / 3, t.outs % 3)),
          number_cell(t.earned),  number_cell(t.hits_allowed), number_cell(t.homers_allowed),
          number_cell(t.walks_allowed), number_cell(t.strikeouts)};
}

// The rows of one season's leagues, led by `lead` (its season, or none).
void add_rows(ConstantsTables& tables, const Season& of, const std::vector<Cell>& lead) {
  for (const LeagueInfo& league : leagues(of)) {
    // The league's own index picks its figures, not its place in the loop; at() throws if the
    // season's model holds no such league.
    const models::LeagueSeason& season = of.figures.leagues.at(static_cast<std::size_t>(league.index));
    // Both rows start as copies of `lead`, so an empty one makes League the first cell and a
    // season cell pushes it to the second.
    std::vector<Cell> constants = lead, totals = lead;
    // A league's name is the file's text.
    constants.push_back(name_cell(league_title(league)));
    totals.push_back(name_cell(league_title(league)));
    for (Cell& cell : constants_cells(season.constants)) constants.push_back(std::move(cell));
    for (Cell& cell : totals_cells(season.totals)) totals.push_back(std::move(cell));
    // Each league adds a row to both tables in the same pass, so row n of one is the same
    // league-season as row n of the other.
    tables.constants.rows.push_back({std::move(constants), ""});
    tables.totals.rows.push_back({std::move(totals), ""});
  }
}

// HTML put into both constants pages as it stands, so any text added here must already be escaped.
// The 57 and 43 per cent also stand in the titles of r_b and r_p in kConstants and have to change
// with them.
const char kAbout[] =
    "<p>What the figures against the league are set by, for each league-season: the league's averages, the "
    "multiplier m that makes its BaseRuns its runs, the wOBA weights (each event's marginal value in the "
    "league's BaseRuns at its totals, less an out's, times the scale that makes the league's wOBA its on-base "
    "percentage), its runs per win, and the pool of wins above replacement with the replacement levels that "
    "share it out, 57 per cent to the batters and 43 per cent to the pitchers. A league without at-bats, outs or runs, or "
    "whose runs BaseRuns cannot reach (no more than its home runs, or not fewer than its hits and walks), has "
    "none. The totals are those of every roster slot's season batting and every pitcher's season pitching "
    "(a pitching record listed as a pitcher or with games) of the league's teams.</p>\n";

}  // namespace

// The tables of a single season, without a Season column. The empty `lead` goes with the `false`
// given to both column functions: a constants row is then League and 16 constants, 17 cells.
ConstantsTables constants_tables(const Season& season) {
  ConstantsTables tables{make_table("constants", "The league's constants", "csv/constants.csv", constants_columns(false)),
                         make_table("league-totals", "The league's totals", "csv/league-totals.csv",
                                    totals_columns(false))};
  add_rows(tables, season, {});
  return tables;
}

// The archive's page gathers every season into one pair of tables, in the order of h.seasons. Each
// row leads with its season's cell, which the `true` given to the column functions makes room for.
void add_history_constants_page(SiteParts& site, const History& h) {
  ConstantsTables tables{make_table("constants", "Every league-season's constants", "csv/constants.csv",
                                    constants_columns(true)),
                         make_table("league-totals", "Every league-season's totals", "csv/league-totals.csv",
                                    totals_columns(true))};
  for (std::size_t k = 0; k < h.seasons.size(); ++k)
    add_rows(tables, h.model(k), {season_cell(h, k)});
  // The formulas are linked in the last season's folder, so the path needs that folder in front.
  // The test for an empty archive comes first because back() on an empty vector is undefined.
  std::string formulas = h.seasons.empty() ? "" : h.paths.season_folder.back() + kFormulasPath;
  std::string main = "<h1>League constants</h1>\n" + std::string(kAbout) + table_html(tables.constants, "") +
                     table_html(tables.totals, "") + estimate_note(formulas);
  add_page(site, h.chrome, "constants.html", "League constants", main, {&tables.constants, &tables.totals});
}

}  // namespace dw::site

namespace dw {

// The season's page takes its path and title from the catalogue's entry, and links the formulas
// without a folder in front, unlike the archive's page.
void catalogue::Constants::page(const site::PageContext& at) {
  using namespace site;
  ConstantsTables tables = constants_tables(at.season);
  std::string main = "<h1>" + std::string(entry.page.title) + "</h1>\n" + std::string(kAbout) +
                     table_html(tables.constants, "") + table_html(tables.totals, "") + estimate_note(kFormulasPath);
  add_page(at.site, at.chrome, entry.page.path, entry.page.title, main, {&tables.constants, &tables.totals});
}

}  // namespace dw
