/*
 * Runs SQL on one connection under fixed limits and turns errors into Failures worded for the
 * user. A statement run through exec or step first asks may_run, then starts a new step count, and
 * on an error goes through failed. Transaction switches the shared WriteState on after BEGIN and
 * off at its end, so statements prepared earlier obey it too. Statement and Transaction point at
 * their Database, which must stay in place while they live.
 */
#include "archive/sqlite.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace dw::archive {

namespace {

// SQLite calls this about once per thousand virtual machine steps, and a nonzero answer interrupts
// the statement. At the default limit, call 200,000 still lets it go on and call 200,001 stops it.
int count_thousand_steps(void* count) {
  auto* steps = static_cast<StepCount*>(count);
  if (++steps->thousands <= steps->limit) return 0;
  steps->stopped = true;
  return 1;  // the statement ends with SQLITE_INTERRUPT
}

}  // namespace

Result<Database> Database::open(const std::string& file, bool create, const std::string& shown) {
  const std::string& path = shown.empty() ? file : shown;
  // The whole program's limit: every connection sets the same.
  sqlite3_hard_heap_limit64(kHeapLimit);
  sqlite3* raw = nullptr;
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // Owned before rc is looked at: SQLite usually hands out a connection even when opening fails,
  // and it must still be closed.
  std::unique_ptr<sqlite3, ConnectionCloser> held(raw);
  auto steps = std::make_unique<StepCount>();
  if (rc != SQLITE_OK) {
    if (raw == nullptr) return Failure{path + ": out of memory"};
    // The reason lies in the failed connection, so a short-lived Database is built round it to
    // word the failure, and closes it.
    return Database(std::move(steps), std::move(held), path).failure();
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  for (auto [option, on] : {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                            std::pair{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0}})
    if (sqlite3_db_config(raw, option, on, nullptr) != SQLITE_OK) return Failure{path + ": SQLite refuses a setting"};
  sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, kLengthLimit);
  // The handler keeps the bare address of the StepCount, which stays good when the unique_ptr
  // moves into db.
  sqlite3_progress_handler(raw, 1000, count_thousand_steps, steps.get());
  Database db(std::move(steps), std::move(held), path);
  // Per connection, not kept in the file: every open sets them again. A
  // damaged page is told as such when it is read (cell_size_check).
  for (const char* pragma : {"PRAGMA foreign_keys = ON", "PRAGMA temp_store = MEMORY", "PRAGMA cell_size_check = ON"})
    if (Status on = db.exec(pragma); !on) return std::move(on).failure();
  return db;
}

