#include "console/screen.h"

#include <algorithm>

namespace dw {

void Screen::set_window(int left, int top, int right, int bottom) {
  window = Window::clamped(left, top, right, bottom);
  cursor_column = window.left;
  cursor_row = window.top;
}

void Screen::clear() {
  // One row of blanks, copied to the window's other rows.
  auto& first = grid[static_cast<std::size_t>(window.top - 1)];
  std::fill(first.begin() + (window.left - 1), first.begin() + window.right, Cell{' ', attribute});
  for (int r = window.top + 1; r <= window.bottom; ++r)
    std::copy(first.begin() + (window.left - 1), first.begin() + window.right,
              grid[static_cast<std::size_t>(r - 1)].begin() + (window.left - 1));
  cursor_column = window.left;
  cursor_row = window.top;
}

void Screen::move_to(int column, int row) {
  cursor_column = window.column(column);
  cursor_row = window.row(row);
}

// Nothing scrolls: the screen is drawn at fixed places, and a terminal that
// scrolled would take the whole screen with it.
void Screen::next_row() {
  if (cursor_row < window.bottom) ++cursor_row;
}

void Screen::put(std::string_view bytes, bool line_ends) {
  // The attribute kept apart: a cell written through a pointer could, for
  // all the compiler knows, be it, and it would be read anew for each.
  const Attribute shown_in = attribute;
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at < end) {
    if (*at == '\n' && line_ends) {
      next_row();
      ++at;
      continue;
    }
    if (cursor_column > window.right) {
      cursor_column = window.left;
      next_row();
    }
    // The characters that go on this row, in one run.
    const char* stop = end - at > window.right - cursor_column + 1 ? at + (window.right - cursor_column + 1) : end;
    Cell* cell = &grid[static_cast<std::size_t>(cursor_row - 1)][static_cast<std::size_t>(cursor_column - 1)];
    const char* start = at;
    if (line_ends) {
      for (; at < stop && *at != '\n'; ++at) *cell++ = Cell{static_cast<unsigned char>(*at), shown_in};
    } else {
      for (; at < stop; ++at) *cell++ = Cell{static_cast<unsigned char>(*at), shown_in};
    }
    cursor_column += static_cast<int>(at - start);
  }
}

int Screen::echo(std::string_view line) {
  put(line, false);
  int last_row = cursor_row;
  cursor_column = window.left;
  next_row();
  return last_row;
}

const Cell& Screen::cell(int column, int row) const {
  return grid[std::clamp(row, 1, kScreenRows) - 1][std::clamp(column, 1, kScreenColumns) - 1];
}

std::string Screen::text_at(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c)
    text += static_cast<char>(cell(c, row).ch);
  return text;
}

ScreenConsole::ScreenConsole(LineInput::Source source) : input_(std::move(source)) {
  input_.on_line = [this](std::string_view line) { echo(line); };
}

void ScreenConsole::set_window(int left, int top, int right, int bottom) {
  screen_.set_window(left, top, right, bottom);
}
void ScreenConsole::set_attribute(Attribute attribute) { screen_.attribute = attribute; }
void ScreenConsole::clear() { screen_.clear(); }
void ScreenConsole::move_to(int column, int row) { screen_.move_to(column, row); }
void ScreenConsole::write(std::string_view bytes) { screen_.put(bytes, true); }
void ScreenConsole::write_glyphs(std::string_view bytes) { screen_.put(bytes, false); }

std::optional<std::string> ScreenConsole::read_line() {
  before_read();
  return input_.read_line();
}

std::optional<char> ScreenConsole::read_char() {
  before_read();
  return input_.read_char();
}

}  // namespace dw
