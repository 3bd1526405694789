#include "console/memory_console.h"

#include <algorithm>
#include <cstring>

namespace dw {

MemoryConsole::MemoryConsole(std::string typed)
    : ScreenConsole([this](char* buffer, std::size_t size) -> long {
        // One line at a time, as a terminal's line mode hands them over.
        if (typed_at_ >= typed_.size()) return 0;
        std::size_t end = typed_.find('\n', typed_at_);
        end = end == std::string::npos ? typed_.size() : end + 1;
        std::size_t n = std::min(size, end - typed_at_);
        std::memcpy(buffer, typed_.data() + typed_at_, n);
        typed_at_ += n;
        return static_cast<long>(n);
      }),
      typed_(std::move(typed)) {}

void MemoryConsole::clear() {
  ScreenConsole::clear();
  ++clears_;
}

void MemoryConsole::message(std::string_view text) { messages_ += text; }

}  // namespace dw
