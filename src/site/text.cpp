/*
 * Turns raw field bytes and numbers into text for pages and CSV files. Decoding comes first, as
 * escaping and quoting work on the decoded text. Each function returns a new string and keeps no
 * state.
 */
#include "site/text.h"

#include <cstring>

#include "base/format.h"
#include "base/cp437.h"

namespace dw::site {

// strnlen stops at `size`, so a field filled to its last byte needs no closing zero.
std::string decode(const char* field, std::size_t size) {
  return cp437_to_utf8(std::string_view(field, strnlen(field, size)));
}

std::string decode(std::string_view bytes) { return cp437_to_utf8(bytes); }

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// With from_file set, =A1,"x" becomes "'=A1,""x""". A guarded text is quoted even without a comma;
// an empty one is returned as it is.
std::string csv_field(std::string_view text, bool from_file) {
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  bool guard = from_file && !text.empty() && kFormulaStarts.find(text.front()) != text.npos;
  bool quote = guard || text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quote) return std::string(text);
  std::string out = "\"";
  if (guard) out += '\'';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out += '"';
}

// The reports' formats have a width only for alignment; the same precision
// gives the same digits.
std::string average_text(float value) { return format_text("%.3f", static_cast<double>(value)); }
std::string era_text(float value) { return format_text("%.2f", static_cast<double>(value)); }
std::string innings_text(double value) { return format_text("%.1f", value); }
std::string behind_text(float value) { return format_text("%.1f", static_cast<double>(value)); }

// 14 outs give 4.2: the digit after the point counts outs, not tenths.
std::string outs_text(int outs) { return format_text("%d.%d", outs / 3, outs % 3); }

}  // namespace dw::site
