/*
 * Lists, stores, removes and reads the seasons of an open archive, and keeps the successive states
 * of a season. Each method that writes begins a transaction, looks the label up inside it, changes
 * the season's rows, has the careers and franchises numbered again and commits last, so a return
 * before the commit leaves the archive as it was. The newest state of a season is what its
 * ordinary rows hold; an earlier one is rebuilt by applying stored changes backwards from it. The
 * reads of the whole history go through one helper that wraps them in a single transaction, and
 * they refuse a history whose ids do not hold together.
 */
#include "archive/archive.h"

#include <sys/stat.h>

#include <algorithm>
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
#include "archive/states.h"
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
// A label that is not there is a success holding an empty optional; a failure means the query
// itself went wrong. Callers therefore test the Result first and the optional second.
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
  // Lives across all the seasons, unlike `seen`, since a career must keep its name and hands from
  // one season to the next.
  std::map<std::int64_t, models::CareerRule::Identity> identity_of;
  // `history.seasons` and `history.ids.seasons` run in parallel: index k must mean the same season
  // in both.
  for (std::size_t k = 0; k < history.seasons.size(); ++k) {
    const Season& set = history.seasons[k].set;
    const models::SeasonIds& ids = history.ids.seasons[k];
    const std::string damaged = path + ": damaged: season " + quoted(history.seasons[k].label) + ": ";
    std::set<std::int64_t> seen;
    for (const models::SeasonPlayer& player : models::season_players(set)) {
      std::string who = "team " + std::to_string(set.teams[player.team].number) + ", roster slot " +
                        std::to_string(player.slot);
      // `player.team` is an index into `set.teams`, while the ids are keyed by the team's number,
      // so the index has to be turned into the number first.
      auto id = ids.careers.find({set.teams[player.team].number, player.slot});
      if (id == ids.careers.end()) return Failure{damaged + who + " has no career"};
      if (!seen.insert(id->second).second) return Failure{damaged + "career " + std::to_string(id->second) + " twice"};
      models::CareerRule::Identity identity = models::CareerRule::identity_of(player.records.player);
      // The first season a career is met in sets its identity; try_emplace leaves that entry alone
      // afterwards, and later players are compared with it.
      auto [at, first] = identity_of.try_emplace(id->second, identity);
      if (!first && at->second != identity)
        return Failure{damaged + who + " has another name or hands than career " + std::to_string(id->second)};
    }
    // Career and franchise ids are separate numberings. Without the clear, a franchise whose id
    // equals some career's id in this season would be reported as there twice.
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

// The rows of the season `id` made `season`'s, with its figures, its
// players' careers and its teams' franchises and those of every later season, which may go
// on from this one's; within the caller's transaction.
Status replace_rows(Database& db, std::int64_t id, const SeasonPlace& place, const Season& season) {
  // Read before the deletes below, which take away the rows these ids hang on; renumber is handed
  // them as the season's former ids.
  Result<models::SeasonIds> ids = season_ids(db, id);
  if (!ids) return std::move(ids).failure();
  FormerIds former{id, std::move(*ids)};
  // The season's row stays, and with it its id and its place; everything
  // under it goes, through the foreign keys.
  for (const char* sql : {"DELETE FROM league_slot WHERE season_id = ?", "DELETE FROM league WHERE season_id = ?",
                          "UPDATE season SET added = datetime('now') WHERE season_id = ?"}) {
    // Each of the three statements has the season id as its one parameter, so the same bind serves
    // them all.
    Result<Statement> statement = db.prepare(sql);
    if (!statement) return std::move(statement).failure();
    if (Status done = statement->bind(1, id).run(); !done) return done;
  }
  if (Status stored = store_season(db, id, season); !stored) return stored;
  if (Status figured = store_figures(db, id, season); !figured) return figured;
  return renumber(db, place, {id, &season}, &former);
}

// A new season's row, and its rows, figures, careers and franchises.
Result<std::int64_t> insert_season(Database& db, const std::string& label, const Season& season) {
  // The sort key is worked out from the label once, here; the row stores it and renumber gets the
  // same value as the season's place.
  SeasonPlace place{season_sort_key(label), label};
  Result<Statement> insert = db.prepare("INSERT INTO season (label, sort_key, added) VALUES (?, ?, datetime('now'))");
  if (!insert) return std::move(insert).failure();
  if (Status done = insert->bind(1, label).bind(2, place.sort_key).run(); !done) return std::move(done).failure();
  // Taken at once: another insert on this connection, such as those that store the season's rows,
  // would change what SQLite returns here.
  std::int64_t id = sqlite3_last_insert_rowid(db.get());
  if (Status stored = store_season(db, id, season); !stored) return std::move(stored).failure();
  if (Status figured = store_figures(db, id, season); !figured) return std::move(figured).failure();
  // A new season had no ids before, hence the null where replace_rows passes the former ones.
  if (Status ids = renumber(db, place, {id, &season}, nullptr); !ids) return std::move(ids).failure();
  return id;
}

}  // namespace

