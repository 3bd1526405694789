/*
 * Makes output under temporary names and lists the paths, so that a signal can remove what is not
 * yet in place. Making and listing happen inside one cleanup_.alone() step, so no signal is
 * answered between them. Finishing or discarding a path takes it off the list.
 */
#include "unfinished.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace prn {

void Unfinished::remove_all() const {
  for (const std::string& path : paths_) {
    // An error on one path does not keep the others from being removed.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
}

dw::Result<dw::NewFile> Unfinished::make_file(const std::string& path) {
  return cleanup_.alone([&] {
    dw::Result<dw::NewFile> made = dw::NewFile::make(AT_FDCWD, path);
    if (made) paths_.push_back(made->path());
    return made;
  });
}

dw::Result<std::string> Unfinished::make_folder(const std::string& path) {
  std::filesystem::path place(path);
  // For out/pages this is out/.pages.new-XXXXXX; mkdtemp writes the real name over the X's.
  std::string pattern = (place.parent_path() / ("." + place.filename().string() + ".new-XXXXXX")).string();
  return cleanup_.alone([&]() -> dw::Result<std::string> {
    if (::mkdtemp(pattern.data()) == nullptr) return dw::Failure{std::strerror(errno), errno};
    paths_.push_back(pattern);
    // mkdtemp makes it for its owner alone; the pages are for whoever the
    // umask lets read them, as a folder made with mkdir would be.
    mode_t mask = ::umask(022);
    ::umask(mask);
    // A umask of 022 gives 0755.
    if (::chmod(pattern.c_str(), 0777 & ~mask) != 0) return dw::Failure{std::strerror(errno), errno};
    return pattern;
  });
}

// Not listed in paths_: the folder's own entry covers it.
int Unfinished::make_inside(const std::string& path) {
  return cleanup_.alone([&] {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
  });
}

void Unfinished::discard(const std::string& path) {
  cleanup_.alone([&] {
    forget(path);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  });
}

// Call it only from inside cleanup_.alone(), as discard() and finish() do.
void Unfinished::forget(const std::string& path) {
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

}  // namespace prn
