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

  // Called with each line (without its "\n") when a read first takes from
  // it: where the console shows the echo of what the user typed.
  std::function<void(std::string_view line)> on_line;

 private:
  bool fill();
  void announce();

  Source source_;
  std::string pending_;     // whole lines received (the last one may lack its "\n" at the end)
  std::string incoming_;    // bytes of a line still being received
  bool ended_ = false;
  bool announced_ = false;  // the first line of pending_ went to on_line
};

}  // namespace dw
