#include "console/input.h"

#include <cstring>

namespace dw {

// Takes more bytes from the source until at least one whole line (or the end
// of input) is there to read. Each byte is looked at once here, however long
// the line it belongs to: a line is found by its last chunk.
bool LineInput::fill() {
  // What was read goes; what is left is the start of a line still coming.
  buffer_.erase(0, at_);
  lines_end_ -= at_;
  at_ = 0;
  while (!ended_ && lines_end_ == 0) {
    char chunk[4096];
    long got = source_(chunk, sizeof chunk);
    if (got <= 0) {
      ended_ = true;
      lines_end_ = buffer_.size();
      break;
    }
    const std::size_t size = static_cast<std::size_t>(got);
    if (const void* last = ::memrchr(chunk, '\n', size))
      lines_end_ = buffer_.size() + static_cast<std::size_t>(static_cast<const char*>(last) - chunk) + 1;
    buffer_.append(chunk, size);
  }
  return lines_end_ > at_;
}

std::string_view LineInput::next_line() const {
  std::string_view lines(buffer_.data() + at_, lines_end_ - at_);
  return lines.substr(0, lines.find('\n'));
}

// The line a read is about to take from, announced once: a terminal echoes a
// line when it is typed, which is when the program first reads from it.
void LineInput::announce() {
  if (announced_) return;
  announced_ = true;
  if (on_line) on_line(next_line());
}

std::optional<std::string> LineInput::read_line() {
  if (lines_end_ == at_ && !fill()) return std::nullopt;
  announce();
  announced_ = false;
  std::string_view line = next_line();
  at_ += line.size();
  if (at_ < lines_end_) ++at_;  // its "\n"
  return std::string(line);
}

std::optional<char> LineInput::read_char() {
  if (lines_end_ == at_ && !fill()) return std::nullopt;
  announce();
  char c = buffer_[at_++];
  if (c == '\n' || at_ == lines_end_) announced_ = false;
  return c;
}

}  // namespace dw
