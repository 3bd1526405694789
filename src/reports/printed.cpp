#include "reports/printed.h"

namespace dw {

std::string printer_text(const models::FileText& text) { return std::string(text.bytes()); }

}  // namespace dw
