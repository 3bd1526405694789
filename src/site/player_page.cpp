// A player's page: who he is, his batting of the season and of his
// history (split by the pitcher's hand), his pitching, his ratings; and the
// list of every player, which the search box falls back on.
#include <algorithm>

#include "base/format.h"
#include "models/catalogue.h"
#include "site/figures.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::PlayerCard;

// The lines of his tables: the season's; his career's through it, where
// the archive gives it; the historical line his team file keeps, which
// counts the seasons before the archive's too.
constexpr const char* kSeasonLine = "Season";
// Also the stem of the two split labels in batting(). lines_meaning() spells this label out again
// in its text, so a new wording has to be made in both places.
constexpr const char* kFileLine = "Historical (file)";
// The label carries the span of seasons that was summed, so it differs from one career to another,
// and lines_meaning() can describe it only in general words.
std::string career_line(const CareerToDate& career) { return "Career " + career.seasons; }

// What the Line column says of its rows, in the data dictionary: the same
// in a season's site of its own and in an archive's, whose pages add the
// career's line.
std::string lines_meaning(bool by_hand) {
  // This text goes on the Line column of both batting() and pitching(), whether or not the table
  // at hand has a career's row. It names the rows by their labels, so it has to follow
  // kSeasonLine, career_line() and kFileLine.
  std::string meaning =
      "Season: the season's line; Career and its seasons, in an archive's site: the sums of his lines of the "
      "archive's seasons, from his career's first through this one, as his career's page adds them; Historical "
      "(file): the historical line his team file keeps, which counts seasons before the archive's too and holds "
      "runs and runs batted in in a byte each, so that they stop at 255";
  // Only batting() asks for this part: the pitching table has no rows split by hand.
  if (by_hand) meaning += "; v LHP, v RHP: that line against left- or right-handed pitchers alone";
  return meaning;
}

// Builds one row for the season, one for the career where career is not null, and three from the
// team file: the whole historical line and its two splits. That makes four rows or five. Each row
// has to give its cells in the order the columns are pushed here, since nothing but position ties
// a cell to its column.
Table batting(const PlayerCard& card, const std::string& name, const CareerToDate* career) {
  std::vector<Column> columns = {with_meaning(head_col("Line"), lines_meaning(true))};
  for (Column& figure : batting_figure_columns()) columns.push_back(std::move(figure));
  columns.push_back(col("OBP", "On-base percentage: (H + BB) / (AB + BB)"));
  columns.push_back(col("OPS", "On-base percentage plus slugging average"));
  Table t = make_table("batting", name + ": batting", "", std::move(columns));
  // The label is a string of its own because the split labels are put together on the spot. The
  // rest refers into the card, which outlives the call. counters is null for a line that has no
  // row of counts behind it, as with the two splits.
  struct Line {
    std::string label;
    const BattingLine& line;
    const models::BattingRow* counters;
    const models::OnBase& on_base;
  };
  // Adds a row in the order of the columns: label, the shared batting figures, then OBP and OPS.
  // The career's row does not come this way, because its totals are of another type than
  // BattingLine.
  auto add = [&](const Line& l) {
    std::vector<Cell> cells = {text_cell(l.label)};
    for (Cell& figure : batting_figure_cells(l.line, l.counters)) cells.push_back(std::move(figure));
    cells.push_back(average_cell(l.on_base.on_base));
    cells.push_back(average_cell(l.on_base.plus_slugging));
    t.rows.push_back({std::move(cells), ""});
  };
  add({kSeasonLine, card.season.line, &card.season, card.season_on_base});
  if (career) {
    // Summed as his career's page sums them, in counts no 16 bits hold.
    const models::CareerTotals& c = career->totals;
    // Worked again from the summed counts, not averaged over the seasons, so that a long season
    // weighs more than a short one. By the column's formula, 500 AB, 150 H and 50 BB give 200 /
    // 550, or .364; with a slugging average of .450 the OPS is .814.
    models::OnBase o = models::on_base(c.ab, c.h, c.bb, c.savg);
    // These cells are set out by hand and must keep the order of batting_figure_columns(),
    // followed by OBP and OPS. Slugging stands before the batting average here. A column added to
    // the shared list needs a cell here too, or the later figures of this row move under the wrong
    // headings.
    t.rows.push_back({{text_cell(career_line(*career)), number_cell(c.ab), number_cell(c.h),
                       number_cell(c.doubles), number_cell(c.triples), number_cell(c.hr), number_cell(c.runs),
                       number_cell(c.rbi), number_cell(c.bb), number_cell(c.k), number_cell(c.sb), number_cell(c.cs),
                       average_cell(c.savg), average_cell(c.bavg), average_cell(o.on_base),
                       average_cell(o.plus_slugging)},
                      ""});
  }
  std::string file = kFileLine;
  add({file, card.historical.line, &card.historical, card.historical_on_base});
  // The splits pass no counters: the files do not divide runs, runs batted in or stolen bases by
  // the pitcher's hand.
  add({file + " v LHP", card.historical.vs_left, nullptr, card.vs_left_on_base});
  add({file + " v RHP", card.historical.vs_right, nullptr, card.vs_right_on_base});
  return t;
}

