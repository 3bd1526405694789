// A fresh folder of its own for each test of the folder writer, with a
// look at what is in it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace dw {

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dw-folder-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    site = (dir / "site").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string read(const std::string& path) {
    std::ifstream in(dir / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void put(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories((dir / path).parent_path());
    std::ofstream(dir / path, std::ios::binary) << bytes;
  }
  // Every entry in the folder written (or `under`): its type, and a file's bytes.
  std::map<std::string, std::string> snapshot(const std::string& under = "site") {
    std::map<std::string, std::string> found;
    for (auto it = std::filesystem::recursive_directory_iterator(dir / under); it != std::filesystem::recursive_directory_iterator();
         ++it) {
      std::string path = std::filesystem::relative(it->path(), dir).string();
      std::filesystem::file_status status = it->symlink_status();
      if (std::filesystem::is_regular_file(status))
        found[path] = "file " + read(path);
      else if (std::filesystem::is_directory(status))
        found[path] = "folder";
      else
        found[path] = "other";
    }
    return found;
  }
  std::set<std::string> beside() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
  }

  std::filesystem::path dir;
  std::string site;  // the folder written, "site" in `dir`
};

}  // namespace dw
