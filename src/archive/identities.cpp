/*
 * Gives the seasons from one place on their career and franchise ids, by running the models'
 * continuity rules over them in season order. The work of renumber goes in a fixed order: it notes
 * where the old ids began, clears them, tells the rules what the earlier seasons hold, then walks
 * the seasons and writes the ids the rules return. When a rule begins a career or franchise it
 * calls back into the database, which gives the old id again if the same slot began it and its
 * identity still matches, or inserts a new row. Ids left without rows are deleted last.
 */
#include "archive/identities.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "archive/rows.h"
#include "data/stats.h"

namespace dw::archive {

namespace {

using models::CareerRecords;
using models::CareerRule;
using models::CareerStart;
using models::FranchiseRule;
using models::FranchiseTeam;

// In the order of CareerStart's values: began_text uses the value as an index and began_of turns
// the index back into a value, so the two orders must change together.
constexpr const char* kBegan[] = {"first", "newcomer", "history_breaks", "tie"};

// Where the careers and franchises of the seasons being renumbered began,
// as their rows said before: the first row of each that no earlier season
// holds, and every id those seasons held.
struct Beginnings {
  std::map<std::tuple<std::int64_t, int, int>, std::int64_t> careers;  // by season, number and slot
  std::map<std::pair<std::int64_t, int>, std::int64_t> franchises;     // by season and number
  // Every id the renumbered seasons held, wherever it began: the candidates for deletion once the
  // new ids are written.
  std::set<std::int64_t> career_ids, franchise_ids;
};

// A text of a league's field, from its raw bytes as the archive keeps them.
template <std::size_t N>
std::optional<models::FileText> field_text(const std::string& raw) {
  // A raw value that set_raw refuses gives nothing, which known_franchises reports as damage.
  char field[N] = {};
  if (!set_raw(field, raw)) return std::nullopt;
  return models::FileText(field);
}

std::string letter(char c) { return std::string(1, c); }

// Columns, each beginning with ", ", named as those of the table `alias`.
std::string of_table(const std::string& alias, std::string columns) {
  // With alias "p", ", a, b" becomes ", p.a, p.b". The step passes over the text just put in, 4
  // characters for "p", so the search does not find the same separator again.
  for (std::size_t at = 0; (at = columns.find(", ", at)) != std::string::npos; at += 2 + alias.size() + 1)
    columns.replace(at, 2, ", " + alias + ".");
  return columns;
}

// The columns of a career's latest record: its career and names, then its
// numbers, then, where its roster slot has one, its pitching record's.
int pitcher_columns_at() {
  // Each column brings one comma, so commas count columns: ", a, b" gives 3 + 2 = 5, after the
  // career, two names and two numbers. That is the place of the pitcher's roster_slot, and it
  // holds only while no column's own text has a comma.
  std::string columns = player_number_columns();
  return 3 + static_cast<int>(std::count(columns.begin(), columns.end(), ','));
}

// The statements a renumbering runs, each prepared once.
struct Statements {
  // prepare_all fills these by position, so their order must be that of its list of SQL texts; a
  // statement added to one needs its place in the other.
  Statement has_earlier_career, has_earlier_franchise, latest_records, career_identity, franchise_file;
  Statement set_career, set_franchise, begin_career, again_career, begin_franchise;
  Statement name_franchise, drop_career, drop_franchise;
  int pitcher_at = pitcher_columns_at();  // in latest_records' rows
};

Result<Statements> prepare_all(Database& db) {
  // The x stands for the id's column, which `with` puts in. The pair is compared as a whole: the
  // label decides only between seasons of equal sort_key.
  const char* earlier = " JOIN season s USING (season_id) WHERE x = ? AND (s.sort_key, s.label) < (?, ?) LIMIT 1";
  auto with = [](std::string sql, const std::string& column) {
    sql.replace(sql.find("x = "), 1, column);
    return sql;
  };
  // The third text gives one name's careers, each with its records in the latest season before the
  // place: the inner SELECT picks that season for each career. The LEFT JOIN keeps players without
  // a pitching record, with NULL in the pitcher's columns.
  const std::string sql[] = {
      "SELECT 1 FROM player p" + with(earlier, "p.career_id"),
      "SELECT 1 FROM team t" + with(earlier, "t.franchise_id"),
      "SELECT p.career_id, p.name1_raw, p.name2_raw" + of_table("p", player_number_columns()) + ", q.roster_slot" +
          of_table("q", pitcher_number_columns()) +
          " FROM career c JOIN player p ON p.career_id = c.career_id"
          " LEFT JOIN pitcher q ON q.season_id = p.season_id AND q.number = p.number AND q.roster_slot = p.roster_slot"
          " WHERE c.name1 = ?1 AND c.name2 = ?2 AND c.bats = ?3 AND c.throws = ?4"
          " AND p.season_id = (SELECT e.season_id FROM player e JOIN season s USING (season_id)"
          " WHERE e.career_id = c.career_id AND (s.sort_key, s.label) < (?5, ?6)"
          " ORDER BY s.sort_key DESC, s.label DESC LIMIT 1) ORDER BY p.career_id",
      "SELECT name1, name2, bats, throws FROM career WHERE career_id = ?",
      "SELECT team_file FROM franchise WHERE franchise_id = ?",
      "UPDATE player SET career_id = ? WHERE season_id = ? AND number = ? AND roster_slot = ?",
      "UPDATE team SET franchise_id = ? WHERE season_id = ? AND number = ?",
      "INSERT INTO career (name1, name2, bats, throws, began) VALUES (?, ?, ?, ?, ?)",
      "UPDATE career SET began = ? WHERE career_id = ?",
      "INSERT INTO franchise (team_file, name) VALUES (?, ?)",
      "UPDATE franchise SET name = ? WHERE franchise_id = ?",
      "DELETE FROM career WHERE career_id = ?1 AND NOT EXISTS (SELECT 1 FROM player WHERE career_id = ?1)",
      "DELETE FROM franchise WHERE franchise_id = ?1 AND NOT EXISTS (SELECT 1 FROM team WHERE franchise_id = ?1)",
  };
  std::vector<Statement> made;
  for (const std::string& one : sql) {
    Result<Statement> statement = db.prepare(one);
    if (!statement) return std::move(statement).failure();
    made.push_back(std::move(*statement));
  }
  std::size_t i = 0;
  auto next = [&]() { return std::move(made[i++]); };
  // A braced list is evaluated from left to right, so each call of next() hands over the statement
  // meant for that member; a call with parentheses would not promise that order.
  return Statements{next(), next(), next(), next(), next(), next(), next(),
                    next(), next(), next(), next(), next(), next()};
}

// Whether a statement bound to an id and a place gives a row.
Result<bool> any_row(Statement& query, std::int64_t id, const SeasonPlace& from) {
  // Only whether there is a row matters, so the query is reset at once and can be bound again for
  // the next id.
  query.bind(1, id).bind(2, from.sort_key).bind(3, from.label);
  Result<bool> row = query.step();
  query.reset();
  return row;
}

// Must run while the rows still hold their old ids. Seasons are walked in order and an id counts
// at its first sight: if career 7 is in the second and third of them and in none before `from`,
// its beginning is noted at the second only. If an earlier season holds it, no beginning is noted,
// but it is still a candidate for deletion.
Status collect_beginnings(Database& db, Statements& s, const std::vector<std::int64_t>& renumbered,
                          const SeasonPlace& from, const FormerIds* former, Beginnings& found) {
  // A season taken out held ids that may now be held by none.
  if (former != nullptr) {
    for (const auto& [where, id] : former->ids.careers) found.career_ids.insert(id);
    for (const auto& [number, id] : former->ids.franchises) found.franchise_ids.insert(id);
  }
  std::set<std::int64_t> careers_seen, franchises_seen;
  for (std::int64_t season : renumbered) {
    models::SeasonIds ids;
    // A season replaced under its own id has new rows without ids, so what it held comes from
    // `former` and not from the table.
    if (former != nullptr && former->season_id == season) {
      ids = former->ids;
    } else {
      Result<models::SeasonIds> now = season_ids(db, season);
      if (!now) return std::move(now).failure();
      ids = std::move(*now);
    }
    for (const auto& [where, id] : ids.careers)
      if (careers_seen.insert(id).second) {
        found.career_ids.insert(id);
        Result<bool> earlier = any_row(s.has_earlier_career, id, from);
        if (!earlier) return std::move(earlier).failure();
        if (!*earlier) found.careers[{season, where.first, where.second}] = id;
      }
    for (const auto& [number, id] : ids.franchises)
      if (franchises_seen.insert(id).second) {
        found.franchise_ids.insert(id);
        Result<bool> earlier = any_row(s.has_earlier_franchise, id, from);
        if (!earlier) return std::move(earlier).failure();
        if (!*earlier) found.franchises[{season, number}] = id;
      }
  }
  return {};
}

// The franchises of the seasons before `from`, each with its latest team
// there, in the order they began.
Status known_franchises(Database& db, const SeasonPlace& from, FranchiseRule& rule) {
  Result<Statement> query = db.prepare(
      "SELECT t.franchise_id, l.team_file_raw, l.team_name_raw FROM team t JOIN league_slot l USING (season_id, number) "
      "JOIN season s USING (season_id) WHERE t.franchise_id IS NOT NULL AND (s.sort_key, s.label) < (?, ?) "
      "ORDER BY s.sort_key, s.label, t.number");
  if (!query) return std::move(query).failure();
  query->bind(1, from.sort_key).bind(2, from.label);
  std::vector<std::int64_t> order;
  std::map<std::int64_t, FranchiseTeam> latest;
  for (;;) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) break;
    std::optional<models::FileText> file = field_text<sizeof(LeagueData::team_file[0])>(query->blob(1));
    std::optional<models::FileText> name = field_text<sizeof(LeagueData::team_name[0])>(query->blob(2));
    if (!file || !name) return Failure{db.path() + ": damaged: a team's file or name does not fit its field"};
    std::int64_t id = query->integer(0);
    // Rows come in season order: the first of an id fixes its place in `order`, and later ones
    // overwrite its team. Rows of ids 5, 2, 5 give the order 5, 2, with the third row's team for
    // 5; the map alone would sort by id.
    if (latest.find(id) == latest.end()) order.push_back(id);
    latest[id] = {std::string(file->bytes()), *name};
  }
  for (std::int64_t id : order) rule.known(id, latest[id]);
  return {};
}

