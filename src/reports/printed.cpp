/*
 * Swaps control bytes in a file's text for question marks, copying the text just when it holds
 * one.
 */
#include "reports/printed.h"

#include <algorithm>

namespace dw {

namespace {

bool is_control(char c) {
  // As a signed char, a byte from 0x80 up would be negative and count as below 0x20.
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

PrinterText::PrinterText(const models::FileText& text) : shown_(text.c_str()) {
  std::string_view bytes = text.bytes();
  if (std::none_of(bytes.begin(), bytes.end(), is_control)) return;
  changed_ = bytes;
  std::replace_if(changed_.begin(), changed_.end(), is_control, '?');
  shown_ = changed_.c_str();
}

}  // namespace dw
