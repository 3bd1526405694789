#include "archive/archive.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <map>

#include "archive/order.h"
#include "archive/records.h"
#include "archive/schema.h"
#include "base/cp437.h"

namespace dw::archive {

namespace {

// A text field's bytes as read, less the zero bytes that end it: a team
// name keeps what follows its first zero byte, as the reader keeps it.
template <std::size_t N>
std::string raw_of(const char (&field)[N]) {
  std::size_t n = N - 1;
  while (n > 0 && field[n - 1] == '\0') --n;
  return std::string(field, n);
}

// The text a field shows: up to its first zero byte, in UTF-8 glyphs.
template <std::size_t N>
std::string text_of(const char (&field)[N]) {
  return cp437_to_utf8(std::string_view(field, strnlen(field, N)));
}

// Sets a text field from its raw bytes; false when they do not fit, so that
// the slot's last byte stays zero.
template <std::size_t N>
bool set_raw(char (&field)[N], const std::string& raw) {
  if (raw.size() > N - 1) return false;
  std::memset(field, 0, N);
  std::memcpy(field, raw.data(), raw.size());
  return true;
}

std::string quoted(const std::string& label) { return "'" + label + "'"; }

constexpr const char* kLeagueKeys[] = {"a", "b"};

// The column names a visitor of record fields names, for a statement.
template <typename Record, typename Fields>
std::string columns_of(Fields fields) {
  Record record{};
  std::string names;
  fields(record, [&](const char* column, auto&) { names.append(", ").append(column); });
  return names;
}

std::string placeholders(int count) {
  std::string marks;
  for (int i = 0; i < count; ++i) marks += i == 0 ? "?" : ", ?";
  return marks;
}

int count_columns(const std::string& names) {
  int n = 0;
  for (char c : names) n += c == ',';
  return n;
}

// Reads the columns from `first` on into the fields a visitor names; false
// when a value does not fit its field.
template <typename Record, typename Fields>
bool read_fields(const Statement& row, int first, Record& record, Fields fields) {
  bool fits = true;
  int column = first;
  fields(record, [&](const char*, auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    std::int64_t value = row.integer(column++);
    if (value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max())
      fits = false;
    else
      field = static_cast<Field>(value);
  });
  return fits;
}

template <typename Record, typename Fields>
void bind_fields(Statement& statement, int first, const Record& record, Fields fields) {
  int index = first;
  fields(record, [&](const char*, const auto& field) { statement.bind(index++, static_cast<std::int64_t>(field)); });
}

auto player_fields = [](auto& p, auto&& visit) { player_numbers(p, visit); };
auto pitcher_fields = [](auto& q, auto&& visit) { pitcher_numbers(q, visit); };

// What a file must be before anything is written to it: a SQLite database
// marked as ours, sound, of a schema this program knows.
Status verify(Database& db) {
  Result<std::int64_t> id = db.integer("PRAGMA application_id");
  if (!id) {
    if (db.busy()) return std::move(id).failure();
    return Failure{db.path() + ": not a Dugoutwise archive (" + sqlite3_errmsg(db.get()) + ")"};
  }
  if (*id != kApplicationId) return Failure{db.path() + ": not a Dugoutwise archive"};

  Result<Statement> check = db.prepare("PRAGMA integrity_check(1)");
  if (!check) return std::move(check).failure();
  Result<bool> row = check->step();
  if (!row && db.busy()) return std::move(row).failure();
  std::string verdict = !row ? sqlite3_errmsg(db.get()) : *row ? check->text(0) : "no answer";
  if (verdict != "ok") return Failure{db.path() + ": fails SQLite's integrity check: " + verdict};

  Result<std::int64_t> version = db.integer("PRAGMA user_version");
  if (!version) return std::move(version).failure();
  if (*version > latest_version())
    return Failure{db.path() + ": made by a newer dugoutwise-archive (schema version " +
                   std::to_string(*version) + "; this one knows up to " + std::to_string(latest_version()) + ")"};
  return {};
}

// The season of a label, or nothing.
Result<std::optional<std::int64_t>> season_id(Database& db, const std::string& label) {
  Result<Statement> find = db.prepare("SELECT season_id FROM season WHERE label = ?");
  if (!find) return std::move(find).failure();
  find->bind(1, label);
  Result<bool> row = find->step();
  if (!row) return std::move(row).failure();
  if (!*row) return std::optional<std::int64_t>();
  return std::optional<std::int64_t>(find->integer(0));
}

// Every row of a season, into tables whose season rows are gone.
Status store(Database& db, std::int64_t id, const Season& season) {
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
  Result<Statement> player = prepare(
      "INSERT INTO player (season_id, number, roster_slot, name1, name2, name1_raw, name2_raw" + player_columns +
      ") VALUES (" + placeholders(7 + count_columns(player_columns)) + ")");
  std::string pitcher_columns = columns_of<PitcherRecord>(pitcher_fields);
  Result<Statement> pitcher = prepare("INSERT INTO pitcher (season_id, number, roster_slot" + pitcher_columns +
                                      ") VALUES (" + placeholders(3 + count_columns(pitcher_columns)) + ")");
  Result<Statement> lineup = prepare(
      "INSERT INTO lineup (season_id, number, list, entry, value) VALUES (?, ?, ?, ?, ?)");
  for (Result<Statement>* s : {&league, &slot, &division, &game, &team, &player, &pitcher, &lineup})
    if (!*s) return std::move(*s).failure();

  for (int l = 0; l < 2; ++l) {
    const LeagueData& data = l == 0 ? season.a : season.b;
    const char* key = kLeagueKeys[l];
    if (Status done = league->bind(1, id).bind(2, key).bind(3, text_of(data.name)).bind_blob(4, raw_of(data.name)).run();
        !done)
      return done;
    for (int s = 0; s < kTeamSlots; ++s) {
      slot->bind(1, id).bind(2, std::int64_t{l * kTeamSlots + s + 1});
      slot->bind(3, text_of(data.team_file[s])).bind_blob(4, raw_of(data.team_file[s]));
      slot->bind(5, text_of(data.team_name[s])).bind_blob(6, raw_of(data.team_name[s]));
      slot->bind(7, std::int64_t{data.won_lost[s].wins}).bind(8, std::int64_t{data.won_lost[s].losses});
      if (Status done = slot->run(); !done) return done;
    }
    for (const auto& [name, order] : {std::pair{"east", &data.east_order}, std::pair{"west", &data.west_order}})
      for (int place = 0; place < 8; ++place) {
        division->bind(1, id).bind(2, key).bind(3, name).bind(4, std::int64_t{place + 1});
        if (Status done = division->bind(5, std::int64_t{(*order)[place]}).run(); !done) return done;
      }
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
    for (int r = 0; r < kRosterSlots; ++r) {
      const PlayerRecord& p = data.players[r];
      player->bind(1, id).bind(2, number).bind(3, std::int64_t{r});
      player->bind(4, text_of(p.name1)).bind(5, text_of(p.name2));
      player->bind_blob(6, raw_of(p.name1)).bind_blob(7, raw_of(p.name2));
      bind_fields(*player, 8, p, player_fields);
      if (Status done = player->run(); !done) return done;
    }
    for (int r = 0; r < kPitchingRecords; ++r) {
      pitcher->bind(1, id).bind(2, number).bind(3, std::int64_t{r});
      bind_fields(*pitcher, 4, data.pitchers[r], pitcher_fields);
      if (Status done = pitcher->run(); !done) return done;
    }
    const auto* entries = reinterpret_cast<const std::uint8_t*>(&data.lineup);
    for (const LineupList& list : kLineupLists)
      for (std::size_t e = 0; e < list.size; ++e) {
        lineup->bind(1, id).bind(2, number).bind(3, list.name).bind(4, static_cast<std::int64_t>(e));
        if (Status done = lineup->bind(5, std::int64_t{entries[list.offset + e]}).run(); !done) return done;
      }
  }
  return {};
}

// Runs `sql`, bound to one season, and hands every row to `take`, which
// says whether the row fits the records.
template <typename Take>
Status each_row(Database& db, const std::string& sql, std::int64_t id, const std::string& damaged, Take take) {
  Result<Statement> query = db.prepare(sql);
  if (!query) return std::move(query).failure();
  query->bind(1, id);
  for (;;) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) return {};
    if (!take(*query)) return Failure{damaged + " (" + sql.substr(0, sql.find(" WHERE")) + ")"};
  }
}

