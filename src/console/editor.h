// The editing of a typed line on a terminal, done by the program rather than
// by the terminal's own line mode: each key is echoed into the screen model
// where the terminal's echo would have put it, so the terminal shows only
// what the model holds, and keys that send escape sequences (arrows,
// function keys, Home, End) never reach an answer as text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace dw {

class LineEditor {
 public:
  // The terminal's editing keys, as its settings name them.
  struct Keys {
    unsigned char erase = 0x7F;       // one character back (Backspace, ^H too)
    unsigned char kill = 0x15;        // the whole line (^U)
    unsigned char word_erase = 0x17;  // one word back (^W)
    unsigned char end = 0x04;         // the end of input on an empty line (^D)
  };

  enum class Outcome {
    more,  // the keys are used up: the line goes on
    line,  // ENTER: the line is complete
    end,   // the end of input on an empty line
  };
  struct Taken {
    std::size_t used;  // keys taken from the start
    Outcome outcome;
  };

  explicit LineEditor(Keys keys) : keys_(keys) {}

  // Takes keys from the start of `keys` into the line, each echoed on
  // `screen` at its cursor in the current attribute, up to and including
  // the line's ENTER, or the end of input. ENTER leaves the cursor at the
  // start of the next row, as the terminal's echo does. As in the
  // terminal's line mode, a line holds 4095 characters at most.
  Taken take(std::string_view keys, Screen& screen);
  // The line completed (Outcome::line), without its ENTER; the next one
  // starts empty.
  std::string take_line();

  // The keys ended in the middle of an escape sequence.
  bool in_sequence() const { return sequence_ != Sequence::none; }
  // No more keys came: what was begun was the Escape key alone.
  void drop_sequence() { sequence_ = Sequence::none; }

 private:
  // A character of the line: what it was put over, and where the cursor
  // stood before it, so an erase puts both back.
  struct Typed {
    Cell covered;
    int column, row;                 // where the character went
    int cursor_column, cursor_row;   // the cursor before it
  };

  // The sequences a key sends: ESC [ ... final (CSI), ESC [ [ x (the Linux
  // console's F1 to F5), ESC O x (SS3), ESC x (Alt with a key).
  enum class Sequence { none, escape, csi, csi_bracket, one_more };

  // True when the key belongs to an escape sequence.
  bool in_escape(unsigned char key);
  void put(unsigned char key, Screen& screen);
  void erase(Screen& screen);
  void erase_word(Screen& screen);

  Keys keys_;
  std::string line_;
  std::vector<Typed> typed_;  // one for each character of line_
  Sequence sequence_ = Sequence::none;
};

}  // namespace dw
