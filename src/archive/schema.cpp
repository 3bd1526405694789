#include "archive/schema.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "archive/figures.h"
#include "archive/identities.h"
#include "archive/order.h"
#include "archive/rows.h"
#include "models/course.h"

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

// Version 4 gives every season's players their careers and its teams their
// franchises.
Status give_ids(Database& db) { return renumber(db, {"", ""}, {0, nullptr}, nullptr); }

// Version 6 keeps each season as its one state, at the day its files
// stand at.
Status fill_state_days(Database& db) {
  Result<Statement> seasons = db.prepare("SELECT season_id, label FROM season");
  Result<Statement> update = db.prepare("UPDATE state SET day = ? WHERE season_id = ?");
  if (!seasons) return std::move(seasons).failure();
  if (!update) return std::move(update).failure();
  for (;;) {
    Result<bool> row = seasons->step();
    if (!row) return std::move(row).failure();
    if (!*row) return {};
    Result<Season> season = read_season(db, seasons->integer(0), seasons->text(1));
    if (!season) return std::move(season).failure();
    if (std::optional<int> day = models::state_day(*season))
      update->bind(1, *day);
    else
      update->bind_null(1);
    if (Status done = update->bind(2, seasons->integer(0)).run(); !done) return done;
  }
}

const std::vector<Migration>& migrations() {
  static const std::vector<Migration> all = {
      {1, {}},
      {2, fill_sort_keys},
      {3, {}},
      {4, give_ids},
      {5, store_every_season_figures},  // each season's figures against its league
      {6, fill_state_days},
  };
  return all;
}

// A statement's text as SQLite runs it: its comments left out and each run
// of spaces one space, its quoted texts and names as they are. An archive
// made from an older copy of the schema, whose comments were worded
// otherwise, has the same schema.
std::string without_comments(std::string_view sql) {
  std::string out;
  bool space = false;
  for (std::size_t i = 0; i < sql.size();) {
    char c = sql[i];
    if (sql.substr(i, 2) == "--") {
      i = std::min(sql.find('\n', i), sql.size());
      space = true;
    } else if (sql.substr(i, 2) == "/*") {
      std::size_t end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? sql.size() : end + 2;
      space = true;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
      space = true;
    } else {
      if (space && !out.empty()) out += ' ';
      space = false;
      if (c == '\'' || c == '"' || c == '`' || c == '[') {
        // A quoted text or name, to its closing quote; a quote written twice
        // is one quote of the text.
        char close = c == '[' ? ']' : c;
        std::size_t end = i + 1;
        for (;;) {
          end = sql.find(close, end);
          if (end == std::string_view::npos || close == ']' || end + 1 >= sql.size() || sql[end + 1] != close) break;
          end += 2;
        }
        end = end == std::string_view::npos ? sql.size() : end + 1;
        out.append(sql.substr(i, end - i));
        i = end;
      } else {
        out += c;
        ++i;
      }
    }
  }
  return out;
}

// A row of sqlite_schema, less its root page.
using SchemaRow = std::tuple<std::string, std::string, std::string, std::string>;  // type, name, table, SQL

Result<std::vector<SchemaRow>> schema_rows(Database& db) {
  Result<Statement> query = db.prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema");
  if (!query) return std::move(query).failure();
  std::vector<SchemaRow> rows;
  for (;;) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) break;
    rows.emplace_back(query->text(0), query->text(1), query->text(2), without_comments(query->text(3)));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The tables ANALYZE makes, SQLite's own statistics for its planner: they
// hold no code, and an archive may have them.
bool statistics_table(const SchemaRow& row) {
  return std::get<0>(row) == "table" &&
         ((std::get<1>(row) == "sqlite_stat1" && std::get<3>(row) == "CREATE TABLE sqlite_stat1(tbl,idx,stat)") ||
          (std::get<1>(row) == "sqlite_stat4" &&
           std::get<3>(row) == "CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)"));
}

}  // namespace

int latest_version() { return migrations().back().version; }

Status check_schema(Database& db, int version) {
  // The schema of that version, as this program makes it.
  Result<Database> made = Database::open(":memory:", true, db.path());
  if (!made) return std::move(made).failure();
  for (int v = 1; v <= version; ++v)
    if (Status applied = made->exec(section(v)); !applied) return applied;
  Result<std::vector<SchemaRow>> want = schema_rows(*made);
  if (!want) return std::move(want).failure();
  Result<std::vector<SchemaRow>> have = schema_rows(db);
  if (!have) return std::move(have).failure();

  const std::string differs =
      db.path() + ": its schema is not one dugoutwise-archive made (version " + std::to_string(version) + "): ";
  auto named = [&](const std::vector<SchemaRow>& rows, const SchemaRow& like) {
    return std::find_if(rows.begin(), rows.end(), [&](const SchemaRow& r) {
      return std::get<0>(r) == std::get<0>(like) && std::get<1>(r) == std::get<1>(like);
    });
  };
  for (const SchemaRow& row : *have) {
    if (std::binary_search(want->begin(), want->end(), row) || statistics_table(row)) continue;
    const char* what = named(*want, row) == want->end() ? "' that it has not" : "' that it makes otherwise";
    const std::string& type = std::get<0>(row);
    return Failure{differs + (type == "index" ? "an " : "a ") + type + " '" + std::get<1>(row) + what};
  }
  for (const SchemaRow& row : *want)
    if (!std::binary_search(have->begin(), have->end(), row))
      return Failure{differs + "no " + std::get<0>(row) + " '" + std::get<1>(row) + "'"};
  return {};
}

std::string_view schema_sql() { return kSchemaSql; }

Status migrate(Database& db, int target) {
  // An archive already up to date is only read: a migration's transaction
  // takes the write lock, and a list or a site build must not wait for
  // another program's add to end.
  Result<std::int64_t> found = db.integer("PRAGMA user_version");
  if (!found) return std::move(found).failure();
  if (*found >= target) return {};
  // Every version's part in one transaction: an archive stopped on its way
  // is as it was, never part way up.
  Result<Transaction> transaction = Transaction::begin(db);
  if (!transaction) return std::move(transaction).failure();
  for (const Migration& migration : migrations()) {
    if (migration.version > target) break;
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
  }
  return transaction->commit();
}

}  // namespace dw::archive
