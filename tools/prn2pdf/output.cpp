/*
 * Gathers bytes in memory and writes them out once 65536 or more are waiting, so the last bytes
 * need a closing flush().
 */
#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace prn {

namespace {
constexpr std::size_t kBuffer = 1 << 16;
}

void Output::write(std::string_view bytes) {
  if (error_) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kBuffer) (void)flush();  // a failure stays in error_
}

dw::Status Output::flush() {
  std::size_t done = 0;
  while (!error_ && done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    // A short write only advances done, and the loop sends the rest; EINTR leaves done alone, so
    // the same bytes are retried.
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0)
      error_ = EIO;
    else if (errno != EINTR)
      error_ = errno;
  }
  // Emptied after a failure too, so unsent bytes are dropped.
  buffer_.clear();
  if (error_) return dw::Failure{std::strerror(error_), error_};
  return {};
}

}  // namespace prn
