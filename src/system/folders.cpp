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
  Fd copy(::openat(folder, ".", kFolderFlags));
  if (!copy.ok()) return std::nullopt;
  DIR* dir = ::fdopendir(copy.get());
  if (dir == nullptr) return std::nullopt;
  copy.release();
  std::vector<Entry> found;
  while (const dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone
    found.push_back({name, info.st_mode & S_IFMT});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return found;
}

std::optional<std::string> read_regular(int folder, const char* name, std::size_t limit) {
  Fd fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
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
  bytes.resize(got);
  return bytes;
}

std::string leaf_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Status write_file(const FileOps& ops, int folder, const std::string& leaf, const std::string& bytes,
                  const std::string& shown) {
  Fd fd(ops.openat(folder, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.ok()) return failure(shown, errno);
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ops.write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(shown, errno);
    done += static_cast<std::size_t>(n);
  }
  // Its writing to disk begins now; sync_file waits for it once every file
  // has begun, which costs one flush of the file system's journal rather
  // than one a file.
  ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  if (ops.close(fd.release()) != 0) return failure(shown, errno);
  return {};
}

Status sync_file(const FileOps& ops, int folder, const std::string& leaf, const std::string& shown) {
  Fd fd(::openat(folder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.ok() || ops.fsync(fd.get()) != 0) return failure(shown, errno);
  return {};
}

Result<int> Tree::folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return root_;
  std::string folder = path.substr(0, slash);
  auto it = open_.find(folder);
  if (it != open_.end()) return it->second.get();
  Result<int> up = folder_of(folder);
  if (!up) return up;
  std::string leaf = leaf_of(folder);
  if (ops_->mkdirat(*up, leaf.c_str(), 0777) != 0 && errno != EEXIST)
    return failure(shown_ + "/" + folder, errno);
  Fd fd = open_folder(*up, leaf);
  if (!fd.ok()) return failure(shown_ + "/" + folder, errno);
  int got = fd.get();
  open_.emplace(folder, std::move(fd));
  return got;
}

Status Tree::sync() {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if (ops_->fsync(it->second.get()) != 0) return failure(shown_ + "/" + it->first, errno);
  if (ops_->fsync(root_) != 0) return failure(shown_, errno);
  return {};
}

}  // namespace dw::writing
