// The archive: a league's seasons in one SQLite file, under the schema of
// archive-schema.sql.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archive/season.h"
#include "archive/sqlite.h"
#include "archive/states.h"
#include "base/result.h"
#include "models/course.h"
#include "models/history.h"

namespace dw::archive {

// A season as the archive lists it.
struct SeasonEntry {
  std::string label;
  int teams = 0;
  std::string added;  // UTC, "YYYY-MM-DD HH:MM:SS"
  std::vector<StateEntry> states;  // oldest first
};

// What an update did.
struct Updated {
  enum class Kind {
    started,    // the season was not there: its first state
    kept,       // a state after the newest
    unchanged,  // the newest state again: nothing written
    rewound,    // an earlier state, taken with the states after it dropped
  } kind = Kind::kept;
  std::optional<int> day;    // the state's schedule day; none when its teams disagree
  std::size_t states = 0;    // the season's states now
  std::size_t dropped = 0;   // the later states dropped
};

// Every season with its ids, and each season's course from its states.
struct KeptHistory {
  models::StoredHistory history;
  std::vector<models::SeasonCourse> courses;
};

class Archive {
 public:
  // What the program means to do with an archive it opens.
  enum class Access { read, write };
  // Opens the archive at `path`, which must exist. A file that is not an
  // archive this program made (inspect.h, then its schema row for row), or
  // that may not be written where `access` asks it, is refused with the
  // reason, before anything is written to it; an older schema is brought up
  // to date. The pages of the file are not all read: `check` reads them.
  static Result<Archive> open(const std::string& path, Access access);
  // The archive of a database just made and migrated to the latest schema.
  static Archive made(Database db) { return Archive(std::move(db)); }

  // Every season, in season order (see season_sort_key).
  Result<std::vector<SeasonEntry>> seasons();

  // Stores `season` under `label` in one transaction, with its players'
  // careers and its teams' franchises and those of the later seasons. A
  // label already there is refused unless `replace`; a replaced season
  // keeps its place. True when it replaced one.
  Result<bool> add(const std::string& label, const Season& season, bool replace);

  // Keeps `season` as the newest state of the season `label`, in one
  // transaction, its earlier states kept as what changed (states.h); a
  // season not there is started with it. The same state as the newest
  // changes nothing. One that stands at an earlier day, or whose won and
  // lost or season figures fall (models::falls_behind), is refused unless
  // `replace`: then the states after the last one it follows are dropped.
  // The season's rows, careers and franchises are the new state's, as an
  // add's are.
  Result<Updated> update(const std::string& label, const Season& season, bool replace);

  // Takes the season of `label` out, in one transaction, and gives the later
  // seasons their careers and franchises anew.
  Status remove(const std::string& label);

  // The season of `label` as it was stored: the records the readers read.
  Result<Season> season(const std::string& label);

  // Every season with its label, in season order, and the ids of its
  // players' careers and its teams' franchises, read in one transaction: a
  // writer at work meanwhile is seen whole or not at all.
  Result<models::StoredHistory> every_season();
  // The same, with each season's course from every state kept of it, in
  // the same transaction: a season's states are read and gone before the
  // next season's are read.
  Result<KeptHistory> every_course();

  // Every check of the whole file: SQLite's of its pages and its foreign
  // keys, then the careers and franchises held against the rules. One line
  // for each problem found; none for a sound archive.
  Result<std::vector<std::string>> check();

  Database& database() { return db_; }

 private:
  explicit Archive(Database db) : db_(std::move(db)) {}
  Database db_;
};

// What an add did.
enum class Added { made, added, replaced };

// Adds `season` to the archive at `path` as Archive::add does, first making
// the archive when there is none. A new archive is made under a name of its
// own beside `path` and linked to `path` only once whole, so an add that is
// stopped leaves no archive behind.
Result<Added> add_season(const std::string& path, const std::string& label, const Season& season, bool replace);
// Updates the season as Archive::update does, making the archive as
// add_season does when there is none.
Result<Updated> update_season(const std::string& path, const std::string& label, const Season& season, bool replace);

}  // namespace dw::archive
