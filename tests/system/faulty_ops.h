// The folder writer's calls to the disk for a test: the system's own,
// counted, and at the k-th of them a fault. A failing call answers as the
// system does when it fails (a write with a full disk, any other with an
// I/O error) and the calls after it go through; a crash makes no call from
// the k-th on, each answered as failed, so that the folders are what a
// process killed there leaves. The writer is asked to work in one thread,
// so that the k-th call is the same at every run.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <functional>

#include "system/file_ops.h"

namespace dw {

class FaultyOps : public FileOps {
 public:
  enum class Fault { kNone, kFail, kCrash };

  // From now on the `at`-th call (from 1) meets the fault; the count starts
  // again.
  void arm(Fault fault, int at) {
    fault_ = fault;
    at_ = at;
    calls_ = 0;
    fired_ = false;
  }
  int calls() const { return calls_; }
  bool fired() const { return fired_; }
  // A folder's flock answers EBADF, as NFS answers it for a descriptor not
  // open for writing.
  void as_nfs(bool on) { nfs_ = on; }
  // Runs `hook` when a lock the writer asks for is held by someone else,
  // right before the writer waits for it.
  void on_held_lock(std::function<void()> hook) { on_held_lock_ = std::move(hook); }

  int openat(int dir, const char* name, int flags, mode_t mode) const override {
    return go(EIO) ? FileOps::openat(dir, name, flags, mode) : -1;
  }
  ssize_t write(int fd, const void* data, std::size_t size) const override {
    return go(ENOSPC) ? FileOps::write(fd, data, size) : -1;
  }
  int close(int fd) const override {
    if (go(EIO)) return FileOps::close(fd);
    FileOps::close(fd);  // the descriptor goes all the same, as close(2) says
    return -1;
  }
  // What is on the disk the test never asks: a sync need not wait for it.
  int fsync(int) const override { return go(EIO) ? 0 : -1; }
  int syncfs(int) const override { return go(EIO) ? 0 : -1; }
  int mkdirat(int dir, const char* name, mode_t mode) const override {
    return go(EIO) ? FileOps::mkdirat(dir, name, mode) : -1;
  }
  char* mkdtemp(char* pattern) const override { return go(EIO) ? FileOps::mkdtemp(pattern) : nullptr; }
  int fchmod(int fd, mode_t mode) const override { return go(EIO) ? FileOps::fchmod(fd, mode) : -1; }
  int futimens(int fd, const struct timespec times[2]) const override {
    return go(EIO) ? FileOps::futimens(fd, times) : -1;
  }
  int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) const override {
    return go(EIO) ? FileOps::renameat2(from_dir, from, to_dir, to, flags) : -1;
  }
  int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) const override {
    return go(EIO) ? FileOps::linkat(from_dir, from, to_dir, to, flags) : -1;
  }
  int unlinkat(int dir, const char* name, int flags) const override {
    return go(EIO) ? FileOps::unlinkat(dir, name, flags) : -1;
  }
  int flock(int fd, int operation) const override {
    if (!go(ENOLCK)) return -1;
    struct stat info {};
    if (nfs_ && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
      errno = EBADF;
      return -1;
    }
    if (on_held_lock_ && !(operation & LOCK_NB) && FileOps::flock(fd, operation | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) return -1;
      on_held_lock_();
    } else if (on_held_lock_ && !(operation & LOCK_NB)) {
      return 0;  // taken at once
    }
    return FileOps::flock(fd, operation);
  }
  bool parallel() const override { return false; }

 private:
  // Whether the next call is made; when not, errno says why.
  bool go(int error) const {
    bool crash = fault_ == Fault::kCrash;
    if (crash && fired_) {
      errno = EIO;
      return false;
    }
    if (++calls_ != at_ || fault_ == Fault::kNone) return true;
    fired_ = true;
    errno = crash ? EIO : error;
    return false;
  }

  Fault fault_ = Fault::kNone;
  int at_ = 0;
  mutable std::atomic<int> calls_{0};
  mutable std::atomic<bool> fired_{false};
  bool nfs_ = false;
  std::function<void()> on_held_lock_;
};

}  // namespace dw