// Builds the season's row, the career's where he has pitched in it, and the historical one. A
// player without a pitching record gets the columns and no rows, so callers can ask for this table
// for anyone and look at card.pitching before they show it.
Table pitching(const PlayerCard& card, const std::string& name, const CareerToDate* career) {
  std::vector<Column> columns = {with_meaning(head_col("Line"), lines_meaning(false))};
  for (Column& figure : pitching_figure_columns()) columns.push_back(std::move(figure));
  // Taken by value because the elements of a braced list are const and could not be moved from;
  // the copy is then moved into the columns. These five come after the shared figures, and both
  // kinds of row below end with five cells in the same order.
  for (Column figure : {col("IP", "Innings pitched"), col("ER", "Earned runs"),
                        col("ERA", "Earned run average"),
                        col("WHIP", "Walks and hits per inning pitched"),
                        col("K/9", "Strikeouts per nine innings")})
    columns.push_back(std::move(figure));
  Table t = make_table("pitching", name + ": pitching", "", std::move(columns));
  if (!card.pitching) return t;
  const PlayerCard::Pitching& p = *card.pitching;
  // Both labels are constants here, so a plain pointer is enough. row and rates refer into the
  // card's pitching record and belong together: the rates are those of that same row.
  struct Line {
    const char* label;
    const models::PitchingRow& row;
    const models::PitchingRates& rates;
    bool earned;  // the historical record keeps none
  };
  // Where earned is false the ER cell is left blank instead of showing a nought, which would read
  // as a pitcher who gave up no earned runs. The ERA beside it is still shown, since the record
  // keeps that.
  auto add = [&](const Line& l) {
    std::vector<Cell> cells = {text_cell(l.label)};
    for (Cell& figure : pitching_figure_cells(l.row)) cells.push_back(std::move(figure));
    for (Cell cell : {figure_cell(innings_text(l.row.innings)),
                      l.earned ? number_cell(l.row.earned) : blank(), figure_cell(era_text(l.row.era)),
                      figure_cell(format_text("%.2f", l.rates.whip)),
                      figure_cell(format_text("%.1f", l.rates.strikeouts_per_nine))})
      cells.push_back(std::move(cell));
    t.rows.push_back({std::move(cells), ""});
  };
  add({kSeasonLine, p.season, p.season_rates, true});
  // Both tests are needed: career is null where there is none to sum, and a career may be there
  // without any pitching in its totals.
  if (career && career->totals.pitched) {
    // His innings summed as the files keep them, as his career's page does.
    const models::CareerTotals& c = career->totals;
    // The sum is kept as a whole number of tenths and divided once, so no rounding builds up over
    // the seasons: 1234 tenths become 123.4 innings. The digit is a decimal tenth, not a count of
    // outs.
    double innings = static_cast<double>(c.ip_tenths) / 10.0;
    // WHIP and K/9 come from the summed counts, as a mean of the seasons' rates would give a short
    // season too much weight. With 100 hits, 30 walks and 130 strikeouts in 130 innings they are
    // 1.00 and 9.0.
    models::PitchingRates rates = models::pitching_rates(c.hits, c.walks, c.strikeouts, innings);
    // As in batting(), the order is fixed by hand: the label, eleven counts in the order of
    // pitching_figure_columns(), then IP, ER, ERA, WHIP and K/9. Unlike the historical row, this
    // one has earned runs to show.
    t.rows.push_back({{text_cell(career_line(*career)), number_cell(c.wins), number_cell(c.losses),
                       number_cell(c.games), number_cell(c.complete), number_cell(c.started), number_cell(c.saves),
                       number_cell(c.shutouts), number_cell(c.hits), number_cell(c.homers), number_cell(c.walks),
                       number_cell(c.strikeouts), figure_cell(innings_text(innings)), number_cell(c.earned),
                       figure_cell(era_text(c.era)), figure_cell(format_text("%.2f", rates.whip)),
                       figure_cell(format_text("%.1f", rates.strikeouts_per_nine))},
                      ""});
  }
  add({kFileLine, p.historical, p.historical_rates, false});
  return t;
}

