#include "console/display.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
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

// The longest sequences: "\x1b[0;97;47;5m" and "\x1b[25;80H".
constexpr std::size_t kLongestSgr = 12;
constexpr std::size_t kLongestCursor = 8;

// Writes sequences and glyphs at a pointer into a buffer the caller made
// large enough.
struct Writer {
  char* at;

  void text(std::string_view bytes) {
    std::memcpy(at, bytes.data(), bytes.size());
    at += bytes.size();
  }
  void number(int n) { at = std::to_chars(at, at + 4, n).ptr; }
  void sgr(Attribute attribute) {
    int foreground = attribute & 0x0F;
    text("\x1b[0;");
    number(foreground < 8 ? 30 + kAnsiColour[foreground] : 90 + kAnsiColour[foreground - 8]);
    *at++ = ';';
    number(40 + kAnsiColour[(attribute >> 4) & 0x07]);
    text(attribute & 0x80 ? ";5m" : "m");
  }
  void cursor(int column, int row) {
    text("\x1b[");
    number(row);
    *at++ = ';';
    number(column);
    *at++ = 'H';
  }
  void glyph(const Glyph& g) {
    std::memcpy(at, g.bytes, sizeof g.bytes);  // the buffer has room for 4
    at += g.size;
  }
};

// Two cells compared as the two bytes they are.
bool same(const Cell& a, const Cell& b) {
  std::uint16_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

}  // namespace

std::string sgr_sequence(Attribute attribute) {
  char bytes[kLongestSgr];
  Writer out{bytes};
  out.sgr(attribute);
  return std::string(bytes, out.at);
}

std::string cursor_sequence(int column, int row) {
  char bytes[kLongestCursor + 8];
  Writer out{bytes};
  out.cursor(column, row);
  return std::string(bytes, out.at);
}

void Shown::take(const Screen& next, TerminalSize size) {
  grid = next.grid;
  int columns = std::min(size.columns, kScreenColumns);
  int rows = std::min(size.rows, kScreenRows);
  for (int r = 1; r <= kScreenRows; ++r) {
    auto& row = known[static_cast<std::size_t>(r - 1)];
    if (r <= rows && columns == kScreenColumns) {
      row.set();
      continue;
    }
    row.reset();
    for (int c = 1; c <= columns && r <= rows; ++c) row.set(static_cast<std::size_t>(c - 1));
  }
  int column = std::min(next.cursor_column, kScreenColumns);
  bool inside = column <= size.columns && next.cursor_row <= size.rows;
  cursor_column = inside ? column : 0;
  cursor_row = inside ? next.cursor_row : 0;
  attribute = next.attribute;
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

  // A row's bytes at most: a cursor move, then every cell with its colours.
  char row_bytes[kLongestCursor + kScreenColumns * (kLongestSgr + 4)];
  for (int row = 1; row <= rows; ++row) {
    const std::size_t r = static_cast<std::size_t>(row - 1);
    const bool all_known = shown.known[r].all();
    if (all_known && std::memcmp(shown.grid[r].data(), next.grid[r].data(), sizeof next.grid[r]) == 0)
      continue;  // most rows, most times
    const auto& now = next.grid[r];
    Writer w{row_bytes};
    // Rewrites an unchanged cell of a short gap; the gap is taken only when
    // all its cells are in the colours the terminal has, so none is sent.
    auto put = [&](int column) {
      w.glyph(glyph[now[static_cast<std::size_t>(column - 1)].ch]);
      at_column = column + 1;  // only ever short of the right-most column
    };
    const auto& was = shown.grid[r];
    auto changed = [&](int column) {
      const std::size_t c = static_cast<std::size_t>(column - 1);
      return !(all_known || shown.known[r][c]) || !same(was[c], now[c]);
    };
    for (int column = 1; column <= columns;) {
      if (!changed(column)) {
        ++column;
        continue;
      }
      if (at_column != column || at_row != row) {
        bool near = at_column != 0 && at_row == row && at_column < column &&
                    column - at_column <= kGapRewritten;
        for (int g = at_column; near && g < column; ++g)
          near = now[static_cast<std::size_t>(g - 1)].attribute == colours;
        if (near) {
          for (int g = at_column; g < column;) put(g++);
        } else {
          w.cursor(column, row);
          at_row = row;
        }
      }
      // The run of changed cells from here.
      do {
        const Cell& c = now[static_cast<std::size_t>(column - 1)];
        if (colours != c.attribute) {
          w.sgr(c.attribute);
          colours = c.attribute;
        }
        w.glyph(glyph[c.ch]);
        ++column;
      } while (column <= columns && changed(column));
      // After the right-most column the terminal may hold a wrap pending;
      // the next character must not find out, so the cursor counts as lost.
      at_column = column <= columns ? column : 0;
    }
    out.append(row_bytes, w.at);
  }

  char last[kLongestSgr + kLongestCursor];
  Writer w{last};
  if (colours != next.attribute) w.sgr(next.attribute);
  int column = std::min(next.cursor_column, kScreenColumns);
  if (at_column != column || at_row != next.cursor_row) w.cursor(column, next.cursor_row);
  out.append(last, w.at);
  return out;
}

}  // namespace dw
