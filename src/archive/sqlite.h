// A thin hold on SQLite: a connection and its prepared statements, each
// failure a dw::Failure that names the archive's file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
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

// What a statement may use, whatever the file holds: the virtual machine's
// steps between two rows it gives (counted a thousand at a time), the
// memory SQLite may take for the whole program (its temporary tables are
// kept in memory, within it), and the length of a text or a blob.
constexpr long kStepLimit = 200'000'000;
constexpr long long kHeapLimit = 256LL << 20;
constexpr int kLengthLimit = 1'000'000;

// The progress handler's count for the statement at work.
struct StepCount {
  long thousands = 0;
  long limit = kStepLimit / 1000;
  bool stopped = false;  // the statement was stopped at the limit
};

// Where a connection's write transaction stands. Once one of its
// statements has failed, SQLite may already have rolled the whole of it back
// (an I/O error, a full disk do), and it would then run the next statement
// on its own, committed at once: so no statement runs on the connection
// until the transaction has ended, each told the first failure instead.
struct WriteState {
  bool open = false;
  std::optional<Failure> failed;
};

class Statement;

// One connection to a database file; `path` names the file in failures.
class Database {
 public:
  // Opens `file` for reading and writing (read only where the system allows
  // no more), making it when `create`, never through a symbolic link;
  // foreign keys on, the busy timeout set. A file is data, never code: no
  // trigger runs, nothing in its schema is trusted to have side effects,
  // SQL cannot write its pages or its schema directly, and each statement
  // is bounded as above. Failures name the file `shown`, or `file` when
  // that is empty.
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

  // Starts the count of a statement's steps afresh; each step of a
  // statement, and each exec, begins with it.
  void count_steps() const {
    steps_->thousands = 0;
    steps_->stopped = false;
  }
  // A lower limit, for the tests.
  void limit_steps(long steps) { steps_->limit = steps / 1000; }

  // Before a statement runs: the failure that has cut the connection's
  // write transaction short, if one has, and it is not to run.
  Status may_run() const;
  // After a statement failed: within a write transaction, it ends the
  // transaction's work.
  Failure failed() const;

 private:
  friend class Transaction;
  Database(std::unique_ptr<StepCount> steps, std::unique_ptr<sqlite3, ConnectionCloser> db, std::string path)
      : steps_(std::move(steps)),
        writing_(std::make_unique<WriteState>()),
        db_(std::move(db)),
        path_(std::move(path)) {}
  // Where the progress handler counts: it stays put when the Database
  // moves, and outlives the connection.
  std::unique_ptr<StepCount> steps_;
  std::unique_ptr<WriteState> writing_;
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
  Statement& bind_null(int index);
  Statement& bind_real(int index, double value);

  // True for a row, false when done.
  Result<bool> step();
  // Runs a statement that gives no rows, then readies it to run again.
  Status run();
  void reset();

  std::int64_t integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }
  double real(int column) const { return sqlite3_column_double(statement_.get(), column); }
  std::string text(int column) const;
  std::string blob(int column) const;
  int type(int column) const { return sqlite3_column_type(statement_.get(), column); }

 private:
  const Database* db_;
  std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement_;
};

// A write transaction taken with BEGIN IMMEDIATE, so that a second writer
// waits at its start rather than failing halfway; rolled back unless
// committed. The first statement that fails within it ends its work: every
// later one, and the commit, give that failure without running.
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