// Goes from the cheapest trust to the fullest: the file is inspected, opened, compared with what
// the inspection saw, its schema checked, and then migrated. The path is not created when absent,
// since the database is opened with false where a new archive passes true.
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
  // The inspection and SQLite open the file separately, so it could have been swapped or migrated
  // in between. The version must equal the one inspected, not merely be one that is known.
  if (*id != kApplicationId || *version != *inspected)
    return Failure{path + ": it changed while it was being opened"};
  // Checked against the version the file has now, before migrate alters anything, so migration
  // starts from a schema of the expected shape.
  if (Status ours = check_schema(*db, static_cast<int>(*version)); !ours) return std::move(ours).failure();
  if (Status current = migrate(*db, latest_version()); !current) return std::move(current).failure();
  return Archive(std::move(*db));
}

Result<std::vector<SeasonEntry>> Archive::seasons() {
  // The teams are counted in a subquery rather than a join, so a season without teams is still
  // listed, with 0. The label breaks ties between equal sort keys.
  Result<Statement> query = db_.prepare(
      "SELECT label, (SELECT count(*) FROM team t WHERE t.season_id = s.season_id), added, season_id "
      "FROM season s ORDER BY sort_key, label");
  if (!query) return std::move(query).failure();
  std::vector<SeasonEntry> entries;
  for (;;) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) return entries;
    // Runs a second query while the outer one stands on its row; column 3 is the season_id,
    // selected for this call alone.
    Result<std::vector<StateEntry>> states = state_entries(db_, query->integer(3));
    if (!states) return std::move(states).failure();
    entries.push_back({query->text(0), static_cast<int>(query->integer(1)), query->text(2), std::move(*states)});
  }
}

// Both branches leave the season's id in `id`, so the states are started the same way for a new
// season and a replaced one. Replacing drops the history of states, where update would extend it.
Result<bool> Archive::add(const std::string& label, const Season& season, bool replace) {
  Result<Transaction> transaction = Transaction::begin(db_);
  if (!transaction) return std::move(transaction).failure();
  Result<std::optional<Found>> existing = find_season(db_, label);
  if (!existing) return std::move(existing).failure();
  std::int64_t id = 0;
  if (existing->has_value()) {
    if (!replace)
      return Failure{db_.path() + ": season " + quoted(label) + " is there already; --replace replaces it"};
    id = (*existing)->id;
    if (Status replaced = replace_rows(db_, id, (*existing)->place, season); !replaced)
      return std::move(replaced).failure();
  } else {
    Result<std::int64_t> inserted = insert_season(db_, label, season);
    if (!inserted) return std::move(inserted).failure();
    id = *inserted;
  }
  // An add keeps the season as it stands: its one state.
  if (Status kept = start_states(db_, id, season); !kept) return std::move(kept).failure();
  if (Status done = transaction->commit(); !done) return std::move(done).failure();
  // True means replaced: an existing season without `replace` has already returned a failure
  // above.
  return existing->has_value();
}

