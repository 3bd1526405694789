// The calls by which the folder writer changes what is on disk, behind one
// interface, so that a test can fail any one of them, or stop the writer
// there as a crash would, and see what each leaves; the program uses the
// system's own. Each has the system call's meaning and answers as it does:
// -1 (or nullptr) with errno set on a failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace dw {

class FileOps {
 public:
  virtual ~FileOps() = default;

  // An open that may make or write the file (one that only reads does not
  // come here).
  virtual int openat(int dir, const char* name, int flags, mode_t mode) const;
  virtual ssize_t write(int fd, const void* data, std::size_t size) const;
  // The close of a file written.
  virtual int close(int fd) const;
  virtual int fsync(int fd) const;
  // The flush of the whole file system that holds `fd`.
  virtual int syncfs(int fd) const;
  virtual int mkdirat(int dir, const char* name, mode_t mode) const;
  virtual char* mkdtemp(char* pattern) const;
  virtual int fchmod(int fd, mode_t mode) const;
  virtual int futimens(int fd, const struct timespec times[2]) const;
  virtual int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) const;
  virtual int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) const;
  virtual int unlinkat(int dir, const char* name, int flags) const;
  virtual int flock(int fd, int operation) const;

  // Whether the writer may share its work out over threads; a test that
  // counts the calls wants them made one after another, in one order.
  virtual bool parallel() const { return true; }
};

// The system's own calls.
const FileOps& system_file_ops();

}  // namespace dw
