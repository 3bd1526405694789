// A team's page: its season and historical statistics, its ratings, its
// rotation, lineups, benches and reserve list, and its injured players.
#include "base/format.h"
#include "models/catalogue.h"
#include "site/figures.h"
#include "models/standings.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::BattingRow;
using models::Listed;
using models::Listing;
using models::PitchingRow;

// Where a team's tables go: the page name and the team's title; and where
// its players' pages are.
struct TeamPlace {
  // These are references, not copies, so a TeamPlace must not outlive what it was built from.
  // team_tables meets this by keeping the title in a local that lives until its return value is
  // built; csv() and caption() hand out new strings, so nothing in a finished table points back
  // here.
  const std::string& page;
  const std::string& title;
  const SitePaths& paths;
  const models::SeasonFigures& figures;
  // A page name of "abc" and the table key "runs" give "csv/teams/abc/runs.csv". The key has to
  // differ between the tables of one team, or two of them would claim the same path.
  std::string csv(const char* table) const { return "csv/teams/" + page + "/" + table + ".csv"; }
  std::string caption(const char* what) const { return title + ": " + what; }
  // A player's name, linked to his page.
  Cell name(const models::PlayerName& name, const models::PlayerId& id) const {
    // The cell is of kind name because the text comes from a data file, which is what has it
    // guarded in the CSV.
    return name_cell(player_name(name), paths.player(id));
  }
  // An entry that names nobody is an empty cell.
  Cell name(const Listing& listing) const {
    // The test has to come first, as an empty listing must not be dereferenced. Returning an empty
    // cell rather than none keeps the later cells of the row under their own columns.
    return listing ? name(listing->name, listing->player) : name_cell("");
  }
};

// Headers and cells are matched by position alone, so this order and that of batting_cells must
// change together. The two flags add trailing columns whose cells batting_cells does not make: the
// caller pushes them itself, days for the season table and the batting hand for the historical
// one.
std::vector<Column> batting_columns(bool with_dl, bool with_bats) {
  std::vector<Column> c = {name_column(), text_col("P1", "First position"),
                           text_col("P2", "Second position")};
  for (Column& figure : batting_figure_columns()) c.push_back(std::move(figure));
  c.push_back(col("Pwr", "Power"));
  c.push_back(col("Spd", "Speed"));
  if (with_dl) c.push_back(col("DL", "Days on the disabled list"));
  if (with_bats) c.push_back(bats_column());
  return c;
}

// Builds the part of a row that the season and historical tables share, ending at Spd. Whatever
// the caller adds must follow the order of the columns it put after Spd.
std::vector<Cell> batting_cells(const BattingRow& r, const TeamPlace& at) {
  std::vector<Cell> cells = {at.name(r.name, r.player),
                             text_cell(position_text(r.position1)),
                             text_cell(position_text(r.position2))};
  for (Cell& figure : batting_figure_cells(r.line, &r)) cells.push_back(std::move(figure));
  cells.push_back(number_cell(r.ratings.power));
  cells.push_back(number_cell(r.ratings.speed));
  return cells;
}

// Only the columns both pitching tables begin with. Each caller appends its own, and the two do so
// in different orders: IP, ER, ERA, End for the season, but ERA, IP, End and the throwing hand for
// the historical table.
std::vector<Column> pitching_columns() {
  std::vector<Column> c = {name_column()};
  for (Column& figure : pitching_figure_columns()) c.push_back(std::move(figure));
  return c;
}

// Pairs with pitching_columns: the name first, then the shared figures in the same order. The
// caller's own cells go after these.
std::vector<Cell> pitching_cells(const PitchingRow& q, const TeamPlace& at) {
  std::vector<Cell> cells = {at.name(q.name, q.player)};
  for (Cell& figure : pitching_figure_cells(q)) cells.push_back(std::move(figure));
  return cells;
}

// A player listed first as a pitcher: his batting goes in the pitchers'
// table, apart from the position players', each in the roster's order, as
// the printed reports list them.
bool listed_as_pitcher(const BattingRow& r) { return r.position1 == 0; }

