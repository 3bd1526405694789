#include "system/signals.h"

#include <sys/signalfd.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace dw {

namespace {

// The signals that end the program.
constexpr int kEnding[] = {SIGINT, SIGTERM, SIGQUIT};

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

// The handler of the signals that end the program. Its only work is that
// the signal arrives at all: the wait it came in (a write, an open, a poll)
// ends with EINTR, and the signal itself is sent again while it is blocked,
// as it is while its handler runs, and stays blocked in this thread once
// the handler returns. It is then pending, and read from the signalfd by
// the code that called the wait. It is sent to the process, not to this
// thread: a signalfd shows a thread only the signals pending for the process
// and for itself, and the thread that reads it (a watcher of a program's
// own) need not be the one the signal came to; another thread that does not
// block it yet takes it here in turn, until every thread holds it pending.
// The handler touches nothing of the program's.
extern "C" void keep_pending(int signal_number, siginfo_t*, void* context) {
  int saved = errno;
  sigaddset(&static_cast<ucontext_t*>(context)->uc_sigmask, signal_number);
  ::kill(::getpid(), signal_number);
  errno = saved;
}

}  // namespace

SignalWatch::SignalWatch(bool job_control) {
  sigemptyset(&watched_);
  // A signal the program was started ignoring stays ignored, as a shell's
  // background job ignores Ctrl-C and nohup a hangup.
  for (int signal_number : kEnding) {
    struct sigaction now {};
    if (::sigaction(signal_number, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    sigaddset(&watched_, signal_number);
  }
  sigset_t blocked;
  sigemptyset(&blocked);
  if (job_control) {
    for (int signal_number : {SIGTSTP, SIGCONT, SIGWINCH}) {
      sigaddset(&watched_, signal_number);
      sigaddset(&blocked, signal_number);
    }
  }
  ::sigprocmask(SIG_BLOCK, &blocked, &old_mask_);
  fd_ = ::signalfd(-1, &watched_, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0) {
    ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);  // left to their default actions
    return;
  }
  // No SA_RESTART: the wait the signal came in must end.
  struct sigaction action {};
  action.sa_sigaction = keep_pending;
  action.sa_flags = SA_SIGINFO;
  action.sa_mask = watched_;
  for (std::size_t i = 0; i < std::size(kEnding); ++i)
    if (sigismember(&watched_, kEnding[i])) ::sigaction(kEnding[i], &action, &old_actions_[i]);
}

SignalWatch::~SignalWatch() {
  if (fd_ < 0) return;
  for (std::size_t i = 0; i < std::size(kEnding); ++i)
    if (sigismember(&watched_, kEnding[i])) ::sigaction(kEnding[i], &old_actions_[i], nullptr);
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

void SignalWatch::answer_pending() {
  while (int signal_number = next()) answer(signal_number);
}

void SignalWatch::answer(int signal_number) {
  if (answer_) {
    answer_(signal_number);
    return;
  }
  switch (signal_number) {
    case SIGTSTP:
      stop();
      break;
    case SIGCONT:
    case SIGWINCH:
      break;
    default:
      die_by(signal_number);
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
