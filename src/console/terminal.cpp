#include "console/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/cp437.h"

namespace dw {

namespace {

// Writes all of `bytes`; a terminal that went away is not an error here.
void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

TerminalSize size_of(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
  return {size.ws_col, size.ws_row};
}

bool echoes(int fd) {
  termios modes{};
  return ::tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ECHO) != 0;
}

// Default colours and the whole terminal erased: what was there before (or
// what a resize or another program left) shows nowhere beside or below.
constexpr char kEraseTerminal[] = "\x1b[0m\x1b[2J";

}  // namespace

TerminalConsole::TerminalConsole(int in_fd, int out_fd, SignalWatch& signals)
    : ScreenConsole([this](char* buffer, std::size_t size) { return read_keyboard(buffer, size); }),
      in_fd_(in_fd),
      out_fd_(out_fd),
      terminal_(::isatty(out_fd) == 1),
      echoing_(echoes(in_fd)),
      size_(terminal_ ? size_of(out_fd) : TerminalSize{}),
      signals_(signals) {
  if (terminal_ && (size_.columns > kScreenColumns || size_.rows > kScreenRows)) out_ = kEraseTerminal;
  signals_.answer_with([this](int signal_number) { answer(signal_number); });
}

TerminalConsole::~TerminalConsole() {
  finish(0);
  signals_.answer_with({});
}

void TerminalConsole::update() {
  out_ += new_frame(shown_, screen_, size_);
  shown_.take(screen_, size_);
}

void TerminalConsole::send_pending() {
  if (out_.empty()) return;
  write_all(out_fd_, out_);
  out_.clear();
}

void TerminalConsole::flush() {
  update();
  send_pending();
}

// Signals are taken while the read waits for the keyboard (a read served
// from lines already typed does not wait), and wherever else a wait was cut
// short by one.
void TerminalConsole::before_read() { flush(); }

// The terminal echoed the line at the cursor and went to the start of the
// next row; the model did the same. What the terminal really shows there
// (a line edited, a tab, a character the model takes for two) is not
// vouched for: those cells go out again at the next update.
void TerminalConsole::echo(std::string_view line) {
  int column = std::min(screen_.cursor_column, kScreenColumns);
  int row = screen_.cursor_row;
  int last_row = screen_.echo(line);
  // The terminal wraps the echo at its own right edge.
  int terminal_last_row = row + (column - 1 + static_cast<int>(line.size())) / std::max(size_.columns, 1);
  for (int r = row; r <= std::min(std::max(last_row, terminal_last_row), kScreenRows); ++r)
    shown_.forget_row(r == row ? column : 1, r);
  shown_.forget_cursor();
  // ENTER on the terminal's bottom row scrolled all of it.
  if (echoing_ && terminal_last_row >= size_.rows) shown_ = Shown::nothing();
}

long TerminalConsole::read_keyboard(char* buffer, std::size_t size) {
  for (;;) {
    pollfd watched[2] = {{in_fd_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
    int ready = ::poll(watched, signals_.fd() >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno != EINTR && errno != EAGAIN) return -1;
    if (ready <= 0) continue;
    if (watched[1].revents & POLLIN) {
      signals_.answer_pending();
      continue;
    }
    ssize_t got = ::read(in_fd_, buffer, size);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return got;  // 0 is the end of input; an error (a hung-up terminal) too
  }
}

void TerminalConsole::answer(int signal_number) {
  switch (signal_number) {
    case SIGINT:
    case SIGTERM:
    case SIGQUIT:
      if (terminal_) {
        // The terminal echoes ^C at the cursor: the rest of that row is
        // drawn again, in the same write as the end, so the echo lands
        // either before it (and is drawn over) or after it, below the screen.
        shown_.forget_row(std::min(screen_.cursor_column, kScreenColumns), screen_.cursor_row);
        shown_.forget_cursor();
        update();
      }
      out_ += ending(true);
      send_pending();
      signals_.die_by(signal_number);
    case SIGTSTP:
      // The shell gets the terminal as a shell expects it; the screen is
      // drawn again when the program is continued.
      out_ += ending(true);
      send_pending();
      shown_ = Shown::nothing();
      signals_.stop();
      redraw();
      break;
    case SIGCONT:
    case SIGWINCH:
      redraw();
      break;
    default:
      break;
  }
}

// The whole screen again, as the model has it, with the cursor where the
// user was answering. A line the user had begun to type stays the
// terminal's: its characters are still in the terminal's line buffer.
void TerminalConsole::redraw() {
  size_ = size_of(out_fd_);
  shown_ = Shown::nothing();
  pid_t foreground = ::tcgetpgrp(out_fd_);
  if (foreground > 0 && foreground != ::getpgrp()) return;  // drawn when brought back
  out_ += kEraseTerminal;
  flush();
}

std::string TerminalConsole::ending(bool below) const {
  std::string bytes;
  if (terminal_ && below) {
    // Default colours first: a terminal that scrolls to make the line below
    // fills the new line in the current background.
    bytes += "\x1b[0m" + cursor_sequence(1, kScreenRows) + "\r\n";
    for (const std::string& text : messages_) bytes += cp437_to_utf8(text) + "\r\n";
  }
  bytes += kTerminalRestore;
  return bytes;
}

void TerminalConsole::finish(int status) {
  if (finished_) return;
  finished_ = true;
  update();
  out_ += ending(status != 0 || !messages_.empty());
  send_pending();
}

void TerminalConsole::message(std::string_view text) {
  // No byte of a data file may act as a control on whatever shows standard
  // output: only the message's own line end stays one.
  bool line_end = !text.empty() && text.back() == '\n';
  if (line_end) text.remove_suffix(1);
  if (!terminal_) {
    update();
    out_ += cp437_to_utf8(text);
    if (line_end) out_ += '\n';
    send_pending();
    shown_.forget_cursor();
    return;
  }
  messages_.emplace_back(text);
}

}  // namespace dw
