// Data files held in memory, opened through the same stdio calls as real ones.
#pragma once

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/files.h"

namespace dw::test {

// A read-only stream over `bytes`, which it keeps alive while it is open.
// After `fail_after` bytes (if set) every read fails with an error that is
// not the end of the file.
std::FILE* open_memory(std::shared_ptr<const std::string> bytes, long fail_after = -1);
inline std::FILE* open_memory(const std::string& bytes, long fail_after = -1) {
  return open_memory(std::make_shared<const std::string>(bytes), fail_after);
}

// A set of named files; `opener()` opens them and records every name tried.
class MemoryFiles {
 public:
  void put(const std::string& name, std::string bytes) {
    files_[name] = std::make_shared<const std::string>(std::move(bytes));
  }
  void put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    put(name, std::string(bytes.begin(), bytes.end()));
  }
  // The same bytes as another set's, without a copy (a fuzz target's files
  // that the input leaves as they are).
  void share(const std::string& name, std::shared_ptr<const std::string> bytes) {
    files_[name] = std::move(bytes);
  }
  void remove(const std::string& name) { files_.erase(name); }
  // A file whose reads fail after `good` bytes.
  void fail_after(const std::string& name, long good) { failing_[name] = good; }

  FileOpener opener() {
    return [this](const std::string& name) {
      tried_.push_back(name);
      auto it = files_.find(name);
      if (it == files_.end()) {
        LoadFailure missing;
        missing.file_name = name;
        missing.error = ENOENT;
        return OpenResult(std::move(missing));
      }
      auto fail = failing_.find(name);
      return OpenResult(FilePtr(open_memory(it->second, fail == failing_.end() ? -1 : fail->second)));
    };
  }
  const std::vector<std::string>& tried() const { return tried_; }

 private:
  std::map<std::string, std::shared_ptr<const std::string>> files_;
  std::map<std::string, long> failing_;
  std::vector<std::string> tried_;
};

}  // namespace dw::test
