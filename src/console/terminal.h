// The console on a VT/ANSI terminal: the screen model, drawn on the terminal
// at each keyboard read and at the end by sending what changed (off a
// terminal, with answers already received, sent with the next read that
// waits).
#pragma once

#include <termios.h>

#include <optional>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/editor.h"
#include "console/screen.h"
#include "system/signals.h"

namespace dw {

// What a terminal is sent at the end so it is left usable: default colours
// and a visible cursor.
inline constexpr char kTerminalRestore[] = "\x1b[0m\x1b[?25h";

class TerminalConsole : public ScreenConsole {
 public:
  // Reads the keyboard from `in_fd` and draws on `out_fd`. A keyboard that
  // is a terminal is read key by key, the terminal's echo and line mode off,
  // and the console edits the typed line itself (LineEditor): the echo goes
  // where the terminal's would, and the keys that send escape sequences
  // enter nothing. Any other keyboard is read byte for byte, line by line.
  //
  // When `out_fd` is a terminal the console also minds it: a terminal larger
  // than the screen is cleared once at the start, and a smaller one shows a
  // notice of the size needed instead of the screen; a resize, or a continue
  // after Ctrl-Z, redraws the screen as it was, a half-typed answer with it;
  // Ctrl-Z first leaves the terminal usable below the screen. Ctrl-C,
  // SIGTERM and SIGQUIT, on a terminal or not, leave it usable and then end
  // the program by the signal itself. Every ending, Ctrl-Z's too, gives the
  // keyboard its own modes back. The console answers the signals `signals`
  // takes, for as long as it lives.
  TerminalConsole(int in_fd, int out_fd, SignalWatch& signals);
  // The end, as finish(0), unless finish() came first.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // On a terminal the message is kept and shown when the console ends,
  // below the screen, where it is still there to read once the program has
  // ended; elsewhere it goes to the output at once, as it is.
  void message(std::string_view text) override;

  // Sends the terminal what changed since the last flush, in one write.
  void flush();
  // The end of the run: the last changes, then the terminal left usable.
  // A run that failed (status not 0) or has messages to show ends with the
  // cursor at the start of the line below the screen, the messages there on
  // lines of their own; any other run leaves the cursor where the screen has
  // it.
  void finish(int status);

  // Why the screen's output failed (an errno value: a closed descriptor, a
  // full disk, a reader or a terminal gone), or 0 while it takes every
  // byte. The session goes on regardless, to its exit sequence; the
  // program tells the loss at its end.
  int output_error() const { return output_error_; }

 private:
  void before_read() override;
  void echo(std::string_view line) override;
  long read_keyboard(char* buffer, std::size_t size);
  // The keyboard read as a terminal's line mode hands it over: the next
  // line once it is complete, edited and echoed on the way.
  long read_edited(char* buffer, std::size_t size);
  // Waits for the keyboard, answering signals meanwhile; false when the
  // wait for the rest of an escape sequence (`sequence_wait`) ran out.
  bool wait_for_keys(bool sequence_wait);
  // A terminal smaller than the screen: the screen is not shown there.
  bool too_small() const;
  // Takes no key of a keyboard that is a terminal while the screen's
  // terminal is too small to show what the key answers: the keys wait in
  // the terminal until a resize makes room. (Keys from a pipe are no one's
  // looking at the screen: they are read as ever.)
  void hold_while_too_small();
  // The keyboard in the console's modes, or back in its own.
  void use_own_modes();
  void restore_modes();
  bool in_foreground() const;
  void answer(int signal_number);
  void redraw();
  std::string ending(bool below) const;
  // The changes since the last update, added to what is to be sent.
  void update();
  void send_pending();

  int in_fd_;
  int out_fd_;
  bool terminal_;         // out_fd_ is a terminal
  std::optional<termios> keyboard_modes_;  // the keyboard's own, when the console edits
  bool own_modes_ = false;                 // the console's modes are in force
  LineEditor editor_;
  std::string keys_;      // keys received, from keys_at_ on not yet taken by the editor
  std::size_t keys_at_ = 0;
  std::string edited_;    // a line edited, not yet handed over
  std::size_t edited_at_ = 0;
  bool notice_shown_ = false;  // the terminal is too small, and says so
  TerminalSize size_;
  SignalWatch& signals_;
  Shown shown_;           // what the terminal shows
  std::string out_;       // bytes to send before the next update
  std::vector<std::string> messages_;
  bool finished_ = false;
  int output_error_ = 0;  // the first
};

}  // namespace dw
