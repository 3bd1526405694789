#include "system/carry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <vector>


namespace dw::writing {

std::optional<struct stat> OldFolder::same_file(const std::string& path, const std::string& bytes) const {
  if (path != claims_->kind->manifest && !claims_->owns_file(path)) return std::nullopt;
  int folder = folder_of(path);
  struct stat info {};
  std::string leaf = leaf_of(path);
  if (folder < 0 || ::fstatat(folder, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) != bytes.size())
    return std::nullopt;
  std::optional<std::string> old = read_regular(folder, leaf.c_str(), bytes.size());
  if (!old || *old != bytes) return std::nullopt;
  return info;
}

Status put_file(const FileOps& ops, int folder, const std::string& path, const std::string& bytes,
                const OldFolder* old, const std::string& shown, bool& carried) {
  std::string leaf = leaf_of(path);
  std::optional<struct stat> same = old ? old->same_file(path, bytes) : std::nullopt;
  carried = same && ops.linkat(old->folder_of(path), leaf.c_str(), folder, leaf.c_str(), 0) == 0;
  if (carried) return {};
  if (Status written = write_file(ops, folder, leaf, bytes, shown); !written) return written;
  if (same) {
    Fd fd(ops.openat(folder, leaf.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0));
    const struct timespec times[2] = {same->st_atim, same->st_mtim};
    if (!fd.ok() || ops.futimens(fd.get(), times) != 0) return failure(shown, errno);
  }
  return {};
}

void keep_folder_times(const FileOps& ops, const Tree& tree, const OldFolder& old, const FolderFiles& files,
                       const FolderKind& kind) {
  std::map<std::string, std::set<std::string>> names;  // folder path to its entries' names
  auto enter = [&](const std::string& path) {
    std::size_t slash = path.rfind('/');
    names[slash == std::string::npos ? "" : path.substr(0, slash)].insert(leaf_of(path));
  };
  enter(std::string(kind.manifest));
  for (const auto& entry : files)
    for (std::size_t slash = entry.first.find('/');; slash = entry.first.find('/', slash + 1)) {
      enter(slash == std::string::npos ? entry.first : entry.first.substr(0, slash));
      if (slash == std::string::npos) break;
    }
  tree.each_folder([&](const std::string& path, int fd) {
    int was = old.folder(path);
    struct stat info {};
    std::optional<std::vector<Entry>> entries = was < 0 ? std::nullopt : entries_of(was);
    if (!entries || ::fstat(was, &info) != 0 || entries->size() != names[path].size()) return;
    for (const Entry& e : *entries)
      if (!names[path].count(e.name)) return;
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ops.futimens(fd, times);
  });
}

}  // namespace dw::writing
