// A SQLite VFS for tests, over the system's own: it counts the calls that
// change a file (a write, a truncation, a sync, a deletion) and, at the
// N-th, fails that call or crashes there, so that a test can stop an
// archive's work at every one of them in turn, the same way at every run.
//
// A failure is the one call answered with an I/O error (or, for a write, a
// full disk); the calls after it go through. A crash stops everything from
// that call on: no call after it changes a file, as if the process had been
// killed there, and the files are what it would leave. A power loss is a
// crash that also takes back the writes to a journal not yet synced, as a
// disk may lose them while it keeps the database's.
//
// While one lives it is SQLite's default VFS, so the program's own
// connections go through it unchanged. It also keeps the time SQLite
// sleeps (waiting for another connection's lock) on a clock of its own
// instead of sleeping.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace dw::archive::testing {

enum class Fault { kNone, kFail, kCrash, kPowerLoss };

class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // From now on, the `at`-th call that changes a file (from 1) meets the
  // fault; the count starts again.
  void arm(Fault fault, int at);
  // The calls that changed or would have changed a file since arm().
  int calls() const { return calls_; }
  // Whether the fault has come.
  bool fired() const { return fired_; }
  // Microseconds SQLite asked to sleep since arm().
  std::int64_t slept() const { return slept_; }
  // Calls of xLock that another connection's lock refused since arm().
  int refused_locks() const { return refused_locks_; }
  // Runs `hook` at every sleep, in the sleeping connection's thread: a
  // test can let go of the lock that connection waits for there.
  void on_sleep(std::function<void()> hook) { on_sleep_ = std::move(hook); }

  // An open file, as SQLite holds it.
  struct File;

 private:
  // Whether a call that changes the file `file` goes through: it counts,
  // and meets the fault when its turn comes.
  enum class Verdict { kGo, kFail, kStop };
  Verdict next_change();
  void lose_unsynced();
  void remember_write(File* file, const void* data, int amount, sqlite3_int64 offset);

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags);
  static int remove(sqlite3_vfs* vfs, const char* name, int sync_dir);
  static int sleep(sqlite3_vfs* vfs, int microseconds);
  static int close(sqlite3_file* file);
  static int read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset);
  static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
  static int truncate(sqlite3_file* file, sqlite3_int64 size);
  static int sync(sqlite3_file* file, int flags);
  static int file_size(sqlite3_file* file, sqlite3_int64* size);
  static int lock(sqlite3_file* file, int level);
  static int unlock(sqlite3_file* file, int level);
  static int check_reserved(sqlite3_file* file, int* reserved);
  static int file_control(sqlite3_file* file, int op, void* arg);
  static int sector_size(sqlite3_file* file);
  static int device_characteristics(sqlite3_file* file);

  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  sqlite3_io_methods methods_{};
  Fault fault_ = Fault::kNone;
  int at_ = 0;
  std::atomic<int> calls_{0};
  std::atomic<bool> fired_{false};
  std::atomic<std::int64_t> slept_{0};
  std::atomic<int> refused_locks_{0};
  std::function<void()> on_sleep_;
  // The writes of each open file since its last sync, oldest first: where,
  // and the bytes that were there (shorter where the file was).
  struct Undo {
    sqlite3_int64 offset;
    std::string before;
  };
  std::mutex mutex_;
  std::map<File*, std::vector<Undo>> unsynced_;
  std::map<File*, sqlite3_int64> synced_size_;
};

}  // namespace dw::archive::testing
