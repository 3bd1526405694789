#include "base/descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace dw {

Status open_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one: those below it are open by now.
    // Standard output and error are opened for reading only, so that a
    // write to them fails as on a closed descriptor (EBADF), and output
    // that had nowhere to go is told as lost rather than taken.
    int opened = ::open("/dev/null", O_RDONLY);
    if (opened < 0) return Failure{std::string("/dev/null: ") + std::strerror(errno), errno};
  }
  return {};
}

Status print_standard_output(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return {};
  int error = errno != 0 ? errno : EIO;
  return Failure{std::string("write error: ") + std::strerror(error), error};
}

}  // namespace dw
