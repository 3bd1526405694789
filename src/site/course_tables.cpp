// The tables of a season's course: game logs, box scores, scores, spans,
// the race, and the season's transactions and milestones.
#include <algorithm>

#include "base/format.h"
#include "site/course_site.h"
#include "site/shared.h"
#include "site/text.h"

namespace dw::site {

using models::SeasonCourse;

namespace {

// The escaped bytes are an en dash in UTF-8, so 7 and 3 make "7–3". A hex escape runs on through
// every hex digit after it, and the % ends this one; a digit or a letter a to f put there would be
// read into it.
std::string record_text(int wins, int losses) { return format_text("%d\xE2\x80\x93%d", wins, losses); }

// The sort key is the last day's number, since the text would sort by the alphabet, with August
// before June. A span therefore sorts by the day it ends. Without a last day the key is empty;
// with only the first day missing, the text says the day is unknown but the key still holds the
// last.
Cell date_cell(std::optional<int> first, std::optional<int> last) {
  Cell c = text_cell(days_text(first, last));
  c.sort_key = last ? std::to_string(*last) : "";
  return c;
}

Column date_column() {
  return with_meaning(head_col("Date"), "The day of the season, as the printed schedule dates it (JUN 1), or the "
                                        "days of a span between two states kept further apart");
}
Column day_column() { return with_meaning(col("Day"), "The day of the season: 1 is April 1, 214 October 31"); }

// An absent figure leaves the cell blank, which keeps "not known" apart from a true 0.
Cell optional_number(std::optional<int> value) { return value ? number_cell(*value) : blank(); }

// Builds the list twice in one pass: the plain text is returned, and the same names with links are
// appended to `html`, which must point to a string and is not cleared first. For opponents 5, 8, 5
// it names team 5 once with " (2 games)", then team 8. `games` may be null; the titles are then
// made from the team numbers with an empty name.
std::string opponents_text(const SitePaths& paths, const std::vector<int>& opponents, const models::DayGames* games,
                           const std::string& root, std::string* html) {
  std::string text;
  for (std::size_t i = 0; i < opponents.size(); ++i) {
    // The same opponent twice is named once, with its games.
    if (std::find(opponents.begin(), opponents.begin() + static_cast<std::ptrdiff_t>(i), opponents[i]) !=
        opponents.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    // Counts over the whole list, not just what follows; the test above lets through only an
    // opponent's first place in it, so no count is given twice.
    long times = std::count(opponents.begin(), opponents.end(), opponents[i]);
    const models::BoxSide* side = games != nullptr ? games->side(opponents[i]) : nullptr;
    std::string name = team_title(side != nullptr ? side->name : models::FileText(), opponents[i]);
    std::string more = times > 1 ? format_text(" (%ld games)", times) : "";
    // The comma operator puts both appends under the one `if`, so text and html get their
    // separators together. The test must come before the name is added, or the first name would
    // have a comma ahead of it.
    if (!text.empty()) text += ", ", *html += ", ";
    text += name + more;
    // The path runs from the season's top, so `root` goes before it for a page in a folder. An
    // empty path means the team has no page, and the name then stands unlinked. Names are escaped
    // for the html and left as they are in the plain text.
    const std::string& page = paths.team(opponents[i]);
    *html += (page.empty() ? html_escape(name) : "<a href=\"" + html_escape(root + page) + "\">" + html_escape(name) + "</a>") +
             html_escape(more);
  }
  return text;
}

}  // namespace

// Either end missing makes the whole text unknown. A first day equal to the last, or past it, is
// written as the last day alone: 61 and 61 give one date, 60 and 61 give two with a dash between.
std::string days_text(std::optional<int> first, std::optional<int> last) {
  if (!first || !last) return "a day unknown";
  if (*first >= *last) return models::day_text(*last);
  return models::day_text(*first) + " \xE2\x80\x93 " + models::day_text(*last);
}

// Team number 0 stands for no team and gives a blank cell, so callers such as transaction_cells
// can pass a player's missing team without a test of their own.
Cell team_cell(const SitePaths& paths, const models::FileText& name, int number) {
  if (number == 0) return blank();
  return name_cell(team_title(name, number), paths.team(number));
}

// The link is looked up through `newest`; a player without one is still named, with an empty link.
Cell player_cell(const SitePaths& paths, const models::CourseName& who) {
  return name_cell(player_name(who.name), who.newest ? paths.player(*who.newest) : "");
}

// ---- Game logs ----------------------------------------------------------------

Table game_log_table(const SitePaths& paths, const SeasonCourse& course, const models::TeamLog& log,
                     const std::string& root) {
  // The team's number is the index here, so `log.team` must lie within `paths.game_log`.
  const std::string& page = paths.game_log[static_cast<std::size_t>(log.team)];
  // Takes the file's name out of its path, between the first slash and the last point: in
  // "games/TEAM.html" the slash is at 5 and the point at 10, so 4 characters from 6 give "TEAM".
  // The CSV file's folder is named with it.
  std::string stem = page.substr(page.find('/') + 1, page.rfind('.') - page.find('/') - 1);
  // The columns here and the cells of each row below are matched by place alone, so a column added
  // or moved needs the same done to the row.
  Table t = make_table(
      "games", "Game log", "csv/teams/" + stem + "/games.csv",
      {date_column(),
       with_meaning(text_col("Opponent"), "The team or teams played, from the schedule; empty for a span of days"),
       with_meaning(col("G", "Games"), "The games the line holds: one, or a day's two, or a span's"),
       with_meaning(text_col("Result"), "W or L for one game, else the games' won and lost; linking the box score"),
       with_meaning(col("R", "Runs"), "The runs the team's players scored: the change in their runs"),
       with_meaning(col("RA", "Runs allowed"),
                    "The runs the opponents scored, where every game they played that day was against this team"),
       with_meaning(col("ER", "Earned runs allowed"), "The change in the team's pitchers' earned runs"),
       with_meaning(text_col("Record"), "The team's won and lost after the line, as its league file has them")});
  for (const models::LogLine& line : log.lines) {
    int games = line.wins + line.losses;
    // A single game is a letter; two games split give "1–1", and a span shows its won and lost in
    // the same way.
    std::string result = games == 1 ? (line.wins == 1 ? "W" : "L") : record_text(line.wins, line.losses);
    Cell result_cell = text_cell(result);
    Cell opponent = blank();
    // A line has `games` where the day's games were rebuilt. Without them it is a span of days:
    // the opponent stays blank and the result links nothing.
    if (line.games) {
      // Both numbers are places in the course's own lists, so the log must come from this same
      // `course`.
      const models::DayGames& day = course.spans[line.span].games[*line.games];
      // The cell is filled by hand because a day may have several opponents, each with a link of
      // its own, which name_cell's one link can't hold.
      opponent.kind = CellKind::name;
      opponent.text = opponents_text(paths, line.opponents, &day, root, &opponent.html);
      // The box score is asked for by the day and this log's team, where scores_table asks by the
      // first side's team. `first_day` is read without a test, so a line with games must have one.
      // `root` is not put before this link; it goes only into the html built above.
      result_cell.link = paths.box(*line.first_day, log.team);
    }
    t.rows.push_back({{date_cell(line.first_day, line.last_day), opponent, number_cell(games), result_cell,
                       number_cell(line.runs), optional_number(line.allowed), number_cell(line.earned_allowed),
                       text_cell(record_text(line.record_wins, line.record_losses))},
                      ""});
  }
  return t;
}

// ---- Box scores -----------------------------------------------------------------

namespace {

// Writes a letter for each decision, since a line may cover a team's two games of a day: a win and
// a save give "W, S", two wins "W, W", and no decision an empty text.
std::string decision_text(const models::PitchingCounts& p) {
  std::string out;
  for (auto [count, letter] : {std::pair{p.wins, "W"}, std::pair{p.losses, "L"}, std::pair{p.saves, "S"}})
    for (int i = 0; i < count; ++i) out += (out.empty() ? "" : ", ") + std::string(letter);
  return out;
}

// The order must be the one add_batting_cells pushes in. Each caller puts its own leading columns
// first: the player alone in a box score, or day, team and player in the season's file.
std::vector<Column> batting_columns() {
  return {with_meaning(col("AB", "At bats"), "At-bats: the change in his season's"),
          col("R", "Runs"),
          col("H", "Hits"),
          col("2B", "Doubles"),
          col("3B", "Triples"),
          col("HR", "Home runs"),
          col("RBI", "Runs batted in"),
          col("BB", "Bases on balls"),
          col("K", "Strikeouts"),
          col("SB", "Stolen bases"),
          col("CS", "Caught stealing")};
}
// A line's figures after the cells a row has already.
void add_batting_cells(std::vector<Cell>& cells, const models::BattingCounts& b) {
  // This is the columns' order, with runs straight after at-bats, and not the order in which
  // box_tables fills a BattingCounts.
  for (int count : {b.ab, b.runs, b.h, b.doubles, b.triples, b.hr, b.rbi, b.bb, b.k, b.sb, b.cs})
    cells.push_back(number_cell(count));
}
std::vector<Column> pitching_columns() {
  return {with_meaning(col("IP", "Innings pitched"), "Innings: whole innings, a point, and the outs of the one begun"),
          col("H", "Hits allowed"),
          col("ER", "Earned runs"),
          col("BB", "Bases on balls"),
          col("K", "Strikeouts"),
          col("HR", "Home runs allowed"),
          with_meaning(text_col("Dec", "Decision"), "W a win, L a loss, S a save")};
}
// Pushes seven cells to match pitching_columns. Innings are kept as outs, so 20 outs are six whole
// innings and two outs; the result is a text and goes in as a figure, not a number.
void add_pitching_cells(std::vector<Cell>& cells, const models::PitchingCounts& p) {
  cells.push_back(figure_cell(outs_text(p.outs)));
  for (int count : {p.hits, p.earned, p.walks, p.strikeouts, p.homers}) cells.push_back(number_cell(count));
  cells.push_back(text_cell(decision_text(p)));
}

// A row's cells, room made for all of them: a season's box scores have
// tens of thousands of rows.
std::vector<Cell> row_of(std::size_t columns) {
  std::vector<Cell> cells;
  // Room is reserved and no cells are made: the callers push theirs, and a vector built with a
  // size would have that many empty cells ahead of them.
  cells.reserve(columns);
  return cells;
}

Column player_column() { return with_meaning(head_col("Player"), "The player's name, linking his page"); }
// The same, in a table whose rows are headed by their date.
Column player_text_column() { return with_meaning(text_col("Player"), "The player's name, linking his page"); }

}  // namespace

// Goes through the sides once, adding to all three parts on each turn, so the same index finds one
// team's row in `line` and its tables in `batting` and `pitching`.
BoxTables box_tables(const SitePaths& paths, const models::DayGames& games) {
  BoxTables b;
  b.line = make_table("line", "Line score", "csv/scores.csv",
                      {team_column(true), col("W", "Won"), col("L", "Lost"), col("R", "Runs"),
                       col("RA", "Runs allowed")});
  for (const models::BoxSide& side : games.sides) {
    b.line.rows.push_back({{team_cell(paths, side.name, side.team), number_cell(side.wins), number_cell(side.losses),
                            number_cell(side.runs), optional_number(side.allowed)},
                           ""});
    std::string title = team_title(side.name, side.team);
    std::vector<Column> columns{player_column()};
    // The list returned lives until the loop ends, so its columns can be moved out of it rather
    // than copied.
    for (Column& c : batting_columns()) columns.push_back(std::move(c));
    // The team's number in the table's key keeps the two sides' tables apart on one page. `bat`
    // refers into `b.batting`, which may move its tables when it grows; it holds good because
    // nothing more is added there until the next side, which takes a new reference.
    Table& bat = b.batting.emplace_back(
        make_table(format_text("batting-%d", side.team), title + ", batting", "csv/box-batting.csv", columns));
    models::BattingCounts total;
    bat.rows.reserve(side.batting.size());
    for (const models::BoxBatting& line : side.batting) {
      std::vector<Cell> cells = row_of(bat.columns.size());
      cells.push_back(player_cell(paths, line.who));
      add_batting_cells(cells, line.line);
      bat.rows.push_back({std::move(cells), ""});
      const models::BattingCounts& l = line.line;
      // The sums are given by place, in the order of BattingCounts' own fields: at-bats, hits,
      // doubles, triples, home runs, then runs. A field moved in that struct would mix the sums
      // here without an error, as they are all counts.
      total = {total.ab + l.ab, total.h + l.h, total.doubles + l.doubles, total.triples + l.triples, total.hr + l.hr,
               total.runs + l.runs, total.rbi + l.rbi, total.bb + l.bb, total.k + l.k, total.sb + l.sb, total.cs + l.cs};
    }
    // The totals go through the same add_batting_cells as the players' lines, so they stay under
    // the right columns; "Totals" takes the player's place. They are kept in `totals`, apart from
    // `rows`.
    std::vector<Cell> totals = row_of(bat.columns.size());
    totals.push_back(text_cell("Totals"));
    add_batting_cells(totals, total);
    bat.totals.push_back({std::move(totals), ""});
    // Assigning a new list drops the batting columns before the pitching ones are added. The
    // pitching table gets no totals.
    columns = {player_column()};
    for (Column& c : pitching_columns()) columns.push_back(std::move(c));
    Table& pitch = b.pitching.emplace_back(
        make_table(format_text("pitching-%d", side.team), title + ", pitching", "csv/box-pitching.csv", columns));
    for (const models::BoxPitching& line : side.pitching) {
      std::vector<Cell> cells = row_of(pitch.columns.size());
      cells.push_back(player_cell(paths, line.who));
      add_pitching_cells(cells, line.line);
      pitch.rows.push_back({std::move(cells), ""});
    }
  }
  return b;
}

std::string score_text(const models::DayGames& games) {
  std::string out;
  for (const models::BoxSide& side : games.sides)
    out += (out.empty() ? "" : ", ") + team_title(side.name, side.team) + " " + std::to_string(side.runs);
  // Each side has one figure for runs however many games stand together, so their number is added
  // to show that the score isn't a single game's.
  if (games.together()) out += format_text(" (%zu games)", games.games.size());
  return out;
}

// `month` is the index into both the names and the calendar and isn't checked, so it must be 0 to
// 6. The months' tables and a box score's line all name the one CSV file, csv/scores.csv.
Table scores_table(const SitePaths& paths, const SeasonCourse& course, int month) {
  static const char* const kMonths[] = {"April", "May", "June", "July", "August", "September", "October"};
  const CalendarMonth& m = kCalendar[month];
  Table t = make_table(std::string("scores-") + m.abbreviation, kMonths[month], "csv/scores.csv",
                       {date_column(),
                        with_meaning(text_col("Score"), "Each team of the day's game and its runs, linking the box "
                                                        "score; a team's two games of a day stand together"),
                        with_meaning(text_col("Winner"), "The team that won; empty where the day's games split"),
                        with_meaning(col("G", "Games"), "The games that stand together: one, or a team's two")});
  for (const models::Span& span : course.spans)
    for (const models::DayGames& g : span.games) {
      // `end_day` is the first day past the month: a game on `first_day` is taken and one on
      // `end_day` is not.
      if (g.day < m.first_day || g.day >= m.end_day) continue;
      // The first side's team finds the box score, so a day's games must have at least one side.
      Cell score = name_cell(score_text(g), paths.box(g.day, g.sides.front().team));
      Cell winner = blank();
      // Without a winner the cell stays blank. With one, the result of `side` is used without a
      // test, so the winner must be among the day's sides.
      if (g.winner) winner = team_cell(paths, g.side(*g.winner)->name, *g.winner);
      t.rows.push_back({{date_cell(g.day, g.day), score, winner, number_cell(static_cast<long>(g.games.size()))}, ""});
    }
  return t;
}

namespace {

// Every side of every day's games with its day and team, for the season's
// box score files.
template <typename Visit>
void each_side(const SeasonCourse& course, Visit&& visit) {
  // Visits in the course's own order, spans, then games, then sides, which becomes the order of
  // the rows in both box score tables.
  for (const models::Span& span : course.spans)
    for (const models::DayGames& g : span.games)
      for (const models::BoxSide& side : g.sides) visit(g, side);
}

}  // namespace

Table box_batting_table(const SitePaths& paths, const SeasonCourse& course) {
  std::vector<Column> columns{day_column(), with_meaning(text_col("Team"), "The team he batted for"),
                              player_text_column()};
  for (Column& c : batting_columns()) columns.push_back(std::move(c));
  Table t = make_table("box-batting", "Every box score's batting", "csv/box-batting.csv", columns);
  each_side(course, [&](const models::DayGames& g, const models::BoxSide& side) {
    // Days are counted from 0 in the course and from 1 in the column, so day 0 is shown as 1,
    // April 1, and day 213 as 214, October 31. The two cells are made once for the side and copied
    // into each batter's row.
    Cell day = number_cell(g.day + 1), team = team_cell(paths, side.name, side.team);
    for (const models::BoxBatting& line : side.batting) {
      std::vector<Cell> cells = row_of(t.columns.size());
      cells.push_back(day);
      cells.push_back(team);
      cells.push_back(player_cell(paths, line.who));
      add_batting_cells(cells, line.line);
      t.rows.push_back({std::move(cells), ""});
    }
  });
  return t;
}

Table box_pitching_table(const SitePaths& paths, const SeasonCourse& course) {
  std::vector<Column> columns{day_column(), with_meaning(text_col("Team"), "The team he pitched for"),
                              player_text_column()};
  for (Column& c : pitching_columns()) columns.push_back(std::move(c));
  Table t = make_table("box-pitching", "Every box score's pitching", "csv/box-pitching.csv", columns);
  // The visitor holds `t`, `paths` and the rest by reference, which is sound because each_side
  // calls it at once and doesn't keep it.
  each_side(course, [&](const models::DayGames& g, const models::BoxSide& side) {
    Cell day = number_cell(g.day + 1), team = team_cell(paths, side.name, side.team);
    for (const models::BoxPitching& line : side.pitching) {
      std::vector<Cell> cells = row_of(t.columns.size());
      cells.push_back(day);
      cells.push_back(team);
      cells.push_back(player_cell(paths, line.who));
      add_pitching_cells(cells, line.line);
      t.rows.push_back({std::move(cells), ""});
    }
  });
  return t;
}

Table spans_table(const SitePaths& paths, const SeasonCourse& course) {
  Table t = make_table("spans", "Spans of days kept at once", "csv/spans.csv",
                       {date_column(), team_column(false), col("W", "Won"), col("L", "Lost"),
                        with_meaning(col("R", "Runs"), "The runs the team's players scored over the span"),
                        with_meaning(col("ER", "Earned runs allowed"),
                                     "The change in the team's pitchers' earned runs over the span")});
  for (const models::Span& span : course.spans) {
    // A span of one day is left to the other tables; here stand the longer ones, where the games
    // can't be told apart by day.
    if (span.one_day) continue;
    for (const models::TeamSpan& team : span.teams) {
      if (team.games() == 0) continue;
      // The name is looked up in the team's game log by number. Where no log matches, the title is
      // made from an empty name and the number.
      const models::TeamLog* log = nullptr;
      for (const models::TeamLog& l : course.logs)
        if (l.team == team.team) log = &l;
      t.rows.push_back({{date_cell(span.first_day, span.last_day),
                         team_cell(paths, log != nullptr ? log->name : models::FileText(), team.team),
                         number_cell(team.wins), number_cell(team.losses), number_cell(team.runs),
                         number_cell(team.earned_allowed)},
                        ""});
    }
  }
  return t;
}

// ---- The race -------------------------------------------------------------------

Table race_table(const SitePaths& paths, const models::DivisionCourse& d, const std::string& league) {
  // League 0 is "a" and any other "b", so the first league's eastern division is "race-a-east".
  // The key names both the table and its CSV file, and so must differ for each division.
  std::string key = format_text("race-%c-%s", d.league == 0 ? 'a' : 'b', d.east ? "east" : "west");
  std::vector<Column> columns{date_column()};
  // `names` and `teams` run side by side, and each row of `behind` must hold its teams in that
  // same order, since the cells below are placed by it.
  for (std::size_t i = 0; i < d.teams.size(); ++i)
    columns.push_back(with_meaning(col(team_title(d.names[i], d.teams[i]), "Games behind"),
                                   "Games behind the division's first team that day; - for that team"));
  (void)paths;
  Table t = make_table(key, league + ", " + (d.east ? "East" : "West") + ": games behind by day", "csv/" + key + ".csv",
                       columns);
  // `days` and `behind` are matched by index: `behind` needs a row for each day.
  for (std::size_t r = 0; r < d.days.size(); ++r) {
    std::vector<Cell> cells{date_cell(d.days[r], d.days[r])};
    for (const std::optional<float>& gb : d.behind[r]) {
      if (!gb) {
        cells.push_back(blank());
      } else if (*gb == 0) {
        // The division's first team shows "-", with a sort key of 0 so that it sorts as a number
        // ahead of the teams behind it. A missing figure is a different case and stays blank.
        Cell c = text_cell("-");
        c.sort_key = "0";
        cells.push_back(c);
      } else {
        cells.push_back(figure_cell(behind_text(*gb)));
      }
    }
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

Table form_table(const SitePaths& paths, const SeasonCourse& course) {
  Table t = make_table(
      "form", "Streaks and the last ten games", "csv/form.csv",
      {team_column(true), col("W", "Won"), col("L", "Lost"),
       with_meaning(text_col("Strk", "Streak"),
                    "The games won (W) or lost (L) in a row to the newest day kept; a + where a span of days kept "
                    "at once may hold more; empty where the last day's games split"),
       with_meaning(text_col("L10", "Last ten"), "Won and lost over the last ten games; empty where a span of days "
                                                 "kept at once holds the tenth with both wins and losses"),
       with_meaning(text_col("Log", "Game log"), "The team's game log")});
  for (const models::TeamForm& f : course.form) {
    Cell streak = blank();
    // A streak of wins, 4 long, that may reach further back gives "W4+"; without `at_least` it is
    // "W4".
    if (f.streak) streak = text_cell((f.streak->wins ? "W" : "L") + std::to_string(f.streak->count) + (f.streak->at_least ? "+" : ""));
    // The first of the pair is the games won, the second the games lost: 7 and 3 give "7–3".
    Cell last = f.last_ten ? text_cell(record_text((*f.last_ten)[0], (*f.last_ten)[1])) : blank();
    Cell log = text_cell("Games");
    log.link = paths.game_log[static_cast<std::size_t>(f.team)];
    // A team without a game log page has an empty link, and the cell is blanked so that the word
    // "Games" doesn't stand there leading nowhere.
    if (log.link.empty()) log = blank();
    t.rows.push_back({{team_cell(paths, f.name, f.team), number_cell(f.wins), number_cell(f.losses), streak, last, log}, ""});
  }
  return t;
}

// ---- Transactions and milestones ------------------------------------------------------

std::vector<Column> transaction_columns() {
  return {date_column(),
          with_meaning(text_col("Move"), "Joined, left, moved, placed on the disabled list, returned from it, or "
                                         "retired (a career that ends)"),
          player_text_column(),
          with_meaning(text_col("From"), "The team he left: between seasons, the season before's"),
          with_meaning(text_col("To"), "The team he is on"),
          with_meaning(col("Days"), "Days on the disabled list, for one placed there")};
}

// Gives six cells in the order of transaction_columns; a table that uses one must use the other.
std::vector<Cell> transaction_cells(const SitePaths& paths, const models::Transaction& t) {
  Cell date = t.between_seasons ? text_cell("Between seasons") : date_cell(t.day, t.day);
  // Days start at 0, so -1 sorts the moves made between seasons ahead of April 1. It replaces the
  // empty key that a plain text_cell would leave to chance.
  if (t.between_seasons) date.sort_key = "-1";
  Cell from = blank();
  // A move between seasons names the old team without looking up its number, as `paths` has this
  // season's pages. The test for 0 is needed for that branch, since name_cell, unlike team_cell,
  // is given a title already made.
  if (t.from != 0) from = t.between_seasons ? name_cell(team_title(t.from_name, t.from)) : team_cell(paths, t.from_name, t.from);
  return {date,
          text_cell(models::transaction_word(t.kind)),
          t.kind == models::TransactionKind::retired ? name_cell(player_name(t.who.name)) : player_cell(paths, t.who),
          from,
          team_cell(paths, t.to_name, t.to),
          t.kind == models::TransactionKind::disabled ? number_cell(t.days) : blank()};
}

Table transactions_table(const SitePaths& paths, const SeasonCourse& course) {
  Table t = make_table("transactions", "Transactions, the newest first", "csv/transactions.csv", transaction_columns());
  // The index is tested before it is lowered, so three spans are taken as 2, 1, 0 and an empty
  // course ends at once; an unsigned index can't be tested for below 0. The spans are reversed,
  // but the moves within one keep their order.
  for (std::size_t i = course.spans.size(); i-- > 0;)
    for (const models::Transaction& x : course.spans[i].transactions) t.rows.push_back({transaction_cells(paths, x), ""});
  return t;
}

Table milestones_table(const SitePaths& paths, const SeasonCourse& course) {
  Table t = make_table("milestones", "Milestones, the newest first", "csv/milestones.csv",
                       {date_column(), player_text_column(), team_column(false),
                        with_meaning(text_col("Mark"), "The mark he passed: career home runs, hits, wins and "
                                                       "strikeouts by the hundred or thousand, 40 home runs or 20 "
                                                       "wins in the season, or .400 over a whole season"),
                        with_meaning(col("Now"), "His figure as the day's files have it")});
  for (std::size_t i = course.spans.size(); i-- > 0;)
    for (const models::Milestone& m : course.spans[i].milestones) {
      // A season's average is held as a whole number, which isn't how it is read, so mark_text
      // writes it as it does the mark. The other kinds are plain counts.
      std::string now = m.kind == models::MilestoneKind::season_average ? models::mark_text(m.kind, m.value)
                                                                        : std::to_string(m.value);
      t.rows.push_back({{date_cell(m.day, m.day), player_cell(paths, m.who), team_cell(paths, m.team_name, m.team),
                         text_cell(models::mark_text(m.kind, m.mark) + " " + models::milestone_words(m.kind)),
                         figure_cell(now)},
                        ""});
    }
  return t;
}

std::string transaction_sentence(const models::Transaction& t) {
  std::string who = player_name(t.who.name);
  // A team number of 0 leaves the name empty. Each sentence below uses only the side its kind
  // needs: `to` for one joining or on the disabled list, `from` for one leaving or retiring, and
  // both for a move.
  std::string from = t.from != 0 ? team_title(t.from_name, t.from) : "", to = t.to != 0 ? team_title(t.to_name, t.to) : "";
  switch (t.kind) {
    case models::TransactionKind::joined: return who + " joined " + to;
    case models::TransactionKind::left: return who + " left " + from;
    case models::TransactionKind::moved: return who + " moved from " + from + " to " + to;
    case models::TransactionKind::disabled: return who + " (" + to + ") was placed on the disabled list, " + std::to_string(t.days) + " days";
    case models::TransactionKind::returned: return who + " (" + to + ") returned from the disabled list";
    case models::TransactionKind::retired: return who + " (" + from + ") retired";
  }
  // Reached only by a kind the switch doesn't name, and gives the player's name alone. As the
  // switch has no default, a compiler can warn when a new kind is left out.
  return who;
}

// Tells the mark passed and not the figure itself: a hitter who goes from 398 home runs to 402
// past a mark of 400 "reached" 400, while the 402 is shown under "Now" in milestones_table.
std::string milestone_sentence(const models::Milestone& m) {
  return player_name(m.who.name) + " (" + team_title(m.team_name, m.team) + ") reached " + models::mark_text(m.kind, m.mark) +
         " " + models::milestone_words(m.kind);
}

}  // namespace dw::site