// The most the file's byte of historical runs, and of runs batted in, holds.
constexpr int kByteLimit = 255;

// A note for a historical count the file's byte holds no more of.
std::string limit_note(const PlayerCard& card) {
  // Looks at the historical line alone, since the season's and the career's counts are not held in
  // that byte. The result is empty when both counts are below the limit, so the caller can add it
  // to the page without a test.
  std::vector<std::string> at_limit;
  if (card.historical.runs >= kByteLimit) at_limit.push_back("runs");
  if (card.historical.rbi >= kByteLimit) at_limit.push_back("runs batted in");
  if (at_limit.empty()) return "";
  // With both counts at 255 the note reads "runs and runs batted in are"; with one, that one's
  // name and "are", as both names are plural.
  std::string what = at_limit.size() == 2 ? "runs and runs batted in are" : at_limit[0] + " are";
  return "<p class=\"note\" role=\"note\">His historical " + what +
         format_text(" at %d, the most the file's byte for each holds: his true count may be higher.</p>\n",
                     kByteLimit);
}

// One row for the player. The End column and its cell hang on the same test of card.pitching, and
// the two must stay together, or the row and its headings would differ in length.
Table ratings(const PlayerCard& card, const std::string& name) {
  std::vector<Column> columns = {name_column()};
  for (Column& rating : rating_columns()) columns.push_back(std::move(rating));
  if (card.pitching) columns.push_back(col("End", "Endurance"));
  Table t = make_table("ratings", name + ": ratings", "", std::move(columns));
  std::vector<Cell> cells = {name_cell(name)};
  for (Cell& rating : rating_cells(card.ratings)) cells.push_back(std::move(rating));
  // Endurance is read from the historical pitching row, not from the ratings that the other cells
  // come from.
  if (card.pitching) cells.push_back(number_cell(card.pitching->historical.endurance));
  t.rows.push_back({std::move(cells), ""});
  return t;
}

// His season against his league: at the plate, and on the mound where he
// pitched.
Table batting_figures(const models::BatterSeason* season, const std::string& name) {
  using models::Figure;
  // The four columns named here are matched by the four cells the row starts with below; the
  // shared batter figures follow in both.
  std::vector<Column> columns = {with_meaning(head_col("Line"), "The season's line"), figure_column(Figure::plate_appearances),
                                 figure_column(Figure::on_base), figure_column(Figure::wraa)};
  for (Column& figure : batter_figure_columns()) columns.push_back(std::move(figure));
  Table t = make_table("batting-figures", name + ": batting against the league", "", std::move(columns));
  // No row where his league has no constants to set him against.
  if (season == nullptr || !season->war) return t;
  // A season may have its war figure and still no plate appearances. The on-base figure is then
  // passed as missing, so that it is not taken for an average of .000 that he earned at bat.
  std::vector<Cell> cells = {text_cell("Season"), number_cell(season->plate_appearances),
                             figure_value_cell(Figure::on_base, season->plate_appearances > 0
                                                                    ? std::optional<double>(season->on_base)
                                                                    : std::nullopt),
                             figure_value_cell(Figure::wraa, season->wraa)};
  for (Cell& figure : batter_figure_cells(season)) cells.push_back(std::move(figure));
  t.rows.push_back({std::move(cells), ""});
  return t;
}

