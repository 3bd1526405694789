// An add to an archive that may not be there yet: a new archive is made
// whole under a name of its own, then linked into place.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "archive/archive.h"
#include "archive/schema.h"

namespace dw::archive {

namespace {

// The folder of a path, and its last part.
std::pair<std::string, std::string> split_path(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Makes a new archive at `path` holding what `fill` stores in it. False in
// `made` when another program made `path` meanwhile, and nothing was done.
template <typename Fill>
Status make_archive(const std::string& path, bool& made, Fill fill) {
  auto [folder, name] = split_path(path);
  std::string temp = folder + "/." + name + ".new-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Failure{path + ": cannot make it: " + std::strerror(errno), errno};
  // The mode a new file gets, as if created by name (mkstemp's is 0600).
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  auto discard = [&] {
    ::unlink(temp.c_str());
    ::unlink((temp + "-journal").c_str());
  };
  {
    Result<Database> db = Database::open(temp, true, path);
    if (!db) {
      discard();
      return std::move(db).failure();
    }
    Status filled = migrate(*db, latest_version());
    if (filled) {
      Archive archive = Archive::made(std::move(*db));
      filled = fill(archive);
    }
    if (!filled) {
      discard();
      return filled;
    }
  }
  // link, unlike rename, never replaces a file another program made there.
  if (::link(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    discard();
    if (error == EEXIST) {
      made = false;
      return {};
    }
    return Failure{path + ": cannot make it: " + std::strerror(error), error};
  }
  ::unlink(temp.c_str());
  made = true;
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

// Whether there is no archive at `path` (a link, even one that leads
// nowhere, is one); a failure when that cannot be told.
Result<bool> missing(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) return false;
  if (errno != ENOENT) return Failure{path + ": " + std::strerror(errno), errno};
  return true;
}

}  // namespace

Result<Added> add_season(const std::string& path, const std::string& label, const Season& season, bool replace) {
  Result<bool> none = missing(path);
  if (!none) return std::move(none).failure();
  if (*none) {
    bool made = false;
    Status status = make_archive(path, made, [&](Archive& archive) -> Status {
      Result<bool> added = archive.add(label, season, false);
      if (!added) return std::move(added).failure();
      return {};
    });
    if (!status) return std::move(status).failure();
    if (made) return Added::made;
  }
  Result<Archive> archive = Archive::open(path, Archive::Access::write);
  if (!archive) return std::move(archive).failure();
  Result<bool> replaced = archive->add(label, season, replace);
  if (!replaced) return std::move(replaced).failure();
  return *replaced ? Added::replaced : Added::added;
}

Result<Updated> update_season(const std::string& path, const std::string& label, const Season& season, bool replace) {
  Result<bool> none = missing(path);
  if (!none) return std::move(none).failure();
  if (*none) {
    bool made = false;
    Updated updated;
    Status status = make_archive(path, made, [&](Archive& archive) -> Status {
      Result<Updated> done = archive.update(label, season, false);
      if (!done) return std::move(done).failure();
      updated = *done;
      return {};
    });
    if (!status) return std::move(status).failure();
    if (made) return updated;
  }
  Result<Archive> archive = Archive::open(path, Archive::Access::write);
  if (!archive) return std::move(archive).failure();
  return archive->update(label, season, replace);
}

}  // namespace dw::archive
