// The console on a VT/ANSI terminal (xterm, the Linux console): attribute
// bytes become SGR colours, code page 437 bytes become UTF-8 glyphs.
#pragma once

#include <string>

#include "console/console.h"
#include "console/input.h"

namespace dw {

// The SGR sequence that selects an attribute byte's colours and blink.
std::string sgr_sequence(Attribute attribute);
// The sequence that puts the terminal's cursor at a screen column and row.
std::string cursor_sequence(int column, int row);
// What a terminal is sent at the end so it is left usable: default colours
// and a visible cursor.
inline constexpr char kTerminalRestore[] = "\x1b[0m\x1b[?25h";

class TerminalConsole : public Console {
 public:
  // Reads the keyboard from `in_fd` in the terminal's own line mode (so the
  // terminal echoes and edits the line) and draws on `out_fd`.
  TerminalConsole(int in_fd, int out_fd);
  ~TerminalConsole() override;

  void set_window(int left, int top, int right, int bottom) override;
  void set_attribute(Attribute attribute) override;
  void clear() override;
  void move_to(int column, int row) override;
  void write(std::string_view bytes) override;
  void write_glyphs(std::string_view bytes) override;
  std::optional<std::string> read_line() override;
  std::optional<char> read_char() override;
  void message(std::string_view text) override;

  // Sends everything drawn so far in one write.
  void flush();

 private:
  void put(std::string_view bytes, bool line_ends);
  void send_attribute();
  void send_cursor();
  void after_read();

  int out_fd_;
  bool out_is_terminal_;
  LineInput input_;
  std::string out_;
  Window window_;
  int column_ = 1, row_ = 1;   // screen position, as the program sees it
  bool cursor_sent_ = false;   // the terminal's cursor stands at column_, row_
  Attribute attribute_ = 0x07;
  int sent_attribute_ = -1;    // the attribute the terminal has, -1 unknown
};

}  // namespace dw