Status Archive::remove(const std::string& label) {
  Result<Transaction> transaction = Transaction::begin(db_);
  if (!transaction) return std::move(transaction).failure();
  Result<std::optional<Found>> found = find_season(db_, label);
  if (!found) return std::move(found).failure();
  if (!found->has_value()) return Failure{db_.path() + ": no season " + quoted(label)};
  std::int64_t id = (*found)->id;
  // The former ids must be read while the season is still there; after the delete they could not
  // be found.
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

namespace {

// Every season of the archive, within the caller's read transaction, and
// each one's season_id.
Result<models::StoredHistory> read_history(Database& db, std::vector<std::int64_t>& season_ids_out) {
  Result<Statement> seasons = db.prepare("SELECT season_id, label FROM season ORDER BY sort_key, label");
  if (!seasons) return std::move(seasons).failure();
  models::StoredHistory found;
  for (;;) {
    Result<bool> row = seasons->step();
    if (!row) return std::move(row).failure();
    if (!*row) break;
    std::string label = seasons->text(1);
    Result<Season> one = read_season(db, seasons->integer(0), label);
    if (!one) return std::move(one).failure();
    Result<models::SeasonIds> ids = season_ids(db, seasons->integer(0));
    if (!ids) return std::move(ids).failure();
    // These three pushes belong together: ids_hold and every_course look all three lists up by one
    // index.
    found.seasons.push_back({label, std::move(*one)});
    found.ids.seasons.push_back(std::move(*ids));
    season_ids_out.push_back(seasons->integer(0));
  }
  Result<Statement> careers = db.prepare("SELECT career_id, began FROM career");
  if (!careers) return std::move(careers).failure();
  for (;;) {
    Result<bool> row = careers->step();
    if (!row) return std::move(row).failure();
    if (!*row) break;
    // A text that cannot be read as a career's start counts as damage and ends the read, rather
    // than leaving the career without a start.
    std::optional<models::CareerStart> start = began_of(careers->text(1));
    if (!start) return Failure{db.path() + ": damaged: career " + std::to_string(careers->integer(0)) + " began " +
                               quoted(careers->text(1))};
    found.ids.starts[careers->integer(0)] = *start;
  }
  // Needs all the seasons loaded, as it compares careers across them. Code that gets the history,
  // such as check, looks ids up with at(), which throws on a missing key, so a player or team
  // without an id has to be refused here.
  if (Status whole = ids_hold(db.path(), found); !whole) return std::move(whole).failure();
  return found;
}

// What `read` gives, read in one transaction.
template <typename Read>
auto in_one_read(Database& db, Read read) -> decltype(read()) {
  // SQLite's plain BEGIN takes no snapshot yet; the first read does, and the later ones see that
  // same state of the file.
  if (Status begun = db.exec("BEGIN"); !begun) return std::move(begun).failure();
  auto found = read();
  // The transaction is closed on both paths, or the next BEGIN on this connection would fail. When
  // `read` failed, its own failure is returned whatever the rollback gives; a commit that fails
  // turns a good result into a failure.
  Status ended = db.exec(found ? "COMMIT" : "ROLLBACK");
  if (found && !ended) return std::move(ended).failure();
  return found;
}

}  // namespace

Result<models::StoredHistory> Archive::every_season() {
  return in_one_read(db_, [&] {
    std::vector<std::int64_t> ids;
    return read_history(db_, ids);
  });
}

Result<KeptHistory> Archive::every_course() {
  return in_one_read(db_, [&]() -> Result<KeptHistory> {
    std::vector<std::int64_t> ids;
    Result<models::StoredHistory> history = read_history(db_, ids);
    if (!history) return std::move(history).failure();
    KeptHistory kept{std::move(*history), {}};
    // Refers into `kept`, so the history has to be moved there first; a reference into the local
    // result would see a moved-from vector.
    const std::vector<models::LabelledSeason>& seasons = kept.history.seasons;
    models::Careers careers = models::careers(seasons, kept.history.ids);
    std::optional<Failure> failed;
    // The callback can return states but no failure, so the first failure is put in `failed`,
    // later calls return empty without reading, and the courses built meanwhile are thrown away
    // below.
    kept.courses = models::history_courses(seasons, careers, [&](std::size_t k) -> std::vector<models::SeasonState> {
      if (failed) return {};
      Result<std::vector<models::SeasonState>> states = read_states(db_, ids[k], seasons[k].label, seasons[k].set);
      if (states) return std::move(*states);
      failed = std::move(states).failure();
      return {};
    });
    if (failed) return std::move(*failed);
    return kept;
  });
}

// ---- Updates -----------------------------------------------------------------------

namespace {

std::string day_words(std::optional<int> day) { return day ? "through " + models::day_text(*day) : "a day unknown"; }

// The state rows of a season, newest first, with what changes each into the
// one before it.
struct StateRow {
  std::int64_t seq;
  // Turns the state with the next higher seq into this one. It is empty for the newest state,
  // whose column is NULL because no state follows it.
  std::string back;
};
Result<std::vector<StateRow>> state_rows(Database& db, std::int64_t id) {
  Result<Statement> query = db.prepare("SELECT seq, back FROM state WHERE season_id = ? ORDER BY seq DESC");
  if (!query) return std::move(query).failure();
  query->bind(1, id);
  std::vector<StateRow> rows;
  for (;;) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) return rows;
    rows.push_back({query->integer(0), query->type(1) == SQLITE_NULL ? "" : query->blob(1)});
  }
}

