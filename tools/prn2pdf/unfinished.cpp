#include "unfinished.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace prn {

Unfinished::Unfinished() {
  if (signals_.fd() >= 0 && ::pipe2(stop_, O_CLOEXEC) == 0) thread_ = std::thread([this] { watch(); });
}

Unfinished::~Unfinished() {
  if (thread_.joinable()) {
    char byte = 0;
    while (::write(stop_[1], &byte, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int fd : stop_)
    if (fd >= 0) ::close(fd);
}

void Unfinished::watch() {
  for (;;) {
    pollfd ready[] = {{signals_.fd(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0) continue;  // EINTR
    if (ready[1].revents) return;
    int signal_number = signals_.next();
    if (!signal_number) continue;
    // Held to the end: nothing more is made or moved into place.
    mutex_.lock();
    for (const std::string& path : paths_) {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    signals_.die_by(signal_number);
  }
}

int Unfinished::make(const std::string& path, bool folder) {
  std::lock_guard lock(mutex_);
  int fd = folder ? ::mkdir(path.c_str(), 0777)
                  : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) paths_.push_back(path);
  return fd;
}

int Unfinished::make_inside(const std::string& path) {
  std::lock_guard lock(mutex_);
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

void Unfinished::discard(const std::string& path) {
  std::lock_guard lock(mutex_);
  forget(path);
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

void Unfinished::forget(const std::string& path) {
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

}  // namespace prn
