#include "console/input.h"

namespace dw {

// Takes more bytes from the source until at least one whole line (or the end
// of input) is pending. Returns false when nothing more can come.
bool LineInput::fill() {
  while (!ended_) {
    char buffer[4096];
    long got = source_(buffer, sizeof buffer);
    if (got <= 0) {
      ended_ = true;
      pending_ += incoming_;
      incoming_.clear();
      break;
    }
    incoming_.append(buffer, static_cast<std::size_t>(got));
    std::size_t end = incoming_.rfind('\n');
    if (end != std::string::npos) {
      pending_.append(incoming_, 0, end + 1);
      incoming_.erase(0, end + 1);
      return true;
    }
  }
  return !pending_.empty();
}

// The line a read is about to take from, announced once: a terminal echoes a
// line when it is typed, which is when the program first reads from it.
void LineInput::announce() {
  if (announced_ || pending_.empty()) return;
  announced_ = true;
  if (on_line) on_line(std::string_view(pending_).substr(0, pending_.find('\n')));
}

std::optional<std::string> LineInput::read_line() {
  std::size_t nl;
  while ((nl = pending_.find('\n')) == std::string::npos) {
    if (ended_) break;
    fill();
  }
  if (pending_.empty()) return std::nullopt;
  announce();
  announced_ = false;
  if (nl == std::string::npos) {
    std::string line = std::move(pending_);
    pending_.clear();
    return line;
  }
  std::string line = pending_.substr(0, nl);
  pending_.erase(0, nl + 1);
  return line;
}

std::optional<char> LineInput::read_char() {
  if (pending_.empty() && !fill()) return std::nullopt;
  if (pending_.empty()) return std::nullopt;
  announce();
  char c = pending_.front();
  pending_.erase(0, 1);
  if (c == '\n' || pending_.empty()) announced_ = false;
  return c;
}

}  // namespace dw
