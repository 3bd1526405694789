// An in-memory 80 x 25 console for tests: the screen model itself, looked at
// directly, with keyboard lines given in advance.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/screen.h"

namespace dw {

class MemoryConsole : public ScreenConsole {
 public:
  // `typed` is everything the user will type, lines ended by "\n".
  explicit MemoryConsole(std::string typed = {});

  void clear() override;
  void message(std::string_view text) override;

  const Cell& cell(int column, int row) const { return screen_.cell(column, row); }
  std::string text_at(int column, int row, int length) const {
    return screen_.text_at(column, row, length);
  }
  std::string row_text(int row) const { return screen_.row_text(row); }
  // The screen as it stood when the program made its n-th read (from 0).
  const Screen& screen_at_read(std::size_t n) const { return at_reads_.at(n); }

  Attribute attribute() const { return screen_.attribute; }
  // The cursor relative to the window.
  int cursor_column() const { return screen_.cursor_column - screen_.window.left + 1; }
  int cursor_row() const { return screen_.cursor_row - screen_.window.top + 1; }
  // What went to standard output.
  const std::string& messages() const { return messages_; }
  // How many reads (of a line or a character) the program made.
  int reads() const { return static_cast<int>(at_reads_.size()); }
  // How many times the window was cleared.
  int clears() const { return clears_; }

 private:
  void before_read() override { at_reads_.push_back(screen_); }

  std::deque<Screen> at_reads_;  // grows without moving what it holds
  std::string typed_;
  std::size_t typed_at_ = 0;
  std::string messages_;
  int clears_ = 0;
};

}  // namespace dw
