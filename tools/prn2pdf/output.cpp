#include "output.h"

#include <unistd.h>

#include <cerrno>

namespace prn {

namespace {
constexpr std::size_t kBuffer = 1 << 16;
}

void Output::write(std::string_view bytes) {
  if (error_) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kBuffer) flush();
}

bool Output::flush() {
  std::size_t done = 0;
  while (!error_ && done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0)
      error_ = EIO;
    else if (errno != EINTR)
      error_ = errno;
  }
  buffer_.clear();
  return error_ == 0;
}

}  // namespace prn
