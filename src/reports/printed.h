// How a text from a data file reaches the printer.
#pragma once

#include <string>

#include "models/names.h"

namespace dw {

// The bytes of a file's text as the printed reports lay them out: each byte
// as it is (the printer's code page 437), but each control byte (below 0x20,
// and 0x7F) as one "?", so that no name sends the printer a command (ESC C
// sets the page length, a form feed breaks the page) and every column stays
// where it is. The screen and the site show such bytes as their glyphs.
// It lives as long as the text it was made of.
class PrinterText {
 public:
  explicit PrinterText(const models::FileText& text);
  PrinterText(const PrinterText&) = delete;
  PrinterText& operator=(const PrinterText&) = delete;

  const char* c_str() const { return shown_; }

 private:
  std::string changed_;  // the text with its control bytes replaced, where it has any
  const char* shown_;
};
inline PrinterText printer_text(const models::FileText& text) { return PrinterText(text); }

}  // namespace dw
