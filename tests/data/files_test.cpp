#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/files.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// A fresh folder holding the named files, each holding its own name.
class Folder {
 public:
  explicit Folder(std::initializer_list<const char*> names) {
    std::string pattern = (fs::temp_directory_path() / "dw-files-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    for (const char* name : names) std::ofstream(path_ / name) << name;
  }
  ~Folder() { fs::remove_all(path_); }
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

std::string contents(const OpenResult& opened) {
  char buffer[64] = {};
  std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, opened->get());
  return std::string(buffer, n);
}

TEST(DataFiles, NamesMatchInAnyCaseWhereTheExactNameIsMissing) {
  struct Case {
    std::initializer_list<const char*> present;
    const char* asked;
    const char* opened;  // the file whose contents come back; nullptr: none
    std::vector<std::string> matches;
  } cases[] = {
      {{"dh.lgu"}, "dh.lgu", "dh.lgu", {}},
      {{"DH.LGU"}, "dh.lgu", "DH.LGU", {}},
      {{"HARBOR.TMS"}, "harbor.tms", "HARBOR.TMS", {}},
      {{"dh.lgu", "DH.LGU"}, "dh.lgu", "dh.lgu", {}},  // the exact name wins
      {{"DH.LGU", "Dh.Lgu"}, "dh.lgu", nullptr, {"DH.LGU", "Dh.Lgu"}},
      {{"nondh.lgu"}, "dh.lgu", nullptr, {}},
      {{"dh.lgux"}, "dh.lgu", nullptr, {}},
  };
  for (const Case& c : cases) {
    Folder folder(c.present);
    OpenResult opened = open_data_file(folder.path(), c.asked);
    if (c.opened == nullptr) {
      ASSERT_FALSE(opened) << c.asked;
      const LoadFailure& failure = opened.failure();
      EXPECT_EQ(failure.file_name, c.asked);
      EXPECT_EQ(failure.matches, c.matches);
      EXPECT_EQ(failure.kind, c.matches.empty() ? LoadFailure::Kind::cannot_open
                                                : LoadFailure::Kind::ambiguous);
      if (c.matches.empty()) {
        EXPECT_EQ(failure.error, ENOENT);
      }
    } else {
      ASSERT_TRUE(opened) << c.opened;
      EXPECT_EQ(contents(opened), c.opened);
    }
  }
}

TEST(DataFiles, ANameFromAFileNeverLeavesTheFolder) {
  Folder outside({"secret.tms"});
  Folder league({"team.tms"});
  fs::create_directory(fs::path(league.path()) / "sub");
  std::ofstream(fs::path(league.path()) / "sub" / "inner.tms") << "inner";
  std::string relative = fs::relative(fs::path(outside.path()) / "secret.tms", league.path()).string();
  for (const std::string& name : {relative, std::string("sub/inner.tms"), std::string("/etc/passwd")}) {
    OpenResult opened = open_data_file(league.path(), name);
    ASSERT_FALSE(opened) << name;
    EXPECT_EQ(opened.failure().error, ENOENT) << name;
  }
}

}  // namespace
}  // namespace dw
