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
      if (!incoming_.empty()) {
        if (on_line) on_line(incoming_);
        pending_ += incoming_;
        incoming_.clear();
      }
      break;
    }
    incoming_.append(buffer, static_cast<std::size_t>(got));
    std::size_t end = incoming_.rfind('\n');
    if (end != std::string::npos) {
      std::string lines = incoming_.substr(0, end + 1);
      incoming_.erase(0, end + 1);
      if (on_line) {
        std::size_t start = 0;
        while (start < lines.size()) {
          std::size_t nl = lines.find('\n', start);
          on_line(lines.substr(start, nl - start));
          start = nl + 1;
        }
      }
      pending_ += lines;
      return true;
    }
  }
  return !pending_.empty();
}

std::optional<std::string> LineInput::read_line() {
  std::size_t nl;
  while ((nl = pending_.find('\n')) == std::string::npos) {
    if (ended_) break;
    fill();
  }
  if (nl == std::string::npos) {
    if (pending_.empty()) return std::nullopt;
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
  char c = pending_.front();
  pending_.erase(0, 1);
  return c;
}

}  // namespace dw
