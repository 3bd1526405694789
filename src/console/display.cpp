#include "console/display.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "base/cp437.h"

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

// Sequences and glyphs written at a pointer into a buffer the caller made
// large enough; each returns where its bytes end. The pointer is passed
// along rather than kept in a writer object: a byte written through a kept
// pointer could, for all the compiler knows, be any object in memory, and
// every other value would be read anew after it.
char* put_bytes(char* at, std::string_view bytes) {
  std::memcpy(at, bytes.data(), bytes.size());
  return at + bytes.size();
}

char* put_number(char* at, int n) { return std::to_chars(at, at + 4, n).ptr; }

char* put_sgr(char* at, Attribute attribute) {
  int foreground = attribute & 0x0F;
  at = put_bytes(at, "\x1b[0;");
  at = put_number(at, foreground < 8 ? 30 + kAnsiColour[foreground] : 90 + kAnsiColour[foreground - 8]);
  *at++ = ';';
  at = put_number(at, 40 + kAnsiColour[(attribute >> 4) & 0x07]);
  return put_bytes(at, attribute & 0x80 ? ";5m" : "m");
}

char* put_cursor(char* at, int column, int row) {
  at = put_bytes(at, "\x1b[");
  at = put_number(at, row);
  *at++ = ';';
  at = put_number(at, column);
  *at++ = 'H';
  return at;
}

inline char* put_glyph(char* at, const Glyph& g) {
  std::memcpy(at, g.bytes, sizeof g.bytes);  // the buffer has room for 4
  return at + g.size;
}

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
  return std::string(bytes, put_sgr(bytes, attribute));
}

std::string cursor_sequence(int column, int row) {
  char bytes[kLongestCursor + 8];
  return std::string(bytes, put_cursor(bytes, column, row));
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
  std::string out;
  append_frame(out, shown, next, size);
  return out;
}

void append_frame(std::string& out, const Shown& shown, const Screen& next, TerminalSize size) {
  const int columns = std::min(size.columns, kScreenColumns);
  const int rows = std::min(size.rows, kScreenRows);
  const std::array<Glyph, 256>& glyph = glyphs();
  // Where the terminal's cursor is (0: not known) and its colours (-1).
  int at_column = shown.cursor_row != 0 ? shown.cursor_column : 0;
  int at_row = shown.cursor_row;
  int colours = shown.attribute;

  // A row's bytes at most: a cursor move, then every cell with its colours.
  char row_bytes[kLongestCursor + kScreenColumns * (kLongestSgr + 4)];
  Cell unknown_as_changed[kScreenColumns];
  for (int row = 1; row <= rows; ++row) {
    const std::size_t r = static_cast<std::size_t>(row - 1);
    const Cell* was = shown.grid[r].data();
    const Cell* now = next.grid[r].data();
    if (shown.known[r].all()) {
      if (std::memcmp(was, now, sizeof next.grid[r]) == 0) continue;  // most rows, most times
    } else {
      // A cell the terminal may show otherwise is compared as one that
      // differs from what it should show.
      for (std::size_t c = 0; c < kScreenColumns; ++c) {
        unknown_as_changed[c] = was[c];
        if (!shown.known[r][c]) unknown_as_changed[c].ch = static_cast<unsigned char>(~now[c].ch);
      }
      was = unknown_as_changed;
    }
    auto differs = [was, now](int column) { return !same(was[column - 1], now[column - 1]); };
    char* at = row_bytes;
    for (int column = 1;;) {
      // Over the cells that stay, four at a time while they can.
      while (column + 3 <= columns && std::memcmp(was + column - 1, now + column - 1, 4 * sizeof(Cell)) == 0)
        column += 4;
      while (column <= columns && !differs(column)) ++column;
      if (column > columns) break;
      if (at_column != column || at_row != row) {
        // Unchanged cells of a short gap are written again, when all of
        // them are in the colours the terminal has, so none is sent.
        bool near = at_column != 0 && at_row == row && at_column < column && column - at_column <= kGapRewritten;
        for (int g = at_column; near && g < column; ++g) near = now[g - 1].attribute == colours;
        if (near) {
          for (int g = at_column; g < column; ++g) at = put_glyph(at, glyph[now[g - 1].ch]);
        } else {
          at = put_cursor(at, column, row);
          at_row = row;
        }
      }
      // The run of changed cells from here.
      do {
        const Cell& c = now[column - 1];
        if (colours != c.attribute) {
          at = put_sgr(at, c.attribute);
          colours = c.attribute;
        }
        at = put_glyph(at, glyph[c.ch]);
        ++column;
      } while (column <= columns && differs(column));
      // After the right-most column the terminal may hold a wrap pending;
      // the next character must not find out, so the cursor counts as lost.
      at_column = column <= columns ? column : 0;
    }
    out.append(row_bytes, at);
  }

  char last[kLongestSgr + kLongestCursor];
  char* at = last;
  if (colours != next.attribute) at = put_sgr(at, next.attribute);
  int column = std::min(next.cursor_column, kScreenColumns);
  if (at_column != column || at_row != next.cursor_row) at = put_cursor(at, column, next.cursor_row);
  out.append(last, at);
}

}  // namespace dw
