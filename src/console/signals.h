// The signals the terminal console answers itself. They are blocked and
// taken from a signalfd at the keyboard reads (where the program spends all
// the time it spends anywhere), so restoring and redrawing the terminal runs
// as ordinary code, outside any signal handler.
#pragma once

#include <signal.h>

namespace dw {

class SignalWatch {
 public:
  // Blocks SIGINT and SIGTERM, and with `job_control` (the screen is on a
  // terminal) SIGTSTP, SIGCONT and SIGWINCH as well.
  explicit SignalWatch(bool job_control);
  // Unblocks them; one that came meanwhile then takes its default action.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable while a signal is pending; -1 when there is no signalfd.
  int fd() const { return fd_; }
  // The next pending signal, 0 when none is.
  int next();
  // Stops the process as SIGTSTP's default action does and returns once it
  // is continued; the SIGCONT that continued it is taken with it.
  void stop();
  // Ends the process by the signal's default action, so whoever waits for
  // it sees the signal (a shell reports 128 + its number).
  [[noreturn]] void die_by(int signal_number);

 private:
  sigset_t blocked_{};
  sigset_t old_mask_{};
  int fd_ = -1;
};

// For the whole run: a terminal that hangs up ends the input (and the
// program through its exit sequence), and a screen or printer that went
// away is no reason to stop.
void ignore_hangup_and_broken_pipe();

}  // namespace dw