// Made like batting_figures(), with the innings and ERA first and the Cy Young figure last. season
// may be null, for a player the season's figures do not list as a pitcher; the table then has
// columns and no row.
Table pitching_figures(const models::PitcherSeason* season, const std::string& name) {
  using models::Figure;
  std::vector<Column> columns = {with_meaning(head_col("Line"), "The season's line"),
                                 with_meaning(col("IP", "Innings pitched"),
                                              "Innings pitched, as whole innings and the outs of the one begun "
                                              "(200.1 is 200 innings and one out)"),
                                 figure_column(Figure::era)};
  for (Column& figure : pitcher_figure_columns()) columns.push_back(std::move(figure));
  columns.push_back(figure_column(Figure::cy_young));
  Table t = make_table("pitching-figures", name + ": pitching against the league", "", std::move(columns));
  if (season == nullptr || !season->war) return t;
  // Here the digit after the point counts outs: 601 outs are 601 / 3 = 200 innings and 601 % 3 = 1
  // out, shown as 200.1. In the pitching table the same digits would mean 200 innings and a
  // decimal tenth, so the two must not share a formatter.
  std::vector<Cell> cells = {text_cell("Season"), figure_cell(format_text("%d.%d", season->outs / 3, season->outs % 3)),
                             figure_value_cell(Figure::era, season->era)};
  for (Cell& figure : pitcher_figure_cells(season)) cells.push_back(std::move(figure));
  cells.push_back(figure_value_cell(Figure::cy_young, season->cy_young));
  t.rows.push_back({std::move(cells), ""});
  return t;
}

// The second argument goes in as HTML, links and all, so the caller has to escape any plain text
// in it first. term is put in as it stands and is a literal at each call here.
std::string fact(const char* term, const std::string& html) {
  return "<div><dt>" + std::string(term) + "</dt><dd>" + html + "</dd></div>\n";
}

// A hand's meaning, as a sentence starts it.
std::string hand_html(char letter) {
  // The capital is made by ASCII arithmetic, 'l' to 'L', which holds only if the meaning starts
  // with a lower-case letter from a to z.
  std::string hand = hand_meaning(letter);
  hand[0] = static_cast<char>(hand[0] - 'a' + 'A');
  return hand;
}

std::string position_html(unsigned code) {
  return html_escape(position_text(code)) + " (" + position_meaning(code) + ")";
}

// Makes all five tables whatever the player has; those that do not apply come back without rows,
// and the page leaves them out. The braces fill PlayerTables by position, so their order has to
// follow its members.
PlayerTables tables_of(const PlayerCard& card, const models::SeasonFigures& figures, const CareerToDate* career) {
  std::string name = player_name(card.name);
  return {batting(card, name, career), pitching(card, name, career), ratings(card, name),
          batting_figures(figures.batter(card.player), name), pitching_figures(figures.pitcher(card.player), name)};
}

// Null means either that the site is not an archive's or that the archive has no career under this
// team and slot. Otherwise the pointer leads into the archive's own map: the caller does not own
// it and must not keep it beyond the archive.
const CareerToDate* career_of(const InArchive* archive, const models::PlayerId& id) {
  if (archive == nullptr) return nullptr;
  auto found = archive->careers.find({id.team, id.slot});
  return found == archive->careers.end() ? nullptr : &found->second;
}

}  // namespace

