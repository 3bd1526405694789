/*
 * Turns the season's raw names and codes into the wording the pages show, and builds the columns
 * and cells their tables share. Names are decoded from the files' bytes, and an empty team or
 * league name is replaced by a fallback. The column lists and cell lists for ratings, batting and
 * pitching come in pairs matched only by position, so a figure added, dropped or moved in one list
 * needs the same change at the same place in the other.
 */
#include "site/shared.h"

#include "base/format.h"
#include "site/text.h"

namespace dw::site {

// Each LeagueInfo holds a reference into `season`, not a copy, so the season must outlive the
// array.
std::array<LeagueInfo, 2> leagues(const Season& season) {
  return {{{season.leagues[0], 0, "a", "League A"}, {season.leagues[1], 1, "b", "League B"}}};
}

// The fallback is returned whole, already holding the word League: "Atlantic" gives "Atlantic
// League", an empty name "League A" or "League B".
std::string league_title(const LeagueInfo& league) {
  std::string name = decode(league.data.name.bytes());
  return name.empty() ? league.fallback : name + " League";
}

std::string site_title(const Season& season) {
  auto l = leagues(season);
  return league_title(l[0]) + " and " + league_title(l[1]);
}

std::string team_title(const models::FileText& name, int number) {
  return name.empty() ? format_text("Team %d", number) : decode(name.bytes());
}

// A number without a slot goes on as a default FileText, so the overload above needs no null
// check.
std::string team_title(const Season& season, int number) {
  const models::LeagueSlot* slot = season.slot(number);
  return team_title(slot ? slot->team_name : models::FileText(), number);
}

// Names are tried in turn: the team's own file, then its league's slot, then the number.
std::string team_title(const Season& season, const models::Team& team) {
  std::string title = decode(team.name.bytes());
  return title.empty() ? team_title(season, team.number) : title;
}

std::string player_name(const models::PlayerName& name) {
  std::string first = decode(name.first.bytes()), second = decode(name.second.bytes());
  // With one part empty the sum is just the other part, so no stray space appears; with both empty
  // the result is empty.
  if (first.empty() || second.empty()) return first + second;
  return first + " " + second;
}

// The buffer must come back null-terminated, which leaves room for three characters at most. For a
// text of spaces alone the first erase removes everything; the second search then returns npos,
// and npos + 1 wraps to 0, a valid position in the empty string.
std::string position_text(unsigned code) {
  char name[4];
  position_name(code, name);
  std::string text = name;
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string positions_text(unsigned first, unsigned second) {
  // The trimmed texts are compared, not the codes, so two codes that read alike are shown once.
  std::string one = position_text(first), two = position_text(second);
  return one == two ? one : one + ", " + two;
}

const char* position_meaning(unsigned code) {
  static constexpr const char* kMeanings[] = {
      "pitcher",         "catcher",      "first base",  "second base",        "third base",
      "shortstop",       "left field",   "center field", "right field",       "designated hitter",
      "outfield",        "infield",      "outfield or infield", "catcher or outfield",
      "catcher or infield", "catcher or third base"};
  // The table has 16 entries, 0 to 15. A larger code, such as 16 or 200, takes the last, "catcher
  // or third base", so the index stays in range.
  return kMeanings[code < std::size(kMeanings) ? code : std::size(kMeanings) - 1];
}

// Any letter but a capital L or R, a blank included, counts as a switch hitter.
const char* hand_meaning(char letter) {
  return letter == 'L' ? "left" : letter == 'R' ? "right" : "switch";
}

// Column is filled by position here and in the next two helpers: label, title, whether it is
// numeric, whether it heads the rows, and meaning.
Column col(std::string label, std::string title) {
  return {std::move(label), std::move(title), true, false, ""};
}
Column text_col(std::string label, std::string title) {
  return {std::move(label), std::move(title), false, false, ""};
}
Column head_col(std::string label, bool numeric) { return {std::move(label), "", numeric, true, ""}; }
Column with_meaning(Column column, std::string meaning) {
  column.meaning = std::move(meaning);
  return column;
}

// Only these four members are set; the caller adds the rows, and totals if there are any.
Table make_table(std::string id, std::string caption, std::string csv_path,
                 std::vector<Column> columns) {
  Table t;
  t.id = std::move(id);
  t.caption = std::move(caption);
  t.csv_path = std::move(csv_path);
  t.columns = std::move(columns);
  return t;
}

Cell blank() { return text_cell(""); }
// The average is formatted as text first but keeps the number kind, while a blank is a text cell.
Cell average_cell(float value) { return figure_cell(average_text(value)); }

Column name_column() {
  return with_meaning(head_col("Name"), "The player's name: the first part his record keeps, then the second");
}
Column team_column(bool heads_row) {
  Column team = heads_row ? head_col("Team") : text_col("Team");
  return with_meaning(std::move(team), "The team's name");
}
Column bats_column() {
  return with_meaning(text_col("Bats"), "The side he bats from: L left, R right, S either (a switch hitter)");
}
Column throws_column() {
  return with_meaning(text_col("Thr", "Throws"), "The hand he throws with: L left, R right");
}

std::vector<Column> rating_columns() {
  // The title also makes the meaning: "Power" becomes "Power rating, 0 to 15". Range, Arm and
  // Streak bypass this because their labels are already whole words and need no title.
  auto rating = [](const char* label, const char* title) {
    Column c = col(label, title);
    c.meaning = std::string(title) + " rating, 0 to 15";
    return c;
  };
  return {rating("Pwr", "Power"),   rating("Spd", "Speed"),     rating("Bunt", "Bunting"),
          rating("H&R", "Hit and run"), with_meaning(col("Range"), "Fielding range rating, 0 to 15"),
          with_meaning(col("Arm"), "Throwing arm rating, 0 to 15"), rating("Cl", "Clutch"),
          rating("Inj", "Injury"), with_meaning(col("Streak"), "Streak rating, 0 to 15")};
}

std::vector<Cell> rating_cells(const models::Ratings& g) {
  return {number_cell(g.power), number_cell(g.speed),  number_cell(g.bunting),
          number_cell(g.hit_and_run), number_cell(g.range), number_cell(g.arm),
          number_cell(g.clutch), number_cell(g.injury), number_cell(g.streak)};
}

std::vector<Column> batting_figure_columns() {
  return {col("AB", "At bats"),        col("H", "Hits"),
          col("2B", "Doubles"),        col("3B", "Triples"),
          col("HR", "Home runs"),      with_meaning(col("Runs"), "Runs scored"),
          col("RBIs", "Runs batted in"), col("BB", "Walks"),
          col("K", "Strikeouts"),      col("SB", "Stolen bases"),
          col("CS", "Caught stealing"), col("SAvg", "Slugging average"),
          col("BAvg", "Batting average")};
}

std::vector<Cell> batting_figure_cells(const BattingLine& line, const models::BattingRow* counters) {
  // Takes a pointer to the member, so one null check serves the runs, runs batted in, stolen bases
  // and caught stealing. Without counters these cells are blank rather than 0, and the row still
  // has its 13 cells, which keeps the averages under their own headings.
  auto counter = [&](int models::BattingRow::*field) {
    return counters ? number_cell(counters->*field) : blank();
  };
  return {number_cell(line.ab),      number_cell(line.h),
          number_cell(line.doubles), number_cell(line.triples),
          number_cell(line.hr),      counter(&models::BattingRow::runs),
          counter(&models::BattingRow::rbi), number_cell(line.bb),
          number_cell(line.k),       counter(&models::BattingRow::sb),
          counter(&models::BattingRow::cs), average_cell(line.savg),
          average_cell(line.bavg)};
}

std::vector<Column> pitching_figure_columns() {
  return {col("W", "Wins"),       col("L", "Losses"),         col("GA", "Games"),
          col("CG", "Complete games"), col("GS", "Games started"), col("S", "Saves"),
          col("SO", "Shutouts"),  col("H", "Hits"),           col("HR", "Home runs"),
          col("BB", "Walks"),     col("K", "Strikeouts")};
}

// Complete games come before games started, as in the headings; both are plain counts, so a swap
// would show no error.
std::vector<Cell> pitching_figure_cells(const models::PitchingRow& q) {
  return {number_cell(q.wins),     number_cell(q.losses),   number_cell(q.games),
          number_cell(q.complete), number_cell(q.started),  number_cell(q.saves),
          number_cell(q.shutouts), number_cell(q.hits),     number_cell(q.homers),
          number_cell(q.walks),    number_cell(q.strikeouts)};
}

}  // namespace dw::site
