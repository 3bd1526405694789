// How a text from a data file reaches the printer.
#pragma once

#include "base/format.h"
#include "models/names.h"

namespace dw {

// The bytes of a file's text as the printed reports lay them out with %s:
// each byte as it is (the printer's code page 437), but each control byte
// (below 0x20, and 0x7F) as one "?", so that no name sends the printer a
// command (ESC C sets the page length, a form feed breaks the page) and
// every column stays where it is. The screen and the site show such bytes
// as their glyphs. It refers to the text it was made of, and lives no
// longer.
inline QuestionedText printer_text(const models::FileText& text) { return QuestionedText{text.bytes()}; }

}  // namespace dw
