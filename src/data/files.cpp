#include "data/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace dw {

namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The names in `folder` that match `name` when case is ignored, sorted.
std::vector<std::string> names_ignoring_case(const std::string& folder, const std::string& name) {
  std::vector<std::string> found;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return found;
  while (const dirent* entry = ::readdir(dir)) {
    std::string candidate = entry->d_name;
    if (candidate != name && same_ignoring_case(candidate, name)) found.push_back(candidate);
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

LoadFailure cannot_open(const std::string& name, int error) {
  LoadFailure failure;
  failure.file_name = name;
  failure.error = error;
  return failure;
}

LoadFailure refused(const std::string& name, const char* why) {
  LoadFailure failure = cannot_open(name, 0);
  failure.refusal = why;
  return failure;
}

// The real name of a path, or empty with errno set.
std::string real_path(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string resolved = real;
  std::free(real);
  return resolved;
}

bool inside(const std::string& path, const std::string& folder) {
  return folder == "/" || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                           path[folder.size()] == '/');
}

// Opens `path` without following a link in its last part and without
// waiting (a FIFO would wait for a writer), and keeps it only when it is a
// regular file, then reading as any file does. -1 with errno set when it
// cannot be opened (ELOOP for a link), -2 when it is no regular file.
int open_regular(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return -2;
  }
  // Blocking again (O_NONBLOCK is its only status flag). On a descriptor
  // just opened this cannot fail, and a regular file's reads do not wait
  // either way.
  ::fcntl(fd, F_SETFL, 0);
  return fd;
}

// What a link leads to that is no regular file, as a refusal names it.
const char* link_to(mode_t mode) {
  if (S_ISFIFO(mode)) return "a link to a FIFO";
  if (S_ISCHR(mode)) return "a link to a character device";
  if (S_ISBLK(mode)) return "a link to a block device";
  if (S_ISDIR(mode)) return "a link to a directory";
  return "a link to a socket";
}

// The file `name` of `folder` (whose names start with `prefix`), opened.
// Only a regular file is read, and a link only to one inside the folder: a
// league folder from someone else's archive may carry a link to any file of
// the user's, and a FIFO or a device would hang the program in open or in
// read. Nothing that is refused is waited on.
OpenResult open_in(const std::string& folder, const std::string& prefix, const std::string& name) {
  std::string path = prefix + name;
  int fd = open_regular(path);
  if (fd == -1 && errno == ELOOP) {
    // A link. What it leads to is named when that is no file (/dev/stdin
    // leads to a pipe or a terminal, whose path realpath cannot give);
    // to a file inside the folder it is followed, through its real name, so
    // that the link cannot be turned elsewhere in between.
    struct stat led_to {};
    if (::stat(path.c_str(), &led_to) != 0)
      return errno == ENOENT ? refused(name, "a dangling link") : cannot_open(name, errno);
    if (!S_ISREG(led_to.st_mode)) return refused(name, link_to(led_to.st_mode));
    std::string target = real_path(path);
    if (target.empty()) return errno == ENOENT ? refused(name, "a dangling link") : cannot_open(name, errno);
    std::string home = real_path(folder);
    if (home.empty()) return cannot_open(name, errno);
    if (!inside(target, home)) return refused(name, "a link out of the league folder");
    fd = open_regular(target);
  }
  if (fd == -2) return refused(name, "not a regular file");
  if (fd < 0) return cannot_open(name, errno);
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    int error = errno;
    ::close(fd);
    return cannot_open(name, error);
  }
  return FilePtr(file);
}

}  // namespace

const ReadFailures& read_failures_of(const LoadResult& load) {
  return load ? load.value() : load.failure().read_failures;
}

LoadFailure ended_early(const std::string& file_name, ReadFailures failures) {
  LoadFailure failure;
  failure.kind = LoadFailure::Kind::ended_early;
  failure.file_name = file_name;
  failure.read_failures = std::move(failures);
  return failure;
}

bool LoadSequence::add(LoadResult load) {
  const ReadFailures& failed = read_failures_of(load);
  failures_.insert(failures_.end(), failed.begin(), failed.end());
  if (!load) failure_ = std::move(load).failure();
  return load.ok();
}

LoadResult LoadSequence::result() && {
  if (!failure_) return std::move(failures_);
  failure_->read_failures = std::move(failures_);
  return std::move(*failure_);
}

OpenResult open_data_file(const std::string& folder, const std::string& name) {
  if (name.find('/') != std::string::npos) return cannot_open(name, ENOENT);
  std::string home = folder.empty() ? "." : folder;
  std::string prefix = home == "." ? "" : folder + "/";
  OpenResult opened = open_in(home, prefix, name);
  if (opened || opened.failure().error != ENOENT) return opened;

  std::vector<std::string> found = names_ignoring_case(home, name);
  if (found.size() > 1) {
    LoadFailure failure = cannot_open(name, 0);
    failure.kind = LoadFailure::Kind::ambiguous;
    failure.matches = std::move(found);
    return failure;
  }
  if (found.empty()) return opened;
  OpenResult other = open_in(home, prefix, found[0]);
  if (other) return other;
  LoadFailure failure = std::move(other).failure();
  failure.file_name = name;
  return failure;
}

FileOpener folder_opener(std::string folder) {
  return [folder = std::move(folder)](const std::string& name) { return open_data_file(folder, name); };
}

std::vector<std::string> load_diagnostics(const LoadResult& load, const std::string& folder,
                                          const NameShown& shown) {
  std::vector<std::string> lines;
  auto line = [&](const char* what, const std::string& file, const std::string& why) {
    lines.push_back(std::string(what) + " " + shown(file) + " in " + folder + ": " + why);
  };
  for (const ReadFailure& failure : read_failures_of(load))
    line("cannot read", failure.file_name, std::strerror(failure.error));
  if (load) return lines;
  const LoadFailure& failure = load.failure();
  switch (failure.kind) {
    case LoadFailure::Kind::cannot_open:
      line("cannot open", failure.file_name,
           failure.refusal.empty() ? std::strerror(failure.error) : failure.refusal);
      break;
    case LoadFailure::Kind::ambiguous: {
      std::string names;
      for (const std::string& name : failure.matches)
        names.append(names.empty() ? "" : ", ").append(shown(name));
      line("cannot open", failure.file_name, "several files match it when case is ignored: " + names);
      break;
    }
    case LoadFailure::Kind::ended_early:
      line("cannot load", failure.file_name, "the file ends before its records do");
      break;
  }
  return lines;
}

}  // namespace dw
