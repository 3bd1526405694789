// UTF-8 text: its characters one by one, and text from outside (a season's
// label, a name) made safe to show, on a terminal or on a page, whatever
// bytes it holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

// The length of the UTF-8 sequence that begins `text`, 1 to 4 bytes, or 0
// where none does: a continuation byte, a sequence cut short, an overlong
// form, a surrogate, a code point past U+10FFFF.
std::size_t utf8_length(std::string_view text);

// The code point of the sequence that begins `text`, which utf8_length
// found whole.
char32_t utf8_code_point(std::string_view text);

// A control character: C0 (U+0000 to U+001F), DEL, or C1 (U+0080 to
// U+009F), which a terminal takes as the start of a sequence.
bool is_control(char32_t code);

// Text as a terminal or a pipe shows it, where it may not act: C0 controls
// and DEL as the glyphs that code page 437 gives their bytes (as a data
// file's bytes are shown: ESC as "←"), C1 controls and every byte that is
// no UTF-8 as U+FFFD.
std::string shown_on_terminal(std::string_view text);

// Text as a page shows it: every control character, and every byte that is
// no UTF-8, U+FFFD.
std::string shown_on_page(std::string_view text);

}  // namespace dw
