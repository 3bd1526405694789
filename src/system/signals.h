// The signals the program answers itself. Those that end it (Ctrl-C,
// SIGTERM, SIGQUIT) cut short any wait they come in (a printer that takes
// no more bytes, an open that waits for a FIFO's reader) and are then held
// pending; the job control ones (Ctrl-Z, the continue after it, a resize)
// are blocked. Either way they are taken from a signalfd by ordinary code,
// at the keyboard reads and wherever a wait was cut short, so restoring and
// redrawing the terminal runs outside any signal handler.
#pragma once

#include <signal.h>

#include <functional>

namespace dw {

class SignalWatch {
 public:
  // Watches SIGINT, SIGTERM and SIGQUIT, and with `job_control` (a terminal
  // is the keyboard or the screen) SIGTSTP, SIGCONT and SIGWINCH as well.
  explicit SignalWatch(bool job_control);
  // Lets go of them; one that came meanwhile then takes its default action.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Who answers the signals taken. Without anyone, a signal that ends the
  // program ends it by the signal at once, and Ctrl-Z stops it.
  void answer_with(std::function<void(int signal_number)> answer) { answer_ = std::move(answer); }
  // Takes every signal pending now and answers each.
  void answer_pending();

  // Readable while a signal is pending; -1 when there is no signalfd.
  int fd() const { return fd_; }
  // The next pending signal, 0 when none is.
  int next();
  // Stops the process as SIGTSTP's default action does and returns once it
  // is continued; the SIGCONT that continued it is taken with it.
  void stop();
  // Ends the process by the signal's default action, so whoever waits for
  // it sees the signal (a shell reports 128 + its number).
  [[noreturn]] static void die_by(int signal_number);

 private:
  void answer(int signal_number);

  sigset_t watched_{};
  sigset_t old_mask_{};
  struct sigaction old_actions_[3] {};
  int fd_ = -1;
  std::function<void(int)> answer_;
};

// For the whole run: a terminal that hangs up ends the input (and the
// program through its exit sequence), and a screen or printer that went
// away is no reason to stop.
void ignore_hangup_and_broken_pipe();

}  // namespace dw
