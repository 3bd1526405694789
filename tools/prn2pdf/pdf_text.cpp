#include "pdf_text.h"

#include <algorithm>
#include <cstdio>

namespace prn {

std::string literal(std::string_view bytes) {
  std::string out = "(";
  for (char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

std::vector<char32_t> code_points(std::string_view utf8) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool ok = length > 0 && i + length <= utf8.size();
    for (std::size_t k = 1; ok && k < length; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      ok = (next & 0xC0) == 0x80;
      point = point << 6 | (next & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && point >= kLeast[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    points.push_back(ok ? point : U'\uFFFD');
    i += ok ? length : 1;
  }
  return points;
}

std::string utf16_hex(const std::vector<char32_t>& points) {
  std::string hex;
  char unit[8];
  for (char32_t point : points) {
    if (point >= 0x10000) {
      point -= 0x10000;
      std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(0xD800 + (point >> 10)));
      hex += unit;
      point = 0xDC00 + (point & 0x3FF);
    }
    std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(point));
    hex += unit;
  }
  return hex;
}

std::string text_string(std::string_view utf8) {
  bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  return plain ? literal(utf8) : "<FEFF" + utf16_hex(code_points(utf8)) + ">";
}

std::string pdf_date(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  std::strftime(text, sizeof text, "(D:%Y%m%d%H%M%SZ)", &utc);
  return text;
}

}  // namespace prn