// Goes from particular causes to SQLite's own message. An extended code holds its primary code in
// the low byte: SQLITE_IOERR_WRITE, 778, masked with 0xFF gives 10, SQLITE_IOERR. It must run
// before another call replaces the connection's last error.
Failure Database::failure() const {
  int code = sqlite3_extended_errcode(db_.get());
  if (busy())
    return {path_ + ": another program is writing to it; gave up after " +
                std::to_string(kBusyTimeoutMs / 1000) + " seconds",
            0};
  // SQLite writes its journal beside the file: a folder the user may not
  // write in makes a writable archive read-only, which its own words leave
  // unsaid.
  if (code == SQLITE_READONLY_DIRECTORY)
    return {path_ + ": its folder cannot be written, and SQLite keeps its journal there", EACCES};
  if (code == SQLITE_INTERRUPT && steps_->stopped)
    return {path_ + ": a statement ran past " + std::to_string(steps_->limit / 1000) +
                " million steps and was stopped",
            0};
  if ((code & 0xFF) == SQLITE_NOMEM)
    return {path_ + ": SQLite ran out of the " + std::to_string(kHeapLimit >> 20) + " MiB it may use", ENOMEM};
  if ((code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB)
    return {path_ + ": damaged: " + sqlite3_errmsg(db_.get()), 0};
  std::string why = sqlite3_errmsg(db_.get());
  int error = sqlite3_system_errno(db_.get());
  if ((code & 0xFF) == SQLITE_IOERR || (code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_FULL) {
    if (error != 0) why += std::string(": ") + std::strerror(error);
  } else {
    error = 0;
  }
  return {path_ + ": " + why, error};
}

// COMMIT passes through here too, by way of exec, so a transaction that lost a statement is not
// committed in part.
Status Database::may_run() const {
  if (!writing_->open) return {};
  if (writing_->failed) return *writing_->failed;
  // Nothing has failed, yet the transaction is over: whatever ended it, a
  // statement now would be committed on its own.
  if (sqlite3_get_autocommit(db_.get()))
    return Failure{path_ + ": its change was ended before it was whole, and nothing of it is kept"};
  return {};
}

Failure Database::failed() const {
  Failure why = failure();
  if (writing_->open && !writing_->failed) writing_->failed = why;
  return why;
}

bool Database::busy() const {
  int code = sqlite3_extended_errcode(db_.get()) & 0xFF;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Several statements in one text share a single step count, and rows they give are dropped.
Status Database::exec(const std::string& sql) {
  if (Status may = may_run(); !may) return may;
  count_steps();
  if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  return {};
}

Result<Statement> Database::prepare(std::string_view sql) {
  if (Status may = may_run(); !may) return std::move(may).failure();
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
    return failed();
  return Statement(*this, raw);
}

Result<std::int64_t> Database::integer(std::string_view sql) {
  Result<Statement> query = prepare(sql);
  if (!query) return std::move(query).failure();
  Result<bool> row = query->step();
  if (!row) return std::move(row).failure();
  if (!*row) return Failure{path_ + ": no value for " + std::string(sql)};
  return query->integer(0);
}

Statement& Statement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_.get(), index, value);
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text need not last
// until step.
Statement& Statement::bind(int index, std::string_view text) {
  sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bind_blob(int index, std::string_view bytes) {
  // A zero-length blob is still a blob, not NULL.
  if (bytes.empty())
    sqlite3_bind_zeroblob(statement_.get(), index, 0);
  else
    sqlite3_bind_blob(statement_.get(), index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bind_null(int index) {
  sqlite3_bind_null(statement_.get(), index);
  return *this;
}

Statement& Statement::bind_real(int index, double value) {
  sqlite3_bind_double(statement_.get(), index, value);
  return *this;
}

Result<bool> Statement::step() {
  if (Status may = db_->may_run(); !may) return std::move(may).failure();
  db_->count_steps();
  int rc = sqlite3_step(statement_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Failure failure = db_->failed();
  sqlite3_reset(statement_.get());
  return failure;
}

// Resets before looking at the result, so the statement is ready again after a failure too. The
// bindings are cleared: a value not bound again is NULL in the next run.
Status Statement::run() {
  Result<bool> done = step();
  reset();
  if (!done) return std::move(done).failure();
  return {};
}

void Statement::reset() {
  sqlite3_reset(statement_.get());
  sqlite3_clear_bindings(statement_.get());
}

// The text is fetched before its size, because fetching may convert the value and change its byte
// count. NULL gives an empty string too; type() tells them apart.
std::string Statement::text(int column) const {
  const unsigned char* p = sqlite3_column_text(statement_.get(), column);
  return p ? std::string(reinterpret_cast<const char*>(p),
                         static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)))
           : std::string();
}

std::string Statement::blob(int column) const {
  const void* p = sqlite3_column_blob(statement_.get(), column);
  return p ? std::string(static_cast<const char*>(p),
                         static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)))
           : std::string();
}

// The state is opened after BEGIN: opened before, may_run would find no transaction under way and
// refuse the BEGIN itself. Inside another write transaction BEGIN fails, which ends the outer
// one's work as well.
Result<Transaction> Transaction::begin(Database& db) {
  if (Status begun = db.exec("BEGIN IMMEDIATE"); !begun) return std::move(begun).failure();
  *db.writing_ = WriteState{true, std::nullopt};
  return Transaction(db);
}

// ROLLBACK goes straight to SQLite, since exec would refuse it once a statement has failed.
// Clearing the state lets the connection run statements again.
Transaction::~Transaction() {
  if (db_ == nullptr) return;
  // A failed statement may have ended the transaction already (a full disk,
  // an I/O error): only one still open is rolled back.
  if (!sqlite3_get_autocommit(db_->get())) sqlite3_exec(db_->get(), "ROLLBACK", nullptr, nullptr, nullptr);
  *db_->writing_ = WriteState{};
}

Status Transaction::commit() {
  Status done = db_->exec("COMMIT");
  if (!done) return done;  // rolled back as it goes
  *db_->writing_ = WriteState{};
  // Leaves the destructor nothing to roll back; commit must not be called again after this.
  db_ = nullptr;
  return done;
}

}  // namespace dw::archive
