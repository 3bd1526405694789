/*
 * Fills the new folder with what the old one already holds, sharing files instead of writing them
 * again. put_file starts from bytes just made and asks OldFolder whether the old file equals them,
 * while carry_file starts from a status alone and reads the bytes only if it has to copy. Both try
 * a hard link first and fall back to a written copy with the old times. keep_folder_times belongs
 * after them, since each name put in a folder changes that folder's times.
 */
#include "system/carry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <vector>

namespace dw::writing {

namespace {

// A file copied in its place as it was: its bytes, and the old file's times.
Status copy_with_times(const FileOps& ops, const Place& place, const std::string& bytes, const struct stat& old,
                       struct stat& put) {
  std::string leaf = leaf_of(place.path);
  if (Status written = write_file(ops, place.folder, leaf, bytes, place.shown, put); !written) return written;
  // write_file has closed its descriptor, so the file is opened again, and the times are set only
  // after the last write, which would otherwise move them. The second fstat replaces the status
  // write_file gave, which holds the times of the writing.
  Fd fd(ops.openat(place.folder, leaf.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0));
  const struct timespec times[2] = {old.st_atim, old.st_mtim};
  if (!fd.ok() || ops.futimens(fd.get(), times) != 0 || ::fstat(fd.get(), &put) != 0)
    return failure(place.shown, errno);
  return {};
}

// The old file, of status `was`, linked into its place: the same file,
// of the same status.
bool linked(const FileOps& ops, const Place& place, OldFolder& old, const struct stat& was, struct stat& put) {
  std::shared_ptr<const Fd> from = old.folder(folder_part(place.path));
  std::string leaf = leaf_of(place.path);
  if (!from || ops.linkat(from->get(), leaf.c_str(), place.folder, leaf.c_str(), 0) != 0) return false;
  // A further name leaves the inode, size and modification time alone, so the status already in
  // hand serves for the new place.
  put = was;
  return true;
}

}  // namespace

std::optional<struct stat> OldFolder::status(const std::string& path) {
  // The manifest passes by its name, whether or not the claims list it; any other path must be
  // among the claimed files.
  if (path != claims_->kind->manifest && !claims_->owns_file(path)) return std::nullopt;
  std::shared_ptr<const Fd> folder = folders_.open(folder_part(path));
  struct stat info {};
  if (!folder || ::fstatat(folder->get(), leaf_of(path).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode))
    return std::nullopt;
  return info;
}

std::optional<struct stat> OldFolder::same_file(const std::string& path, const std::string& bytes) {
  std::optional<struct stat> info = status(path);
  // A different size settles it without reading. After that the size is also the read limit, so a
  // file that has grown since is refused, and one that has shrunk fails the comparison.
  if (!info || static_cast<std::size_t>(info->st_size) != bytes.size()) return std::nullopt;
  std::shared_ptr<const Fd> folder = folders_.open(folder_part(path));
  std::optional<std::string> old = folder ? read_regular(folder->get(), leaf_of(path).c_str(), bytes.size())
                                          : std::nullopt;
  if (!old || *old != bytes) return std::nullopt;
  return info;
}

Status put_file(const FileOps& ops, const Place& place, const std::string& bytes, OldFolder* old, struct stat& put) {
  std::optional<struct stat> same = old ? old->same_file(place.path, bytes) : std::nullopt;
  if (same && linked(ops, place, *old, *same, put)) return {};
  if (same) return copy_with_times(ops, place, bytes, *same, put);
  return write_file(ops, place.folder, leaf_of(place.path), bytes, place.shown, put);
}

Status carry_file(const FileOps& ops, const Place& place, OldFolder& old, const struct stat& was, struct stat& put) {
  if (linked(ops, place, old, was, put)) return {};
  // The status is asked for anew, because its size limits the read and its times go on the copy.
  std::optional<struct stat> info = old.status(place.path);
  std::shared_ptr<const Fd> from = old.folder(folder_part(place.path));
  std::optional<std::string> bytes =
      info && from ? read_regular(from->get(), leaf_of(place.path).c_str(), static_cast<std::size_t>(info->st_size))
                   : std::nullopt;
  // A path the claims do not own is turned down without any system call, so errno may be 0, and
  // ENOENT stands in for it.
  if (!bytes) return failure(place.shown, errno != 0 ? errno : ENOENT);
  return copy_with_times(ops, place, *bytes, *info, put);
}

void keep_folder_times(const FileOps& ops, FolderCache& fresh, OldFolder& old, const Claims& written) {
  // With "teams/a.html" and the folder "teams" written, "teams" maps to {a.html} and "" to
  // {teams}.
  std::map<std::string, std::set<std::string>> names;  // folder path to its entries' names
  auto enter = [&](const std::string& path) { names[folder_part(path)].insert(leaf_of(path)); };
  for (const std::string& path : written.files) enter(path);
  for (const std::string& path : written.folders) enter(path);
  names[""];  // the top, whatever it holds
  for (auto it = names.begin(); it != names.end(); ++it) {
    const std::string& path = it->first;
    std::shared_ptr<const Fd> was = old.folder(path);
    std::shared_ptr<const Fd> now = was ? fresh.open(path) : nullptr;
    struct stat info {};
    std::optional<std::vector<Entry>> entries = was ? entries_of(was->get()) : std::nullopt;
    // Names are unique within a folder, so equal counts and each old name found among the new ones
    // prove the two sets equal. Only names count: a file rewritten under its old name does not
    // stop its folder from getting the old times.
    if (!now || !entries || ::fstat(was->get(), &info) != 0 || entries->size() != it->second.size()) continue;
    bool same = true;
    for (const Entry& e : *entries) same = same && it->second.count(e.name);
    if (!same) continue;
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ops.futimens(now->get(), times);
  }
}

}  // namespace dw::writing
