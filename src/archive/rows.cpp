/*
 * Writes a season's records into the archive's tables and rebuilds them from those rows. The
 * visitors player_fields and pitcher_fields drive both directions: columns_of turns their field
 * names into SQL, bind_fields and read_fields move the values in that same order, so columns and
 * fields stay paired. store_season prepares its inserts, then writes the leagues and after them
 * the teams. read_season runs one query after another through each_row, which stops at the first
 * row that does not fit, and it must build the list of teams before it reads rows that belong to a
 * team. Names are restored from their raw bytes, not from the readable text stored beside them.
 */
#include "archive/rows.h"

#include <limits>
#include <map>

#include "archive/records.h"

namespace dw::archive {

namespace {

// Used for failure messages only; values reach SQL through bind.
std::string quoted(const std::string& label) { return "'" + label + "'"; }

// Index 0 stands for season.a and 1 for season.b. league_by_key turns the same keys back, so the
// two must change together.
constexpr const char* kLeagueKeys[] = {"a", "b"};

// The column names a visitor of record fields names, for a statement.
template <typename Record, typename Fields>
std::string columns_of(Fields fields) {
  // Made only so that the visitor has a record to walk; its values are never used.
  Record record{};
  std::string names;
  // Each name brings its own leading ", ", so the result can follow a fixed column directly: two
  // fields wins and losses give ", wins, losses".
  fields(record, [&](const char* column, auto&) { names.append(", ").append(column); });
  return names;
}

// For a count of 3 this gives "?, ?, ?"; for 0 an empty text.
std::string placeholders(int count) {
  std::string marks;
  for (int i = 0; i < count; ++i) marks += i == 0 ? "?" : ", ?";
  return marks;
}

// Counts commas, which works because columns_of puts one before each name: ", wins, losses" gives
// 2.
int count_columns(const std::string& names) {
  int n = 0;
  for (char c : names) n += c == ',';
  return n;
}

// Reads the columns from `first` on into the fields a visitor names; false
// when a value does not fit its field.
template <typename Record, typename Fields>
bool read_fields(const Statement& row, int first, Record& record, Fields fields) {
  // Once false it stays false, but the walk goes on through the remaining fields.
  bool fits = true;
  int column = first;
  fields(record, [&](const char*, auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    // The column moves on even when the value is then refused, so later fields still read their
    // own columns.
    std::int64_t value = row.integer(column++);
    // Checked in 64 bits before the cast, which would otherwise wrap: for an unsigned 8-bit field,
    // 256 and -1 are both refused and the field keeps what it had.
    if (value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max())
      fits = false;
    else
      field = static_cast<Field>(value);
  });
  return fits;
}

// The counterpart of read_fields. Here `first` is a parameter number, counted from 1, while
// read_fields takes a column number, counted from 0.
template <typename Record, typename Fields>
void bind_fields(Statement& statement, int first, const Record& record, Fields fields) {
  int index = first;
  fields(record, [&](const char*, const auto& field) { statement.bind(index++, static_cast<std::int64_t>(field)); });
}

// A function template cannot be passed as an argument, so these generic lambdas wrap the two
// visitors. They accept const and non-const records, as binding and reading need.
auto player_fields = [](auto& p, auto&& visit) { player_numbers(p, visit); };
auto pitcher_fields = [](auto& q, auto&& visit) { pitcher_numbers(q, visit); };

// Runs `sql`, bound to one season, and hands every row to `take`, which
// says whether the row fits the records.
template <typename Take>
Status each_row(Database& db, const std::string& sql, std::int64_t id, const std::string& damaged, Take take) {
  // The statement must have the season's id as its first parameter. A query that finds no rows
  // succeeds without calling `take`.
  Result<Statement> query = db.prepare(sql);
  if (!query) return std::move(query).failure();
  query->bind(1, id);
  for (;;) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) return {};
    // The message shows the statement up to its condition, such as "SELECT league, name_raw FROM
    // league", so that the table at fault can be told.
    if (!take(*query)) return Failure{damaged + " (" + sql.substr(0, sql.find(" WHERE")) + ")"};
  }
}

// Null for an unknown key; callers test for it and refuse the row.
LeagueData* league_by_key(Season& season, const std::string& key) {
  return key == "a" ? &season.a : key == "b" ? &season.b : nullptr;
}

}  // namespace

