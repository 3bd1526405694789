// Output that is not yet in place, removed when SIGINT or SIGTERM ends the
// program. A thread of its own waits for the signals, so one is answered
// at once even while the program waits in a read or a write or draws a
// page, and no half-written file or folder is left beside the output.
#pragma once

#include <string>
#include <vector>

#include "system/signal_cleanup.h"

namespace prn {

class Unfinished {
 public:
  Unfinished() = default;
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
    return cleanup_.alone([&] {
      forget(path);
      return step();
    });
  }
  // Removes `path`, a file or a folder that make() made.
  void discard(const std::string& path);

 private:
  void forget(const std::string& path);
  void remove_all() const;

  std::vector<std::string> paths_;
  // Last, so that its thread is started once paths_ is there and stopped
  // before it goes.
  dw::SignalCleanup cleanup_{[this] { remove_all(); }};
};

}  // namespace prn
