#include "console/console.h"

#include <algorithm>
#include <cstdio>

namespace dw {

Window Window::clamped(int left, int top, int right, int bottom) {
  Window w;
  w.left = std::clamp(left, 1, kScreenColumns);
  w.top = std::clamp(top, 1, kScreenRows);
  w.right = std::clamp(right, w.left, kScreenColumns);
  w.bottom = std::clamp(bottom, w.top, kScreenRows);
  return w;
}

int Window::column(int window_column) const {
  return std::clamp(left + window_column - 1, left, right);
}

int Window::row(int window_row) const { return std::clamp(top + window_row - 1, top, bottom); }

std::string vformat(const char* format, std::va_list args) {
  char small[256];
  std::va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(small, sizeof small, format, args);
  if (length < 0) {
    va_end(again);
    return {};
  }
  if (static_cast<std::size_t>(length) < sizeof small) {
    va_end(again);
    return std::string(small, static_cast<std::size_t>(length));
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void console_printf(Console& console, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  console.write(vformat(format, args));
  va_end(args);
}

void glyph_printf(Console& console, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  console.write_glyphs(vformat(format, args));
  va_end(args);
}

}  // namespace dw

namespace dw {

std::string require_line(Console& console) {
  auto line = console.read_line();
  if (!line) throw EndOfInput{};
  return std::move(*line);
}

char require_char(Console& console) {
  auto ch = console.read_char();
  if (!ch) throw EndOfInput{};
  return *ch;
}

}  // namespace dw
