/*
 * Passes each operation straight to the system call of the same name, adding no retry, check or
 * state of its own. Callers therefore handle interrupted calls and short writes themselves, and
 * read errno directly after a failure.
 */
#include "system/file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

namespace dw {

int FileOps::openat(int dir, const char* name, int flags, mode_t mode) const {
  return ::openat(dir, name, flags, mode);
}
// May take fewer bytes than asked for; write_file goes on from the count returned.
ssize_t FileOps::write(int fd, const void* data, std::size_t size) const { return ::write(fd, data, size); }
int FileOps::close(int fd) const { return ::close(fd); }
int FileOps::fsync(int fd) const { return ::fsync(fd); }
int FileOps::syncfs(int fd) const { return ::syncfs(fd); }
int FileOps::mkdirat(int dir, const char* name, mode_t mode) const { return ::mkdirat(dir, name, mode); }
char* FileOps::mkdtemp(char* pattern) const { return ::mkdtemp(pattern); }
int FileOps::fchmod(int fd, mode_t mode) const { return ::fchmod(fd, mode); }
int FileOps::futimens(int fd, const struct timespec times[2]) const { return ::futimens(fd, times); }
int FileOps::renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) const {
  return ::renameat2(from_dir, from, to_dir, to, flags);
}
int FileOps::linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) const {
  return ::linkat(from_dir, from, to_dir, to, flags);
}
int FileOps::unlinkat(int dir, const char* name, int flags) const { return ::unlinkat(dir, name, flags); }
int FileOps::flock(int fd, int operation) const { return ::flock(fd, operation); }

// The one object is made on the first call, which the language makes safe among threads, and the
// reference stays good until the program ends.
const FileOps& system_file_ops() {
  static const FileOps ops;
  return ops;
}

}  // namespace dw
