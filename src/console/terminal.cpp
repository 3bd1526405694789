#include "console/terminal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "console/cp437.h"

namespace dw {

namespace {

// The console's colour order (black, blue, green, cyan, red, magenta, brown,
// light grey) as ANSI colour numbers (black, red, green, yellow, blue,
// magenta, cyan, white).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Writes all of `bytes`; a terminal that went away is not an error here.
void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

std::string sgr_sequence(Attribute attribute) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  char sgr[40];
  std::snprintf(sgr, sizeof sgr, "\x1b[0;%d;%d%sm",
                foreground < 8 ? 30 + kAnsiColour[foreground] : 90 + kAnsiColour[foreground - 8],
                40 + kAnsiColour[background], attribute & 0x80 ? ";5" : "");
  return sgr;
}

std::string cursor_sequence(int column, int row) {
  char sequence[40];
  std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row, column);
  return sequence;
}

TerminalConsole::TerminalConsole(int in_fd, int out_fd)
    : out_fd_(out_fd),
      out_is_terminal_(::isatty(out_fd) == 1),
      input_([in_fd](char* buffer, std::size_t size) -> long {
        for (;;) {
          ssize_t n = ::read(in_fd, buffer, size);
          if (n < 0 && errno == EINTR) continue;
          return n;  // 0 is the end of input; an error (a hung-up terminal) too
        }
      }) {}

TerminalConsole::~TerminalConsole() {
  send_cursor();  // where the next program's output goes
  out_ += kTerminalRestore;
  flush();
}

void TerminalConsole::flush() {
  write_all(out_fd_, out_);
  out_.clear();
}

void TerminalConsole::send_attribute() {
  if (sent_attribute_ != attribute_) {
    out_ += sgr_sequence(attribute_);
    sent_attribute_ = attribute_;
  }
}

void TerminalConsole::send_cursor() {
  if (!cursor_sent_) {
    out_ += cursor_sequence(column_, row_);
    cursor_sent_ = true;
  }
}

void TerminalConsole::set_window(int left, int top, int right, int bottom) {
  window_ = Window::clamped(left, top, right, bottom);
  column_ = window_.left;
  row_ = window_.top;
  cursor_sent_ = false;
}

void TerminalConsole::set_attribute(Attribute attribute) { attribute_ = attribute; }

void TerminalConsole::clear() {
  // Blanks written out, not an erase: not every terminal erases in the
  // current background colour.
  send_attribute();
  std::string blanks(static_cast<std::size_t>(window_.right - window_.left + 1), ' ');
  for (int r = window_.top; r <= window_.bottom; ++r) out_ += cursor_sequence(window_.left, r) + blanks;
  column_ = window_.left;
  row_ = window_.top;
  cursor_sent_ = false;
  send_cursor();
}

void TerminalConsole::move_to(int column, int row) {
  column_ = window_.column(column);
  row_ = window_.row(row);
  cursor_sent_ = false;
}

void TerminalConsole::write(std::string_view bytes) { put(bytes, true); }
void TerminalConsole::write_glyphs(std::string_view bytes) { put(bytes, false); }

void TerminalConsole::put(std::string_view bytes, bool line_ends) {
  for (char ch : bytes) {
    if (ch == '\n' && line_ends) {
      if (row_ < window_.bottom) ++row_;
      cursor_sent_ = false;
      continue;
    }
    if (column_ > window_.right) {
      column_ = window_.left;
      if (row_ < window_.bottom) ++row_;
      cursor_sent_ = false;
    }
    send_attribute();
    send_cursor();
    out_ += cp437_glyph(static_cast<unsigned char>(ch));
    ++column_;
    if (column_ > kScreenColumns) cursor_sent_ = false;  // the terminal waits to wrap
  }
}

// The terminal echoed the line and its ENTER: its cursor went to the start of
// the next row.
void TerminalConsole::after_read() {
  column_ = window_.left;
  if (row_ < window_.bottom) ++row_;
  cursor_sent_ = false;
}

std::optional<std::string> TerminalConsole::read_line() {
  send_attribute();  // the echo takes the current colours
  send_cursor();
  flush();
  auto line = input_.read_line();
  after_read();
  return line;
}

std::optional<char> TerminalConsole::read_char() {
  send_attribute();
  send_cursor();
  flush();
  auto ch = input_.read_char();
  after_read();
  return ch;
}

void TerminalConsole::message(std::string_view text) {
  flush();
  if (!out_is_terminal_) {
    write_all(out_fd_, text);
    return;
  }
  // On a terminal no byte of a data file may act as a control: only the
  // message's own line end stays one.
  bool line_end = !text.empty() && text.back() == '\n';
  if (line_end) text.remove_suffix(1);
  std::string shown = cp437_to_utf8(text) + (line_end ? "\n" : "");
  write_all(out_fd_, shown);
  // The message stays where it was written: what follows it at the end of
  // the program (the lines on standard error) comes after it.
  cursor_sent_ = true;
}

}  // namespace dw
