/*
 * Gives the tables, views and columns of an open archive their descriptions in plain English. The
 * texts stand in constant maps keyed by name; describe reads the names from the database's own
 * schema and asks table_meaning and column_meaning for the words, so the database decides what is
 * listed and the maps what is said of it. A column's words come from the most particular source
 * that has some: its entry for that one table, then, in player and pitcher, a sentence put
 * together from the parts of its name, then the entry shared by all tables. A name found nowhere
 * gets an empty text, not a failure.
 */
#include "archive/meanings.h"

#include <map>

namespace dw::archive {

namespace {

// What each table and view holds, as archive-schema.sql makes it.
const std::map<std::string_view, std::string_view> kTables = {
    {"season", "A season, under the label its commissioner gave it."},
    {"league", "The two leagues of a season: a read from dh.lgu, which plays with a designated hitter, b from "
               "nondh.lgu."},
    {"league_slot", "The 16 team slots of each league of a season, as its league file holds them; an empty team "
                    "file marks a slot without a team."},
    {"division", "Each division's standing order: the team slot at each place, 1 the leader."},
    {"game", "The schedule: every game of a league, by day and by its place among the day's 8 game slots."},
    {"team", "A team of a season, read from the team file its league slot names."},
    {"player", "The 30 roster slots of a team, every field of the player record, the packed ratings and codes as "
               "the file keeps them (the batting, pitching and ratings views read them plainly)."},
    {"pitcher", "The 12 pitching records of a team; record i is that of roster slot i."},
    {"lineup", "The manager's tables of a team, an entry a row: the rotation, the lineups and fielding positions "
               "with and without a designated hitter against each hand of pitcher, the benches and the reserve "
               "list."},
    {"career", "One player across the seasons: the records of different seasons that the career rule finds to "
               "be one player's."},
    {"franchise", "One team across the seasons, as the franchise rule follows it."},
    {"roster", "Every player of every season with his team, his hands and positions as letters and his ratings "
               "unpacked."},
    {"batting", "A batter's season: one row for each named player of each season, his figures under their usual "
                "abbreviations; the averages NULL without an at-bat (obp without a plate appearance)."},
    {"pitching", "A pitcher's season: one row for each named player with a pitching record who is listed as a "
                 "pitcher or pitched; era, whip and k9 NULL without an inning."},
    {"ratings", "Every named player's ratings, each 0 to 15, with the hands and positions that go with them."},
    {"batting_figures", "A roster slot's season batting against its league, stored when the season is added or "
                        "updated: estimates, as the files hold no hit-by-pitch, sacrifice flies or park data; none "
                        "where the league has no constants (the batting view reads them)."},
    {"pitching_figures", "A pitching record's season against its league, where it is a pitcher's (listed as a "
                         "pitcher, or with games), stored when the season is added or updated: estimates, as the "
                         "files hold no batters faced, unearned runs or park data (the pitching view reads them)."},
    {"state", "Each state of a season as dugoutwise-archive update kept it, oldest first: the season's other rows "
              "hold its newest, and each earlier state is kept as what changes the state after it back into it."},
};

// Columns of one meaning wherever they are.
const std::map<std::string_view, std::string_view> kColumns = {
    {"season_id", "The season's row in season."},
    {"label", "The season's label, as its commissioner gave it."},
    {"added", "When the season was last added or updated, in UTC: YYYY-MM-DD HH:MM:SS."},
    {"sort_key", "The label as the season order takes it: ORDER BY sort_key, label lists the seasons in order."},
    {"league", "The league: a, read from dh.lgu, or b, from nondh.lgu."},
    {"name_raw", "The name's bytes as the file holds them (code page 437), its trailing zero bytes left off."},
    {"number", "The team's number: 1 to 16 the slots of league a, 17 to 32 those of league b."},
    {"team_number", "The team's number: 1 to 16 the slots of league a, 17 to 32 those of league b."},
    {"slot", "The team's slot in its league, 0 to 15."},
    {"team_file", "The base name of the team's file, as the league file holds it."},
    {"team_file_raw", "The team file's name's bytes as the league file holds them."},
    {"team_name", "The team's name, as the league file holds it."},
    {"team_name_raw", "The team name's bytes as the league file holds them."},
    {"wins", "The team's wins, as the league file holds them."},
    {"losses", "The team's losses, as the league file holds them."},
    {"division", "The division: east or west."},
    {"place", "The place in the division's order, 1 the leader."},
    {"team_slot", "The team slot at that place, 0 to 15; NULL for an empty place."},
    {"day", "The day of the season: 0 is April 1, 213 October 31."},
    {"game_slot", "The game's place among the day's 8 game slots, 0 to 7."},
    {"game", "The file's byte of the game: its high 4 bits the first team's slot, its low 4 bits the second's."},
    {"first_team", "The slot of the team the printed schedule shows first."},
    {"second_team", "The slot of the team the printed schedule shows second."},
    {"franchise_id", "The team's franchise: its row in franchise."},
    {"career_id", "The player's career: its row in career."},
    {"roster_slot", "The player's roster slot, 0 to 29."},
    {"name1", "The first part of his name, as shown."},
    {"name2", "The second part of his name, as shown."},
    {"name1_raw", "The first part of his name as the file holds it (code page 437)."},
    {"name2_raw", "The second part of his name as the file holds it (code page 437)."},
    {"dl_days", "Days left on the disabled list: 1 to 127 on it, anything else not."},
    {"power_speed", "Power in the high 4 bits, speed in the low, as the file packs them."},
    {"bunt_hitrun", "Bunting in the low 4 bits, hit and run in the high, as the file packs them."},
    {"range_arm", "Range in the high 4 bits, arm in the low, as the file packs them."},
    {"injury_streak", "Injury in the low 4 bits, streak in the high, as the file packs them."},
    {"positions", "His first position's code in the low 4 bits, his second's in the high."},
    {"list", "The manager's table the entry is of: rotation, a lineup_, fieldpos_ or bench_ list with (dh) or "
             "without (nodh) a designated hitter against a hand of pitcher (vs_lhp, vs_rhp), or reserve."},
    {"entry", "The entry's place in its list, from 0."},
    {"value", "The entry's byte: a roster slot, or a position code (255 in the rotation: an empty starter's "
              "turn)."},
    {"began", "Why the career begins where it does: first, the first of his name and hands; newcomer, his "
              "historical figures all zero; history_breaks, his figures follow from no namesake's; tie, they "
              "follow from more than one, or another's follow from the same."},
    {"season", "The season's label."},
    {"season_order", "The season's place in season order, from 1."},
    {"team", "The team's name, as its league file names it."},
    {"p1", "His first position, as the reports name it (P, C, 1B ... DH, OF, IF, O/I, C/O, C/I, C/3)."},
    {"p2", "His second position, as the reports name it."},
    {"power", "Power rating, 0 to 15."},
    {"speed", "Speed rating, 0 to 15."},
    {"bunting", "Bunting rating, 0 to 15."},
    {"hit_and_run", "Hit and run rating, 0 to 15."},
    {"range", "Fielding range rating, 0 to 15."},
    {"arm", "Throwing arm rating, 0 to 15."},
    {"injury", "Injury rating, 0 to 15."},
    {"streak", "Streak rating, 0 to 15."},
    {"bats", "His batting side: L left, R right, S switch."},
    {"throws", "His throwing hand: L left, R right."},
    {"ab", "At bats."},
    {"r", "Runs scored."},
    {"doubles", "Doubles."},
    {"triples", "Triples."},
    {"rbi", "Runs batted in."},
    {"sb", "Stolen bases."},
    {"cs", "Caught stealing."},
    {"avg", "Batting average: h / ab."},
    {"obp", "On-base percentage: (h + bb) / (ab + bb), as the files keep no hit batsmen or sacrifice flies."},
    {"slg", "Slugging average: total bases / ab."},
    {"ops", "On-base percentage plus slugging average."},
    {"w", "Wins."},
    {"l", "Losses."},
    {"g", "Games."},
    {"gs", "Games started."},
    {"cg", "Complete games."},
    {"sho", "Shutouts."},
    {"sv", "Saves."},
    {"ip", "Innings pitched, as the reports print them: the digit after the point a tenth of an inning."},
    {"er", "Earned runs allowed."},
    {"era", "Earned run average: er * 9 / ip."},
    {"whip", "Walks and hits per inning pitched: (h + bb) / ip."},
    {"k9", "Strikeouts per nine innings: k * 9 / ip."},
};

// The meanings a column has in one table or view alone.
const std::map<std::pair<std::string_view, std::string_view>, std::string_view> kInTable = {
    {{"league", "name"}, "The league's name, as shown."},
    {{"team", "name"}, "The team's name, as its own file has it."},
    {{"franchise", "name"}, "Its latest team's name, as the league file has it."},
    {{"franchise", "team_file"}, "The base name of its first team's file."},
    {{"player", "throws"}, "The file's code of his throwing hand: 0 left, anything else right."},
    {{"player", "bats"}, "The file's code of his batting side, in its high 4 bits: 0 left, 1 right, else switch."},
    {{"player", "clutch"}, "Clutch in the low 4 bits, as the file keeps it."},
    {{"pitcher", "endurance"}, "Endurance in the high 4 bits, as the file keeps it."},
    {{"career", "bats"}, "His batting side: L left, R right, S switch."},
    {{"career", "throws"}, "His throwing hand: L left, R right."},
    {{"ratings", "endurance"}, "Endurance rating, 0 to 15, of his pitching record; NULL past the first 12 "
                               "roster slots."},
    {{"ratings", "clutch"}, "Clutch rating, 0 to 15."},
    {{"roster", "clutch"}, "Clutch rating, 0 to 15."},
    {{"batting", "h"}, "Hits."},
    {{"batting", "hr"}, "Home runs."},
    {{"batting", "bb"}, "Walks."},
    {{"batting", "k"}, "Strikeouts."},
    {{"pitching", "h"}, "Hits allowed."},
    {{"pitching", "hr"}, "Home runs allowed."},
    {{"pitching", "bb"}, "Walks allowed."},
    {{"pitching", "k"}, "Strikeouts."},
    // The figures against the league, in their own tables and in the views.
    {{"batting_figures", "ops_plus"},
     "OPS+ = 100 × (OBP / lgOBP + SLG / lgSLG − 1), a whole number; NULL without a plate appearance."},
    {{"batting_figures", "woba"},
     "wOBA: the league's weights of BB, 1B, 2B, 3B and HR, per plate appearance; NULL without one."},
    {{"batting_figures", "wrc_plus"},
     "wRC+ = 100 × (wRAA / PA + lgR / lgPA) / (lgR / lgPA), a whole number; NULL without a plate appearance."},
    {{"batting_figures", "war"},
     "Wins above replacement at the plate, an estimate: (wRAA + r_b × PA) / RPW; 0 without a plate appearance."},
    {{"batting", "ops_plus"},
     "OPS+ = 100 × (OBP / lgOBP + SLG / lgSLG − 1), a whole number; NULL without a plate appearance."},
    {{"batting", "woba"},
     "wOBA: the league's weights of BB, 1B, 2B, 3B and HR, per plate appearance; NULL without one."},
    {{"batting", "wrc_plus"},
     "wRC+ = 100 × (wRAA / PA + lgR / lgPA) / (lgR / lgPA), a whole number; NULL without a plate appearance."},
    {{"batting", "war"},
     "Wins above replacement at the plate, an estimate: (wRAA + r_b × PA) / RPW; 0 without a plate appearance."},
    {{"pitching_figures", "outs"}, "His innings as whole outs, as the figures take them (IP = outs / 3)."},
    {{"pitching_figures", "era_plus"}, "ERA+ = 100 × lgERA / ERA, a whole number; NULL when his ERA is 0."},
    {{"pitching_figures", "fip"},
     "FIP = (13 × HR + 3 × BB − 2 × K) / IP + cFIP, the league's FIP its ERA; NULL without an out."},
    {{"pitching_figures", "war"},
     "Wins above replacement on the mound, an estimate: ((lgFIP − FIP) / 9 × IP + r_p × IP) / RPW."},
    {{"pitching", "outs"}, "His innings as whole outs, as the figures take them (IP = outs / 3)."},
    {{"pitching", "era_plus"}, "ERA+ = 100 × lgERA / ERA, a whole number; NULL when his ERA is 0."},
    {{"pitching", "fip"},
     "FIP = (13 × HR + 3 × BB − 2 × K) / IP + cFIP, the league's FIP its ERA; NULL without an out."},
    {{"pitching", "war"},
     "Wins above replacement on the mound, an estimate: ((lgFIP − FIP) / 9 × IP + r_p × IP) / RPW."},
    {{"state", "seq"}, "The state's place among the season's, 1 the first kept."},
    {{"state", "day"}, "The schedule day through which every team's scheduled games are its wins and losses, 0 "
                       "April 1, 213 October 31; NULL where they fit no one day."},
    {{"state", "added"}, "When the state was kept, in UTC: YYYY-MM-DD HH:MM:SS."},
    {{"state", "back"}, "What changes the state after it back into this one, in dugoutwise-archive's own layout "
                        "(dugoutwise-archive(1) describes it); NULL for the newest state."},
};

// The figures the player and pitcher records keep, by their names' stems.
const std::map<std::string_view, std::string_view> kBattingStems = {
    {"runs", "runs scored"}, {"rbi", "runs batted in"}, {"sb", "stolen bases"}, {"cs", "times caught stealing"},
    {"ab", "at bats"},       {"h", "hits"},             {"2b", "doubles"},      {"3b", "triples"},
    {"hr", "home runs"},     {"bb", "walks"},           {"k", "strikeouts"},
};
// Kept apart from the batting stems because the same stem can mean something else: h is hits there
// and hits allowed here. Two stems carry a scale, which their words must give: 1805 in ip_tenths
// is 180.5 innings, and 325 in era_x100 is 3.25.
const std::map<std::string_view, std::string_view> kPitchingStems = {
    {"w", "wins"},
    {"l", "losses"},
    {"g", "games"},
    {"cg", "complete games"},
    {"gs", "games started"},
    {"sho", "shutouts"},
    {"sv", "saves"},
    {"ip_tenths", "innings pitched, times ten"},
    {"era_x100", "earned run average, times 100, as the record keeps it"},
    {"er", "earned runs allowed"},
    {"h", "hits allowed"},
    {"bb", "walks allowed"},
    {"k", "strikeouts"},
    {"hr", "home runs allowed"},
};

// A player's or a pitcher's figure: the period, the figure, and which of a
// pair it is, if it is one ("hist_ab_vs_lhp", "season_h_0", "hist_hr").
std::string figure_meaning(std::string_view table, std::string_view column) {
  // Stays empty when neither prefix fits. It views a string literal, so it is still good after the
  // loop that sets it.
  std::string_view period;
  // Needs no break, as no name begins with both prefixes.
  for (std::string_view p : {"hist_", "season_"})
    if (column.starts_with(p)) period = p;
  // An empty text tells column_meaning to look further, here and at the stem's lookup below, so it
  // stands for "not a figure" and not for an error.
  if (period.empty()) return "";
  // What is left is taken apart from its end: "hist_ab_vs_lhp" leaves "ab_vs_lhp" here and "ab"
  // after the loop, and comes out as "Historical at bats against left-handed pitchers."
  std::string_view rest = column.substr(period.size());
  // Still empty after the loop when the name has no suffix, which is how a pair's sum is told from
  // its two members further down.
  std::string part;
  // The words start with a space or a comma because they are put straight after the stem's. No
  // suffix here is the end of another, so their order does not matter; a new one that broke this
  // would have to stand before the shorter one.
  for (auto [suffix, words] : {std::pair{"_vs_lhp", " against left-handed pitchers"},
                               std::pair{"_vs_rhp", " against right-handed pitchers"},
                               std::pair{"_0", ", the first of the two halves the file keeps"},
                               std::pair{"_1", ", the second of the two halves the file keeps"}}) {
    std::string_view s = suffix;
    // Only the end is looked at, and one suffix at most is taken off, so a stem that starts with a
    // digit keeps it: "season_2b_0" leaves "2b".
    if (rest.ends_with(s)) {
      rest.remove_suffix(s.size());
      part = words;
      break;
    }
  }
  // Any table but pitcher gets the batting stems, so the caller has to pass player or pitcher and
  // no other.
  const auto& stems = table == "pitcher" ? kPitchingStems : kBattingStems;
  // All of what is left has to be a stem. This turns away names that merely share a prefix:
  // season_id leaves "id", which is no stem, so the text is empty and column_meaning goes on to
  // the shared entry.
  auto stem = stems.find(rest);
  if (stem == stems.end()) return "";
  // Two cases are enough, as a name with neither prefix has returned already.
  std::string meaning = std::string(period == "hist_" ? "Historical " : "This season's ") + std::string(stem->second);
  // A figure kept as a pair has a column more, generated: their sum as the
  // reports count it.
  bool paired = table == "pitcher" ? (rest == "h" || rest == "bb" || rest == "k" || rest == "hr")
                                   : !(rest == "runs" || rest == "rbi" || rest == "sb" || rest == "cs");
  // In a pitcher's record season_h gets the sum's words, season_h_0 keeps those of the first half,
  // and season_w, which is no pair, reads "This season's wins." The test above lists the paired
  // stems for pitchers but the unpaired ones for batters, so a stem added to the batting map
  // counts as a pair unless it is named there, and one added to the pitching map does not.
  if (paired && part.empty()) part = ", the pair's sum in 16 bits, wrapping around as the reports count it";
  // The full stop is added here, so the stems and the suffixes' words are written without one.
  return meaning + part + ".";
}

}  // namespace

// Tables and views share one map, and the name must match exactly, case included. An unknown name
// gives an empty text.
std::string table_meaning(std::string_view table) {
  auto found = kTables.find(table);
  return found == kTables.end() ? "" : std::string(found->second);
}

// Tries three sources from the narrowest to the widest, and the first that has words wins. A
// column that means something else in one table therefore needs an entry in kInTable and no change
// to the shared one.
std::string column_meaning(std::string_view table, std::string_view column) {
  // Has to come first: `throws` in player is a number code, while the shared entry speaks of the
  // letters L and R. Asked in the other order, the shared words would be given for the code.
  if (auto found = kInTable.find({table, column}); found != kInTable.end()) return std::string(found->second);
  // The hist_ and season_ figures are read from their names in these two tables alone. The other
  // columns of these tables, such as roster_slot, come back empty and fall through to the shared
  // entries.
  if (table == "player" || table == "pitcher")
    if (std::string figure = figure_meaning(table, column); !figure.empty()) return figure;
  // Reached when nothing narrower fits. `added` in season gets its words here, while `added` in
  // state has an entry of its own and stops above.
  if (auto found = kColumns.find(column); found != kColumns.end()) return std::string(found->second);
  return "";
}

// Works in two passes: it first collects the tables and views with their descriptions, then asks
// for the columns of each. A database error in either pass returns that failure in place of the
// list, so a caller never gets half of one.
Result<std::vector<TableMeaning>> describe(Database& db) {
  // An underscore in LIKE stands for any character, so it is escaped to mean itself: names that
  // begin with "sqlite_", which SQLite keeps for its own tables, are left out, and one such as
  // "sqliteness" would not be. The type test leaves out indexes and triggers. Ordering by rowid
  // keeps the order of the schema table's own rows.
  Result<Statement> tables = db.prepare(
      "SELECT name, type FROM sqlite_schema WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' "
      "ESCAPE '\\' ORDER BY rowid");
  if (!tables) return tables.failure();
  std::vector<TableMeaning> found;
  for (;;) {
    // A step has three outcomes: a failure, true with a row to read, or false at the end. The
    // failure is tested first, as there is no value to look at then.
    Result<bool> row = tables->step();
    if (!row) return row.failure();
    if (!*row) break;
    // The reference is good only until the next emplace_back, which may move the vector's
    // elements, so it is not kept past this turn of the loop.
    TableMeaning& t = found.emplace_back();
    t.name = tables->text(0);
    // The query lets through just two types, so what is not a view here is a table.
    t.view = tables->text(1) == "view";
    t.description = table_meaning(t.name);
  }
  // Starts when the list is complete. Nothing is added to `found` from here on, so `t` and the
  // name bound below stay in place while the columns are read.
  for (TableMeaning& t : found) {
    // table_xinfo also lists generated columns, which table_info leaves out; the pairs' sums that
    // figure_meaning describes are of that kind. Called as a table-valued function it takes the
    // table's name as a bound value, so the name needs no quoting.
    Result<Statement> columns = db.prepare("SELECT name FROM pragma_table_xinfo(?)");
    if (!columns) return columns.failure();
    // Parameters are numbered from 1, but the columns of a row, as in text(0) below, from 0.
    columns->bind(1, t.name);
    for (;;) {
      Result<bool> row = columns->step();
      if (!row) return row.failure();
      if (!*row) break;
      std::string name = columns->text(0);
      // A column without a meaning is listed all the same, with an empty text, so the list of
      // columns is complete even where the maps lag behind the schema.
      t.columns.push_back({name, column_meaning(t.name, name)});
    }
  }
  // A database with no tables or views of its own gives an empty list, which is a success.
  return found;
}

}  // namespace dw::archive
