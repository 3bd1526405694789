// Lays out a printer spool (ESC/P bytes) on pages as the printer would put
// it on paper: where every character lands.
#pragma once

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

struct Page {
  std::vector<Placed> chars;
  int lines = 0;        // lines used, the last one included
  bool ended_by_feed = false;
};

struct Layout {
  std::vector<Page> pages;
  std::vector<std::string> warnings;  // one for each skipped ESC sequence
};

// Interprets CR, LF, FF, HT, ESC g, ESC P, ESC @; any other ESC sequence is
// skipped with a warning naming it and its offset; other control bytes are
// ignored.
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

// The pages as UTF-8 text: each line ended by "\n", each page that a form
// feed ended followed by "\f".
std::string page_text(const Layout& layout);

}  // namespace prn
