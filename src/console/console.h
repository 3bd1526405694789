// The text console: an 80 x 25 screen of code page 437 characters, each with
// an attribute byte, and the keyboard behind it.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/format.h"

namespace dw {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// Attribute byte: bits 0..3 foreground, bits 4..6 background, bit 7 blink.
using Attribute = std::uint8_t;

// The window that positions and clears are relative to, in screen columns
// and rows from 1, kept on the screen.
struct Window {
  int left = 1, top = 1, right = kScreenColumns, bottom = kScreenRows;

  static Window clamped(int left, int top, int right, int bottom);
  // The screen column and row of a window position, kept inside the window.
  int column(int window_column) const;
  int row(int window_row) const;
};

class Console {
 public:
  virtual ~Console() = default;

  // Window bounds, columns and rows counted from 1. Positions and clears are
  // relative to the window.
  virtual void set_window(int left, int top, int right, int bottom) = 0;
  virtual void set_attribute(Attribute attribute) = 0;
  // Fills the window with blanks in the current attribute, cursor to 1, 1.
  virtual void clear() = 0;
  virtual void move_to(int column, int row) = 0;
  // Code page 437 bytes at the cursor, each in the current attribute and one
  // column to the right; "\n" moves one row down in the same column.
  virtual void write(std::string_view bytes) = 0;
  // The same for a text that holds bytes of a data file: every byte is shown
  // as its glyph, "\n" too, so no data byte acts as a control.
  virtual void write_glyphs(std::string_view bytes) = 0;

  // One line of the keyboard without its line end; nullopt when input ended.
  virtual std::optional<std::string> read_line() = 0;
  // One character of the keyboard, the line end included; nullopt at the end.
  virtual std::optional<char> read_char() = 0;

  // A message on standard output, beside the screen (the data-file errors).
  virtual void message(std::string_view text) = 0;
};

// printf onto the console at the cursor, of a format written in the source
// (see CheckedFormat).
template <typename... Args>
void console_printf(Console& console, CheckedFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  FormattedText text;
  format.write(text, args...);
  console.write(text.view());
}
// printf of data texts onto the console: every byte shown as its glyph.
template <typename... Args>
void glyph_printf(Console& console, CheckedFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  FormattedText text;
  format.write(text, args...);
  console.write_glyphs(text.view());
}

}  // namespace dw

