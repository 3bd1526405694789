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
  // The terminal's editing keys, as its settings name them; 0 for one that
  // is off.
  struct Keys {
    unsigned char erase = 0x7F;         // one character back (Backspace, ^H too)
    unsigned char kill = 0x15;          // the whole line (^U)
    unsigned char word_erase = 0x17;    // one word back (^W)
    unsigned char end = 0x04;           // the end of input on an empty line (^D)
    unsigned char literal_next = 0x16;  // the next key as it is, whatever it is (^V)
    unsigned char reprint = 0x12;       // the line shown again (^R): it is shown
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
  // terminal's line mode, a line holds 4095 bytes at most.
  //
  // The keys are UTF-8, and the line is edited by character, as the line
  // mode edits it when the terminal sends UTF-8 (IUTF8): an erase takes
  // back a whole character. A character is echoed as its code page 437
  // glyph ('?' where the code page has none); a byte that begins or
  // continues no character as the glyph of that byte. Every other key the
  // line mode puts in the line is in it here too, as typed: Tab moves the
  // cursor to the next tab stop (every eight columns, the window's right
  // column the last), leaving the cells it passes as they are; another
  // control key shows as ^ and its letter (^A), as the line mode echoes it.
  Taken take(std::string_view keys, Screen& screen);
  // The line completed (Outcome::line), without its ENTER; the next one
  // starts empty.
  std::string take_line();

  // The keys ended in the middle of an escape sequence, or of a UTF-8
  // character.
  bool in_sequence() const { return sequence_ != Sequence::none || !partial_.empty(); }
  // No more keys came: what was begun was the Escape key alone, or a byte
  // of a character that never came whole, shown now as that byte.
  void drop_sequence(Screen& screen);

 private:
  // A cell an echo covered: where, and what it held.
  struct Covered {
    int column, row;
    Cell cell;
  };
  // A character of the line: its bytes in the line, the cells its echo
  // covered (none for a Tab, two for ^A), and where the cursor stood before
  // it, so an erase puts all of them back.
  struct Typed {
    std::size_t bytes;
    int cursor_column, cursor_row;
    std::size_t cells;
    Covered covered[2];
  };

  // The sequences a key sends: ESC [ ... final (CSI), ESC [ [ x (the Linux
  // console's F1 to F5), ESC O x (SS3), ESC x (Alt with a key).
  enum class Sequence { none, escape, csi, csi_bracket, one_more };

  // True when the key belongs to an escape sequence.
  bool in_escape(unsigned char key);
  // Takes a key that is text, or part of a character's UTF-8 bytes.
  void text_key(unsigned char key, Screen& screen);
  // The bytes of a character begun and not completed, each as a byte alone.
  void flush_partial(Screen& screen);
  // A character of `bytes` in the line, echoed as `glyphs` (code page 437
  // bytes, at most two; none moves the cursor to the next tab stop).
  void put(std::string_view bytes, std::string_view glyphs, Screen& screen);
  void erase(Screen& screen);
  void erase_word(Screen& screen);

  Keys keys_;
  std::string line_;
  std::vector<Typed> typed_;  // one for each character of line_
  Sequence sequence_ = Sequence::none;
  bool quote_next_ = false;   // the key after ^V
  std::string partial_;       // the first bytes of a UTF-8 character
};

}  // namespace dw
