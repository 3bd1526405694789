#include "archive/order.h"

#include <cstdio>

#include "base/utf8.h"

namespace dw::archive {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> label_problem(std::string_view label) {
  if (label.empty()) return "the season label is empty";
  if (label.size() > kLabelMax)
    return "the season label is longer than " + std::to_string(kLabelMax) + " bytes";
  for (std::size_t i = 0; i < label.size();) {
    std::size_t n = utf8_length(label.substr(i));
    if (n == 0) return std::string("the season label is not UTF-8 text");
    // C1 controls too: a terminal takes U+009B as the start of a sequence.
    if (is_control(utf8_code_point(label.substr(i)))) return std::string("the season label holds a control character");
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
