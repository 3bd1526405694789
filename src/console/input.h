// Line-buffered keyboard input shared by read-a-line and read-a-character.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

// Reads standard input (or any byte source) through one buffer, so a
// character read leaves the rest of its line pending for the next read.
class LineInput {
 public:
  // `source` fills up to `size` bytes and returns how many it gave; 0 or less
  // is the end of input.
  using Source = std::function<long(char* buffer, std::size_t size)>;

  explicit LineInput(Source source) : source_(std::move(source)) {}

  // The next line without its "\n"; nullopt at the end of input. A last line
  // without "\n" still counts as a line.
  std::optional<std::string> read_line();

  // The next byte, "\n" included; nullopt at the end of input.
  std::optional<char> read_char();

  // Whether the next read is served from bytes already received.
  bool holds_line() const { return lines_end_ > at_; }

  // Called with each line (without its "\n") when a read first takes from
  // it: where the console shows the echo of what the user typed.
  std::function<void(std::string_view line)> on_line;

 private:
  bool fill();
  // The line the next read takes from, without its "\n".
  std::string_view next_line() const;
  void announce();

  Source source_;
  // Bytes received: up to `at_` already read, up to `lines_end_` whole
  // lines (the last may lack its "\n" once input ended), after that the
  // start of a line still being received.
  std::string buffer_;
  std::size_t at_ = 0;
  std::size_t lines_end_ = 0;
  bool ended_ = false;
  bool announced_ = false;  // the line at at_ went to on_line
};

}  // namespace dw
