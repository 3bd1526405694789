// The folder writer as a program that makes its files one by one uses it:
// each file listed in the new folder's manifest before it is made, and the
// parts of a folder kept from one run to the next where they were made
// from the same, and are as they were written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/scratch_folder.h"
#include "system/writer.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

constexpr char kManifest[] = ".dw-test-manifest";
constexpr char kParts[] = ".dw-test-parts";
constexpr std::string_view kEarlierFiles[] = {"index.html", "teams/*.html"};
constexpr std::string_view kEarlierFolders[] = {"teams"};
constexpr FolderKind kKind = {
    .noun = "site",
    .maker = "dw-test",
    .manifest = kManifest,
    .mark_file = "index.html",
    .mark = "<meta name=\"generator\" content=\"dw-test",
    .earlier_files = kEarlierFiles,
    .earlier_folders = kEarlierFolders,
    .marked_files = ".html",
    .parts = kParts,
};

const char kIndex[] = "<!DOCTYPE html>\n<meta name=\"generator\" content=\"dw-test 1.0\">";

class FolderParts : public ScratchFolder {
 protected:
  std::unique_ptr<FolderWriter> begin(const std::string& key = "") {
    Result<std::unique_ptr<FolderWriter>> writer = FolderWriter::begin(site, kKind, key);
    EXPECT_TRUE(writer) << writer.failure().what;
    return writer ? std::move(*writer) : nullptr;
  }

  // A folder of two parts, "a/" and "b/", each of two files, and two files
  // beside them, written with the keys given; which parts were taken as
  // they were.
  std::set<std::string> write_parts(const std::string& key, const std::string& a_key, const std::string& b_key,
                                    const std::string& b_bytes = "b") {
    std::unique_ptr<FolderWriter> writer = begin(key);
    std::set<std::string> taken;
    if (writer->unchanged()) return {"all"};
    writer->add("index.html", kIndex);
    if (writer->part("a/", a_key)) {
      taken.insert("a");
    } else {
      writer->add("a/one.html", "1");
      writer->add("a/deep/two.html", "2");
    }
    if (writer->part("b/", b_key)) {
      taken.insert("b");
    } else {
      writer->add("b/one.html", b_bytes);
      writer->add("b/two.html", "b2");
    }
    writer->add("top.html", "top");
    Status done = writer->finish();
    EXPECT_TRUE(done) << done.failure().what;
    return taken;
  }

  ino_t inode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat((dir / path).c_str(), &info), 0) << path;
    return info.st_ino;
  }
};

// Files come from many threads at once; the manifest ends up listing them
// in path order, and the folder holds just them.
TEST_F(FolderParts, FilesAddedFromManyThreadsAreListedInPathOrder) {
  std::unique_ptr<FolderWriter> writer = begin();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) writer->add("t" + std::to_string(t) + "/f" + std::to_string(i) + ".html", "x");
    });
  for (std::thread& thread : threads) thread.join();
  ASSERT_TRUE(writer->finish());
  std::string manifest = read(std::string("site/") + kManifest);
  std::string expected;
  std::set<std::string> paths;
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 50; ++i) paths.insert("t" + std::to_string(t) + "/f" + std::to_string(i) + ".html");
  for (const std::string& path : paths) expected += path + "\n";
  EXPECT_EQ(manifest.substr(manifest.find('\n') + 1), expected);
  EXPECT_EQ(snapshot().size(), 1 + 4 + paths.size());  // the manifest, the folders, the files
}

// While it is written, the new folder's manifest already lists every file
// in it, so that a run killed at that moment leaves a folder the next run
// knows for its own and clears; one given up without finish() is gone,
// and the old folder is as it was.
TEST_F(FolderParts, TheNewFolderSaysWhatItHoldsAtEveryMoment) {
  ASSERT_TRUE(write_folder({{"index.html", kIndex}}, site, kKind));
  auto before = snapshot();
  {
    std::unique_ptr<FolderWriter> writer = begin();
    writer->add("index.html", "new");
    writer->add("teams/a.html", "a");
    std::set<std::string> fresh = beside();
    fresh.erase("site");
    ASSERT_EQ(fresh.size(), 1u);
    std::string folder = *fresh.begin();
    EXPECT_EQ(folder.rfind(".site.new-", 0), 0u);
    std::string manifest = read(folder + "/" + kManifest);
    EXPECT_EQ(manifest.substr(manifest.find('\n') + 1), "index.html\nteams/a.html\n");
    // What a killed run would leave: a copy the next run finds beside the
    // site.
    fs::copy(dir / folder, dir / ".site.new-Killed", fs::copy_options::recursive);
  }
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(beside(), (std::set<std::string>{"site", ".site.new-Killed"}));
  ASSERT_TRUE(write_folder({{"index.html", kIndex}}, site, kKind));
  EXPECT_EQ(beside(), std::set<std::string>{"site"});
}