// Every statement is prepared before the first row is written, so a failure to prepare leaves the
// tables untouched. No transaction is opened here: when a later insert fails, keeping or undoing
// the rows already written is up to the caller.
Status store_season(Database& db, std::int64_t id, const Season& season) {
  auto prepare = [&](const std::string& sql) { return db.prepare(sql); };
  Result<Statement> league = prepare("INSERT INTO league (season_id, league, name, name_raw) VALUES (?, ?, ?, ?)");
  Result<Statement> slot = prepare(
      "INSERT INTO league_slot (season_id, number, team_file, team_file_raw, team_name, team_name_raw, wins, "
      "losses) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  Result<Statement> division = prepare(
      "INSERT INTO division (season_id, league, division, place, team_slot) VALUES (?, ?, ?, ?, ?)");
  Result<Statement> game = prepare(
      "INSERT INTO game (season_id, league, day, game_slot, game) VALUES (?, ?, ?, ?, ?)");
  Result<Statement> team = prepare("INSERT INTO team (season_id, number, name, name_raw) VALUES (?, ?, ?, ?)");
  std::string player_columns = columns_of<PlayerRecord>(player_fields);
  // The 7 is the number of columns written out by hand before the visitor's; adding one there
  // means changing it, and the first index given to bind_fields below.
  Result<Statement> player = prepare(
      "INSERT INTO player (season_id, number, roster_slot, name1, name2, name1_raw, name2_raw" + player_columns +
      ") VALUES (" + placeholders(7 + count_columns(player_columns)) + ")");
  std::string pitcher_columns = columns_of<PitcherRecord>(pitcher_fields);
  Result<Statement> pitcher = prepare("INSERT INTO pitcher (season_id, number, roster_slot" + pitcher_columns +
                                      ") VALUES (" + placeholders(3 + count_columns(pitcher_columns)) + ")");
  Result<Statement> lineup = prepare(
      "INSERT INTO lineup (season_id, number, list, entry, value) VALUES (?, ?, ?, ?, ?)");
  // Pointers, so that the failure can be moved out of the statement that has it.
  for (Result<Statement>* s : {&league, &slot, &division, &game, &team, &player, &pitcher, &lineup})
    if (!*s) return std::move(*s).failure();

  for (int l = 0; l < 2; ++l) {
    const LeagueData& data = l == 0 ? season.a : season.b;
    const char* key = kLeagueKeys[l];
    if (Status done = league->bind(1, id).bind(2, key).bind(3, text_of(data.name)).bind_blob(4, raw_of(data.name)).run();
        !done)
      return done;
    for (int s = 0; s < kTeamSlots; ++s) {
      // Slots are numbered through both leagues from 1: league a has 1 to kTeamSlots, and the
      // first slot of b is kTeamSlots + 1. read_season splits them at the same boundary.
      slot->bind(1, id).bind(2, std::int64_t{l * kTeamSlots + s + 1});
      slot->bind(3, text_of(data.team_file[s])).bind_blob(4, raw_of(data.team_file[s]));
      slot->bind(5, text_of(data.team_name[s])).bind_blob(6, raw_of(data.team_name[s]));
      slot->bind(7, std::int64_t{data.won_lost[s].wins}).bind(8, std::int64_t{data.won_lost[s].losses});
      if (Status done = slot->run(); !done) return done;
    }
    // The pairs hold addresses of the order arrays, so nothing is copied. A place is stored from 1
    // to 8 for the indexes 0 to 7.
    for (const auto& [name, order] : {std::pair{"east", &data.east_order}, std::pair{"west", &data.west_order}})
      for (int place = 0; place < 8; ++place) {
        division->bind(1, id).bind(2, key).bind(3, name).bind(4, std::int64_t{place + 1});
        std::int8_t team_slot = (*order)[place];  // -1 an empty place: NULL
        if (team_slot == -1)
          division->bind_null(5);
        else
          division->bind(5, std::int64_t{team_slot});
        if (Status done = division->run(); !done) return done;
      }
    // Day and game slot are stored as their indexes from 0, unlike a division's place.
    for (int d = 0; d < kScheduleDays; ++d)
      for (int g = 0; g < kGamesPerDay; ++g) {
        std::uint8_t byte = data.schedule[d].games[g];
        if (byte == 0) continue;  // an empty game slot: no row
        game->bind(1, id).bind(2, key).bind(3, std::int64_t{d}).bind(4, std::int64_t{g});
        if (Status done = game->bind(5, std::int64_t{byte}).run(); !done) return done;
      }
  }

  for (const SeasonTeam& t : season.teams) {
    const TeamData& data = t.data;
    std::int64_t number = t.number;
    team->bind(1, id).bind(2, number).bind(3, text_of(data.team_name)).bind_blob(4, raw_of(data.team_name));
    if (Status done = team->run(); !done) return done;
    // No roster slot is skipped, whatever it holds, and r is what puts the record back at its
    // place.
    for (int r = 0; r < kRosterSlots; ++r) {
      const PlayerRecord& p = data.players[r];
      player->bind(1, id).bind(2, number).bind(3, std::int64_t{r});
      player->bind(4, text_of(p.name1)).bind(5, text_of(p.name2));
      player->bind_blob(6, raw_of(p.name1)).bind_blob(7, raw_of(p.name2));
      // Parameters 1 to 7 are bound above, so the numbers begin at 8.
      bind_fields(*player, 8, p, player_fields);
      if (Status done = player->run(); !done) return done;
    }
    for (int r = 0; r < kPitchingRecords; ++r) {
      pitcher->bind(1, id).bind(2, number).bind(3, std::int64_t{r});
      bind_fields(*pitcher, 4, data.pitchers[r], pitcher_fields);
      if (Status done = pitcher->run(); !done) return done;
    }
    // The tables are read as plain bytes, located by each list's offset: entry 3 of a list at
    // offset 20 is byte 23. This holds only while an entry is one byte wide.
    const auto* entries = reinterpret_cast<const std::uint8_t*>(&data.lineup);
    for (const LineupList& list : kLineupLists)
      for (std::size_t e = 0; e < list.size; ++e) {
        lineup->bind(1, id).bind(2, number).bind(3, list.name).bind(4, static_cast<std::int64_t>(e));
        if (Status done = lineup->bind(5, std::int64_t{entries[list.offset + e]}).run(); !done) return done;
      }
  }
  return {};
}