// Gives other code the same tables that the page shows. Both lookups are checked, and a negative
// slot turns into a huge index in the cast, so it throws out_of_range like one past the end.
// career may be null.
PlayerTables player_tables(const Season& season, std::size_t team, int slot, const CareerToDate* career) {
  return tables_of(season.teams.at(team).players.at(static_cast<std::size_t>(slot)), season.figures, career);
}

namespace {

// Puts the page together in reading order: facts, batting, pitching, league figures, ratings.
// Player pages lie one folder below the site's root, while the paths in SitePaths start from the
// root, hence the "../" before each link and in each call of table_html().
void add_player_page(const PageContext& at, const models::Team& t, const PlayerCard& card) {
  const SitePaths& paths = at.paths;
  const CareerToDate* career = career_of(at.archive, card.player);
  PlayerTables tables = tables_of(card, at.season.figures, career);
  std::string name = player_name(card.name);
  std::string team_link = "<a href=\"../" + html_escape(paths.team(t.number)) + "\">" +
                          html_escape(team_title(at.season, t)) + "</a>";
  auto league = static_cast<std::size_t>(models::league_index_of(t.number));
  std::string positions = position_html(card.position1);
  // A player with one position has the same code in both fields, and it is named once.
  if (card.position2 != card.position1) positions += ", then " + position_html(card.position2);
  const std::string& title = paths.player_title(card.player);
  // The days on the disabled list are optional: a value of 0 is shown as "0 days to go", and only
  // a missing value reads "not on the list".
  std::string main = "<h1>" + html_escape(title) + "</h1>\n<dl class=\"facts\">\n" +
                     fact("Team", team_link + ", " + html_escape(league_title(leagues(at.season).at(league)))) +
                     fact("Positions", positions) + fact("Bats", hand_html(card.bats)) +
                     fact("Throws", hand_html(card.throws)) +
                     fact("Disabled list", card.disabled_days
                                               ? format_text("%d days to go", *card.disabled_days)
                                               : std::string("not on the list"));
  // An empty path means that he has no career page, and the fact is then left out rather than
  // linked to nothing.
  if (const std::string& page = paths.career(card.player); !page.empty())
    main += fact("Career", "<a href=\"../" + html_escape(page) + "\">Every season of his career</a>");
  main += "</dl>\n";
  // In an archive's site, what his career's line is.
  std::string summed = career ? "<p>His career's line sums his lines of the archive's seasons, " +
                                    html_escape(career->seasons) + ", as his career's page does.</p>\n"
                              : "";
  main += section("Batting", "batting-section",
                  table_html(tables.batting, "../") + limit_note(card) + summed +
                      "<p>The historical line (file) is the one his team file keeps: it counts seasons before "
                      "these files' too, and its runs and runs batted in stop at 255, the most the file's byte "
                      "for each holds.</p>\n" +
                      "<p>OBP, the on-base percentage, is (H + BB) / (AB + BB): the files keep "
                      "no hit-by-pitch or sacrifice flies. OPS adds the slugging average to it. "
                      "The files split the historical figures by the hand of the pitcher (v LHP, "
                      "against left-handers; v RHP, against right-handers), but not runs, runs "
                      "batted in or stolen bases; the season's figures are kept as totals "
                      "only.</p>\n");
  if (card.pitching)
    main += section("Pitching", "pitching-section",
                    table_html(tables.pitching, "../") +
                        "<p>Innings pitched (IP) are shown as the files keep them, to a tenth of "
                        "an inning, the digit after the point a decimal tenth; the earned run "
                        "average, WHIP (walks and hits per inning) and K/9 (strikeouts per nine "
                        "innings) are worked from those innings. The historical record keeps "
                        "its earned run average, but not its earned runs.</p>\n");
  // His season against his league, where his league has the constants.
  bool against = !tables.batting_figures.rows.empty();
  // The batting table's row decides for the whole section. The same flag picks the tables for the
  // list handed to add_page(), so that the list and the HTML agree.
  if (against) {
    std::string body = table_html(tables.batting_figures, "../");
    if (!tables.pitching_figures.rows.empty()) body += table_html(tables.pitching_figures, "../");
    main += section("Against the league", "figures-section", body + estimate_note(std::string("../") + kFormulasPath));
  }
  main += section("Ratings", "ratings-section", table_html(tables.ratings, "../"));
  // The pages of 800 players would make 2,400 CSV files of a few lines: the
  // figures are in their teams' files and in league.json instead.
  std::vector<const Table*> shown = {&tables.batting};
  // The list holds pointers into tables, a local, which is alive until add_page() returns. Its
  // conditions repeat those of the sections above; a change to one belongs in the other.
  if (card.pitching) shown.push_back(&tables.pitching);
  if (against) shown.push_back(&tables.batting_figures);
  if (against && !tables.pitching_figures.rows.empty()) shown.push_back(&tables.pitching_figures);
  shown.push_back(&tables.ratings);
  add_page(at.site, at.chrome, paths.player(card.player), title, main, {}, shown);
}

}  // namespace

