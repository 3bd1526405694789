#include "system/signal_cleanup.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace dw {

SignalCleanup::SignalCleanup(std::function<void()> cleanup) : cleanup_(std::move(cleanup)) {
  if (signals_.fd() >= 0 && ::pipe2(stop_, O_CLOEXEC) == 0) thread_ = std::thread([this] { watch(); });
}

SignalCleanup::~SignalCleanup() {
  if (thread_.joinable()) {
    char byte = 0;
    while (::write(stop_[1], &byte, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int fd : stop_)
    if (fd >= 0) ::close(fd);
}

void SignalCleanup::watch() {
  for (;;) {
    pollfd ready[] = {{signals_.fd(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0) continue;  // EINTR
    if (ready[1].revents) return;
    int signal_number = signals_.next();
    if (!signal_number) continue;
    // Set before the lock is asked for: the steps side by side that begin
    // from now on do nothing, so the lock is not kept from this thread by
    // one after another. It is held to the end: nothing more is made or
    // moved into place.
    ending_.store(true);
    mutex_.lock();
    if (cleanup_) cleanup_();
    SignalWatch::die_by(signal_number);
  }
}

}  // namespace dw
