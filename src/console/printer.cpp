#include "console/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "console/console.h"

namespace dw {

void report_printf(PrinterStream& stream, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  stream.write(text);
}

namespace {

std::string reason(int error_number) { return std::strerror(error_number != 0 ? error_number : EIO); }

// A file or device, written with one write call for each hand-over (more
// only when the device takes part of it at a time).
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
  return std::make_unique<SpoolPrinter>(std::make_unique<FileDevice>(fd));
}

SpoolPrinter::~SpoolPrinter() { close(); }

void SpoolPrinter::write(std::string_view bytes) {
  if (!device_ || !error_.empty()) return;
  std::size_t run = 0;  // the start of the bytes not yet copied
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n' && bytes[i] != '\f') continue;
    pending_.append(bytes.data() + run, i - run);
    run = i + 1;
    if (bytes[i] == '\n') {
      pending_ += "\r\n";
      continue;
    }
    pending_ += '\f';
    flush();  // a whole page
    if (!error_.empty()) return;
  }
  pending_.append(bytes.data() + run, bytes.size() - run);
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
  for (char ch : bytes) {
    if (ch == '\n')
      bytes_ += "\r\n";
    else
      bytes_ += ch;
  }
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
