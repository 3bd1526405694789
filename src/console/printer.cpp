#include "console/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "console/console.h"

namespace dw {

void report_printf(PrinterStream& stream, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  vformat_to(format, args, [&stream](std::string_view text) { stream.write(text); });
  va_end(args);
}

namespace {

std::string reason(int error_number) { return std::strerror(error_number != 0 ? error_number : EIO); }

// A file or device, written with one write call for each hand-over (more
// only when the device takes fewer bytes at a time).
class FileDevice : public PrinterDevice {
 public:
  explicit FileDevice(int fd) : fd_(fd) {}
  ~FileDevice() override { close(); }

  std::string take(std::string_view bytes) override {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return reason(n < 0 ? errno : ENOSPC);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

  std::string close() override {
    if (fd_ < 0) return {};
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::string() : reason(errno);
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<SpoolPrinter> SpoolPrinter::open(const std::string& path, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = std::strerror(errno);
    return nullptr;
  }
  // A file emptied this way is written through a second opening: ext4
  // takes a file cut to nothing for one being replaced, and at the close of
  // the opening that cut it makes the kernel write out what it holds then
  // and there, which is most of the cost of a run. The first opening's
  // close comes while it holds nothing. (A device or a FIFO is opened once:
  // a second opening is no harm to a file, but is to a FIFO's reader.)
  struct stat file {};
  if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
    int again = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (again >= 0) {
      ::close(fd);
      fd = again;
    }
  }
  return std::make_unique<SpoolPrinter>(std::make_unique<FileDevice>(fd));
}

SpoolPrinter::~SpoolPrinter() { close(); }

void SpoolPrinter::write(std::string_view bytes) {
  if (!device_ || !error_.empty()) return;
  while (!bytes.empty()) {
    // Up to the next line end or form feed, found with memchr: most of the
    // bytes the program prints go through here.
    const void* line_end = std::memchr(bytes.data(), '\n', bytes.size());
    std::size_t line = line_end ? static_cast<std::size_t>(static_cast<const char*>(line_end) - bytes.data())
                                : bytes.size();
    const void* page_end = std::memchr(bytes.data(), '\f', line);
    std::size_t stop = page_end ? static_cast<std::size_t>(static_cast<const char*>(page_end) - bytes.data()) : line;
    pending_.append(bytes.data(), stop);
    if (stop == bytes.size()) return;
    if (bytes[stop] == '\n') {
      pending_ += "\r\n";
    } else {
      pending_ += '\f';
      flush();  // a whole page
      if (!error_.empty()) return;
    }
    bytes.remove_prefix(stop + 1);
  }
}

void SpoolPrinter::flush() {
  if (!device_ || pending_.empty()) return;
  if (error_.empty()) error_ = device_->take(pending_);
  pending_.clear();
}

void SpoolPrinter::close() {
  if (!device_) return;
  flush();
  std::string why = device_->close();
  if (error_.empty()) error_ = why;
  device_.reset();
}

void CollectingPrinter::write(std::string_view bytes) {
  if (closed_) return;
  // Line by line, each "\n" as the spool's CR LF.
  for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1))
    bytes_.append(bytes.data(), end).append("\r\n");
  bytes_.append(bytes);
}

std::string CollectingPrinter::text() const {
  std::string text;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (bytes_[i] == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') continue;
    text += bytes_[i];
  }
  return text;
}

}  // namespace dw
