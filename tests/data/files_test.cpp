#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <future>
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

// What a league folder may hold in a data file's place: only a regular file
// inside the folder is read, and nothing else is opened or waited on.
TEST(DataFiles, OnlyRegularFilesInsideTheFolderAreRead) {
  Folder outside({"secret.tms"});
  Folder league({"team.tms"});
  fs::path dir = league.path(), out = outside.path();
  fs::create_directory(dir / "sub");
  std::ofstream(dir / "sub" / "inner.tms") << "inner";
  ASSERT_EQ(::mkfifo((dir / "fifo.tms").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.tms");
  std::string up = fs::relative(out / "secret.tms", dir).string();
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  struct Case {
    const char* name;
    std::string target;  // what the link points at; empty: no link of that name is made
    const char* contents;  // nullptr: refused
    const char* why;
  } cases[] = {
      {"team.tms", "", "team.tms", ""},
      {"inside.tms", "team.tms", "team.tms", ""},
      {"absolute-inside.tms", (dir / "team.tms").string(), "team.tms", ""},
      {"deeper.tms", "sub/inner.tms", "inner", ""},
      {"up.tms", up, nullptr, "a link out of the league folder"},
      {"absolute.tms", (out / "secret.tms").string(), nullptr, "a link out of the league folder"},
      {"null.tms", "/dev/null", nullptr, "a link to a character device"},
      // As /dev/stdin on a pipe leads to one: a link whose end has no path.
      {"pipe.tms", "/proc/self/fd/" + std::to_string(pipe_ends[0]), nullptr, "a link to a FIFO"},
      {"dangling.tms", "gone.tms", nullptr, "a dangling link"},
      {"fifo.tms", "", nullptr, "not a regular file"},
      {"to-fifo.tms", "fifo.tms", nullptr, "a link to a FIFO"},
      {"to-folder.tms", "sub", nullptr, "a link to a directory"},
      {"folder.tms", "", nullptr, "not a regular file"},
      {"UPPER.TMS", up, nullptr, nullptr},  // asked in lower case below
  };
  for (const Case& c : cases)
    if (!c.target.empty()) fs::create_symlink(c.target, dir / c.name);
  for (const Case& c : cases) {
    std::string asked = c.why == nullptr ? "upper.tms" : c.name;
    // Run where a wait in open would show: a writer unblocks it after the check.
    auto opening = std::async(std::launch::async, [&] { return open_data_file(league.path(), asked); });
    if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << asked << ": the open waits";
      ::close(::open((dir / "fifo.tms").c_str(), O_WRONLY | O_NONBLOCK));
    }
    OpenResult opened = opening.get();
    if (c.contents != nullptr) {
      ASSERT_TRUE(opened) << asked << ": " << opened.failure().refusal;
      EXPECT_EQ(contents(opened), c.contents);
      continue;
    }
    ASSERT_FALSE(opened) << asked;
    EXPECT_EQ(opened.failure().kind, LoadFailure::Kind::cannot_open) << asked;
    EXPECT_EQ(opened.failure().file_name, asked);
    // A name matched in another case is refused as its own file would be.
    EXPECT_EQ(opened.failure().refusal, c.why ? c.why : "a link out of the league folder") << asked;
  }
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

}  // namespace
}  // namespace dw
