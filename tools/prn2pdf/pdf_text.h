// The strings a PDF holds: literal strings of bytes, text strings for what
// a document says of itself, its dates, and UTF-16 for its ToUnicode map.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace prn {

// A PDF literal string of bytes: "(...)", its parentheses and backslashes
// escaped.
std::string literal(std::string_view bytes);
// The code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::vector<char32_t> code_points(std::string_view utf8);
// UTF-16BE in hexadecimal, as a ToUnicode map and a text string take it.
std::string utf16_hex(const std::vector<char32_t>& points);
// A text string for the document information: plain ASCII as it is, any
// other text as UTF-16.
std::string text_string(std::string_view utf8);
// A date as the document information writes it, in UTC.
std::string pdf_date(std::time_t when);

}  // namespace prn
