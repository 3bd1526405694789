#include "archive/schema.h"

#include <functional>
#include <string>
#include <vector>

#include "archive/order.h"

namespace dw::archive {

extern const std::string_view kSchemaSql;

namespace {

// The part of the schema file that brings an archive to `version`: from its
// "-- version N" line to the next such line.
std::string section(int version) {
  std::string_view sql = kSchemaSql;
  std::string marker = "\n-- version " + std::to_string(version) + "\n";
  std::size_t start = sql.find(marker);
  if (start == std::string_view::npos) return {};
  std::size_t end = sql.find("\n-- version ", start + marker.size());
  return std::string(sql.substr(start, end == std::string_view::npos ? end : end - start));
}

// What a version does beyond its SQL, run in the same transaction after it.
using Step = std::function<Status(Database&)>;

struct Migration {
  int version;
  Step after;  // may be empty
};

// Version 2 orders the seasons by a key made from each label.
Status fill_sort_keys(Database& db) {
  Result<Statement> labels = db.prepare("SELECT season_id, label FROM season");
  Result<Statement> update = db.prepare("UPDATE season SET sort_key = ? WHERE season_id = ?");
  if (!labels) return std::move(labels).failure();
  if (!update) return std::move(update).failure();
  for (;;) {
    Result<bool> row = labels->step();
    if (!row) return std::move(row).failure();
    if (!*row) return {};
    if (Status done = update->bind(1, season_sort_key(labels->text(1))).bind(2, labels->integer(0)).run(); !done)
      return done;
  }
}

const std::vector<Migration>& migrations() {
  static const std::vector<Migration> all = {
      {1, {}},
      {2, fill_sort_keys},
      {3, {}},
  };
  return all;
}

}  // namespace

int latest_version() { return migrations().back().version; }

std::string_view schema_sql() { return kSchemaSql; }

Status migrate(Database& db, int target) {
  // An archive already up to date is only read: a migration's transaction
  // takes the write lock, and a list or a site build must not wait for
  // another program's add to end.
  Result<std::int64_t> found = db.integer("PRAGMA user_version");
  if (!found) return std::move(found).failure();
  if (*found >= target) return {};
  for (const Migration& migration : migrations()) {
    if (migration.version > target) break;
    Result<Transaction> transaction = Transaction::begin(db);
    if (!transaction) return std::move(transaction).failure();
    // Read inside the transaction: another program may have migrated the
    // file while this one waited for it.
    Result<std::int64_t> version = db.integer("PRAGMA user_version");
    if (!version) return std::move(version).failure();
    if (*version >= migration.version) continue;
    if (Status applied = db.exec(section(migration.version)); !applied) return applied;
    if (migration.after)
      if (Status after = migration.after(db); !after) return after;
    Result<std::int64_t> now = db.integer("PRAGMA user_version");
    if (!now) return std::move(now).failure();
    if (*now != migration.version)
      return Failure{db.path() + ": schema version " + std::to_string(migration.version) +
                     " did not set user_version"};
    if (Status done = transaction->commit(); !done) return done;
  }
  return {};
}

}  // namespace dw::archive
