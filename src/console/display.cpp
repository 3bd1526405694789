#include "console/display.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "console/cp437.h"

namespace dw {

namespace {

// The console's colour order (black, blue, green, cyan, red, magenta, brown,
// light grey) as ANSI colour numbers (black, red, green, yellow, blue,
// magenta, cyan, white).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Unchanged cells this close behind the cursor are written again rather than
// jumped over: a cursor move costs more bytes than a few glyphs.
constexpr int kGapRewritten = 4;

}  // namespace

namespace {

// The glyphs of code page 437 as the table the updates copy them from.
struct Glyph {
  char bytes[4];
  std::size_t size;
};

const std::array<Glyph, 256>& glyphs() {
  static const std::array<Glyph, 256> table = [] {
    std::array<Glyph, 256> made{};
    for (int b = 0; b < 256; ++b) {
      std::string_view glyph = cp437_glyph(static_cast<unsigned char>(b));
      made[static_cast<std::size_t>(b)].size = glyph.copy(made[static_cast<std::size_t>(b)].bytes, 4);
    }
    return made;
  }();
  return table;
}

void append_number(std::string& out, int n) {
  char digits[12];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

void append_sgr(std::string& out, Attribute attribute) {
  int foreground = attribute & 0x0F;
  out += "\x1b[0;";
  append_number(out, foreground < 8 ? 30 + kAnsiColour[foreground] : 90 + kAnsiColour[foreground - 8]);
  out += ';';
  append_number(out, 40 + kAnsiColour[(attribute >> 4) & 0x07]);
  out += attribute & 0x80 ? ";5m" : "m";
}

void append_cursor(std::string& out, int column, int row) {
  out += "\x1b[";
  append_number(out, row);
  out += ';';
  append_number(out, column);
  out += 'H';
}

}  // namespace

std::string sgr_sequence(Attribute attribute) {
  std::string sgr;
  append_sgr(sgr, attribute);
  return sgr;
}

std::string cursor_sequence(int column, int row) {
  std::string sequence;
  append_cursor(sequence, column, row);
  return sequence;
}

Shown Shown::after(const Screen& next, TerminalSize size) {
  Shown shown;
  shown.grid = next.grid;
  int columns = std::min(size.columns, kScreenColumns);
  int rows = std::min(size.rows, kScreenRows);
  for (int r = 1; r <= rows; ++r) {
    if (columns == kScreenColumns)
      shown.known[static_cast<std::size_t>(r - 1)].set();
    else
      for (int c = 1; c <= columns; ++c) shown.known[static_cast<std::size_t>(r - 1)].set(static_cast<std::size_t>(c - 1));
  }
  int column = std::min(next.cursor_column, kScreenColumns);
  if (column <= size.columns && next.cursor_row <= size.rows) {
    shown.cursor_column = column;
    shown.cursor_row = next.cursor_row;
  }
  shown.attribute = next.attribute;
  return shown;
}

void Shown::forget_row(int column, int row) {
  for (int c = std::max(column, 1); c <= kScreenColumns; ++c)
    known[static_cast<std::size_t>(row - 1)].reset(static_cast<std::size_t>(c - 1));
}

std::string new_frame(const Shown& shown, const Screen& next, TerminalSize size) {
  const int columns = std::min(size.columns, kScreenColumns);
  const int rows = std::min(size.rows, kScreenRows);
  const std::array<Glyph, 256>& glyph = glyphs();
  std::string out;
  // Where the terminal's cursor is (0: not known) and its colours (-1).
  int at_column = shown.cursor_row != 0 ? shown.cursor_column : 0;
  int at_row = shown.cursor_row;
  int colours = shown.attribute;

  for (int row = 1; row <= rows; ++row) {
    const std::size_t r = static_cast<std::size_t>(row - 1);
    const bool all_known = shown.known[r].all();
    if (all_known && std::memcmp(shown.grid[r].data(), next.grid[r].data(), sizeof next.grid[r]) == 0)
      continue;  // most rows, most times
    const auto& now = next.grid[r];
    auto put = [&](int column) {
      const Cell& c = now[static_cast<std::size_t>(column - 1)];
      if (colours != c.attribute) {
        append_sgr(out, c.attribute);
        colours = c.attribute;
      }
      out.append(glyph[c.ch].bytes, glyph[c.ch].size);
      // After the right-most column the terminal may hold a wrap pending;
      // the next character must not find out, so the cursor counts as lost.
      at_column = column < columns ? column + 1 : 0;
    };
    for (int column = 1; column <= columns; ++column) {
      const std::size_t c = static_cast<std::size_t>(column - 1);
      if ((all_known || shown.known[r][c]) && shown.grid[r][c] == now[c]) continue;
      bool near = at_column != 0 && at_row == row && at_column < column &&
                  column - at_column <= kGapRewritten;
      for (int g = at_column; near && g < column; ++g)
        near = now[static_cast<std::size_t>(g - 1)].attribute == colours;
      if (near) {
        for (int g = at_column; g < column;) put(g++);
      } else if (at_column != column || at_row != row) {
        append_cursor(out, column, row);
        at_column = column;
        at_row = row;
      }
      put(column);
    }
  }

  if (colours != next.attribute) append_sgr(out, next.attribute);
  int column = std::min(next.cursor_column, kScreenColumns);
  if (at_column != column || at_row != next.cursor_row) append_cursor(out, column, next.cursor_row);
  return out;
}

}  // namespace dw
