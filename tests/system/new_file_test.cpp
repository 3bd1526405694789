#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/scratch_folder.h"
#include "system/new_file.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

class NewFileTest : public ScratchFolder {};

// Whatever stands in the file's place, the new file is put there: a link
// is replaced and not followed, a file with other names keeps its bytes
// under them, a link to nothing makes nothing where it leads. Beside it,
// nothing is left.
TEST_F(NewFileTest, ReplacesWhatStandsInItsPlaceAndNeverWritesThroughIt) {
  put("outside/notes", "the user's notes");
  fs::create_directory(dir / "in");
  fs::create_symlink(dir / "outside/notes", dir / "in/symbolic");
  fs::create_hard_link(dir / "outside/notes", dir / "in/hard");
  fs::create_symlink(dir / "outside/not-yet", dir / "in/dangling");
  int folder = ::open((dir / "in").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const char* name : {"symbolic", "hard", "dangling", "missing"}) {
    Status written = replace_file(folder, name, std::string("new ") + name);
    ASSERT_TRUE(written) << name << ": " << written.failure().what;
    EXPECT_EQ(read(std::string("in/") + name), std::string("new ") + name);
    struct stat info {};
    ASSERT_EQ(::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode) && info.st_nlink == 1) << name;
  }
  ::close(folder);
  EXPECT_EQ(read("outside/notes"), "the user's notes");
  EXPECT_EQ(beside(), (std::set<std::string>{"in", "outside"}));
  EXPECT_FALSE(fs::exists(dir / "outside/not-yet"));
  std::set<std::string> in;
  for (const auto& entry : fs::directory_iterator(dir / "in")) in.insert(entry.path().filename());
  EXPECT_EQ(in, (std::set<std::string>{"dangling", "hard", "missing", "symbolic"}));
}

// Until it is put in place the file is beside it under a name of its own,
// and one that is not put in place goes; a name from the current folder
// may hold folders; a name too long to repeat beside it still has one.
TEST_F(NewFileTest, StandsBesideItsPlaceUntilPutThereAndGoesWhenNot) {
  put("in/target", "old");
  std::string target = (dir / "in/target").string();
  {
    Result<NewFile> file = NewFile::make(AT_FDCWD, target);
    ASSERT_TRUE(file) << file.failure().what;
    EXPECT_TRUE(fs::path(file->path()).filename().string().starts_with(".target.new-")) << file->path();
    EXPECT_EQ(fs::path(file->path()).parent_path(), dir / "in");
    ASSERT_TRUE(file->write("half"));
  }
  EXPECT_EQ(read("in/target"), "old");
  std::set<std::string> in;
  for (const auto& entry : fs::directory_iterator(dir / "in")) in.insert(entry.path().filename());
  EXPECT_EQ(in, (std::set<std::string>{"target"}));

  std::string long_name = (dir / "in" / std::string(250, 'x')).string();
  ASSERT_TRUE(replace_file(AT_FDCWD, long_name, "long"));
  EXPECT_EQ(read("in/" + std::string(250, 'x')), "long");

  Status into_folder = replace_file(AT_FDCWD, (dir / "in").string() + "/", "x");
  EXPECT_FALSE(into_folder);
  Status missing = replace_file(AT_FDCWD, (dir / "nowhere/target").string(), "x");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.failure().what, (dir / "nowhere/target").string() + ": No such file or directory");
}

// Files written together: each in its place once all are on the disk; one
// that cannot be made leaves every place as it was, and nothing beside.
TEST_F(NewFileTest, WritesFilesTogetherOrLeavesEveryPlaceAsItWas) {
  put("in/a", "old a");
  put("outside/notes", "the user's notes");
  fs::create_symlink(dir / "outside/notes", dir / "in/b");
  int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Status refused = replace_files(folder, {{"in/a", "new a"}, {"in/b", "new b"}, {"gone/c", "c", "'gone/c'"}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().what, "'gone/c': No such file or directory");
  EXPECT_EQ(read("in/a"), "old a");
  EXPECT_TRUE(fs::is_symlink(dir / "in/b"));
  std::set<std::string> in;
  for (const auto& entry : fs::directory_iterator(dir / "in")) in.insert(entry.path().filename());
  EXPECT_EQ(in, (std::set<std::string>{"a", "b"}));

  Status written = replace_files(folder, {{"in/a", "new a"}, {"in/b", "new b"}});
  ASSERT_TRUE(written) << written.failure().what;
  ::close(folder);
  EXPECT_EQ(read("in/a"), "new a");
  EXPECT_EQ(read("in/b"), "new b");
  EXPECT_FALSE(fs::is_symlink(dir / "in/b"));
  EXPECT_EQ(read("outside/notes"), "the user's notes");
}

}  // namespace
}  // namespace dw
