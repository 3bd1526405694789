#include "console/printer.h"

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

std::unique_ptr<SpoolPrinter> SpoolPrinter::open(const std::string& path, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    why = std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<SpoolPrinter>(new SpoolPrinter(file));
}

SpoolPrinter::~SpoolPrinter() { close(); }

void SpoolPrinter::note_error() {
  if (error_.empty()) error_ = std::strerror(errno != 0 ? errno : EIO);
}

void SpoolPrinter::write(std::string_view bytes) {
  if (file_ == nullptr) return;
  errno = 0;
  for (char ch : bytes) {
    int failed = ch == '\n' ? std::fputs("\r\n", file_) == EOF
                             : std::fputc(static_cast<unsigned char>(ch), file_) == EOF;
    if (failed) note_error();
  }
  // Delivered at once, so an interrupted run keeps everything printed so far.
  if (std::fflush(file_) == EOF) note_error();
}

void SpoolPrinter::close() {
  if (file_ == nullptr) return;
  errno = 0;
  if (std::fclose(file_) == EOF) note_error();
  file_ = nullptr;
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
