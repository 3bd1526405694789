/*
 * Holds the low-level reading and writing of folders that the rest of the writer builds on. Files
 * are reached by a folder's descriptor and a single name, and the flags refuse a link at that
 * name. FolderCache walks a longer path one part at a time, so the same refusal covers each folder
 * on the way. New files are written one by one without waiting for the disk, and sync_folder does
 * that waiting for them together.
 */
#include "system/folders.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dw::writing {

Failure failure(const std::string& path, int error) {
  return {path + ": " + std::strerror(error), error};
}

Fd open_folder(int at, const std::string& name) {
  return Fd(::openat(at, name.c_str(), kFolderFlags));
}

std::optional<std::vector<Entry>> entries_of(int folder) {
  // Opening "." gives a descriptor with its own reading position, so the caller's stays open and
  // unmoved and the folder can be listed again.
  Fd copy(::openat(folder, ".", kFolderFlags));
  if (!copy.ok()) return std::nullopt;
  DIR* dir = ::fdopendir(copy.get());
  if (dir == nullptr) return std::nullopt;
  // From here closedir closes the descriptor; keeping it in `copy` too would close it twice.
  copy.release();
  std::vector<Entry> found;
  while (const dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // The folder's own word for what an entry is, where it has one; else
    // the entry's status.
    mode_t type = DTTOIF(e->d_type);
    if (e->d_type == DT_UNKNOWN) {
      struct stat info {};
      if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone
      type = info.st_mode & S_IFMT;
    }
    found.push_back({name, type});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return found;
}

std::optional<std::string> read_regular(int folder, const char* name, std::size_t limit) {
  Fd fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  // The checks are made on the opened descriptor, so they hold for the very file that is read,
  // even if its name is given to another meanwhile. A file of exactly `limit` bytes is still read.
  if (!fd.ok() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > limit)
    return std::nullopt;
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // A file that ended sooner than its status said gives only the bytes it had, not a tail of
  // zeros.
  bytes.resize(got);
  return bytes;
}

std::string leaf_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Status write_file(const FileOps& ops, int folder, const std::string& leaf, const std::string& bytes,
                  const std::string& shown, struct stat& written) {
  // O_EXCL makes a name already there a failure instead of opening it. That matters because a
  // linked file shares its inode with the old folder, and writing into it would change the old
  // file too.
  Fd fd(ops.openat(folder, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.ok()) return failure(shown, errno);
  // A write may take only part: of 10 bytes, if 4 go, `done` is 4 and the next call offers the
  // other 6. Empty `bytes` skip the loop and leave an empty file.
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ops.write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(shown, errno);
    done += static_cast<std::size_t>(n);
  }
  // Its way to the disk begins now, while the rest is made, so that the
  // flush at the end has little left to wait for.
  ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  if (::fstat(fd.get(), &written) != 0) return failure(shown, errno);
  // release() gives the descriptor up before the close, so the destructor does not close it again,
  // even when the close reports a failure.
  if (ops.close(fd.release()) != 0) return failure(shown, errno);
  return {};
}

Status sync_folder(const FileOps& ops, int folder, const std::string& shown) {
  if (ops.syncfs(folder) != 0) return failure(shown, errno);
  return {};
}

std::shared_ptr<const Fd> FolderCache::open(const std::string& path) {
  std::lock_guard lock(mutex_);
  // The mutex is not recursive, so the walk up to the parents calls open_locked, never open.
  return open_locked(path);
}

std::shared_ptr<const Fd> FolderCache::open_locked(const std::string& path) {
  auto it = open_.find(path);
  if (it != open_.end()) {
    it->second.used = ++clock_;
    return it->second.fd;
  }
  Fd fd;
  if (path.empty()) {
    // The top is a duplicate, so dropping it from the cache leaves `root_` open. `root_` must stay
    // open as long as the cache is used, since the top may be duplicated again.
    fd = Fd(::fcntl(root_, F_DUPFD_CLOEXEC, 0));
  } else {
    // For "csv/teams/x" this opens "", "csv" and "csv/teams" in turn, each kept in the cache.
    // Holding `up` keeps the parent open while its child is opened.
    std::shared_ptr<const Fd> up = open_locked(folder_part(path));
    if (!up) return nullptr;
    fd = open_folder(up->get(), leaf_of(path));
  }
  // One that cannot be opened is not kept: it may be made later.
  if (!fd.ok()) return nullptr;
  if (open_.size() >= kKept) {
    auto oldest = open_.begin();
    for (auto at = open_.begin(); at != open_.end(); ++at)
      if (at->second.used < oldest->second.used) oldest = at;
    // Erasing drops only the cache's share; the descriptor closes once no caller holds it.
    open_.erase(oldest);
  }
  auto shared = std::make_shared<const Fd>(std::move(fd));
  open_[path] = {shared, ++clock_};
  return shared;
}

std::string folder_part(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace dw::writing
