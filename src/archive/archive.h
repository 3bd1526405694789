// The archive: a league's seasons in one SQLite file, under the schema of
// archive-schema.sql.
#pragma once

#include <string>
#include <vector>

#include "archive/season.h"
#include "archive/sqlite.h"
#include "base/result.h"
#include "models/history.h"

namespace dw::archive {

// A season as the archive lists it.
struct SeasonEntry {
  std::string label;
  int teams = 0;
  std::string added;  // UTC, "YYYY-MM-DD HH:MM:SS"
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

  // Takes the season of `label` out, in one transaction, and gives the later
  // seasons their careers and franchises anew.
  Status remove(const std::string& label);

  // The season of `label` as it was stored: the records the readers read.
  Result<Season> season(const std::string& label);

  // Every season with its label, in season order, and the ids of its
  // players' careers and its teams' franchises, read in one transaction: a
  // writer at work meanwhile is seen whole or not at all.
  Result<models::StoredHistory> every_season();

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

}  // namespace dw::archive
