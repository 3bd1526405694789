// The folders the writer reads and makes: descriptors that close
// themselves, a folder's entries and a regular file's bytes read without
// following a link or waiting on a FIFO, and the folders of a tree opened
// as its files need them.
#pragma once

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"
#include "system/file_ops.h"

namespace dw::writing {

// A failure of a system call on `path`, with its errno.
Failure failure(const std::string& path, int error);

// A descriptor, closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// A folder is opened only as a folder, never through a link.
inline constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

Fd open_folder(int at, const std::string& name);

struct Entry {
  std::string name;
  mode_t type;  // S_IFREG, S_IFDIR, ... as lstat tells it
};

// A folder's entries in name order, each as it is, links not followed.
std::optional<std::vector<Entry>> entries_of(int folder);

// At most `limit` bytes of a regular file in `folder`; nothing when it is
// missing, no regular file or longer. It is opened without following a link
// and without waiting, so a FIFO in its place is never waited on.
std::optional<std::string> read_regular(int folder, const char* name, std::size_t limit);

// The last part of a path: the file's name in its folder.
std::string leaf_of(const std::string& path);

// Writes the new file `leaf` of `bytes` in `folder`, and gives its status
// as written in `written` (its size, time and inode, which tell later
// whether it is still as it was). `shown` names it in a failure. It reaches
// the disk with the rest of its folder (sync_folder). What changes the disk
// goes through `ops`, here and below.
Status write_file(const FileOps& ops, int folder, const std::string& leaf, const std::string& bytes,
                  const std::string& shown, struct stat& written);

// Waits until everything written in the file system that holds `folder`
// is on the disk: the files, their folders and the names in them. One
// call flushes a whole tree of files, where a flush of each file would
// wait for the disk once a file. A write that failed on its way to the
// disk, since the folder was opened, makes it fail.
Status sync_folder(const FileOps& ops, int folder, const std::string& shown);

// The folders of a tree, opened by their paths from its top as they are
// asked for, never through a link, and kept open a few at a time, the ones
// used last, so that a tree of thousands of folders does not need a
// descriptor for each. It may be asked from many threads at once.
class FolderCache {
 public:
  explicit FolderCache(int root) : root_(root) {}

  // The folder of `path` ("" the top), or none (errno then says why). It
  // stays open while it is held, whatever else is opened meanwhile.
  std::shared_ptr<const Fd> open(const std::string& path);

 private:
  std::shared_ptr<const Fd> open_locked(const std::string& path);

  struct Open {
    std::shared_ptr<const Fd> fd;
    std::uint64_t used = 0;  // when it was last asked for
  };
  static constexpr std::size_t kKept = 64;
  int root_;
  std::mutex mutex_;
  std::map<std::string, Open> open_;
  std::uint64_t clock_ = 0;
};

// The folder part of a path: "teams" of "teams/a.html", "" of "index.html".
std::string folder_part(const std::string& path);

}  // namespace dw::writing
