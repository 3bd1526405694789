#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_folder.h"
#include "system/faulty_ops.h"
#include "system/folder_kind.h"
#include "system/writer.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

class FolderWriter : public ScratchFolder {};

using folder_test::kIndex;
using folder_test::kKind;
using folder_test::kManifest;

Status write_to(const FolderFiles& files, const std::string& out) { return write_folder(files, out, kKind); }

FolderFiles small_folder() {
  return {{"index.html", kIndex}, {"teams/a.html", "a"}, {"csv/teams/a/x.csv", "x"}};
}

TEST_F(FolderWriter, WritesANewFolderThenSwapsItForTheOldAndListsWhatItWrote) {
  Status first = write_to({{"index.html", kIndex}, {"teams/a.html", "a"}, {"old.txt", "old"}}, site);
  ASSERT_TRUE(first) << first.failure().what;
  EXPECT_EQ(read("site/teams/a.html"), "a");
  EXPECT_EQ(read(std::string("site/") + kManifest).substr(0, 10), "# dw-test ");
  EXPECT_TRUE(read(std::string("site/") + kManifest).ends_with("\nindex.html\nold.txt\nteams/a.html\n"));
  Status second = write_to({{"index.html", kIndex}, {"csv/x.csv", "x"}}, site + "/");
  ASSERT_TRUE(second) << second.failure().what;
  EXPECT_EQ(read("site/csv/x.csv"), "x");
  EXPECT_FALSE(fs::exists(dir / "site/old.txt"));  // the old site is gone
  EXPECT_FALSE(fs::exists(dir / "site/teams"));
  // Beside the site, nothing: the lock was the folder's own.
  EXPECT_EQ(beside(), (std::set<std::string>{"site"}));
  EXPECT_EQ(fs::status(dir / "site").permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST_F(FolderWriter, LeavesTheOldFolderAndOtherThingsAsTheyWere) {
  ASSERT_TRUE(write_to({{"index.html", kIndex}}, site));
  auto before = snapshot();
  // A file and a folder by one name cannot both be written: nothing changes.
  Status clash = write_to({{"index.html", "new"}, {"x", "file"}, {"x/y", "in x"}}, site);
  ASSERT_FALSE(clash);
  EXPECT_EQ(clash.failure().what, site + "/x: Not a directory");
  EXPECT_EQ(snapshot(), before);

  put("mine/notes.txt", "keep");
  Status mine = write_to({{"index.html", kIndex}}, (dir / "mine").string());
  ASSERT_FALSE(mine);
  EXPECT_EQ(mine.failure().what,
            (dir / "mine").string() + ": not a site made by dw-test, so it is not replaced");
  put("plain", "keep");
  EXPECT_FALSE(write_to({{"index.html", kIndex}}, (dir / "plain").string()));
  fs::create_symlink("site", dir / "link");
  EXPECT_FALSE(write_to({{"index.html", kIndex}}, (dir / "link").string()));
  Status through_file = write_to({{"index.html", kIndex}}, (dir / "plain/site").string());
  ASSERT_FALSE(through_file);
  EXPECT_EQ(through_file.failure().what, (dir / "plain").string() + ": Not a directory");
  EXPECT_FALSE(write_to({{"../up", "x"}}, (dir / "new").string()));  // no name a site holds
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(read("mine/notes.txt"), "keep");
  EXPECT_EQ(read("plain"), "keep");

  fs::create_directory(dir / "empty");  // an empty folder is taken
  Status empty = write_to({{"index.html", kIndex}}, (dir / "empty").string());
  EXPECT_TRUE(empty) << empty.failure().what;
}

// Whatever a user or another program put in a site, the site is not
// replaced: nothing is deleted, and the failure names what is in the way.
TEST_F(FolderWriter, RefusesAFolderThatHoldsWhatItDidNotWrite) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> add;
    std::string named;
  } cases[] = {
      {"a user's file", [](const fs::path& s) { std::ofstream(s / ".htaccess") << "Deny"; },
       ".htaccess"},
      {"a user's folder",
       [](const fs::path& s) {
         fs::create_directory(s / "photos");
         std::ofstream(s / "photos/team.jpg") << "jpg";
       },
       "photos/"},
      {"a league folder moved inside",
       [](const fs::path& s) {
         fs::create_directory(s / "league");
         std::ofstream(s / "league/dh.lgu") << "league";
       },
       "league/"},
      {"a file in a folder of the site's", [](const fs::path& s) { std::ofstream(s / "teams/notes.txt") << "n"; },
       "teams/notes.txt"},
      {"a FIFO in a page's place",
       [](const fs::path& s) {
         fs::remove(s / "index.html");
         ASSERT_EQ(::mkfifo((s / "index.html").c_str(), 0644), 0);
       },
       "index.html (a FIFO)"},
      {"a link in a page's place",
       [](const fs::path& s) {
         fs::remove(s / "teams/a.html");
         fs::create_symlink("/etc/passwd", s / "teams/a.html");
       },
       "teams/a.html (a symbolic link)"},
      {"a folder in a file's place",
       [](const fs::path& s) {
         fs::remove(s / "csv/teams/a/x.csv");
         fs::create_directory(s / "csv/teams/a/x.csv");
       },
       "csv/teams/a/x.csv/"},
      {"many things",
       [](const fs::path& s) {
         for (char c : std::string("abcdefg")) std::ofstream(s / (std::string("extra-") + c)) << c;
       },
       "extra-a, extra-b, extra-c, extra-d, extra-e and 2 more"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    ASSERT_TRUE(write_to(small_folder(), site)) << c.what;
    c.add(dir / "site");
    auto before = snapshot();
    Status refused = write_to(small_folder(), site);
    ASSERT_FALSE(refused) << c.what;
    EXPECT_EQ(refused.failure().what,
              site + ": holds what dw-test did not write, so it is not replaced: " + c.named)
        << c.what;
    EXPECT_EQ(snapshot(), before) << c.what;
  }
}


// What killed runs leave beside the site goes at the next run, when it
// holds only what this program wrote; nothing else does.
TEST_F(FolderWriter, ClearsTheLeftoversOfKilledRunsAndNothingElse) {
  std::string manifest = std::string("# dw-test 1.0: the files\nindex.html\nteams/a.html\n");
  put(".site.new-Ab12Cd/" + std::string(kManifest), manifest);  // killed while writing
  put(".site.new-Ab12Cd/teams/a.html", "a, cut sh");
  put(".site.new-Ef34Gh/" + std::string(kManifest), manifest.substr(0, 20));  // killed sooner
  put(".site.new-Ef34Gz/" + std::string(kManifest), "");                  // sooner still
  fs::create_directory(dir / ".site.new-Ij56Kl");                      // and sooner
  put(".site.old-4242/index.html", kIndex);                           // an older version's site
  put(".site.old-4242/style.css", "old");
  put(".site.new-Mn78Op/" + std::string(kManifest), manifest);     // and a user's file in it
  put(".site.new-Mn78Op/mine.txt", "mine");
  put(".site.new-short/" + std::string(kManifest), manifest);      // not the pattern
  put(".other.new-Qr90St/" + std::string(kManifest), manifest);    // another site's
  put(".site.old-12x/index.html", kIndex);
  put(".site.new-Uv12Wx", "a file");
  Status written = write_to(small_folder(), site);
  ASSERT_TRUE(written) << written.failure().what;
  EXPECT_EQ(beside(), (std::set<std::string>{"site", ".site.new-Mn78Op", ".site.new-short",
                                             ".other.new-Qr90St", ".site.old-12x", ".site.new-Uv12Wx"}));
  EXPECT_EQ(read(".site.new-Mn78Op/mine.txt"), "mine");
  EXPECT_TRUE(fs::exists(dir / ".site.new-Mn78Op" / kManifest));
}

// A file whose bytes are the old site's is the old file, with its inode
// and its times; a folder of the same entries keeps its times: a copy made
// with rsync -a has nothing to send for either.
TEST_F(FolderWriter, AnUnchangedFileIsTheOldFileAndOnlyWhatChangedIsNew) {
  FolderFiles first = {{"index.html", kIndex}, {"teams/a.html", "a"}, {"teams/b.html", "b"}, {"csv/x.csv", "x"}};
  ASSERT_TRUE(write_to(first, site));
  // Times well in the past, so that a new file cannot share them by chance.
  const struct timespec past[2] = {{1000000000, 111}, {1000000000, 222}};
  for (const char* path : {"site", "site/index.html", "site/teams", "site/teams/a.html", "site/teams/b.html",
                           "site/csv", "site/csv/x.csv"})
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / path).c_str(), past, AT_SYMLINK_NOFOLLOW), 0) << path;
  auto status = [&](const char* path) {
    struct stat info {};
    EXPECT_EQ(::lstat((dir / path).c_str(), &info), 0) << path;
    return info;
  };
  auto kept = [&](const char* path) {
    struct stat info = status(path);
    return info.st_mtim.tv_sec == past[1].tv_sec && info.st_mtim.tv_nsec == past[1].tv_nsec;
  };
  ino_t a = status("site/teams/a.html").st_ino;

  ASSERT_TRUE(write_to(first, site));  // unchanged: nothing new at all
  for (const char* path : {"site", "site/index.html", "site/teams", "site/teams/a.html", "site/csv", "site/csv/x.csv"})
    EXPECT_TRUE(kept(path)) << path;
  EXPECT_EQ(status("site/teams/a.html").st_ino, a);
  EXPECT_EQ(status("site/teams/a.html").st_nlink, 1u);  // the old site's name is gone

  FolderFiles second = first;
  second["teams/b.html"] = "B";  // the same length, other bytes
  second["csv/y.csv"] = "y";     // and a file more in a folder
  put("site/csv/x.csv", "z");    // a file changed since it was written
  ASSERT_TRUE(write_to(second, site));
  EXPECT_EQ(read("site/teams/b.html"), "B");
  EXPECT_EQ(read("site/csv/x.csv"), "x");
  EXPECT_FALSE(kept("site/teams/b.html"));
  EXPECT_FALSE(kept("site/csv/x.csv"));
  EXPECT_TRUE(kept("site/teams/a.html"));
  EXPECT_TRUE(kept("site/teams"));  // the same names in it
  EXPECT_FALSE(kept("site/csv"));
  EXPECT_TRUE(kept("site"));  // the same names: the manifest, the index, two folders
  EXPECT_EQ(status("site/teams/a.html").st_ino, a);
}

