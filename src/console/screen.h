// The screen model both consoles keep: every cell of the 80 x 25 screen, the
// cursor, the current attribute and the window. The in-memory console shows
// it to tests as it is; the terminal console sends the terminal what changed.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/input.h"

namespace dw {

struct Cell {
  unsigned char ch = ' ';
  Attribute attribute = 0x07;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// Two bytes a cell, no padding: rows compare as bytes.
static_assert(sizeof(Cell) == 2);
using Grid = std::array<std::array<Cell, kScreenColumns>, kScreenRows>;

struct Screen {
  Grid grid{};
  Window window;
  // The cursor in screen columns and rows from 1. After a write that ended
  // in the window's right column the column is one past it: the next
  // character goes to the start of the next row.
  int cursor_column = 1;
  int cursor_row = 1;
  Attribute attribute = 0x07;

  // The drawing operations, with the meanings Console gives them.
  void set_window(int left, int top, int right, int bottom);
  void clear();
  void move_to(int column, int row);
  // Code page 437 bytes at the cursor; with `line_ends` a "\n" moves one row
  // down in the same column, else it is a character like any other.
  void put(std::string_view bytes, bool line_ends);
  // What the terminal's line mode shows of a line the user typed: the line
  // at the cursor, then the cursor to the start of the next row. Returns the
  // last row the line's characters went to.
  int echo(std::string_view line);

  // The cell at a screen column and row, both from 1.
  const Cell& cell(int column, int row) const;
  // `length` characters of a row from `column` on, as code page 437 bytes.
  std::string text_at(int column, int row, int length) const;
  // A whole row, 80 bytes.
  std::string row_text(int row) const { return text_at(1, row, kScreenColumns); }

 private:
  // One row down; on the window's bottom row the cursor stays there.
  void next_row();
};

// A console that draws on a screen model: the drawing operations of both
// consoles, one implementation. What a console does with the model (keep
// it for tests, send it to a terminal) is its own.
class ScreenConsole : public Console {
 public:
  void set_window(int left, int top, int right, int bottom) override;
  void set_attribute(Attribute attribute) override;
  void clear() override;
  void move_to(int column, int row) override;
  void write(std::string_view bytes) override;
  void write_glyphs(std::string_view bytes) override;
  std::optional<std::string> read_line() override;
  std::optional<char> read_char() override;

  // The screen now.
  const Screen& screen() const { return screen_; }

 protected:
  explicit ScreenConsole(LineInput::Source source);

  // Called before every keyboard read, with the screen as the user sees it
  // while answering.
  virtual void before_read() = 0;
  // Called when a read first takes from a typed line: the line's echo goes
  // into the model as the terminal shows it.
  virtual void echo(std::string_view line) { screen_.echo(line); }

  Screen screen_;
  LineInput input_;
};

}  // namespace dw
