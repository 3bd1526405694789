// What the archive's tests share: a folder of their own, and seasons
// written into one and read back as dugoutwise-archive reads them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/season.h"
#include "writer.h"

namespace dw::archive {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dw-archive-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes the files of a season, each as given.
inline void write_season(const std::string& folder, const std::vector<SeasonFile>& files) {
  std::filesystem::create_directories(folder);
  for (const SeasonFile& file : files) {
    std::string why;
    ASSERT_TRUE(write_file(folder + "/" + file.name, file.bytes, why)) << why;
  }
}

// A season's files written into `folder`, then read as an add reads them.
inline Season season_from(const std::string& folder, const std::vector<SeasonFile>& files) {
  write_season(folder, files);
  Result<Season> read = load_season(folder);
  EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.failure().what);
  return read.ok() ? std::move(*read) : Season{};
}

}  // namespace dw::archive
