// The folders the writer reads and makes: descriptors that close
// themselves, a folder's entries and a regular file's bytes read without
// following a link or waiting on a FIFO, and a new folder's folders made as
// its files need them.
#pragma once

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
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

// Writes the new file `leaf` of `bytes` in `folder`, and begins its way to
// the disk; sync_file then waits until it is there. `shown` names it in a
// failure. What changes the disk goes through `ops`, here and below.
Status write_file(const FileOps& ops, int folder, const std::string& leaf, const std::string& bytes,
                  const std::string& shown);
Status sync_file(const FileOps& ops, int folder, const std::string& leaf, const std::string& shown);

// A new folder's folders, made as its files need them and kept open, so that
// each can be flushed once its files are in.
class Tree {
 public:
  Tree(const FileOps& ops, int root, std::string shown) : ops_(&ops), root_(root), shown_(std::move(shown)) {}

  // The folder that holds the path `path`.
  Result<int> folder_of(const std::string& path);

  // Calls visit(path, fd) for the top ("") and every folder made.
  template <typename Visit>
  void each_folder(Visit visit) const {
    visit(std::string(), root_);
    for (const auto& [path, fd] : open_) visit(path, fd.get());
  }

  // Every folder flushed, the deepest first, the top last.
  Status sync();

 private:
  const FileOps* ops_;
  int root_;
  std::string shown_;
  std::map<std::string, Fd> open_;
};

}  // namespace dw::writing
