// The printer stream every report writes to.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace dw {

// The ESC/P sequences the program sends the printer.
inline constexpr char kEscCondensed[] = "\x1bg";  // 15 characters per inch
inline constexpr char kEscPica[] = "\x1bP";       // 10 characters per inch

class PrinterStream {
 public:
  virtual ~PrinterStream() = default;
  // Report bytes as the program writes them; "\n" is a line end.
  virtual void write(std::string_view bytes) = 0;
  virtual void flush() {}
  // Delivers what is pending and closes the stream; later writes are lost.
  virtual void close() = 0;
  // Why the printer failed to take the bytes, or empty while it takes them.
  virtual std::string error() const = 0;
};

// printf onto the printer stream.
void report_printf(PrinterStream& stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The spool file (or device) "prn": every "\n" reaches it as CR LF, and what
// each write brings is delivered before it returns.
class SpoolPrinter : public PrinterStream {
 public:
  // Opens `path` with mode "w"; nullptr and the reason in `why` on failure.
  static std::unique_ptr<SpoolPrinter> open(const std::string& path, std::string& why);
  ~SpoolPrinter() override;

  void write(std::string_view bytes) override;
  void close() override;
  std::string error() const override { return error_; }

 private:
  explicit SpoolPrinter(std::FILE* file) : file_(file) {}
  void note_error();

  std::FILE* file_;
  std::string error_;
};

// Collects the bytes a report writes, line ends translated as on the spool.
class CollectingPrinter : public PrinterStream {
 public:
  void write(std::string_view bytes) override;
  void close() override { closed_ = true; }
  std::string error() const override { return {}; }

  // The bytes as the printer receives them ("\n" as CR LF).
  const std::string& bytes() const { return bytes_; }
  // The bytes as the program wrote them ("\n" as written).
  std::string text() const;
  bool closed() const { return closed_; }

 private:
  std::string bytes_;
  bool closed_ = false;
};

}  // namespace dw
