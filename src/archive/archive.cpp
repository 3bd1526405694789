#include "archive/archive.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "archive/figures.h"
#include "archive/identities.h"
#include "archive/inspect.h"
#include "archive/order.h"
#include "archive/rows.h"
#include "archive/schema.h"
#include "base/cp437.h"
#include "base/utf8.h"

namespace dw::archive {

namespace {

// A label in a message: one from the file may hold anything.
std::string quoted(const std::string& label) { return "'" + shown_on_terminal(label) + "'"; }

// The season of a label, with its place in season order, or nothing.
struct Found {
  std::int64_t id;
  SeasonPlace place;
};
Result<std::optional<Found>> find_season(Database& db, const std::string& label) {
  Result<Statement> find = db.prepare("SELECT season_id, sort_key FROM season WHERE label = ?");
  if (!find) return std::move(find).failure();
  find->bind(1, label);
  Result<bool> row = find->step();
  if (!row) return std::move(row).failure();
  if (!*row) return std::optional<Found>();
  return std::optional<Found>(Found{find->integer(0), {find->text(1), label}});
}

// What the pages rely on of the ids: every player and every counted team
// has one, no career or franchise has two of one season, and a career is
// of one name and hands.
Status ids_hold(const std::string& path, const models::StoredHistory& history) {
  std::map<std::int64_t, models::CareerRule::Identity> identity_of;
  for (std::size_t k = 0; k < history.seasons.size(); ++k) {
    const Season& set = history.seasons[k].set;
    const models::SeasonIds& ids = history.ids.seasons[k];
    const std::string damaged = path + ": damaged: season " + quoted(history.seasons[k].label) + ": ";
    std::set<std::int64_t> seen;
    for (const models::SeasonPlayer& player : models::season_players(set)) {
      std::string who = "team " + std::to_string(set.teams[player.team].number) + ", roster slot " +
                        std::to_string(player.slot);
      auto id = ids.careers.find({set.teams[player.team].number, player.slot});
      if (id == ids.careers.end()) return Failure{damaged + who + " has no career"};
      if (!seen.insert(id->second).second) return Failure{damaged + "career " + std::to_string(id->second) + " twice"};
      models::CareerRule::Identity identity = models::CareerRule::identity_of(player.records.player);
      auto [at, first] = identity_of.try_emplace(id->second, identity);
      if (!first && at->second != identity)
        return Failure{damaged + who + " has another name or hands than career " + std::to_string(id->second)};
    }
    seen.clear();
    for (std::size_t t : models::season_teams(set)) {
      auto id = ids.franchises.find(set.teams[t].number);
      if (id == ids.franchises.end())
        return Failure{damaged + "team " + std::to_string(set.teams[t].number) + " has no franchise"};
      if (!seen.insert(id->second).second)
        return Failure{damaged + "franchise " + std::to_string(id->second) + " twice"};
    }
  }
  return {};
}

}  // namespace

Result<Archive> Archive::open(const std::string& path, Access access) {
  // Nothing in the file is read by SQLite, nor anything written, before the
  // file is known to be an archive whose schema this program made.
  Result<int> inspected = inspect_archive(path, access == Access::write);
  if (!inspected) return std::move(inspected).failure();
  Result<Database> db = Database::open(path, false);
  if (!db) return std::move(db).failure();
  // Read again through SQLite, which has rolled back what a stopped writer
  // left, as the inspection allowed.
  Result<std::int64_t> id = db->integer("PRAGMA application_id");
  if (!id) return std::move(id).failure();
  Result<std::int64_t> version = db->integer("PRAGMA user_version");
  if (!version) return std::move(version).failure();
  if (*id != kApplicationId || *version != *inspected)
    return Failure{path + ": it changed while it was being opened"};
  if (Status ours = check_schema(*db, static_cast<int>(*version)); !ours) return std::move(ours).failure();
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

Result<bool> Archive::add(const std::string& label, const Season& season, bool replace) {
  Result<Transaction> transaction = Transaction::begin(db_);
  if (!transaction) return std::move(transaction).failure();
  Result<std::optional<Found>> existing = find_season(db_, label);
  if (!existing) return std::move(existing).failure();
  std::int64_t id = 0;
  SeasonPlace place{season_sort_key(label), label};
  std::optional<FormerIds> former;
  if (existing->has_value()) {
    if (!replace)
      return Failure{db_.path() + ": season " + quoted(label) + " is there already; --replace replaces it"};
    // The season's row stays, and with it its id and its place; everything
    // under it goes, through the foreign keys.
    id = (*existing)->id;
    place = (*existing)->place;
    Result<models::SeasonIds> ids = season_ids(db_, id);
    if (!ids) return std::move(ids).failure();
    former = FormerIds{id, std::move(*ids)};
    for (const char* sql : {"DELETE FROM league_slot WHERE season_id = ?", "DELETE FROM league WHERE season_id = ?",
                            "UPDATE season SET added = datetime('now') WHERE season_id = ?"}) {
      Result<Statement> statement = db_.prepare(sql);
      if (!statement) return std::move(statement).failure();
      if (Status done = statement->bind(1, id).run(); !done) return std::move(done).failure();
    }
  } else {
    Result<Statement> insert = db_.prepare(
        "INSERT INTO season (label, sort_key, added) VALUES (?, ?, datetime('now'))");
    if (!insert) return std::move(insert).failure();
    if (Status done = insert->bind(1, label).bind(2, place.sort_key).run(); !done) return std::move(done).failure();
    id = sqlite3_last_insert_rowid(db_.get());
  }
  if (Status stored = store_season(db_, id, season); !stored) return std::move(stored).failure();
  if (Status figured = store_figures(db_, id, season); !figured) return std::move(figured).failure();
  // Its players' careers and its teams' franchises, and those of every
  // later season, which may go on from this one's.
  if (Status ids = renumber(db_, place, {id, &season}, former ? &*former : nullptr); !ids)
    return std::move(ids).failure();
  if (Status done = transaction->commit(); !done) return std::move(done).failure();
  return former.has_value();
}

Status Archive::remove(const std::string& label) {
  Result<Transaction> transaction = Transaction::begin(db_);
  if (!transaction) return std::move(transaction).failure();
  Result<std::optional<Found>> found = find_season(db_, label);
  if (!found) return std::move(found).failure();
  if (!found->has_value()) return Failure{db_.path() + ": no season " + quoted(label)};
  std::int64_t id = (*found)->id;
  Result<models::SeasonIds> ids = season_ids(db_, id);
  if (!ids) return std::move(ids).failure();
  FormerIds former{id, std::move(*ids)};
  Result<Statement> statement = db_.prepare("DELETE FROM season WHERE season_id = ?");
  if (!statement) return std::move(statement).failure();
  if (Status done = statement->bind(1, id).run(); !done) return done;
  // The later seasons' players may have gone on from this one's.
  if (Status renumbered = renumber(db_, (*found)->place, {0, nullptr}, &former); !renumbered)
    return renumbered;
  return transaction->commit();
}

Result<Season> Archive::season(const std::string& label) {
  Result<std::optional<Found>> found = find_season(db_, label);
  if (!found) return std::move(found).failure();
  if (!found->has_value()) return Failure{db_.path() + ": no season " + quoted(label)};
  return read_season(db_, (*found)->id, label);
}

Result<models::StoredHistory> Archive::every_season() {
  if (Status begun = db_.exec("BEGIN"); !begun) return std::move(begun).failure();
  auto read = [&]() -> Result<models::StoredHistory> {
    Result<Statement> seasons =
        db_.prepare("SELECT season_id, label FROM season ORDER BY sort_key, label");
    if (!seasons) return std::move(seasons).failure();
    models::StoredHistory found;
    for (;;) {
      Result<bool> row = seasons->step();
      if (!row) return std::move(row).failure();
      if (!*row) break;
      std::string label = seasons->text(1);
      Result<Season> one = read_season(db_, seasons->integer(0), label);
      if (!one) return std::move(one).failure();
      Result<models::SeasonIds> ids = season_ids(db_, seasons->integer(0));
      if (!ids) return std::move(ids).failure();
      found.seasons.push_back({label, std::move(*one)});
      found.ids.seasons.push_back(std::move(*ids));
    }
    Result<Statement> careers = db_.prepare("SELECT career_id, began FROM career");
    if (!careers) return std::move(careers).failure();
    for (;;) {
      Result<bool> row = careers->step();
      if (!row) return std::move(row).failure();
      if (!*row) break;
      std::optional<models::CareerStart> start = began_of(careers->text(1));
      if (!start) return Failure{db_.path() + ": damaged: career " + std::to_string(careers->integer(0)) + " began " +
                                 quoted(careers->text(1))};
      found.ids.starts[careers->integer(0)] = *start;
    }
    if (Status whole = ids_hold(db_.path(), found); !whole) return std::move(whole).failure();
    return found;
  };
  Result<models::StoredHistory> found = read();
  Status ended = db_.exec(found ? "COMMIT" : "ROLLBACK");
  if (found && !ended) return std::move(ended).failure();
  return found;
}

}  // namespace dw::archive