// The careers before `from` of one name and hands, each with its latest
// record there.
Status known_careers(Database& db, Statements& s, const SeasonPlace& from, const PlayerRecord& player,
                     CareerRule& rule) {
  Statement& latest = s.latest_records;
  latest.bind(1, text_of(player.name1)).bind(2, text_of(player.name2));
  latest.bind(3, letter(bats_letter(player))).bind(4, letter(throws_letter(player)));
  latest.bind(5, from.sort_key).bind(6, from.label);
  for (;;) {
    Result<bool> row = latest.step();
    if (!row) return std::move(row).failure();
    if (!*row) break;
    CareerRecords records;
    PlayerRecord& p = records.player;
    std::int64_t id = latest.integer(0);
    // Stops at the first value that does not fit, so the numbers are not read after a bad name.
    bool fits = set_raw(p.name1, latest.blob(1)) && set_raw(p.name2, latest.blob(2)) &&
                read_player_numbers(latest, 3, p);
    // The column at pitcher_at is the pitcher's roster_slot, NULL when the join found no pitching
    // record; `pitcher` then stays empty. The record's numbers begin one column later.
    if (fits && latest.type(s.pitcher_at) != SQLITE_NULL)
      fits = read_pitcher_numbers(latest, s.pitcher_at + 1, records.pitcher.emplace());
    if (!fits) {
      latest.reset();
      return Failure{db.path() + ": damaged: a value of a player does not fit (career " + std::to_string(id) + ")"};
    }
    // A career of another name's row is none of this name's.
    if (CareerRule::identity_of(p) == CareerRule::identity_of(player)) rule.known(id, records);
  }
  latest.reset();
  return {};
}

}  // namespace

