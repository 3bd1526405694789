// How the readers reach the data files.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace dw {

// Opens a data file by name for reading bytes; nullptr when it cannot.
using FileOpener = std::function<std::FILE*(const std::string& name)>;

// Opens the named file in the current directory with mode "rb".
std::FILE* open_in_current_directory(const std::string& name);

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace dw
