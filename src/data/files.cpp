#include "data/files.h"

namespace dw {

std::FILE* open_in_current_directory(const std::string& name) {
  return std::fopen(name.c_str(), "rb");
}

}  // namespace dw
