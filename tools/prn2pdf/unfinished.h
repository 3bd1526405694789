// Output that is not yet in place, removed when SIGINT or SIGTERM ends the
// program. A thread of its own waits for the signals, so one is answered
// at once even while the program waits in a read or a write or draws a
// page, and no half-written file or folder is left beside the output.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "system/new_file.h"
#include "system/signal_cleanup.h"

namespace prn {

class Unfinished {
 public:
  Unfinished() = default;
  Unfinished(const Unfinished&) = delete;
  Unfinished& operator=(const Unfinished&) = delete;

  // A new file beside `path` (see NewFile: nothing that stands anywhere is
  // followed or written), removed if a signal comes before it is in place.
  dw::Result<dw::NewFile> make_file(const std::string& path);
  // A new folder beside `path`, under a name of its own, with the mode the
  // umask leaves: its path, or errno. A signal removes it.
  dw::Result<std::string> make_folder(const std::string& path);
  // Makes a file inside a folder that make_folder() made, never through a
  // link or over a file: a signal removes it with the folder.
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
  // Removes `path`, a file or a folder that was made here.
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
