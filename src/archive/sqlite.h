// A thin hold on SQLite: a connection and its prepared statements, each
// failure a dw::Failure that names the archive's file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/result.h"

namespace dw::archive {

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// How long a connection waits for another program's lock before it gives up.
constexpr int kBusyTimeoutMs = 5000;

class Statement;

// One connection to a database file; `path` names the file in failures.
class Database {
 public:
  // Opens `file` for reading and writing (read only where the system allows
  // no more), making it when `create`; foreign keys on, the busy timeout set.
  // Failures name the file `shown`, or `file` when that is empty.
  static Result<Database> open(const std::string& file, bool create, const std::string& shown = "");

  Status exec(const std::string& sql);
  Result<Statement> prepare(std::string_view sql);
  // The single integer a query gives, such as a pragma's value.
  Result<std::int64_t> integer(std::string_view sql);

  // The failure of the last call on this connection, worded for the user:
  // "PATH: reason", with the system's reason behind an I/O error.
  Failure failure() const;
  // True when the last failure was another program's lock held too long.
  bool busy() const;
  const std::string& path() const { return path_; }
  sqlite3* get() const { return db_.get(); }

 private:
  Database(std::unique_ptr<sqlite3, ConnectionCloser> db, std::string path)
      : db_(std::move(db)), path_(std::move(path)) {}
  std::unique_ptr<sqlite3, ConnectionCloser> db_;
  std::string path_;
};

// A prepared statement of a Database, bound by position (from 1) and read
// by column (from 0).
class Statement {
 public:
  Statement(const Database& db, sqlite3_stmt* statement) : db_(&db), statement_(statement) {}

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view text);
  Statement& bind_blob(int index, std::string_view bytes);

  // True for a row, false when done.
  Result<bool> step();
  // Runs a statement that gives no rows, then readies it to run again.
  Status run();
  void reset();

  std::int64_t integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }
  std::string text(int column) const;
  std::string blob(int column) const;
  int type(int column) const { return sqlite3_column_type(statement_.get(), column); }

 private:
  const Database* db_;
  std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement_;
};

// A write transaction taken with BEGIN IMMEDIATE, so that a second writer
// waits at its start rather than failing halfway; rolled back unless
// committed.
class Transaction {
 public:
  static Result<Transaction> begin(Database& db);
  Transaction(Transaction&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();
  Status commit();

 private:
  explicit Transaction(Database& db) : db_(&db) {}
  Database* db_;
};

}  // namespace dw::archive
