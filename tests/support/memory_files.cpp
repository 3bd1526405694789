/*
 * Backs a glibc custom stream with a shared string: reads copy from it at a running offset, and
 * closing the stream frees the state.
 */
#include "support/memory_files.h"

#include <cerrno>
#include <cstring>

namespace dw::test {

namespace {

struct Cookie {
  std::shared_ptr<const std::string> held;
  std::string_view bytes;
  std::size_t at = 0;
  // Negative means no limit.
  long fail_after;
};

ssize_t cookie_read(void* c, char* buffer, std::size_t size) {
  auto* cookie = static_cast<Cookie*>(c);
  if (cookie->fail_after >= 0 && cookie->at >= static_cast<std::size_t>(cookie->fail_after)) {
    errno = EIO;
    return -1;
  }
  std::size_t left = cookie->bytes.size() - cookie->at;
  // With 20 bytes and a limit of 10, a 16-byte read returns 10, then the next fails.
  if (cookie->fail_after >= 0)
    left = std::min(left, static_cast<std::size_t>(cookie->fail_after) - cookie->at);
  std::size_t n = std::min(size, left);
  std::memcpy(buffer, cookie->bytes.data() + cookie->at, n);
  cookie->at += n;
  return static_cast<ssize_t>(n);
}

int cookie_close(void* c) {
  delete static_cast<Cookie*>(c);
  return 0;
}

}  // namespace

std::FILE* open_memory(std::shared_ptr<const std::string> bytes, long fail_after) {
  // Taken before the move empties `bytes`; the cookie's share keeps it valid.
  std::string_view view = *bytes;
  auto* cookie = new Cookie{std::move(bytes), view, 0, fail_after};
  cookie_io_functions_t io{};
  io.read = cookie_read;
  io.close = cookie_close;
  std::FILE* file = fopencookie(cookie, "rb", io);
  // Without a stream, cookie_close never runs.
  if (file == nullptr) delete cookie;
  return file;
}

}  // namespace dw::test
