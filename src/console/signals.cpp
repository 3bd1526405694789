#include "console/signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace dw {

namespace {

sigset_t only(int signal_number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  return set;
}

// The signal's default action back, so raising it acts as if it had never
// been caught.
void default_action(int signal_number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

SignalWatch::SignalWatch(bool job_control) {
  sigemptyset(&blocked_);
  sigaddset(&blocked_, SIGINT);
  sigaddset(&blocked_, SIGTERM);
  if (job_control) {
    sigaddset(&blocked_, SIGTSTP);
    sigaddset(&blocked_, SIGCONT);
    sigaddset(&blocked_, SIGWINCH);
  }
  ::sigprocmask(SIG_BLOCK, &blocked_, &old_mask_);
  fd_ = ::signalfd(-1, &blocked_, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0) ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);  // left to their default actions
}

SignalWatch::~SignalWatch() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
}

int SignalWatch::next() {
  if (fd_ < 0) return 0;
  signalfd_siginfo info;
  for (;;) {
    ssize_t n = ::read(fd_, &info, sizeof info);
    if (n == static_cast<ssize_t>(sizeof info)) return static_cast<int>(info.ssi_signo);
    if (n < 0 && errno == EINTR) continue;
    return 0;
  }
}

void SignalWatch::stop() {
  struct sigaction old {};
  ::sigaction(SIGTSTP, nullptr, &old);
  default_action(SIGTSTP);
  sigset_t tstp = only(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);  // stopped here until continued
  ::sigprocmask(SIG_BLOCK, &tstp, nullptr);
  ::sigaction(SIGTSTP, &old, nullptr);
  // The SIGCONT that continued the process: this stop's own, answered by
  // the caller's redraw.
  sigset_t cont = only(SIGCONT);
  timespec now{};
  ::sigtimedwait(&cont, nullptr, &now);
}

void SignalWatch::die_by(int signal_number) {
  default_action(signal_number);
  sigset_t one = only(signal_number);
  ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);  // only when the signal did not end the process
}

void ignore_hangup_and_broken_pipe() {
  ::signal(SIGHUP, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace dw
