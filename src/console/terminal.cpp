#include "console/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/cp437.h"

namespace dw {

namespace {

// Writes all of `bytes`: 0, or the errno of the write that failed.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

TerminalSize size_of(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
  return {size.ws_col, size.ws_row};
}

// A keyboard's own modes, when it is a terminal.
std::optional<termios> modes_of(int fd) {
  termios modes{};
  if (::isatty(fd) != 1 || ::tcgetattr(fd, &modes) != 0) return std::nullopt;
  return modes;
}

LineEditor::Keys keys_of(const std::optional<termios>& modes) {
  LineEditor::Keys keys;
  if (modes) {
    keys.erase = modes->c_cc[VERASE];
    keys.kill = modes->c_cc[VKILL];
    keys.end = modes->c_cc[VEOF];
    // The line mode's own extensions, where the keyboard has them on.
    bool extended = (modes->c_lflag & IEXTEN) != 0;
    keys.word_erase = extended ? modes->c_cc[VWERASE] : 0;
    keys.literal_next = extended ? modes->c_cc[VLNEXT] : 0;
    keys.reprint = extended ? modes->c_cc[VREPRINT] : 0;
  }
  return keys;
}

// Sets a terminal's modes even while the program is not in the foreground
// (at an ending that comes then), where the kernel would stop it first.
void set_modes(int fd, const termios& modes) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, &old);
  while (::tcsetattr(fd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Default colours and the whole terminal erased: what was there before (or
// what a resize or another program left) shows nowhere beside or below.
constexpr char kEraseTerminal[] = "\x1b[0m\x1b[2J";

// The most bytes of updates held back while the reads need no wait.
constexpr std::size_t kMostHeldBack = 16384;

// A keyboard that sent ESC and stops there sent the Escape key alone; the
// rest of a sequence comes in the same instant, or nearly (over a network).
constexpr int kSequenceWaitMs = 100;

// What a terminal smaller than the screen shows instead: the size needed and
// the size it has, in words fitted to it.
std::string notice(TerminalSize size) {
  std::string text = "This screen needs a terminal of 80 x 25 or more; this one is " +
                     std::to_string(size.columns) + " x " + std::to_string(size.rows) +
                     ". Make it larger to go on.";
  const std::size_t width = static_cast<std::size_t>(size.columns);
  std::vector<std::string> lines(1);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t word_end = std::min(text.find(' ', at), text.size());
    std::string word = text.substr(at, word_end - at);
    at = word_end + 1;
    std::string& line = lines.back();
    if (!line.empty() && line.size() + 1 + word.size() <= width) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) lines.emplace_back();
    // A word wider than the terminal is cut where the terminal ends.
    for (; word.size() > width; word.erase(0, width)) {
      lines.back() = word.substr(0, width);
      lines.emplace_back();
    }
    lines.back() = word;
  }
  std::string bytes = kEraseTerminal;
  for (std::size_t row = 0; row < lines.size() && row < static_cast<std::size_t>(size.rows); ++row)
    bytes += cursor_sequence(1, static_cast<int>(row) + 1) + lines[row];
  return bytes;
}

}  // namespace

TerminalConsole::TerminalConsole(int in_fd, int out_fd, SignalWatch& signals)
    : ScreenConsole([this](char* buffer, std::size_t size) { return read_keyboard(buffer, size); }),
      in_fd_(in_fd),
      out_fd_(out_fd),
      terminal_(::isatty(out_fd) == 1),
      keyboard_modes_(modes_of(in_fd)),
      editor_(keys_of(keyboard_modes_)),
      size_(terminal_ ? size_of(out_fd) : TerminalSize{}),
      signals_(signals) {
  if (terminal_ && (size_.columns > kScreenColumns || size_.rows > kScreenRows)) out_ = kEraseTerminal;
  signals_.answer_with([this](int signal_number) { answer(signal_number); });
  use_own_modes();
}

TerminalConsole::~TerminalConsole() {
  finish(0);
  signals_.answer_with({});
}

bool TerminalConsole::in_foreground() const {
  pid_t foreground = ::tcgetpgrp(in_fd_);
  return foreground <= 0 || foreground == ::getpgrp();
}

// Key by key, nothing echoed, ENTER as "\n"; Ctrl-C, Ctrl-Z and the rest
// still act as the keyboard's settings say. Set only while the program is
// in the foreground: in the background the terminal is the shell's.
void TerminalConsole::use_own_modes() {
  if (!keyboard_modes_ || own_modes_ || !in_foreground()) return;
  termios modes = *keyboard_modes_;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  modes.c_iflag |= ICRNL;
  modes.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  set_modes(in_fd_, modes);
  own_modes_ = true;
}

void TerminalConsole::restore_modes() {
  if (!own_modes_) return;
  set_modes(in_fd_, *keyboard_modes_);
  own_modes_ = false;
}

bool TerminalConsole::too_small() const {
  return terminal_ && (size_.columns < kScreenColumns || size_.rows < kScreenRows);
}

void TerminalConsole::hold_while_too_small() {
  while (too_small() && signals_.fd() >= 0) {
    flush();  // the notice
    pollfd watched = {signals_.fd(), POLLIN, 0};
    if (::poll(&watched, 1, -1) > 0) signals_.answer_pending();  // a resize redraws
  }
}

void TerminalConsole::update() {
  if (too_small()) {
    if (!notice_shown_) out_ += notice(size_);
    notice_shown_ = true;
    shown_ = Shown::nothing();
    return;
  }
  notice_shown_ = false;
  append_frame(out_, shown_, screen_, size_);
  shown_.take(screen_, size_);
}

void TerminalConsole::send_pending() {
  if (out_.empty()) return;
  int error = write_all(out_fd_, out_);
  if (output_error_ == 0) output_error_ = error;
  out_.clear();
}

void TerminalConsole::flush() {
  update();
  send_pending();
}

// Signals are taken while the read waits for the keyboard (a read served
// from lines already typed does not wait), and wherever else a wait was cut
// short by one.
//
// Where neither side is a terminal and the read is served from lines
// already received (a script piped in), nobody waits for the screen before
// typing: its updates go out together, at the first read that waits, at a
// message, at a signal or at the end, the same bytes in fewer writes. Each
// write to a pipe wakes its reader, and a session of answers piped in took
// as many switches to the reader and back as it has answers.
void TerminalConsole::before_read() {
  update();
  if (terminal_ || keyboard_modes_ || !input_.holds_line() || out_.size() >= kMostHeldBack) send_pending();
}

// An edited line is in the model already, echo and all; a line from any
// other keyboard is echoed there now, and drawn at the next update.
void TerminalConsole::echo(std::string_view line) {
  if (!keyboard_modes_) screen_.echo(line);
}

bool TerminalConsole::wait_for_keys(bool sequence_wait) {
  for (;;) {
    pollfd watched[2] = {{in_fd_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
    int ready = ::poll(watched, signals_.fd() >= 0 ? 2 : 1, sequence_wait ? kSequenceWaitMs : -1);
    if (ready == 0 && sequence_wait) return false;
    if (ready < 0 && errno != EINTR && errno != EAGAIN) return true;  // the read says why
    if (ready <= 0) continue;
    if (watched[1].revents & POLLIN) {
      signals_.answer_pending();
      continue;
    }
    return true;
  }
}

long TerminalConsole::read_keyboard(char* buffer, std::size_t size) {
  if (keyboard_modes_) return read_edited(buffer, size);
  for (;;) {
    wait_for_keys(false);
    ssize_t got = ::read(in_fd_, buffer, size);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return got;  // 0 is the end of input; an error too
  }
}

long TerminalConsole::read_edited(char* buffer, std::size_t size) {
  for (;;) {
    hold_while_too_small();
    if (edited_at_ < edited_.size()) {
      std::size_t n = std::min(size, edited_.size() - edited_at_);
      edited_.copy(buffer, n, edited_at_);
      edited_at_ += n;
      return static_cast<long>(n);
    }
    // Keys typed ahead are taken one line at a time: each is echoed at the
    // prompt that reads it.
    LineEditor::Taken taken = editor_.take(std::string_view(keys_).substr(keys_at_), screen_);
    keys_at_ += taken.used;
    flush();  // the echo, as the terminal's would show it by now
    if (taken.outcome == LineEditor::Outcome::line) {
      edited_ = editor_.take_line() + '\n';
      edited_at_ = 0;
      continue;
    }
    if (taken.outcome == LineEditor::Outcome::end) return 0;
    if (!wait_for_keys(editor_.in_sequence())) {
      editor_.drop_sequence(screen_);
      continue;
    }
    if (too_small()) continue;  // a resize while waiting: the keys wait too
    keys_.clear();  // every key taken
    keys_at_ = 0;
    char chunk[4096];
    ssize_t got = ::read(in_fd_, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return got;  // a terminal that hung up
    keys_.append(chunk, static_cast<std::size_t>(got));
  }
}

void TerminalConsole::answer(int signal_number) {
  switch (signal_number) {
    case SIGINT:
    case SIGTERM:
    case SIGQUIT:
      if (terminal_) {
        // A terminal in its own line mode (the keyboard is not the
        // terminal) echoes ^C at the cursor: the rest of that row is drawn
        // again, in the same write as the end, so the echo lands either
        // before it (and is drawn over) or after it, below the screen.
        shown_.forget_row(std::min(screen_.cursor_column, kScreenColumns), screen_.cursor_row);
        shown_.forget_cursor();
        update();
      }
      out_ += ending(true);
      send_pending();
      restore_modes();
      signals_.die_by(signal_number);
    case SIGTSTP:
      // The shell gets the terminal as a shell expects it; the screen is
      // drawn again when the program is continued.
      out_ += ending(true);
      send_pending();
      restore_modes();
      shown_ = Shown::nothing();
      signals_.stop();
      use_own_modes();
      redraw();
      break;
    case SIGCONT:
      use_own_modes();
      redraw();
      break;
    case SIGWINCH:
      redraw();
      break;
    default:
      break;
  }
}

// The whole screen again, as the model has it, a half-typed answer with
// it, and the cursor where the user was answering.
void TerminalConsole::redraw() {
  size_ = size_of(out_fd_);
  shown_ = Shown::nothing();
  notice_shown_ = false;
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
  // A terminal that shows the notice has its cursor after it: the shell's
  // prompt goes on a line of its own below, as after a failed run.
  out_ += ending(status != 0 || !messages_.empty() || notice_shown_);
  send_pending();
  restore_modes();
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
