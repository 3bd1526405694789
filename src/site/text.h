// Text for the site's pages and tables: data-file texts decoded, escaped for
// HTML and quoted for CSV, and figures formatted as the printed reports show
// them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dw::site {

// A text field of a record: its bytes up to the first zero (or all of them)
// decoded from code page 437 to UTF-8, control bytes as their glyphs.
std::string decode(const char* field, std::size_t size);
// A whole text of code page 437 bytes, such as a file name, decoded.
std::string decode(std::string_view bytes);
template <std::size_t N>
std::string decode(const char (&field)[N]) {
  return decode(field, N);
}

// Text made safe as HTML element content and as a quoted attribute value.
std::string html_escape(std::string_view text);

// One CSV field as RFC 4180 writes it: quoted when it holds a comma, a quote,
// CR or LF, quotes doubled. A text from a data file (`from_file`) that would
// start with a character a spreadsheet takes as the start of a formula
// (= + - @, tab, CR) is given a leading apostrophe and quoted.
std::string csv_field(std::string_view text, bool from_file);

// The figures in the printed reports' precision, without their padding.
std::string average_text(float value);  // 0.312, as "%-3.3f"
std::string era_text(float value);      // 4.03, as "%5.2f"
std::string innings_text(double value); // 200.3, as "%5.1f"
std::string behind_text(float value);   // 5.5, as "%-4.1f"
// Innings of whole outs as baseball writes them: whole innings, a point and
// the outs of the inning begun ("200.1" is 200 innings and one out).
std::string outs_text(int outs);

}  // namespace dw::site
