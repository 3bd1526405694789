// An in-memory 80 x 25 console for tests: a grid of characters and
// attributes, keyboard lines given in advance.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/input.h"

namespace dw {

struct Cell {
  unsigned char ch = ' ';
  Attribute attribute = 0x07;
};

// What the screen shows: every cell, and where the cursor stands.
struct Screen {
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> grid{};
  int cursor_column = 1;
  int cursor_row = 1;

  // The cell at a screen column and row, both from 1.
  const Cell& cell(int column, int row) const;
  // `length` characters of a row from `column` on, as code page 437 bytes.
  std::string text_at(int column, int row, int length) const;
  // A whole row, 80 bytes.
  std::string row_text(int row) const { return text_at(1, row, kScreenColumns); }
};

class MemoryConsole : public Console {
 public:
  // `typed` is everything the user will type, lines ended by "\n".
  explicit MemoryConsole(std::string typed = {});

  void set_window(int left, int top, int right, int bottom) override;
  void set_attribute(Attribute attribute) override;
  void clear() override;
  void move_to(int column, int row) override;
  void write(std::string_view bytes) override;
  void write_glyphs(std::string_view bytes) override;
  std::optional<std::string> read_line() override;
  std::optional<char> read_char() override;
  void message(std::string_view text) override;

  // The screen now.
  Screen screen() const;
  const Cell& cell(int column, int row) const { return screen_.cell(column, row); }
  std::string text_at(int column, int row, int length) const {
    return screen_.text_at(column, row, length);
  }
  std::string row_text(int row) const { return screen_.row_text(row); }
  // The screen as it stood when the program made its n-th read (from 0).
  const Screen& screen_at_read(std::size_t n) const { return at_reads_.at(n); }

  Attribute attribute() const { return attribute_; }
  int cursor_column() const { return column_ - window_.left + 1; }
  int cursor_row() const { return row_ - window_.top + 1; }
  // What went to standard output.
  const std::string& messages() const { return messages_; }
  // How many reads (of a line or a character) the program made.
  int reads() const { return reads_; }
  // How many times the window was cleared.
  int clears() const { return clears_; }

 private:
  void put(std::string_view bytes, bool line_ends);
  void new_row();

  void snapshot();

  Screen screen_;
  std::vector<Screen> at_reads_;
  Window window_;
  int column_ = 1, row_ = 1;  // screen position of the cursor
  Attribute attribute_ = 0x07;
  std::string typed_;
  std::size_t typed_at_ = 0;
  LineInput input_;
  std::string messages_;
  int reads_ = 0;
  int clears_ = 0;
};

}  // namespace dw
