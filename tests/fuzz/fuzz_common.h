// Shared by the fuzz targets: bytes as a data file, and a printer that only
// checks what it is given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/printer.h"

namespace dw::fuzz {

// The bytes as a read-only stream, read through the same stdio calls as a file.
inline std::FILE* open_bytes(const std::uint8_t* data, std::size_t size) {
  static const char empty = 0;
  return fmemopen(size ? const_cast<std::uint8_t*>(data) : (std::uint8_t*)&empty, size ? size : 1,
                  "rb");
}

// Counts the bytes of a report; a report must never be empty.
class CheckingPrinter : public PrinterStream {
 public:
  void write(std::string_view bytes) override { count_ += bytes.size(); }
  void close() override {}
  std::string error() const override { return {}; }
  std::size_t count() const { return count_; }
  void expect_some() {
    if (count_ == 0) std::abort();
    count_ = 0;
  }

 private:
  std::size_t count_ = 0;
};

}  // namespace dw::fuzz