const char* began_text(CareerStart start) { return kBegan[static_cast<int>(start)]; }

// Gives nothing for a text that is none of the four spellings.
std::optional<CareerStart> began_of(const std::string& text) {
  for (int i = 0; i < 4; ++i)
    if (text == kBegan[i]) return static_cast<CareerStart>(i);
  return std::nullopt;
}

// Rows whose id is NULL are left out, so a season not yet numbered gives empty maps.
Result<models::SeasonIds> season_ids(Database& db, std::int64_t season_id) {
  models::SeasonIds ids;
  Result<Statement> players = db.prepare(
      "SELECT number, roster_slot, career_id FROM player WHERE season_id = ? AND career_id IS NOT NULL");
  Result<Statement> teams = db.prepare("SELECT number, franchise_id FROM team WHERE season_id = ? AND franchise_id IS NOT NULL");
  if (!players) return std::move(players).failure();
  if (!teams) return std::move(teams).failure();
  players->bind(1, season_id);
  teams->bind(1, season_id);
  for (;;) {
    Result<bool> row = players->step();
    if (!row) return std::move(row).failure();
    if (!*row) break;
    ids.careers[{static_cast<int>(players->integer(0)), static_cast<int>(players->integer(1))}] = players->integer(2);
  }
  for (;;) {
    Result<bool> row = teams->step();
    if (!row) return std::move(row).failure();
    if (!*row) break;
    ids.franchises[static_cast<int>(teams->integer(0))] = teams->integer(1);
  }
  return ids;
}

