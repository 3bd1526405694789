/*
 * Copies text sequence by sequence, replacing control characters and malformed bytes. Both display
 * functions share one loop and differ only in what they substitute for a control. Each sequence
 * must pass utf8_length before utf8_code_point decodes it, since the decoder validates nothing and
 * reads the first byte unconditionally.
 */
#include "base/utf8.h"

#include "base/cp437.h"

namespace dw {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Each character of `text` as `shown` gives a control its glyph; other
// characters as they are, bytes that are no UTF-8 as U+FFFD.
template <typename Control>
std::string shown(std::string_view text, Control control) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t n = utf8_length(text);
    if (n == 0) {
      out += kReplacement;
      // Only one byte is dropped, so decoding resumes at the very next one: a final E2 82, cut
      // short, gives two U+FFFD.
      text.remove_prefix(1);
      continue;
    }
    char32_t code = utf8_code_point(text);
    if (is_control(code))
      out += control(code);
    else
      out += text.substr(0, n);
    text.remove_prefix(n);
  }
  return out;
}

}  // namespace

std::size_t utf8_length(std::string_view text) {
  if (text.empty()) return 0;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // Checked before the loop below, which would otherwise read past the end.
  if (n == 0 || n > text.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  char32_t code = utf8_code_point(text.substr(0, n));
  // Indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes need, so it is refused.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return n;
}

char32_t utf8_code_point(std::string_view text) {
  auto lead = static_cast<unsigned char>(text[0]);
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
  // The mask drops the lead's length bits: for E2 82 AC, 0x0F leaves 2, and the loop builds
  // 0x20AC.
  char32_t code = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t i = 1; i < n && i < text.size(); ++i) code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
  return code;
}

bool is_control(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

std::string shown_on_terminal(std::string_view text) {
  return shown(text, [](char32_t code) {
    return code <= 0x7F ? cp437_glyph(static_cast<unsigned char>(code)) : kReplacement;
  });
}

std::string shown_on_page(std::string_view text) {
  return shown(text, [](char32_t) { return kReplacement; });
}

}  // namespace dw