LeagueData* league_by_key(Season& season, const std::string& key) {
  return key == "a" ? &season.a : key == "b" ? &season.b : nullptr;
}

}  // namespace

Result<Archive> Archive::open(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Failure{path + ": " + std::strerror(errno), errno};
  if (S_ISDIR(info.st_mode)) return Failure{path + ": " + std::strerror(EISDIR), EISDIR};
  Result<Database> db = Database::open(path, false);
  if (!db) return std::move(db).failure();
  if (Status sound = verify(*db); !sound) return std::move(sound).failure();
  if (Status current = migrate(*db, latest_version()); !current) return std::move(current).failure();
  return Archive(std::move(*db));
}

Result<std::vector<SeasonEntry>> Archive::seasons() {
  Result<Statement> query = db_.prepare(
      "SELECT label, (SELECT count(*) FROM team t WHERE t.season_id = s.season_id), added "
      "FROM season s ORDER BY sort_key, label");
  if (!query) return std::move(query).failure();
  std::vector<SeasonEntry> entries;
  for (;;) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) return entries;
    entries.push_back({query->text(0), static_cast<int>(query->integer(1)), query->text(2)});
  }
}

Status Archive::add(const std::string& label, const Season& season, bool replace) {
  Result<Transaction> transaction = Transaction::begin(db_);
  if (!transaction) return std::move(transaction).failure();
  Result<std::optional<std::int64_t>> existing = season_id(db_, label);
  if (!existing) return std::move(existing).failure();
  std::int64_t id = 0;
  if (existing->has_value()) {
    if (!replace)
      return Failure{db_.path() + ": season " + quoted(label) + " is there already; --replace replaces it"};
    // The season's row stays, and with it its id and its place; everything
    // under it goes, through the foreign keys.
    id = **existing;
    for (const char* sql : {"DELETE FROM league_slot WHERE season_id = ?", "DELETE FROM league WHERE season_id = ?",
                            "UPDATE season SET added = datetime('now') WHERE season_id = ?"}) {
      Result<Statement> statement = db_.prepare(sql);
      if (!statement) return std::move(statement).failure();
      if (Status done = statement->bind(1, id).run(); !done) return done;
    }
  } else {
    Result<Statement> insert = db_.prepare(
        "INSERT INTO season (label, sort_key, added) VALUES (?, ?, datetime('now'))");
    if (!insert) return std::move(insert).failure();
    if (Status done = insert->bind(1, label).bind(2, season_sort_key(label)).run(); !done) return done;
    id = sqlite3_last_insert_rowid(db_.get());
  }
  if (Status stored = store(db_, id, season); !stored) return stored;
  return transaction->commit();
}