// The lock is the folder's that holds the site: a run waits while another
// holds it, having made nothing, and leaves nothing behind. The other run
// lets go of it once this one has found it held and is about to wait.
TEST_F(FolderWriter, ASecondRunWaitsForTheLockOnTheFolderThatHoldsIt) {
  int lock = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  FaultyOps ops;
  bool waited = false;
  ops.on_held_lock([&] {
    waited = true;
    EXPECT_EQ(beside(), std::set<std::string>{});
    ::flock(lock, LOCK_UN);
  });
  Status result = write_folder(small_folder(), site, kKind, ops);
  ::close(lock);
  EXPECT_TRUE(waited);
  EXPECT_TRUE(result) << result.failure().what;
  EXPECT_EQ(read("site/teams/a.html"), "a");
  EXPECT_EQ(beside(), std::set<std::string>{"site"});
}

// The `.site.lock` an earlier version left goes only when it is certainly
// that: an empty regular file that no run holds locked.
TEST_F(FolderWriter, AnEarlierVersionsLockFileGoesOnlyWhenItIsEmptyAndUnheld) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    bool removed;
  } cases[] = {
      {"empty", [](const fs::path& p) { std::ofstream{p}; }, true},
      {"with bytes", [](const fs::path& p) { std::ofstream(p) << "mine"; }, false},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
      {"a link to an empty file",
       [](const fs::path& p) {
         std::ofstream{p.parent_path() / "empty"};
         fs::create_symlink("empty", p);
       },
       false},
  };
  for (const Case& c : cases) {
    fs::path lock = dir / ".site.lock";
    c.make(lock);
    Status written = write_to(small_folder(), site);
    EXPECT_TRUE(written) << c.what << ": " << written.failure().what;
    EXPECT_EQ(fs::exists(fs::symlink_status(lock)), !c.removed) << c.what;
    fs::remove_all(lock);
    fs::remove(dir / "empty");
  }
  // Held by a run of an earlier version, it stays.
  std::ofstream{dir / ".site.lock"};
  int held = ::open((dir / ".site.lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_TRUE(write_to(small_folder(), site));
  EXPECT_TRUE(fs::exists(dir / ".site.lock"));
  ::close(held);
}

// Missing folders on the way to the site are made, as mkdir -p makes them.
TEST_F(FolderWriter, MakesTheMissingFoldersThatAreToHoldItWithTheUmasksMode) {
  mode_t mask = ::umask(027);
  Status written = write_to(small_folder(), (dir / "a/missing/site").string());
  ::umask(mask);
  ASSERT_TRUE(written) << written.failure().what;
  EXPECT_EQ(read("a/missing/site/teams/a.html"), "a");
  for (const char* folder : {"a", "a/missing", "a/missing/site"}) {
    struct stat info {};
    ASSERT_EQ(::stat((dir / folder).c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 07777, 0750u) << folder;
  }
  EXPECT_EQ(fs::directory_iterator(dir / "a/missing")->path().filename(), "site");
}

}  // namespace
}  // namespace dw
