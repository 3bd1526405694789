#include "archive/order.h"

#include <cstdio>

namespace dw::archive {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The length of the UTF-8 sequence that starts at `s`, 0 when none does.
std::size_t utf8_length(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(0);
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  unsigned code = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) code = code << 6 | (byte(i) & 0x3F);
  constexpr unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return n;
}

}  // namespace

std::optional<std::string> label_problem(std::string_view label) {
  if (label.empty()) return "the season label is empty";
  if (label.size() > kLabelMax)
    return "the season label is longer than " + std::to_string(kLabelMax) + " bytes";
  for (std::size_t i = 0; i < label.size();) {
    std::size_t n = utf8_length(label.substr(i));
    if (n == 0) return std::string("the season label is not UTF-8 text");
    unsigned char c = static_cast<unsigned char>(label[i]);
    if (n == 1 && (c < 0x20 || c == 0x7F)) return std::string("the season label holds a control character");
    i += n;
  }
  return std::nullopt;
}

std::string season_sort_key(std::string_view label) {
  // A run of digits becomes its count of significant digits, in three
  // digits, then those digits: a shorter number sorts first, numbers of one
  // length by their digits, and a number before any letter, as '0' to '9'
  // are. A label holds at most 100 digits, so three digits always hold the
  // count.
  std::string key;
  for (std::size_t i = 0; i < label.size();) {
    if (!is_digit(label[i])) {
      key += label[i++];
      continue;
    }
    std::size_t end = i;
    while (end < label.size() && is_digit(label[end])) ++end;
    std::size_t first = i;
    while (first + 1 < end && label[first] == '0') ++first;
    char count[8];
    std::snprintf(count, sizeof count, "%03zu", end - first);
    key.append(count).append(label.substr(first, end - first));
    i = end;
  }
  return key;
}

}  // namespace dw::archive
