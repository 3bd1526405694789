#include "console/editor.h"

namespace dw {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kDelete = 0x7F;

// As in the terminal's own line mode, a line holds this many characters at
// most; more are dropped until ENTER.
constexpr std::size_t kLongestLine = 4095;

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

void LineEditor::put(unsigned char key, Screen& screen) {
  if (line_.size() >= kLongestLine) return;
  // Where the character goes: put() starts the next row first when the
  // cursor stands past the window's right edge.
  int column = screen.cursor_column, row = screen.cursor_row;
  if (column > screen.window.right) {
    column = screen.window.left;
    if (row < screen.window.bottom) ++row;
  }
  typed_.push_back({screen.cell(column, row), column, row, screen.cursor_column, screen.cursor_row});
  char ch = static_cast<char>(key);
  screen.put(std::string_view(&ch, 1), false);
  line_ += ch;
}

void LineEditor::erase(Screen& screen) {
  if (typed_.empty()) return;
  const Typed& last = typed_.back();
  screen.grid[static_cast<std::size_t>(last.row - 1)][static_cast<std::size_t>(last.column - 1)] = last.covered;
  screen.cursor_column = last.cursor_column;
  screen.cursor_row = last.cursor_row;
  typed_.pop_back();
  line_.pop_back();
}

void LineEditor::erase_word(Screen& screen) {
  while (!line_.empty() && line_.back() == ' ') erase(screen);
  while (!line_.empty() && line_.back() != ' ') erase(screen);
}

LineEditor::Taken LineEditor::take(std::string_view keys, Screen& screen) {
  // A key the settings disable (0) never matches.
  auto is = [](unsigned char key, unsigned char setting) { return setting != 0 && key == setting; };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    unsigned char key = static_cast<unsigned char>(keys[i]);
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
    } else if (key >= 0x20 && key != 0x7F) {
      put(key, screen);
    }
    // Any other control key (Tab, ^A, ^V ...) is no text of an answer: it
    // would show as a glyph and make the answer one no prompt takes.
  }
  return {keys.size(), Outcome::more};
}

std::string LineEditor::take_line() {
  typed_.clear();
  std::string line;
  line.swap(line_);
  return line;
}

}  // namespace dw
