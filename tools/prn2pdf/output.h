// Bytes out to a file descriptor, in large writes.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace prn {

class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // After a failure, further bytes are dropped: error() tells the first.
  void write(std::string_view bytes);
  // Writes what is buffered; it fails when anything failed since the start.
  dw::Status flush();
  int error() const { return error_; }  // an errno value, 0 for none

 private:
  int fd_;
  std::string buffer_;
  int error_ = 0;
};

}  // namespace prn
