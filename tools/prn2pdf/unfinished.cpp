/*
 * Creates output files and folders and keeps a list of those to delete on a signal, changing that
 * list only inside cleanup_.alone().
 */
#include "unfinished.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace prn {

void Unfinished::remove_all() const {
  for (const std::string& path : paths_) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
}

// Creating and recording form one step, so no signal falls between them. An existing path makes
// the call fail and is not recorded, so it is never deleted as ours.
int Unfinished::make(const std::string& path, bool folder) {
  return cleanup_.alone([&] {
    int fd = folder ? ::mkdir(path.c_str(), 0777)
                    : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) paths_.push_back(path);
    return fd;
  });
}

int Unfinished::make_inside(const std::string& path) {
  return cleanup_.alone([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); });
}

void Unfinished::discard(const std::string& path) {
  cleanup_.alone([&] {
    forget(path);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  });
}

void Unfinished::forget(const std::string& path) {
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

}  // namespace prn
