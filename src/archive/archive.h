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
  // Opens the archive at `path`, which must exist. A file that is no SQLite
  // database, not one of ours, of a newer schema, or that fails SQLite's
  // integrity check is refused before anything is written to it; an older
  // schema is brought up to date.
  static Result<Archive> open(const std::string& path);
  // The archive of a database just made and migrated to the latest schema.
  static Archive made(Database db) { return Archive(std::move(db)); }

  // Every season, in season order (see season_sort_key).
  Result<std::vector<SeasonEntry>> seasons();

  // Stores `season` under `label` in one transaction. A label already there
  // is refused unless `replace`; a replaced season keeps its place.
  Status add(const std::string& label, const Season& season, bool replace);

  // Takes the season of `label` out, in one transaction.
  Status remove(const std::string& label);

  // The season of `label` as it was stored: the records the readers read.
  Result<Season> season(const std::string& label);

  // Every season with its label, in season order, read in one transaction:
  // a writer at work meanwhile is seen whole or not at all.
  Result<std::vector<models::LabelledSeason>> every_season();

  Database& database() { return db_; }

 private:
  explicit Archive(Database db) : db_(std::move(db)) {}
  Database db_;
};

// Adds `season` to the archive at `path` as Archive::add does, first making
// the archive when there is none. A new archive is made under a name of its
// own beside `path` and linked to `path` only once whole, so an add that is
// stopped leaves no archive behind.
Status add_season(const std::string& path, const std::string& label, const Season& season, bool replace);

}  // namespace dw::archive
