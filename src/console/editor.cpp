#include "console/editor.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/utf8.h"

namespace dw {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kTab = 0x09;

// As in the terminal's own line mode, a line holds this many bytes at most;
// more are dropped until ENTER.
constexpr std::size_t kLongestLine = 4095;

// A terminal's tab stops, as it is set at its start.
constexpr int kTabEvery = 8;

// The bytes of the UTF-8 character that `lead` begins, or 0 for a byte that
// begins none (a continuation byte, or one no character begins with).
std::size_t length_begun(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool LineEditor::in_escape(unsigned char key) {
  switch (sequence_) {
    case Sequence::none:
      if (key != kEscape) return false;
      sequence_ = Sequence::escape;
      return true;
    case Sequence::escape:
      sequence_ = key == '[' ? Sequence::csi : key == 'O' ? Sequence::one_more : Sequence::none;
      return true;
    case Sequence::csi:
      // Parameters and intermediates up to the final byte; "[" straight
      // after the "[" is the Linux console's F1 to F5, one key more.
      if (key >= 0x20 && key <= 0x3F) return true;
      sequence_ = key == '[' ? Sequence::csi_bracket : Sequence::none;
      return true;
    case Sequence::csi_bracket:
    case Sequence::one_more:
      sequence_ = Sequence::none;
      return true;
  }
  return false;
}

void LineEditor::put(std::string_view bytes, std::string_view glyphs, Screen& screen) {
  if (line_.size() + bytes.size() > kLongestLine) return;
  Typed typed{bytes.size(), screen.cursor_column, screen.cursor_row, 0, {}};
  if (glyphs.empty() && screen.cursor_column <= screen.window.right) {
    // A Tab moves the cursor, as the terminal does, and draws nothing.
    int stop = ((screen.cursor_column - 1) / kTabEvery + 1) * kTabEvery + 1;
    screen.cursor_column = std::min(stop, screen.window.right);
  }
  for (char glyph : glyphs) {
    // Where the glyph goes: put() starts the next row first when the
    // cursor stands past the window's right edge.
    int column = screen.cursor_column, row = screen.cursor_row;
    if (column > screen.window.right) {
      column = screen.window.left;
      if (row < screen.window.bottom) ++row;
    }
    typed.covered[typed.cells++] = {column, row, screen.cell(column, row)};
    screen.put(std::string_view(&glyph, 1), false);
  }
  typed_.push_back(typed);
  line_ += bytes;
}

void LineEditor::flush_partial(Screen& screen) {
  std::string bytes;
  bytes.swap(partial_);
  for (char byte : bytes) put(std::string_view(&byte, 1), std::string_view(&byte, 1), screen);
}

void LineEditor::text_key(unsigned char key, Screen& screen) {
  char byte = static_cast<char>(key);
  if (!partial_.empty() && continues(key)) {
    partial_ += byte;
    if (partial_.size() < length_begun(static_cast<unsigned char>(partial_[0]))) return;
    if (utf8_length(partial_) != partial_.size()) {  // an overlong form, a surrogate
      flush_partial(screen);
      return;
    }
    int glyph = cp437_byte_of(partial_);
    char shown = glyph < 0 ? '?' : static_cast<char>(glyph);
    std::string character;
    character.swap(partial_);
    put(character, std::string_view(&shown, 1), screen);
    return;
  }
  if (!partial_.empty()) flush_partial(screen);
  if (length_begun(key) != 0) {
    partial_ = byte;
    return;
  }
  // Plain ASCII, or a byte that is part of no character: its own glyph.
  put(std::string_view(&byte, 1), std::string_view(&byte, 1), screen);
}

void LineEditor::erase(Screen& screen) {
  if (typed_.empty()) return;
  const Typed& last = typed_.back();
  for (std::size_t i = last.cells; i-- > 0;) {
    const Covered& c = last.covered[i];
    screen.grid[static_cast<std::size_t>(c.row - 1)][static_cast<std::size_t>(c.column - 1)] = c.cell;
  }
  screen.cursor_column = last.cursor_column;
  screen.cursor_row = last.cursor_row;
  line_.resize(line_.size() - last.bytes);
  typed_.pop_back();
}

void LineEditor::erase_word(Screen& screen) {
  auto blank = [this] {
    return !typed_.empty() && typed_.back().bytes == 1 && (line_.back() == ' ' || line_.back() == '\t');
  };
  while (blank()) erase(screen);
  while (!typed_.empty() && !blank()) erase(screen);
}

LineEditor::Taken LineEditor::take(std::string_view keys, Screen& screen) {
  // A key the settings disable (0) never matches.
  auto is = [](unsigned char key, unsigned char setting) { return setting != 0 && key == setting; };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    unsigned char key = static_cast<unsigned char>(keys[i]);
    // A character begun goes on only with its continuation bytes.
    if (!partial_.empty() && !continues(key)) flush_partial(screen);
    char control[2] = {'^', static_cast<char>(key ^ 0x40)};  // ^A for 0x01, ^? for DEL
    bool is_control = key < 0x20 || key == kDelete;
    if (quote_next_) {
      // The key after ^V is in the line whatever it is: an editing key,
      // ENTER or ESC too.
      quote_next_ = false;
      if (key == kTab)
        put("\t", {}, screen);
      else if (is_control)
        put(std::string_view(keys.substr(i, 1)), std::string_view(control, 2), screen);
      else
        text_key(key, screen);
      continue;
    }
    if (in_escape(key)) continue;
    if (key == '\n') {
      screen.echo({});  // the cursor to the start of the next row
      return {i + 1, Outcome::line};
    }
    if (is(key, keys_.end)) {
      if (line_.empty()) return {i + 1, Outcome::end};
    } else if (is(key, keys_.erase) || key == kBackspace || key == kDelete) {
      erase(screen);
    } else if (is(key, keys_.kill)) {
      while (!line_.empty()) erase(screen);
    } else if (is(key, keys_.word_erase)) {
      erase_word(screen);
    } else if (is(key, keys_.literal_next)) {
      quote_next_ = true;
    } else if (is(key, keys_.reprint)) {
      // The line is on the screen as it stands already.
    } else if (key == kTab) {
      put("\t", {}, screen);
    } else if (is_control) {
      put(std::string_view(keys.substr(i, 1)), std::string_view(control, 2), screen);
    } else {
      text_key(key, screen);
    }
  }
  return {keys.size(), Outcome::more};
}

void LineEditor::drop_sequence(Screen& screen) {
  sequence_ = Sequence::none;
  flush_partial(screen);
}

std::string LineEditor::take_line() {
  typed_.clear();
  std::string line;
  line.swap(line_);
  return line;
}

}  // namespace dw
