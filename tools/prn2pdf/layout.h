// Lays out a printer spool (ESC/P bytes) on pages as the printer would put
// it on paper: where every character lands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prn {

struct Paper {
  const char* name;
  double width_in, height_in;
};
inline constexpr Paper kLetter{"letter", 8.5, 11.0};
inline constexpr Paper kA4{"a4", 8.27, 11.69};

// The printable area is the same on every paper, so a spool prints alike on
// Letter and on A4: 8 inches wide (80 columns at 10 characters per inch, 120
// at 15) and 63 lines of 1/6 inch, the most that fit on Letter below and
// above a quarter-inch margin. The paper only decides where it stands.
inline constexpr double kPrintableWidthIn = 8.0;
inline constexpr double kLinesPerInch = 6.0;
inline constexpr int kPageLines = 63;
inline constexpr double kTopMarginIn = 0.25;

// Where the printable area's top left corner stands on the sheet, in inches:
// centred across the sheet, a quarter inch from the top.
struct Origin {
  double left_in, top_in;
};
Origin printable_origin(const Paper& paper);

// One character on a page: its code page 437 byte, its column position from
// the left edge of the printable area in inches, its line from the top.
struct Placed {
  unsigned char ch;
  int pitch;  // characters per inch it was printed at
  double x_in;
  int line;
};

// A sheet holds at most this many characters. A page of the printable
// area's 63 lines at 15 characters per inch holds 7,560; only a spool that
// prints over the same places again and again holds more, and what it
// prints past this is left out, with a warning, so a page stays bounded.
inline constexpr std::size_t kPageCharacters = 1 << 17;

struct Page {
  std::vector<Placed> chars;
  int lines = 0;        // lines used, the last one included
  bool ended_by_feed = false;
};

// Where the printer's pages and warnings go as the spool is printed.
class PageSink {
 public:
  virtual ~PageSink() = default;
  // A finished page; it is reused for the next one once this returns.
  virtual void page(const Page& page) = 0;
  // One line to show the user.
  virtual void warning(const std::string& text) = 0;
};

// Prints a spool fed to it piece by piece, handing on each page as it is
// finished, so a spool of any length takes the memory of one page.
// Interprets CR, LF, FF, HT, ESC g, ESC P, ESC @; any other ESC sequence is
// skipped with a warning naming it and its offset; other control bytes are
// ignored. Only the first warning of each kind is told when it arises;
// the others are counted and told, with the last offset, at the end.
class Printer {
 public:
  explicit Printer(PageSink& sink) : sink_(sink) {}
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The next bytes of the spool; an ESC sequence may be split between two.
  void feed(std::string_view bytes);
  // The end of the spool: the last page, then the counts of warnings.
  void finish();

 private:
  void character(unsigned char ch);
  void tab();
  void line_feed();
  void form_feed();
  void escape(unsigned char command, std::uint64_t offset);
  void open_page();
  void finish_page(bool by_feed);

  // A kind of warning: how many times it arose and the last offset.
  struct Tally {
    std::string what;
    std::uint64_t count = 0, last = 0;
  };
  void warn(std::size_t kind, const std::string& what, std::uint64_t offset);

  PageSink& sink_;
  Page page_;
  bool open_ = false;
  int pitch_ = 10;
  double x_ = 0;
  int line_ = 0;
  std::uint64_t offset_ = 0;  // of the byte being printed
  bool escaped_ = false;      // the last byte fed was an ESC
  // Kinds 0 to 255: ESC and that byte; kPageFull: a character left out.
  static constexpr std::size_t kPageFull = 256;
  std::vector<Tally> tallies_ = std::vector<Tally>(kPageFull + 1);
  std::vector<std::size_t> kinds_seen_;  // in the order they first arose
};

// A spool held whole in memory, laid out whole.
struct Layout {
  std::vector<Page> pages;
  std::vector<std::string> warnings;
};
Layout lay_out(std::string_view spool);

// A stretch of one line printed at one pitch, each character standing where
// the one before it ended: what the renderer draws as one text operation.
// Spaces inside a run belong to it; a run neither begins nor ends with one.
struct Run {
  int line;
  int pitch;
  double x_in;        // where its first character stands
  std::string bytes;  // code page 437
};

// A page's runs in the order they were printed: a carriage return, a tab or
// a pitch change begins a new one, so characters printed over others come
// in a later run and both are drawn.
std::vector<Run> runs(const Page& page);

// A page as UTF-8 text: each line ended by "\n", and "\f" after it when a
// form feed ended it.
std::string page_text(const Page& page);

// The first line of a page that holds more than blanks, in UTF-8, without
// the blanks at either end and each run of them within made one space: a
// report's heading. Empty for a blank page.
std::string first_heading(const Page& page);

}  // namespace prn
