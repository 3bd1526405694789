// Output that is not yet in place, removed when SIGINT or SIGTERM ends the
// program. A thread of its own waits for the signals, so one is answered
// at once even while the program waits in a read or a write or draws a
// page, and no half-written file or folder is left beside the output.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/signals.h"

namespace prn {

class Unfinished {
 public:
  // Blocks SIGINT and SIGTERM and starts the thread that takes them.
  Unfinished();
  // Stops the thread; a signal that came meanwhile then ends the program.
  ~Unfinished();
  Unfinished(const Unfinished&) = delete;
  Unfinished& operator=(const Unfinished&) = delete;

  // Makes the file `path`, which must not exist, open for writing, or with
  // `folder` the folder, and removes it if a signal comes: the descriptor
  // (0 for a folder), or -1 and errno.
  int make(const std::string& path, bool folder = false);
  // Makes a file inside a folder that make() made: a signal removes it
  // with the folder.
  int make_inside(const std::string& path);
  // Runs `step`, the move into place, with no signal taken meanwhile, and
  // then no longer removes `path`.
  template <typename Step>
  auto finish(const std::string& path, Step step) {
    std::lock_guard lock(mutex_);
    forget(path);
    return step();
  }
  // Removes `path`, a file or a folder that make() made.
  void discard(const std::string& path);

 private:
  void watch();
  void forget(const std::string& path);

  dw::SignalWatch signals_{false};
  std::mutex mutex_;
  std::vector<std::string> paths_;
  int stop_[2] = {-1, -1};  // a pipe: readable when the thread is to end
  std::thread thread_;
};

}  // namespace prn
