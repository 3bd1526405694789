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

// The printable area: 8 inches wide (80 columns at 10 characters per inch,
// 120 at 15), centred on the paper; a quarter inch at top and bottom.
inline constexpr double kPrintableWidthIn = 8.0;
inline constexpr double kTopMarginIn = 0.25;
inline constexpr double kBottomMarginIn = 0.25;
inline constexpr double kLinesPerInch = 6.0;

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

// Lines that fit on one page of the paper.
int lines_per_page(const Paper& paper);

// Interprets CR, LF, FF, HT, ESC g, ESC P, ESC @; any other ESC sequence is
// skipped with a warning naming it and its offset; other control bytes are
// ignored.
Layout lay_out(std::string_view spool, const Paper& paper);

// The pages as UTF-8 text: each line ended by "\n", each page that a form
// feed ended followed by "\f".
std::string page_text(const Layout& layout);

}  // namespace prn