// Paths go in without "../", because the page that shows this table lies at the root.
Table players_table(const Season& season, const SitePaths& paths) {
  Table t = make_table("players", "Every player", "csv/players.csv",
                       {name_column(), team_column(false), text_col("P1", "First position"),
                        text_col("P2", "Second position"), bats_column(), throws_column(),
                        col("DL", "Days on the disabled list")});
  struct Listed {
    std::string key;  // the name in ASCII lower case, to put the list in order
    Row row;
  };
  std::vector<Listed> listed;
  for (std::size_t i = 0; i < season.teams.size(); ++i) {
    // name_of_team runs parallel to season.teams, which is why the loop counts by index. A team
    // without a page name is passed over with all its players.
    if (paths.teams.name_of_team[i].empty()) continue;
    const models::Team& team = season.teams[i];
    std::string title = team_title(season, team);
    for (const PlayerCard& card : team.players) {
      const std::string& path = paths.player(card.player);
      if (path.empty()) continue;
      std::string name = player_name(card.name);
      std::string key = name;
      // Without this, capitals would sort before small letters and "McGee" would come after
      // "MCRAE". Only A to Z are changed; bytes above 0x7F stay as they are and sort after "z".
      // The name shown keeps its own case.
      for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      listed.push_back(
          {key,
           {{name_cell(name, path), name_cell(title, paths.team(team.number)),
             text_cell(position_text(card.position1)), text_cell(position_text(card.position2)),
             text_cell(std::string(1, card.bats)), text_cell(std::string(1, card.throws)),
             card.disabled_days ? number_cell(*card.disabled_days) : blank()},
            ""}});
    }
  }
  // The sort is stable so that players of the same name stay in the order of their teams and
  // roster slots, and the list comes out the same at each build.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Listed& x, const Listed& y) { return x.key < y.key; });
  for (Listed& l : listed) t.rows.push_back(std::move(l.row));
  return t;
}

}  // namespace dw::site

namespace dw {

// Every player of every team that has a page, but for the roster slots
// that hold no one.
void catalogue::PlayerPage::page(const site::PageContext& at) {
  for (std::size_t i = 0; i < at.season.teams.size(); ++i) {
    if (at.paths.teams.name_of_team[i].empty()) continue;
    const models::Team& team = at.season.teams[i];
    // The tests here are those of players_table() and search_entries(), so the list and the search
    // box lead to pages that this loop writes.
    for (const models::PlayerCard& card : team.players)
      if (!at.paths.player(card.player).empty()) site::add_player_page(at, team, card);
  }
}

void catalogue::Players::page(const site::PageContext& at) {
  using namespace site;
  Table players = players_table(at.season, at.paths);
  std::string main = "<h1>" + std::string(entry.page.title) + "</h1>\n<p>Every player of every team, in the order of their "
                     "names; each name leads to his page. The search box at the top of every "
                     "page finds a player or a team by any part of the name.</p>\n" +
                     table_html(players, "");
  // The table is handed over as one with a CSV file of its own, in the place where
  // add_player_page() passes an empty list.
  add_page(at.site, at.chrome, entry.page.path, entry.page.title, main, {&players});
}

}  // namespace dw
