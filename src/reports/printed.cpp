#include "reports/printed.h"

namespace dw {

std::string printer_text(const models::FileText& text) {
  std::string bytes(text.bytes());
  for (char& c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return bytes;
}

}  // namespace dw