// The table of one group's batting: "season-batting" of the position
// players, "season-batting-pitchers" of the pitchers.
Table batting_table(const char* key, const char* what, bool pitchers, std::vector<Column> columns,
                    const TeamPlace& at) {
  std::string id = std::string(key) + (pitchers ? "-pitchers" : "");
  std::string caption = std::string(what) + (pitchers ? ", pitchers" : ", position players");
  return make_table(id, at.caption(caption.c_str()), at.csv(id.c_str()), std::move(columns));
}

// Called once for each value of `pitchers`. Both calls walk the same list and keep opposite halves
// of it, so every batter lands in exactly one of the two tables.
Table season_batting(const models::SeasonStatistics& s, const TeamPlace& at, bool pitchers) {
  std::vector<Column> columns = batting_columns(true, false);
  for (Column& figure : batter_figure_columns()) columns.push_back(std::move(figure));
  Table t = batting_table("season-batting", "season batting", pitchers, std::move(columns), at);
  for (const BattingRow& r : s.batting) {
    // Compares the row's group with the wanted one, so a single test serves both tables: a row
    // with position1 of 0 passes only when `pitchers` is true, any other only when it is false.
    if (listed_as_pitcher(r) != pitchers) continue;
    std::vector<Cell> cells = batting_cells(r, at);
    // A record without a count of days gets a blank cell, which keeps it apart from a player whose
    // count is a real 0.
    cells.push_back(r.disabled_days ? number_cell(*r.disabled_days) : blank());
    for (Cell& figure : batter_figure_cells(at.figures.batter(r.player))) cells.push_back(std::move(figure));
    t.rows.push_back({std::move(cells), ""});
  }
  // The team's totals, as the printed report adds them: every player's,
  // the pitchers' too, under the position players'.
  if (pitchers) return t;
  // The totals are taken as the statistics hold them, not summed from the rows above; summing
  // t.rows here would leave the pitchers' batting out.
  const SeasonBattingTotals& totals = s.batting_totals;
  const BattingLine& l = totals.line;
  // Filled by position: two blanks stand under P1 and P2, and the last three under Pwr, Spd and
  // DL, which have no team total. Runs, RBI, SB and CS come from the totals record itself, the
  // other figures from its batting line. A change to the columns of batting_columns needs the same
  // change here.
  t.totals.push_back({{text_cell("Totals"), blank(), blank(), number_cell(l.ab), number_cell(l.h),
                       number_cell(l.doubles), number_cell(l.triples), number_cell(l.hr),
                       number_cell(totals.runs), number_cell(totals.rbi), number_cell(l.bb),
                       number_cell(l.k), number_cell(totals.sb), number_cell(totals.cs),
                       average_cell(l.savg), average_cell(l.bavg), blank(), blank(), blank()},
                      ""});
  return t;
}

// Each row is put together in three steps that mirror the columns: the shared pitching cells, then
// IP, ER, ERA and End, then the figures against the league. Moving a column means moving its cell
// in the matching step and in the totals row.
Table season_pitching(const models::SeasonStatistics& s, const TeamPlace& at) {
  std::vector<Column> columns = pitching_columns();
  columns.push_back(col("IP", "Innings pitched"));
  columns.push_back(col("ER", "Earned runs"));
  columns.push_back(col("ERA", "Earned run average"));
  columns.push_back(col("End", "Endurance"));
  for (Column& figure : pitcher_figure_columns()) columns.push_back(std::move(figure));
  Table t = make_table("season-pitching", at.caption("season pitching"), at.csv("season-pitching"),
                       std::move(columns));
  for (const PitchingRow& q : s.pitching) {
    std::vector<Cell> cells = pitching_cells(q, at);
    // The loop variable is a copy because the elements of a braced list are const; moving from the
    // copy spares a second one.
    for (Cell cell : {figure_cell(innings_text(q.innings)), number_cell(q.earned),
                      figure_cell(era_text(q.era)), number_cell(q.endurance)})
      cells.push_back(std::move(cell));
    // A record that is no pitcher's this season has no figures against the
    // league.
    for (Cell& figure : pitcher_figure_cells(at.figures.pitcher(q.player))) cells.push_back(std::move(figure));
    t.rows.push_back({std::move(cells), ""});
  }
  const SeasonPitchingTotals& p = s.pitching_totals;
  // The blanks hold the places of columns that have no team total: two among the shared figures,
  // after losses and after complete games, and the last one under End. Dropping one would shift
  // every later total under the wrong header.
  t.totals.push_back({{text_cell("Totals"), number_cell(p.wins), number_cell(p.losses), blank(),
                       number_cell(p.complete), blank(), number_cell(p.saves),
                       number_cell(p.shutouts), number_cell(p.hits), number_cell(p.homers),
                       number_cell(p.walks), number_cell(p.strikeouts),
                       figure_cell(innings_text(p.innings)), number_cell(p.earned),
                       figure_cell(era_text(p.era)), blank()},
                      ""});
  return t;
}

