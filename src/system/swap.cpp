#include "system/swap.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "system/folders.h"
#include "system/manifest.h"

namespace dw::writing {

namespace {

// A folder a killed run left beside the folder `name`: ".NAME.new-" and the six
// characters mkdtemp chose, or ".NAME.old-" and a process number.
bool leftover_name(const std::string& entry, const std::string& name) {
  std::string stem = "." + name + ".";
  if (entry.rfind(stem, 0) != 0) return false;
  std::string_view rest = std::string_view(entry).substr(stem.size());
  auto all_of = [](std::string_view text, auto pred) {
    return !text.empty() && std::all_of(text.begin(), text.end(), pred);
  };
  if (rest.rfind("new-", 0) == 0)
    return rest.size() == 10 && all_of(rest.substr(4), [](char c) {
             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
  return rest.rfind("old-", 0) == 0 && all_of(rest.substr(4), [](char c) { return c >= '0' && c <= '9'; });
}

Status lock(const FileOps& ops, int fd, const std::string& shown) {
  while (ops.flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return Failure{shown + ": cannot be locked: " + std::strerror(errno), errno};
  return {};
}

// The lock file beside the folder `name` that earlier versions took their
// lock on, and that stands in for the folder's lock where there is none.
std::string lock_file_name(const std::string& name) { return "." + name + ".lock"; }

// Only a file that is certainly theirs goes: a regular file of that name
// with nothing in it, that no one holds locked.
void remove_earlier_lock(const FileOps& ops, int parent, const std::string& name) {
  std::string lock_name = lock_file_name(name);
  Fd fd(::openat(parent, lock_name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (!fd.ok() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0 ||
      ops.flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
    return;
  ops.unlinkat(parent, lock_name.c_str(), 0);
}

}  // namespace

Result<Fd> lock_folder(const FileOps& ops, int parent, const std::string& name, const std::string& shown) {
  Status locked = lock(ops, parent, shown);
  if (locked) {
    remove_earlier_lock(ops, parent, name);
    return Fd();
  }
  // Failing for want of a descriptor open for writing (EBADF), or where
  // the file system has no such lock at all, a file beside the folder holds it.
  if (locked.failure().error != EBADF && locked.failure().error != ENOLCK &&
      locked.failure().error != EOPNOTSUPP)
    return std::move(locked).failure();
  std::string lock_name = lock_file_name(name);
  Fd fd(ops.openat(parent, lock_name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!fd.ok()) return failure(shown + "/" + lock_name, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return failure(shown + "/" + lock_name, EINVAL);
  if (Status held = lock(ops, fd.get(), shown + "/" + lock_name); !held) return std::move(held).failure();
  return fd;
}

void clear_leftovers(const FileOps& ops, int parent, const std::string& name, const FolderKind& kind) {
  std::optional<std::vector<Entry>> found = entries_of(parent);
  if (!found) return;
  for (const Entry& e : *found) {
    if (e.type != S_IFDIR || !leftover_name(e.name, name)) continue;
    Fd folder = open_folder(parent, e.name);
    if (!folder.ok()) continue;
    Verdict verdict = judge(folder.get(), kind);
    folder = Fd();
    if (verdict.ours()) remove_folder(ops, parent, e.name, verdict.claims);
  }
}

Result<std::string> swap_in(const FileOps& ops, int parent, const std::string& fresh, const std::string& name,
                            bool exists, const std::string& shown) {
  // A rename of flags 0 is a plain rename.
  if (!exists) {
    if (ops.renameat2(parent, fresh.c_str(), parent, name.c_str(), RENAME_NOREPLACE) == 0)
      return std::string();
    if (errno != EINVAL && errno != ENOSYS) return failure(shown, errno);
    if (ops.renameat2(parent, fresh.c_str(), parent, name.c_str(), 0) != 0) return failure(shown, errno);
    return std::string();
  }
  if (ops.renameat2(parent, fresh.c_str(), parent, name.c_str(), RENAME_EXCHANGE) == 0) return fresh;
  if (errno != EINVAL && errno != ENOSYS) return failure(shown, errno);
  std::string old = "." + name + ".old-" + std::to_string(::getpid());
  if (ops.renameat2(parent, name.c_str(), parent, old.c_str(), 0) != 0) return failure(shown, errno);
  if (ops.renameat2(parent, fresh.c_str(), parent, name.c_str(), 0) != 0) {
    int error = errno;
    ops.renameat2(parent, old.c_str(), parent, name.c_str(), 0);
    return failure(shown, error);
  }
  return old;
}

}  // namespace dw::writing