// A part made from the same key as before, and as it was written, is
// taken as it is: the same files, the same inodes, nothing made again. Any
// other is made anew: another key, a file changed where it is, a file gone.
TEST_F(FolderParts, APartMadeFromTheSameKeyAndAsItWasWrittenIsTakenAsItIs) {
  EXPECT_EQ(write_parts("", "k1", "k1"), std::set<std::string>{});
  ino_t one = inode("site/a/deep/two.html");
  EXPECT_EQ(write_parts("", "k1", "k1"), (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(inode("site/a/deep/two.html"), one);
  EXPECT_EQ(read("site/a/deep/two.html"), "2");

  EXPECT_EQ(write_parts("", "k1", "k2", "B"), std::set<std::string>{"a"});
  EXPECT_EQ(read("site/b/one.html"), "B");

  // Changed in place after the run, a byte as before: dated a second after
  // the run's last file, the record, as a clock with coarse ticks might
  // not tell it otherwise.
  put("site/a/one.html", "9");
  struct stat record {};
  ASSERT_EQ(::stat((dir / "site" / kParts).c_str(), &record), 0);
  const struct timespec later[2] = {{record.st_mtim.tv_sec + 1, 0}, {record.st_mtim.tv_sec + 1, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "site/a/one.html").c_str(), later, 0), 0);
  EXPECT_EQ(write_parts("", "k1", "k2", "B"), std::set<std::string>{"b"});
  EXPECT_EQ(read("site/a/one.html"), "1");

  fs::remove(dir / "site/b/two.html");
  EXPECT_EQ(write_parts("", "k1", "k2", "B"), std::set<std::string>{"a"});
  EXPECT_EQ(read("site/b/two.html"), "b2");
  auto made = snapshot();

  // Nothing else is in it, and nothing can be added where a part was taken.
  std::unique_ptr<FolderWriter> writer = begin();
  writer->add("index.html", kIndex);
  EXPECT_TRUE(writer->part("a/", "k1"));
  writer->add("a/more.html", "more");
  EXPECT_TRUE(writer->failed());
  Status refused = writer->finish();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().what, site + "/a/more.html: in a part taken as it was");
  writer.reset();
  EXPECT_EQ(snapshot(), made);
}

// A folder made from the same key as a whole, every file as it was
// written, is left as it is; anything that differs makes it again, and what
// the program did not write is refused as ever.
TEST_F(FolderParts, AFolderMadeFromTheSameKeyAndAsItWasWrittenIsLeftAsItIs) {
  write_parts("whole1", "k1", "k1");
  ino_t folder = inode("site");
  EXPECT_EQ(write_parts("whole1", "k1", "k1"), std::set<std::string>{"all"});
  EXPECT_EQ(inode("site"), folder);  // not even swapped
  EXPECT_EQ(beside(), std::set<std::string>{"site"});

  EXPECT_EQ(write_parts("whole2", "k1", "k1"), (std::set<std::string>{"a", "b"}));
  put("site/top.html", "top!");  // a file outside the parts, written again
  EXPECT_EQ(write_parts("whole2", "k1", "k1"), (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(read("site/top.html"), "top");

  put("site/notes.txt", "mine");
  Result<std::unique_ptr<FolderWriter>> refused = FolderWriter::begin(site, kKind, "whole2");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().what,
            site + ": holds what dw-test did not write, so it is not replaced: notes.txt");
}

// The record of the parts is the program's own: where it is not one it
// wrote, nothing is taken from the old folder, and nothing is refused.
TEST_F(FolderParts, ARecordThatIsNotOneItWroteTakesNothing) {
  for (const char* record : {"", "garbage\n", "# dw-test 1.0: what each part", "rest 00\n"}) {
    write_parts("whole", "k1", "k1");
    put(std::string("site/") + kParts, record);
    EXPECT_EQ(write_parts("whole", "k1", "k1"), std::set<std::string>{}) << record;
  }
  write_parts("whole", "k1", "k1");
  std::string record = read(std::string("site/") + kParts);
  // A part's line with another sum: that part is made again.
  std::size_t at = record.find(" a/\n") - 32;
  record.replace(at, 1, record[at] == '0' ? "1" : "0");
  put(std::string("site/") + kParts, record);
  EXPECT_EQ(write_parts("whole", "k1", "k1"), std::set<std::string>{"b"});
}

}  // namespace
}  // namespace dw