// The newest state's row gets what changes `season` back into it, and a row
// after it holds `season`, newest now.
Status keep_after(Database& db, std::int64_t id, std::int64_t seq, const std::string& back, const Season& season) {
  // With states 1 and 2 kept, row 2 gets the change that leads back from the new season, and the
  // new season goes in as row 3.
  Result<Statement> set = db.prepare("UPDATE state SET back = ? WHERE season_id = ? AND seq = ?");
  if (!set) return std::move(set).failure();
  if (Status done = set->bind_blob(1, back).bind(2, id).bind(3, seq).run(); !done) return done;
  return insert_state(db, id, seq + 1, season);
}

}  // namespace

// Compares the season with the newest state and takes one of four ways: start the season, write
// nothing, append a state, or, with `replace`, step back past the states it falls behind and go on
// from there. `kind` stays `kept` unless a branch sets another.
Result<Updated> Archive::update(const std::string& label, const Season& season, bool replace) {
  Result<Transaction> transaction = Transaction::begin(db_);
  if (!transaction) return std::move(transaction).failure();
  Updated u;
  u.day = models::state_day(season);
  Result<std::optional<Found>> existing = find_season(db_, label);
  if (!existing) return std::move(existing).failure();
  if (!existing->has_value()) {
    Result<std::int64_t> id = insert_season(db_, label, season);
    if (!id) return std::move(id).failure();
    if (Status kept = start_states(db_, *id, season); !kept) return std::move(kept).failure();
    if (Status done = transaction->commit(); !done) return std::move(done).failure();
    u.kind = Updated::Kind::started;
    u.states = 1;
    return u;
  }
  const Found& found = **existing;
  Result<Season> newest = read_season(db_, found.id, label);
  if (!newest) return std::move(newest).failure();
  Result<std::vector<StateRow>> rows = state_rows(db_, found.id);
  if (!rows) return std::move(rows).failure();
  if (rows->empty()) return Failure{db_.path() + ": damaged: season " + quoted(label) + " has no state"};
  // States are compared by their images, before any test of falling behind, so giving the newest
  // state again is no change with or without `replace`.
  std::string image = state_image(season), newest_image = state_image(*newest);
  if (image == newest_image) {
    u.kind = Updated::Kind::unchanged;
    u.states = rows->size();
    return u;  // nothing written: the transaction rolls back
  }
  std::string damaged = db_.path() + ": damaged: season " + quoted(label) + ": a state's change does not apply";
  // The states the new one follows: those it does not fall behind. With
  // --replace the later ones go, from the newest back.
  std::size_t keep = rows->size();
  // From here on `kept_image` is the image of the last state kept. As the rows are newest first,
  // that state's row is at rows->size() - keep: index 0 while all are kept.
  std::string kept_image = newest_image;
  if (std::optional<std::string> why = models::falls_behind(season, *newest)) {
    if (!replace)
      return Failure{db_.path() + ": season " + quoted(label) + ": the folder is behind its newest state (" +
                     day_words(models::state_day(*newest)) + "): " + *why +
                     "; --replace takes it and drops the states after it"};
    // Moves the newest season out, so `newest` must not be read after this.
    std::optional<Season> at = std::move(*newest);
    while (keep > 0 && models::falls_behind(season, *at)) {
      // Leaves before the row is looked up, as keep 0 would index one past the end. With three
      // states, the first pass makes keep 2 and applies the change in row 1, the second makes it 1
      // and applies row 2, and the third stops here.
      if (--keep == 0) break;
      std::optional<std::string> earlier = apply_change(kept_image, (*rows)[rows->size() - keep].back);
      if (earlier) at = season_of_image(*earlier);
      if (!earlier || !at) return Failure{damaged};
      kept_image = std::move(*earlier);
    }
    u.kind = Updated::Kind::rewound;
    // Three states with one kept gives 2 dropped.
    u.dropped = rows->size() - keep;
    Result<Statement> drop = db_.prepare("DELETE FROM state WHERE season_id = ? AND seq > ?");
    if (!drop) return std::move(drop).failure();
    // The rows above the last kept seq go. When none is kept the bound is 0, which takes each row
    // with a positive seq.
    std::int64_t last = keep == 0 ? 0 : (*rows)[rows->size() - keep].seq;
    if (Status done = drop->bind(1, found.id).bind(2, last).run(); !done) return std::move(done).failure();
  }
  // The rows first: a state kept is kept when they are.
  if (Status replaced = replace_rows(db_, found.id, found.place, season); !replaced) return std::move(replaced).failure();
  Status states;
  // Three ways to leave `season` newest: no state is kept, so its states start afresh; the last
  // one kept is the same state; or it follows the last one kept.
  if (keep == 0) {
    states = start_states(db_, found.id, season);
  } else if (kept_image == image) {
    // The state kept before is the new one: newest again.
    Result<Statement> clear = db_.prepare("UPDATE state SET back = NULL WHERE season_id = ? AND seq = ?");
    // Reached only after a rewind, since an image equal to the newest returned earlier. The row
    // still holds the change from a state now dropped, and a newest state has none. `keep` already
    // counts it.
    if (!clear) return std::move(clear).failure();
    states = clear->bind(1, found.id).bind(2, (*rows)[rows->size() - keep].seq).run();
  } else {
    // The change runs from the new image to the kept one, the direction in which apply_change
    // walks back.
    states = keep_after(db_, found.id, (*rows)[rows->size() - keep].seq, image_change(image, kept_image), season);
    ++keep;
  }
  if (!states) return std::move(states).failure();
  if (Status done = transaction->commit(); !done) return std::move(done).failure();
  // `keep` is still 0 when the states were started afresh, though one state now stands, hence the
  // floor of 1.
  u.states = std::max<std::size_t>(keep, 1);
  return u;
}

}  // namespace dw::archive