Status Archive::remove(const std::string& label) {
  Result<Transaction> transaction = Transaction::begin(db_);
  if (!transaction) return std::move(transaction).failure();
  Result<Statement> statement = db_.prepare("DELETE FROM season WHERE label = ?");
  if (!statement) return std::move(statement).failure();
  if (Status done = statement->bind(1, label).run(); !done) return done;
  if (sqlite3_changes(db_.get()) == 0) return Failure{db_.path() + ": no season " + quoted(label)};
  return transaction->commit();
}

Result<Season> Archive::season(const std::string& label) {
  Result<std::optional<std::int64_t>> found = season_id(db_, label);
  if (!found) return std::move(found).failure();
  if (!found->has_value()) return Failure{db_.path() + ": no season " + quoted(label)};
  std::int64_t id = **found;
  const std::string damaged = db_.path() + ": season " + quoted(label) + " is damaged: a value does not fit";
  Season season;
  for (LeagueData* league : {&season.a, &season.b})
    for (int d = 0; d < kScheduleDays; ++d) set_calendar_day(d, league->schedule[d]);

  Status read = each_row(db_, "SELECT league, name_raw FROM league WHERE season_id = ?", id, damaged,
                         [&](const Statement& row) {
                           LeagueData* league = league_by_key(season, row.text(0));
                           return league != nullptr && set_raw(league->name, row.blob(1));
                         });
  if (read)
    read = each_row(db_, "SELECT number, team_file_raw, team_name_raw, wins, losses FROM league_slot WHERE season_id = ?",
                    id, damaged, [&](const Statement& row) {
                      int number = static_cast<int>(row.integer(0));
                      if (league_of(season, number) == nullptr) return false;
                      LeagueData* league = number <= kTeamSlots ? &season.a : &season.b;
                      int s = slot_of(number);
                      WonLost& record = league->won_lost[s];
                      return set_raw(league->team_file[s], row.blob(1)) &&
                             set_raw(league->team_name[s], row.blob(2)) && read_fields(row, 3, record, [](auto& w, auto&& v) {
                               v("wins", w.wins);
                               v("losses", w.losses);
                             });
                    });
  if (read)
    read = each_row(db_, "SELECT league, division, place, team_slot FROM division WHERE season_id = ?", id, damaged,
                    [&](const Statement& row) {
                      LeagueData* league = league_by_key(season, row.text(0));
                      std::int64_t place = row.integer(2) - 1, team_slot = row.integer(3);
                      if (league == nullptr || place < 0 || place > 7 || team_slot < -128 || team_slot > 127) return false;
                      std::int8_t(&order)[8] = row.text(1) == "east" ? league->east_order : league->west_order;
                      order[place] = static_cast<std::int8_t>(team_slot);
                      return true;
                    });
  if (read)
    read = each_row(db_, "SELECT league, day, game_slot, game FROM game WHERE season_id = ?", id, damaged,
                    [&](const Statement& row) {
                      LeagueData* league = league_by_key(season, row.text(0));
                      std::int64_t day = row.integer(1), slot = row.integer(2), byte = row.integer(3);
                      if (league == nullptr || day < 0 || day >= kScheduleDays || slot < 0 || slot >= kGamesPerDay ||
                          byte < 0 || byte > 255)
                        return false;
                      league->schedule[day].games[slot] = static_cast<std::uint8_t>(byte);
                      return true;
                    });
  std::map<int, TeamData*> teams;
  if (read) {
    // Numbers in order, so the teams come as the team list has them.
    Result<Statement> count = db_.prepare("SELECT number FROM team WHERE season_id = ? ORDER BY number");
    if (!count) return std::move(count).failure();
    count->bind(1, id);
    for (;;) {
      Result<bool> row = count->step();
      if (!row) return std::move(row).failure();
      if (!*row) break;
      season.teams.push_back({static_cast<int>(count->integer(0)), {}});
    }
    for (SeasonTeam& team : season.teams) teams[team.number] = &team.data;
  }
  auto team_of = [&](const Statement& row) -> TeamData* {
    auto it = teams.find(static_cast<int>(row.integer(0)));
    return it == teams.end() ? nullptr : it->second;
  };
  if (read)
    read = each_row(db_, "SELECT number, name_raw FROM team WHERE season_id = ?", id, damaged,
                    [&](const Statement& row) {
                      TeamData* team = team_of(row);
                      return team != nullptr && set_raw(team->team_name, row.blob(1));
                    });
  if (read)
    read = each_row(db_,
                    "SELECT number, roster_slot, name1_raw, name2_raw" + columns_of<PlayerRecord>(player_fields) +
                        " FROM player WHERE season_id = ?",
                    id, damaged, [&](const Statement& row) {
                      TeamData* team = team_of(row);
                      std::int64_t r = row.integer(1);
                      if (team == nullptr || r < 0 || r >= kRosterSlots) return false;
                      PlayerRecord& p = team->players[r];
                      return set_raw(p.name1, row.blob(2)) && set_raw(p.name2, row.blob(3)) &&
                             read_fields(row, 4, p, player_fields);
                    });
  if (read)
    read = each_row(db_,
                    "SELECT number, roster_slot" + columns_of<PitcherRecord>(pitcher_fields) +
                        " FROM pitcher WHERE season_id = ?",
                    id, damaged, [&](const Statement& row) {
                      TeamData* team = team_of(row);
                      std::int64_t r = row.integer(1);
                      if (team == nullptr || r < 0 || r >= kPitchingRecords) return false;
                      return read_fields(row, 2, team->pitchers[r], pitcher_fields);
                    });
  if (read)
    read = each_row(db_, "SELECT number, list, entry, value FROM lineup WHERE season_id = ?", id, damaged,
                    [&](const Statement& row) {
                      TeamData* team = team_of(row);
                      std::string name = row.text(1);
                      std::int64_t entry = row.integer(2), value = row.integer(3);
                      if (team == nullptr || value < 0 || value > 255) return false;
                      for (const LineupList& list : kLineupLists)
                        if (name == list.name && entry >= 0 && static_cast<std::size_t>(entry) < list.size) {
                          reinterpret_cast<std::uint8_t*>(&team->lineup)[list.offset + entry] =
                              static_cast<std::uint8_t>(value);
                          return true;
                        }
                      return false;
                    });
  if (!read) return std::move(read).failure();
  return season;
}

Result<std::vector<models::LabelledSeason>> Archive::every_season() {
  if (Status begun = db_.exec("BEGIN"); !begun) return std::move(begun).failure();
  auto read = [&]() -> Result<std::vector<models::LabelledSeason>> {
    Result<std::vector<SeasonEntry>> entries = seasons();
    if (!entries) return std::move(entries).failure();
    std::vector<models::LabelledSeason> found;
    for (const SeasonEntry& entry : *entries) {
      Result<Season> one = season(entry.label);
      if (!one) return std::move(one).failure();
      found.push_back({entry.label, std::move(*one)});
    }
    return found;
  };
  Result<std::vector<models::LabelledSeason>> found = read();
  Status ended = db_.exec(found ? "COMMIT" : "ROLLBACK");
  if (found && !ended) return std::move(ended).failure();
  return found;
}

}  // namespace dw::archive
