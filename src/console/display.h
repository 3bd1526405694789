// How the screen model reaches a VT/ANSI terminal (xterm, the Linux console):
// attribute bytes become SGR colours, code page 437 bytes UTF-8 glyphs, and
// each update sends only the cells that changed.
#pragma once

#include <array>
#include <bitset>
#include <string>

#include "console/screen.h"

namespace dw {

// The SGR sequence that selects an attribute byte's colours and blink.
std::string sgr_sequence(Attribute attribute);
// The sequence that puts the terminal's cursor at a screen column and row.
std::string cursor_sequence(int column, int row);

// The terminal's size; what lies beyond it is not drawn.
struct TerminalSize {
  int columns = kScreenColumns;
  int rows = kScreenRows;
};

// What the terminal shows of the screen, as far as the console can vouch for
// it. A cell it cannot vouch for (never drawn, or touched by the terminal on
// its own: an echo, a resize) is sent again at the next update.
struct Shown {
  Grid grid{};
  std::array<std::bitset<kScreenColumns>, kScreenRows> known{};  // a bit a cell, by row
  int cursor_column = 0, cursor_row = 0;  // 0: not known
  int attribute = -1;                     // the terminal's colours, -1 not known

  // A terminal of which nothing is known.
  static Shown nothing() { return {}; }
  // What the terminal shows once it has been sent new_frame(..., next, size).
  static Shown after(const Screen& next, TerminalSize size) {
    Shown shown;
    shown.take(next, size);
    return shown;
  }
  // The same, in place.
  void take(const Screen& next, TerminalSize size);

  bool cell_known(int column, int row) const {
    return known[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
  // Forgets the cells of a row from `column` to the right edge.
  void forget_row(int column, int row);
  void forget_cursor() { cursor_column = cursor_row = 0; }
};

// The bytes that turn what the terminal shows into `next`: every cell that
// differs (or is not known) rewritten, then the colours set to the current
// attribute (the echo of a typed line takes them) and the cursor put where
// the model has it. A pure function of its arguments.
//
// The bytes never rely on the terminal erasing in the background colour, and
// nothing they write makes the terminal scroll: after the right-most column
// the cursor is placed anew before the next character, so a terminal that
// holds a wrap pending after column 80 never wraps.
std::string new_frame(const Shown& shown, const Screen& next, TerminalSize size = {});
// The same bytes added to the end of `out`.
void append_frame(std::string& out, const Shown& shown, const Screen& next, TerminalSize size = {});

}  // namespace dw