// The team's runs, and the record they would give (PythagenPat).
Table runs(const models::TeamSeason* team, const TeamPlace& at) {
  using models::Figure;
  // Starts from the shared definition of the figure and replaces only label and title, so its
  // other properties, the meaning among them, stay as figure_column gives them.
  Column wins = figure_column(Figure::pythagorean);
  wins.label = "Pyth W";
  wins.title = "Pythagorean wins, " + std::string(models::kEstimateLabel);
  // Copied after the label and title of `wins` are set, to inherit the column's remaining
  // properties. The copied meaning describes wins, so it has to be overwritten along with the
  // label and title.
  Column losses = wins;
  losses.label = "Pyth L";
  losses.title = "Pythagorean losses, " + std::string(models::kEstimateLabel);
  losses.meaning = "The games less the Pythagorean wins";
  Table t = make_table("runs", at.caption("runs and the Pythagorean record"), at.csv("runs"),
                       {team_column(true), with_meaning(col("G", "Games"), "The games played: the team's wins and losses"),
                        with_meaning(col("RS", "Runs scored"), "Runs scored: the season's runs of its batters"),
                        with_meaning(col("RA", "Runs allowed"),
                                     "Runs allowed: the season's earned runs of its pitchers, as the files keep "
                                     "no unearned runs"),
                        with_meaning(col("x", "PythagenPat exponent"), "The exponent x = ((RS + RA) / G)^0.287"),
                        wins, losses});
  // A team without season figures still gets its table, with headers and no rows, so the page and
  // its list of tables keep the same shape for every team.
  if (team == nullptr) return t;
  // Wins and losses come from one optional record, so the two cells are either both filled or both
  // blank.
  std::optional<PythagoreanRecord> record = shown_pythagorean(*team);
  // The exponent is optional on its own and leaves an empty cell when absent. With 1320 runs by
  // both sides in 162 games it is about 1.82589, shown to three places as 1.826.
  t.rows.push_back({{name_cell(at.title), number_cell(team->games), number_cell(team->runs_scored),
                     number_cell(team->runs_allowed),
                     figure_cell(team->exponent ? format_text("%.3f", *team->exponent) : ""),
                     record ? number_cell(record->wins) : blank(), record ? number_cell(record->losses) : blank()},
                    ""});
  return t;
}

