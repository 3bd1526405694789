// The printer stream every report writes to.
#pragma once

#include <fcntl.h>

#include <functional>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/format.h"
#include "base/result.h"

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

// printf onto the printer stream, of a format written in the source (see
// CheckedFormat): one write a call.
template <typename... Args>
[[gnu::always_inline]] inline void report_printf(PrinterStream& stream,
                                                 CheckedFormat<std::type_identity_t<Args>...> format,
                                                 const Args&... args) {
  FormattedText text;
  format.write(text, args...);
  stream.write(text.view());
}

// Where the spool printer's bytes end up: the spool file, a device.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Takes all of `bytes`; empty, or why it could not.
  virtual std::string take(std::string_view bytes) = 0;
  // Lets go of the device; empty, or why that failed.
  virtual std::string close() { return {}; }
};

// Where the spool printer is opened.
struct SpoolPlace {
  std::string path = "prn";
  // False for the league folder's own "prn", which may have come with the
  // folder from anyone: a file there (or none) is made anew beside it and
  // renamed into its place, so that a file with other names keeps its bytes
  // under them; a link there is followed only to a character device or a
  // FIFO (as a printer is attached, `ln -s /dev/usb/lp0 prn`), and a link to
  // anything else, or to nothing, is refused before anything is made,
  // emptied or written. True for a path the user named: opened as named,
  // links and all, a file there emptied.
  bool as_named = false;
  // The folder a relative path is taken from.
  int folder = AT_FDCWD;
  // Why a regular file the path leads to must not be printed on (emptied,
  // or replaced, then written), or empty when it may: it is looked at
  // before anything is cut, so a file the program reads (a hard link named
  // prn, a printer path that names one) is never lost.
  std::function<std::string(const struct stat& file)> forbidden = {};
  // Why a file the path would make, `name` in the folder `folder`, must not
  // be made, or empty when it may: judged before anything is made, so a
  // printer path that would make a file the program reads (dh.lgu beside a
  // DH.LGU) leaves nothing behind.
  std::function<std::string(const struct stat& folder, const std::string& name)> forbidden_new = {};
};

// The spool file (or device) "prn": every "\n" reaches it as CR LF. The
// bytes are handed over a page at a time, at each form feed, and whatever is
// pending at flush() and at the close: one write a page however many pieces
// a report is printed in, and a printer that takes a page as a whole.
class SpoolPrinter : public PrinterStream {
 public:
  // Opens the place for writing as the device: a file made anew (or, named
  // by the user, emptied), a device or a FIFO as it is. `interrupted` is called whenever
  // a signal cut short a wait for the device (an open that waits for a
  // FIFO's reader, a write the device is slow to take), before the wait
  // goes on: it answers the signal.
  static Result<std::unique_ptr<SpoolPrinter>> open(const SpoolPlace& place,
                                                    std::function<void()> interrupted = {});
  explicit SpoolPrinter(std::unique_ptr<PrinterDevice> device) : device_(std::move(device)) {}
  ~SpoolPrinter() override;

  void write(std::string_view bytes) override;
  void flush() override;
  void close() override;
  // Set at the first failure; every byte after it is dropped.
  std::string error() const override { return error_; }

 private:
  std::unique_ptr<PrinterDevice> device_;
  FormattedText pending_;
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