// A failure can come after ids were cleared or partly written, and nothing here takes that back:
// the caller has to roll its transaction back.
Status renumber(Database& db, const SeasonPlace& from, const std::pair<std::int64_t, const Season*>& stored,
                const FormerIds* former) {
  Result<Statements> prepared = prepare_all(db);
  if (!prepared) return std::move(prepared).failure();
  Statements& s = *prepared;

  // The seasons to renumber, in season order.
  std::vector<std::pair<std::int64_t, std::string>> seasons;
  {
    // The comparison takes in `from` itself. The list is read to its end, and the query closed
    // with this block, before any row is changed.
    Result<Statement> query =
        db.prepare("SELECT season_id, label FROM season WHERE (sort_key, label) >= (?, ?) ORDER BY sort_key, label");
    if (!query) return std::move(query).failure();
    query->bind(1, from.sort_key).bind(2, from.label);
    for (;;) {
      Result<bool> row = query->step();
      if (!row) return std::move(row).failure();
      if (!*row) break;
      seasons.emplace_back(query->integer(0), query->text(1));
    }
  }
  std::vector<std::int64_t> renumbered;
  for (const auto& [id, label] : seasons) renumbered.push_back(id);
  Beginnings beginnings;
  if (Status collected = collect_beginnings(db, s, renumbered, from, former, beginnings); !collected) return collected;
  // Clearing first means that a row the rules give no id below ends with NULL, and does not keep
  // an old career or franchise from being deleted.
  for (std::int64_t id : renumbered) {
    if (id == stored.first) continue;  // its rows are new, without ids
    for (const char* sql : {"UPDATE player SET career_id = NULL WHERE season_id = ? AND career_id IS NOT NULL",
                            "UPDATE team SET franchise_id = NULL WHERE season_id = ? AND franchise_id IS NOT NULL"}) {
      Result<Statement> clear = db.prepare(sql);
      if (!clear) return std::move(clear).failure();
      if (Status done = clear->bind(1, id).run(); !done) return done;
    }
  }

  CareerRule careers;
  FranchiseRule franchises;
  if (Status known = known_franchises(db, from, franchises); !known) return known;
  // Names and hands whose earlier careers the rule has been told of. They are loaded when first
  // met, and once only, since known_careers gives the state before `from`, not what the rule has
  // seen since.
  std::set<CareerRule::Identity> loaded;
  // An id enters its reused set when it is first tried, so it is given back at most once. `named`
  // gathers the franchises given to teams here, the only ones named anew at the end.
  std::set<std::int64_t> reused_careers, reused_franchises, named;
  // The callbacks can return only an id, so an error waits here until the rule's run is over and
  // is returned before its ids are written to the season's rows.
  Status failed;  // a failure inside the rules' callbacks
  for (const auto& [id, label] : seasons) {
    const std::int64_t season_id = id;  // a name the callbacks below can take
    Result<Season> read = Season{};
    if (season_id != stored.first) read = read_season(db, season_id, label);
    if (!read) return std::move(read).failure();
    // The season just stored is used from memory; any other is read back, and `read` keeps it
    // alive for this pass.
    const Season& set = season_id == stored.first ? *stored.second : *read;

    std::vector<models::SeasonPlayer> players = models::season_players(set);
    std::vector<CareerRecords> records;
    for (const models::SeasonPlayer& player : players) {
      const PlayerRecord& p = player.records.player;
      if (loaded.insert(CareerRule::identity_of(p)).second)
        if (Status known = known_careers(db, s, from, p, careers); !known) return known;
      // Kept in step with `players`: index r means the same player in the callback and in the
      // rule's outcomes.
      records.push_back(player.records);
    }
    // The rules ask for every career and franchise they begin; after a
    // failed statement the rest are not made, and the season's work ends.
    auto begin_career = [&](std::size_t r, CareerStart start) -> std::int64_t {
      if (!failed) return 0;
      const PlayerRecord& p = records[r].player;
      std::string name1 = text_of(p.name1), name2 = text_of(p.name2);
      std::string bats = letter(bats_letter(p)), throws = letter(throws_letter(p));
      // players[r].team is an index into set.teams, while the key wants the team's number as the
      // table has it.
      auto before = beginnings.careers.find({season_id, set.teams[players[r].team].number, players[r].slot});
      if (before != beginnings.careers.end() && reused_careers.insert(before->second).second) {
        // The same record began a career before: the career keeps its id,
        // if it is still his.
        Statement& same = s.career_identity;
        same.bind(1, before->second);
        Result<bool> row = same.step();
        if (!row) {
          failed = std::move(row).failure();
          return 0;
        }
        // After a replacement the slot may hold another player. Then name or hands differ, a new
        // career is inserted below, and the old id is deleted at the end if no row holds it.
        bool his = *row && same.text(0) == name1 && same.text(1) == name2 && same.text(2) == bats &&
                   same.text(3) == throws;
        same.reset();
        if (his) {
          // The id stays but the reason may have changed, say from "newcomer" to "first", so
          // `began` is written again.
          if (Status done = s.again_career.bind(1, began_text(start)).bind(2, before->second).run(); !done)
            failed = done;
          return before->second;
        }
      }
      s.begin_career.bind(1, name1).bind(2, name2).bind(3, bats).bind(4, throws).bind(5, began_text(start));
      if (Status done = s.begin_career.run(); !done) failed = done;
      // Has to follow the insert directly, as it gives the connection's latest row. After a failed
      // insert it is no new id, but `failed` ends the work before it is written to a player.
      return sqlite3_last_insert_rowid(db.get());
    };
    std::vector<CareerRule::Outcome> of_player = careers.season(records, begin_career);
    if (!failed) return failed;
    for (std::size_t r = 0; r < players.size(); ++r) {
      s.set_career.bind(1, of_player[r].career).bind(2, season_id);
      s.set_career.bind(3, std::int64_t{set.teams[players[r].team].number}).bind(4, std::int64_t{players[r].slot});
      if (Status done = s.set_career.run(); !done) return done;
    }

    std::vector<std::size_t> teams = models::season_teams(set);
    // Runs beside `teams`: keys[t] is what the rule compares, teams[t] the index of the same team
    // in set.teams.
    std::vector<FranchiseTeam> keys = models::franchise_teams(set);
    auto begin_franchise = [&](std::size_t t) -> std::int64_t {
      if (!failed) return 0;
      // Turned into UTF-8 because that is how the team_file column is written below, and the
      // comparison is with that text.
      std::string file = cp437_to_utf8(keys[t].base_name);
      auto before = beginnings.franchises.find({season_id, set.teams[teams[t]].number});
      if (before != beginnings.franchises.end() && reused_franchises.insert(before->second).second) {
        // The same slot began a franchise before: it keeps its id, if its
        // team's file is still the same.
        Statement& same = s.franchise_file;
        same.bind(1, before->second);
        Result<bool> row = same.step();
        if (!row) {
          failed = std::move(row).failure();
          return 0;
        }
        bool its = *row && same.text(0) == file;
        same.reset();
        if (its) return before->second;
      }
      // This name lasts only until the loop over tips(), which writes the latest team's name over
      // it.
      s.begin_franchise.bind(1, file).bind(2, cp437_to_utf8(keys[t].name.bytes()));
      if (Status done = s.begin_franchise.run(); !done) failed = done;
      return sqlite3_last_insert_rowid(db.get());
    };
    std::vector<FranchiseRule::Outcome> of_team = franchises.season(keys, begin_franchise);
    if (!failed) return failed;
    for (std::size_t t = 0; t < teams.size(); ++t) {
      s.set_franchise.bind(1, of_team[t].franchise).bind(2, season_id).bind(3, std::int64_t{set.teams[teams[t]].number});
      if (Status done = s.set_franchise.run(); !done) return done;
      named.insert(of_team[t].franchise);
    }
  }

  // A franchise is named as its latest team is.
  for (const FranchiseRule::Tip& tip : franchises.tips())
    if (named.count(tip.franchise))
      if (Status done = s.name_franchise.bind(1, cp437_to_utf8(tip.latest.name.bytes())).bind(2, tip.franchise).run();
          !done)
        return done;
  // Runs after every season has its new ids. The statement deletes only where no player row holds
  // the id, so a career given back, or still held by an earlier season, stays.
  for (std::int64_t id : beginnings.career_ids)
    if (Status done = s.drop_career.bind(1, id).run(); !done) return done;
  for (std::int64_t id : beginnings.franchise_ids)
    if (Status done = s.drop_franchise.bind(1, id).run(); !done) return done;
  return {};
}

}  // namespace dw::archive