// The names come in the order read_player_numbers reads them, since both use the same visitor. A
// query that selects them must keep them together and in that order.
std::string player_number_columns() { return columns_of<PlayerRecord>(player_fields); }
std::string pitcher_number_columns() { return columns_of<PitcherRecord>(pitcher_fields); }
bool read_player_numbers(const Statement& row, int first, PlayerRecord& player) {
  return read_fields(row, first, player, player_fields);
}
bool read_pitcher_numbers(const Statement& row, int first, PitcherRecord& pitcher) {
  return read_fields(row, first, pitcher, pitcher_fields);
}

// `read` carries the first failure: each later query runs only while it is good, and the failure
// is returned at the end.
Result<Season> read_season(Database& db, std::int64_t id, const std::string& label) {
  const std::string damaged = db.path() + ": damaged: season " + quoted(label) + ": a value does not fit";
  Season season;
  // A game row holds only a day's index and one game byte, so each day of both leagues is set up
  // from its index here, before the games are read in.
  for (LeagueData* league : {&season.a, &season.b})
    for (int d = 0; d < kScheduleDays; ++d) set_calendar_day(d, league->schedule[d]);

  Status read = each_row(db, "SELECT league, name_raw FROM league WHERE season_id = ?", id, damaged,
                         [&](const Statement& row) {
                           LeagueData* league = league_by_key(season, row.text(0));
                           return league != nullptr && set_raw(league->name, row.blob(1));
                         });
  if (read)
    read = each_row(db, "SELECT number, team_file_raw, team_name_raw, wins, losses FROM league_slot WHERE season_id = ?",
                    id, damaged, [&](const Statement& row) {
                      int number = static_cast<int>(row.integer(0));
                      // Refuses a number that belongs to no league before it is used to index the
                      // arrays.
                      if (league_of(season, number) == nullptr) return false;
                      LeagueData* league = number <= kTeamSlots ? &season.a : &season.b;
                      int s = slot_of(number);
                      WonLost& record = league->won_lost[s];
                      // Column 3 is wins and column 4 losses, so the small visitor must name the
                      // fields in the order of the SELECT.
                      return set_raw(league->team_file[s], row.blob(1)) &&
                             set_raw(league->team_name[s], row.blob(2)) && read_fields(row, 3, record, [](auto& w, auto&& v) {
                               v("wins", w.wins);
                               v("losses", w.losses);
                             });
                    });
  if (read)
    read = each_row(db, "SELECT league, division, place, team_slot FROM division WHERE season_id = ?", id, damaged,
                    [&](const Statement& row) {
                      LeagueData* league = league_by_key(season, row.text(0));
                      // Back from 1 to 8 to the index 0 to 7; a stored 0 becomes -1 and is refused
                      // below.
                      std::int64_t place = row.integer(2) - 1;
                      // NULL is how store_season writes an empty place, which the records mark
                      // with -1.
                      std::int64_t team_slot = row.type(3) == SQLITE_NULL ? -1 : row.integer(3);
                      if (league == nullptr || place < 0 || place > 7 || team_slot < -128 || team_slot > 127) return false;
                      std::int8_t(&order)[8] = row.text(1) == "east" ? league->east_order : league->west_order;
                      order[place] = static_cast<std::int8_t>(team_slot);
                      return true;
                    });
  if (read)
    read = each_row(db, "SELECT league, day, game_slot, game FROM game WHERE season_id = ?", id, damaged,
                    [&](const Statement& row) {
                      LeagueData* league = league_by_key(season, row.text(0));
                      std::int64_t day = row.integer(1), slot = row.integer(2), byte = row.integer(3);
                      // Day and slot index the schedule, so both are checked before the write; the
                      // byte must survive the cast to 8 bits.
                      if (league == nullptr || day < 0 || day >= kScheduleDays || slot < 0 || slot >= kGamesPerDay ||
                          byte < 0 || byte > 255)
                        return false;
                      league->schedule[day].games[slot] = static_cast<std::uint8_t>(byte);
                      return true;
                    });
  // Finds a team's data by its number; the pointers lead into season.teams.
  std::map<int, TeamData*> teams;
  if (read) {
    // Numbers in order, so the teams come as the team list has them.
    Result<Statement> count = db.prepare("SELECT number FROM team WHERE season_id = ? ORDER BY number");
    if (!count) return std::move(count).failure();
    count->bind(1, id);
    for (;;) {
      Result<bool> row = count->step();
      if (!row) return std::move(row).failure();
      if (!*row) break;
      season.teams.push_back({static_cast<int>(count->integer(0)), {}});
    }
    // Done only once the list is complete: push_back may move the elements, which would leave
    // earlier pointers dangling. Nothing may be added to season.teams while `teams` is in use.
    for (SeasonTeam& team : season.teams) teams[team.number] = &team.data;
  }
  // Expects the team's number in column 0, as the queries below select it. Null when no team row
  // has that number.
  auto team_of = [&](const Statement& row) -> TeamData* {
    auto it = teams.find(static_cast<int>(row.integer(0)));
    return it == teams.end() ? nullptr : it->second;
  };
  if (read)
    read = each_row(db, "SELECT number, name_raw FROM team WHERE season_id = ?", id, damaged,
                    [&](const Statement& row) {
                      TeamData* team = team_of(row);
                      return team != nullptr && set_raw(team->team_name, row.blob(1));
                    });
  if (read)
    read = each_row(db,
                    "SELECT number, roster_slot, name1_raw, name2_raw" + columns_of<PlayerRecord>(player_fields) +
                        " FROM player WHERE season_id = ?",
                    id, damaged, [&](const Statement& row) {
                      TeamData* team = team_of(row);
                      std::int64_t r = row.integer(1);
                      if (team == nullptr || r < 0 || r >= kRosterSlots) return false;
                      PlayerRecord& p = team->players[r];
                      // Columns 2 and 3 are the raw names; the numbers follow from 4, in the order
                      // columns_of gave them.
                      return set_raw(p.name1, row.blob(2)) && set_raw(p.name2, row.blob(3)) &&
                             read_fields(row, 4, p, player_fields);
                    });
  if (read)
    read = each_row(db,
                    "SELECT number, roster_slot" + columns_of<PitcherRecord>(pitcher_fields) +
                        " FROM pitcher WHERE season_id = ?",
                    id, damaged, [&](const Statement& row) {
                      TeamData* team = team_of(row);
                      std::int64_t r = row.integer(1);
                      if (team == nullptr || r < 0 || r >= kPitchingRecords) return false;
                      // Only number and roster_slot come before the pitching numbers, hence column
                      // 2.
                      return read_fields(row, 2, team->pitchers[r], pitcher_fields);
                    });
  if (read)
    read = each_row(db, "SELECT number, list, entry, value FROM lineup WHERE season_id = ?", id, damaged,
                    [&](const Statement& row) {
                      TeamData* team = team_of(row);
                      std::string name = row.text(1);
                      std::int64_t entry = row.integer(2), value = row.integer(3);
                      if (team == nullptr || value < 0 || value > 255) return false;
                      // A row is taken only when its list is known and its entry lies inside it.
                      // The test for a negative entry comes before the cast, which would make it a
                      // huge unsigned number.
                      for (const LineupList& list : kLineupLists)
                        if (name == list.name && entry >= 0 && static_cast<std::size_t>(entry) < list.size) {
                          // The same offset arithmetic as in store_season, this time writing.
                          reinterpret_cast<std::uint8_t*>(&team->lineup)[list.offset + entry] =
                              static_cast<std::uint8_t>(value);
                          return true;
                        }
                      return false;
                    });
  if (!read) return std::move(read).failure();
  return season;
}

}  // namespace dw::archive