// Splits the batters as season_batting does, but asks for the batting hand instead of the DL days
// and adds no totals row.
Table historical_batting(const models::HistoricalStatistics& h, const TeamPlace& at, bool pitchers) {
  Table t = batting_table("historical-batting", "historical batting", pitchers, batting_columns(false, true), at);
  for (const BattingRow& r : h.batting) {
    if (listed_as_pitcher(r) != pitchers) continue;
    std::vector<Cell> cells = batting_cells(r, at);
    // The count-and-character constructor turns the single char into a one-letter string; a char
    // is not a zero-terminated text and could not be passed as one.
    cells.push_back(text_cell(std::string(1, r.bats)));
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

Table historical_pitching(const models::HistoricalStatistics& h, const TeamPlace& at) {
  std::vector<Column> columns = pitching_columns();
  columns.push_back(col("ERA", "Earned run average"));
  columns.push_back(col("IP", "Innings pitched"));
  columns.push_back(col("End", "Endurance"));
  columns.push_back(throws_column());
  Table t = make_table("historical-pitching", at.caption("historical pitching"),
                       at.csv("historical-pitching"), std::move(columns));
  for (const PitchingRow& q : h.pitching) {
    std::vector<Cell> cells = pitching_cells(q, at);
    // ERA comes before innings here, the reverse of the season table, to match the columns
    // appended above. Swapping the two would compile without complaint, since both are plain
    // figure cells.
    for (Cell cell : {figure_cell(era_text(q.era)), figure_cell(innings_text(q.innings)),
                      number_cell(q.endurance), text_cell(std::string(1, q.throws))})
      cells.push_back(std::move(cell));
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

// One table for the whole roster: pitchers are not split off as in the batting tables. What marks
// them is the optional pitching line, which fills the last two columns.
Table ratings(const models::RatingsListing& listing, const TeamPlace& at) {
  std::vector<Column> columns = {name_column(), text_col("P1", "First position"),
                                 text_col("P2", "Second position"), bats_column()};
  for (Column& rating : rating_columns()) columns.push_back(std::move(rating));
  columns.push_back(col("End", "Endurance (pitchers)"));
  columns.push_back(with_meaning(text_col("Thr", "Throws (pitchers)"),
                                 "The hand a pitcher throws with: L left, R right"));
  Table t = make_table("ratings", at.caption("ratings"), at.csv("ratings"), std::move(columns));
  for (const models::RatingsRow& player : listing.players) {
    const BattingRow& r = player.batting;
    // The pitching ratings belong to the pitchers the ratings listing gives
    // a pitching line.
    const std::optional<PitchingRow>& pitching = player.pitching;
    // The batting hand sits before the ratings in this table, so the row cannot reuse
    // batting_cells, which goes from the positions straight to the batting figures.
    std::vector<Cell> cells = {at.name(r.name, r.player), text_cell(position_text(r.position1)),
                               text_cell(position_text(r.position2)), text_cell(std::string(1, r.bats))};
    for (Cell& rating : rating_cells(r.ratings)) cells.push_back(std::move(rating));
    // Both endurance and hand depend on the same optional line. A player without one gets two
    // blanks, so his row is as wide as a pitcher's.
    cells.push_back(pitching ? number_cell(pitching->endurance) : blank());
    cells.push_back(pitching ? text_cell(std::string(1, pitching->throws)) : blank());
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

// What the tables show of an entry that names nobody: no positions, and
// averages of 0, as the printed report shows them.
std::string position_of(const Listing& listing, unsigned Listed::*position) {
  // The member pointer lets one function read either position1 or position2. An empty listing must
  // give an empty text and not position 0, because 0 is the pitcher's position.
  return listing ? position_text((*listing).*position) : "";
}
// Works as position_of does, for vs_left or vs_right, except that an empty listing yields the
// figure 0 and not an empty cell.
Cell average_of(const Listing& listing, float Listed::*average) {
  return average_cell(listing ? (*listing).*average : 0.0f);
}

// Starter and reliever are separate listings, so a turn may name one without the other; the
// missing one becomes an empty cell and the turn keeps its number.
Table rotation(const models::ManagerTables& m, const TeamPlace& at) {
  Table t = make_table("rotation", at.caption("pitching rotation"), at.csv("rotation"),
                       {with_meaning(head_col("#", true), "The turn in the rotation"),
                        with_meaning(text_col("Starter"), "The starting pitcher of the turn"),
                        with_meaning(text_col("Reliever"), "The relief pitcher of the turn")});
  int order = 0;
  for (const models::RotationLine& line : m.rotation) {
    t.rows.push_back({{number_cell(++order), at.name(line.starter), at.name(line.reliever)},
                      ""});
  }
  return t;
}

// A lineup against left- and right-handed pitchers, side by side as the
// rotation report prints it; without a designated hitter the pitcher bats
// ninth.
Table lineup(const std::vector<models::LineupLine>& lines, bool dh, const TeamPlace& at) {
  // The key serves as the table's id and as its CSV file name. The lineups with and without a
  // designated hitter stand on the same page, so each needs a key of its own.
  const char* key = dh ? "lineup-dh" : "lineup-no-dh";
  Table t = make_table(key,
                       at.caption(dh ? "lineup with a designated hitter"
                                     : "lineup without a designated hitter"),
                       at.csv(key),
                       {with_meaning(head_col("#", true), "The place in the batting order"),
                        text_col("Versus LHP", "Versus left-handed pitchers"),
                        text_col("Pos v LHP", "Position versus left-handed pitchers"),
                        col("BAvg v LHP", "Batting average versus left-handed pitchers"),
                        text_col("Versus RHP", "Versus right-handed pitchers"),
                        text_col("Pos v RHP", "Position versus right-handed pitchers"),
                        col("BAvg v RHP", "Batting average versus right-handed pitchers")});
  int slot = 0;
  for (const models::LineupLine& line : lines) {
    // This line stands for whoever pitches, not for a named player, so both sides show fixed
    // words, with no link and no average. The number still advances, and the batters after it keep
    // their true place in the order.
    if (line.pitcher_slot) {
      t.rows.push_back({{number_cell(++slot), text_cell("Pitcher slot"), text_cell(position_text(line.left_position)),
                         blank(), text_cell("Pitcher slot"), text_cell(position_text(line.right_position)), blank()},
                        ""});
      continue;
    }
    // The positions come from the line, being where the player fields in this lineup; the bench
    // and reserve tables show the player's own listed positions instead. Each side is paired with
    // its own average: left with vs_left, right with vs_right.
    t.rows.push_back({{number_cell(++slot), at.name(line.left), text_cell(position_text(line.left_position)),
                       average_of(line.left, &Listed::vs_left), at.name(line.right),
                       text_cell(position_text(line.right_position)), average_of(line.right, &Listed::vs_right)},
                      ""});
  }
  return t;
}

// Each row sets two independent lists side by side. When one is shorter, its listing is empty and
// shows no name or positions and an average of 0, while the other side is filled as usual.
Table bench(const std::vector<models::BenchLine>& lines, bool dh, const TeamPlace& at) {
  const char* key = dh ? "bench-dh" : "bench-no-dh";
  Table t = make_table(key,
                       at.caption(dh ? "bench with a designated hitter"
                                     : "bench without a designated hitter"),
                       at.csv(key),
                       {with_meaning(head_col("#", true), "The row of the bench"),
                        text_col("Versus LHP", "Versus left-handed pitchers"),
                        text_col("P1 v LHP", "First position of the player versus left-handed pitchers"),
                        text_col("P2 v LHP", "Second position of the player versus left-handed pitchers"),
                        col("BAvg v LHP", "Batting average versus left-handed pitchers"),
                        text_col("Versus RHP", "Versus right-handed pitchers"),
                        text_col("P1 v RHP", "First position of the player versus right-handed pitchers"),
                        text_col("P2 v RHP", "Second position of the player versus right-handed pitchers"),
                        col("BAvg v RHP", "Batting average versus right-handed pitchers")});
  int row = 0;
  for (const models::BenchLine& line : lines) {
    // `x` is the side versus left-handed pitchers and `y` the side versus right-handed ones. They
    // are references into the line, so nothing is copied.
    const Listing &x = line.left, &y = line.right;
    t.rows.push_back({{number_cell(++row), at.name(x), text_cell(position_of(x, &Listed::position1)),
                       text_cell(position_of(x, &Listed::position2)), average_of(x, &Listed::vs_left), at.name(y),
                       text_cell(position_of(y, &Listed::position1)), text_cell(position_of(y, &Listed::position2)),
                       average_of(y, &Listed::vs_right)},
                      ""});
  }
  return t;
}

// Unlike the bench, a row here is one player, so both of his averages stand in the same row. An
// entry that names nobody keeps its row and its number.
Table reserve(const models::ManagerTables& m, const TeamPlace& at) {
  Table t = make_table("reserve", at.caption("reserve list"), at.csv("reserve"),
                       {with_meaning(head_col("#", true), "The row of the reserve list"),
                        with_meaning(text_col("Name"), "The player's name"),
                        text_col("P1", "First position"),
                        text_col("P2", "Second position"),
                        col("BAvg v LHP", "Batting average versus left-handed pitchers"),
                        col("BAvg v RHP", "Batting average versus right-handed pitchers")});
  int row = 0;
  for (const Listing& p : m.reserve) {
    t.rows.push_back({{number_cell(++row), at.name(p), text_cell(position_of(p, &Listed::position1)),
                       text_cell(position_of(p, &Listed::position2)), average_of(p, &Listed::vs_left),
                       average_of(p, &Listed::vs_right)},
                      ""});
  }
  return t;
}

// The rows keep the order of the list given and carry no number. A team with nobody injured gets a
// table with headers only.
Table team_injuries(const std::vector<models::InjuredRow>& injured, const TeamPlace& at) {
  Table t = make_table("injuries", at.caption("disabled list"), at.csv("injuries"),
                       {name_column(), col("Days", "Days remaining on the disabled list")});
  for (const models::InjuredRow& row : injured)
    t.rows.push_back({{at.name(row.name, row.player), number_cell(row.days)}, ""});
  return t;
}

}  // namespace

// The pointers lead into this object, so they hold only while it lives and stays where it is; a
// copy or a moved-to object needs a fresh call. Calling this on a temporary and keeping the result
// would leave them dangling.
std::vector<const Table*> TeamTables::all() const {
  return {&runs,
          &season_batting,
          &season_pitcher_batting,
          &season_pitching,
          &historical_batting,
          &historical_pitcher_batting,
          &historical_pitching,
          &ratings,
          &rotation,
          &lineup_no_dh,
          &bench_no_dh,
          &lineup_dh,
          &bench_dh,
          &reserve,
          &injuries};
}

// The index is the team's place in season.teams, which is also its place in name_of_team. It is
// not the team's number, which is used for the season figures. An index out of range throws from
// at().
TeamTables team_tables(const Season& season, const SitePaths& paths, std::size_t index) {
  const models::Team& team = season.teams.at(index);
  std::string title = team_title(season, team);
  // The title is a local declared before `at`, so it outlives the reference held there. Passing a
  // temporary instead would leave that reference dangling once the statement ended.
  TeamPlace at{paths.teams.name_of_team.at(index), title, paths, season.figures};
  const auto& statistics = team.model<catalogue::SeasonStatistics>();
  const auto& historical = team.model<catalogue::HistoricalStatistics>();
  // The rotation model also holds the lineups, the benches and the reserve list, so this one
  // reference feeds six of the tables.
  const auto& tables = team.model<catalogue::Rotation>();
  // The result is filled by position, and its members are all tables, so a swapped pair would
  // compile and put a table under another's name. The order must stay that of the members of
  // TeamTables.
  return {runs(season.figures.team(team.number), at),
          season_batting(statistics, at, false),
          season_batting(statistics, at, true),
          season_pitching(statistics, at),
          historical_batting(historical, at, false),
          historical_batting(historical, at, true),
          historical_pitching(historical, at),
          ratings(team.model<catalogue::Ratings>(), at),
          rotation(tables, at),
          lineup(tables.lineup_no_dh, false, at),
          bench(tables.bench_no_dh, false, at),
          lineup(tables.lineup_dh, true, at),
          bench(tables.bench_dh, true, at),
          reserve(tables, at),
          team_injuries(team.model<catalogue::Injuries>(), at)};
}

namespace {

// 11 to 13 are tested before the last digit, since they break its rule: 1 gives "1st" and 21
// "21st", but 11 gives "11th" and 112 "112th". Expects n not to be negative.
std::string ordinal(int n) {
  const char* suffix = (n % 100 >= 11 && n % 100 <= 13) ? "th" : n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}

// The second argument goes in as markup, unescaped, so that a fact can hold a link. A caller with
// plain text from the data must pass it through html_escape first.
std::string fact(const char* term, const std::string& html) {
  return "<div><dt>" + std::string(term) + "</dt><dd>" + html + "</dd></div>\n";
}

// Where the team finished, as the standings show it, and, in an archive's
// site, its franchise.
std::string standing_facts(const Season& season, const SitePaths& paths, const models::Team& team,
                           const LeagueInfo& league) {
  std::optional<models::DivisionPlace> at = models::place_of(season.model<catalogue::Standings>(), team.number);
  // The leading space belongs to the text, so it can be joined to the league's title as it is;
  // without a place the title stands alone.
  std::string division = at ? (at->east ? " East" : " West") : "";
  std::string facts = fact("League", html_escape(league_title(league) + division));
  if (!at) {
    // As the league file has it, where no standings show it.
    const models::LeagueSlot* slot = season.slot(team.number);
    facts += fact("Won and lost", format_text("%d\xE2\x80\x93%d", slot ? slot->wins : 0, slot ? slot->losses : 0)) +
             fact("Place", "in neither division's standings");
  } else {
    // The three bytes are an en dash in UTF-8. A hex escape runs on over any hex digits after it;
    // here the % sign ends it. 95 wins and 67 losses with a percentage of 0.58642 read 95–67,
    // 0.586.
    facts += fact("Won and lost", format_text("%d\xE2\x80\x93%d, ", at->standing.wins, at->standing.losses) +
                                      average_text(at->standing.percentage));
    std::string place = ordinal(at->place) + format_text(" of %d", at->teams);
    // The leader is tested first, so he is never given a distance. Third of seven and 5.5 games
    // back reads "3rd of 7, 5.5 games behind"; without a distance only the place is shown.
    if (at->standing.leader)
      place += ", the division's leader";
    else if (at->standing.games_behind)
      place += ", " + behind_text(*at->standing.games_behind) + " games behind";
    facts += fact("Place", place);
  }
  // An empty path means there is no franchise page to link to, and the fact is left out. The link
  // climbs one folder because team pages lie in teams/.
  if (const std::string& franchise = paths.franchise(team.number); !franchise.empty())
    facts += fact("Franchise", "<a href=\"../" + html_escape(franchise) + "\">Every season of the franchise</a>");
  return "<dl class=\"facts\">\n" + facts + "</dl>\n";
}

// The tables are built once and used twice, for the markup and for the list handed to add_page, so
// both show the same figures. `t` has to stay alive until that last call, as all() returns
// pointers into it.
void add_team_page(const PageContext& at, std::size_t index) {
  const Season& season = at.season;
  const models::Team& team = season.teams.at(index);
  TeamTables t = team_tables(season, at.paths, index);
  // Titles are looked up by team number, while page names and teams go by index; the two must not
  // be exchanged.
  const std::string& title = at.paths.team_titles.at(static_cast<std::size_t>(team.number));
  // The league is copied out, so it stays valid after the list that leagues() returned is gone.
  LeagueInfo league = leagues(season).at(static_cast<std::size_t>(models::league_index_of(team.number)));
  std::string main = "<h1>" + html_escape(title) + "</h1>\n" + standing_facts(season, at.paths, team, league);
  const char* totals = "<p>The totals are the whole team's, its pitchers' batting included, as the printed "
                       "report adds them.</p>\n";
  main += section("Season", "season",
                  table_html(t.runs, "../") + table_html(t.season_batting, "../") + totals +
                      table_or(t.season_pitcher_batting, "../", "No player is listed as a pitcher.") +
                      table_html(t.season_pitching, "../") + estimate_note(std::string("../") + kFormulasPath));
  main += section("Historical", "historical",
                  table_html(t.historical_batting, "../") +
                      table_or(t.historical_pitcher_batting, "../", "No player is listed as a pitcher.") +
                      table_html(t.historical_pitching, "../"));
  main += section("Ratings", "ratings-section", table_html(t.ratings, "../"));
  main += section("Rotation, lineups and benches", "lineups",
                  table_html(t.rotation, "../") + table_html(t.lineup_no_dh, "../") +
                      table_html(t.bench_no_dh, "../") + table_html(t.lineup_dh, "../") +
                      table_html(t.bench_dh, "../") + table_html(t.reserve, "../"));
  main += section("Injuries", "injured", injuries_html(t.injuries, "../"));
  // The plain index is within range here, since team_tables has already looked up the same entry
  // with at(). The title is passed unescaped, unlike in the heading above.
  add_page(at.site, at.chrome, "teams/" + at.paths.teams.name_of_team[index] + ".html", title, main, t.all());
}

}  // namespace

}  // namespace dw::site

namespace dw {

// Every team that has a page name, in the season's order.
void catalogue::TeamPage::page(const site::PageContext& at) {
  // One index walks both lists, so name_of_team needs an entry for every team, an empty one where
  // a team is to have no page.
  for (std::size_t i = 0; i < at.season.teams.size(); ++i)
    if (!at.paths.teams.name_of_team[i].empty()) site::add_team_page(at, i);
}

}  // namespace dw
