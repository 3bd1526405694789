#include "console/memory_console.h"

#include <algorithm>
#include <cstring>

namespace dw {

MemoryConsole::MemoryConsole(std::string typed)
    : typed_(std::move(typed)),
      input_([this](char* buffer, std::size_t size) -> long {
        // One line at a time, so each line is echoed when the program asks.
        if (typed_at_ >= typed_.size()) return 0;
        std::size_t end = typed_.find('\n', typed_at_);
        end = end == std::string::npos ? typed_.size() : end + 1;
        std::size_t n = std::min(size, end - typed_at_);
        std::memcpy(buffer, typed_.data() + typed_at_, n);
        typed_at_ += n;
        return static_cast<long>(n);
      }) {
  input_.on_line = [this](const std::string& line) {
    write(line);  // the echo of what was typed
    column_ = window_.left;
    new_row();
  };
}

void MemoryConsole::set_window(int left, int top, int right, int bottom) {
  window_ = Window::clamped(left, top, right, bottom);
  column_ = window_.left;
  row_ = window_.top;
}

void MemoryConsole::set_attribute(Attribute attribute) { attribute_ = attribute; }

void MemoryConsole::clear() {
  for (int r = window_.top; r <= window_.bottom; ++r)
    for (int c = window_.left; c <= window_.right; ++c) screen_.grid[r - 1][c - 1] = Cell{' ', attribute_};
  column_ = window_.left;
  row_ = window_.top;
  ++clears_;
}

void MemoryConsole::move_to(int column, int row) {
  column_ = window_.column(column);
  row_ = window_.row(row);
}

// Moves the cursor one row down, scrolling the window at its bottom.
void MemoryConsole::new_row() {
  if (row_ < window_.bottom) {
    ++row_;
    return;
  }
  for (int r = window_.top; r < window_.bottom; ++r)
    for (int c = window_.left; c <= window_.right; ++c) screen_.grid[r - 1][c - 1] = screen_.grid[r][c - 1];
  for (int c = window_.left; c <= window_.right; ++c) screen_.grid[window_.bottom - 1][c - 1] = Cell{' ', attribute_};
}

void MemoryConsole::write(std::string_view bytes) { put(bytes, true); }
void MemoryConsole::write_glyphs(std::string_view bytes) { put(bytes, false); }

void MemoryConsole::put(std::string_view bytes, bool line_ends) {
  for (char ch : bytes) {
    if (ch == '\n' && line_ends) {
      new_row();
      continue;
    }
    if (column_ > window_.right) {
      column_ = window_.left;
      new_row();
    }
    screen_.grid[row_ - 1][column_ - 1] = Cell{static_cast<unsigned char>(ch), attribute_};
    ++column_;
  }
}

Screen MemoryConsole::screen() const {
  Screen now = screen_;
  now.cursor_column = cursor_column();
  now.cursor_row = cursor_row();
  return now;
}

void MemoryConsole::snapshot() { at_reads_.push_back(screen()); }

std::optional<std::string> MemoryConsole::read_line() {
  snapshot();
  ++reads_;
  return input_.read_line();
}

std::optional<char> MemoryConsole::read_char() {
  snapshot();
  ++reads_;
  return input_.read_char();
}

void MemoryConsole::message(std::string_view text) { messages_ += text; }

const Cell& Screen::cell(int column, int row) const {
  return grid[std::clamp(row, 1, kScreenRows) - 1][std::clamp(column, 1, kScreenColumns) - 1];
}

std::string Screen::text_at(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c)
    text += static_cast<char>(cell(c, row).ch);
  return text;
}

}  // namespace dw
