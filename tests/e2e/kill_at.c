/* Preloaded into a program under test (LD_PRELOAD): kills it with SIGKILL,
 * as kill -9 does, right before the N-th call of a kind that changes a
 * file, so that a test can end a real process at a moment it chooses, the
 * same at every run. The kinds are "write" (to a regular file), "sync"
 * (fsync, fdatasync or syncfs), "rename", "link", "unlink" and "mkdir".
 *
 *   DW_KILL_AT=KIND:N    the N-th call of KIND (from 1) is never made
 *   DW_KILL_SIGNAL=S     sends signal S there instead of SIGKILL; the
 *                        thread that was to make the call then waits for
 *                        ever, so that what the program does next is what
 *                        its answer to the signal does
 *   DW_KILL_COUNT=FILE   at the program's end, FILE is told how many calls
 *                        of each kind it made, a line "KIND N" each
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

enum { WRITE, SYNC, RENAME, LINK, UNLINK, MKDIR, KINDS };
static const char* const kinds[KINDS] = {"write", "sync", "rename", "link", "unlink", "mkdir"};
static atomic_long counts[KINDS];

static void before_call(int kind) {
  long n = atomic_fetch_add(&counts[kind], 1) + 1;
  const char* at = getenv("DW_KILL_AT");
  size_t length = strlen(kinds[kind]);
  if (at && strncmp(at, kinds[kind], length) == 0 && at[length] == ':' && atol(at + length + 1) == n) {
    const char* chosen = getenv("DW_KILL_SIGNAL");
    int number = chosen ? atoi(chosen) : SIGKILL;
    kill(getpid(), number);
    for (;;) pause();
  }
}

static int regular(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

__attribute__((destructor)) static void tell_counts(void) {
  const char* file = getenv("DW_KILL_COUNT");
  FILE* out = file ? fopen(file, "w") : NULL;
  if (!out) return;
  for (int k = 0; k < KINDS; ++k) fprintf(out, "%s %ld\n", kinds[k], atomic_load(&counts[k]));
  fclose(out);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* data, size_t size) {
  if (regular(fd)) before_call(WRITE);
  return NEXT(write)(fd, data, size);
}
ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  before_call(WRITE);
  return NEXT(pwrite)(fd, data, size, offset);
}
ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
  before_call(WRITE);
  return NEXT(pwrite64)(fd, data, size, offset);
}
ssize_t writev(int fd, const struct iovec* parts, int count) {
  if (regular(fd)) before_call(WRITE);
  return NEXT(writev)(fd, parts, count);
}
int fsync(int fd) {
  before_call(SYNC);
  return NEXT(fsync)(fd);
}
int fdatasync(int fd) {
  before_call(SYNC);
  return NEXT(fdatasync)(fd);
}
int syncfs(int fd) {
  before_call(SYNC);
  return NEXT(syncfs)(fd);
}
int rename(const char* from, const char* to) {
  before_call(RENAME);
  return NEXT(rename)(from, to);
}
int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  before_call(RENAME);
  return NEXT(renameat)(from_dir, from, to_dir, to);
}
int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  before_call(RENAME);
  return NEXT(renameat2)(from_dir, from, to_dir, to, flags);
}
int link(const char* from, const char* to) {
  before_call(LINK);
  return NEXT(link)(from, to);
}
int linkat(int from_dir, const char* from, int to_dir, const char* to, int flags) {
  before_call(LINK);
  return NEXT(linkat)(from_dir, from, to_dir, to, flags);
}
int unlink(const char* path) {
  before_call(UNLINK);
  return NEXT(unlink)(path);
}
int unlinkat(int dir, const char* path, int flags) {
  before_call(UNLINK);
  return NEXT(unlinkat)(dir, path, flags);
}
int rmdir(const char* path) {
  before_call(UNLINK);
  return NEXT(rmdir)(path);
}
int mkdir(const char* path, mode_t mode) {
  before_call(MKDIR);
  return NEXT(mkdir)(path, mode);
}
int mkdirat(int dir, const char* path, mode_t mode) {
  before_call(MKDIR);
  return NEXT(mkdirat)(dir, path, mode);
}
