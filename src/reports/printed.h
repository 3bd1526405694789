// How a text from a data file reaches the printer.
#pragma once

#include <string>

#include "models/names.h"

namespace dw {

// The bytes of a file's text as the printed reports lay them out.
std::string printer_text(const models::FileText& text);

}  // namespace dw
