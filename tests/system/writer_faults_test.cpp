// The folder writer stopped at every call it makes to the disk, in turn:
// a call that fails, and a process killed there. The folder written is
// always whole, the old one or the new; a failure leaves the old one as it
// was and says so; what a stopped run leaves beside it is only what the
// next run clears, and the next run writes the new folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "support/scratch_folder.h"
#include "system/faulty_ops.h"
#include "system/folder_kind.h"
#include "system/writer.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using Fault = FaultyOps::Fault;

using folder_test::kIndex;
using folder_test::kKind;

// What is written over what: the files of the old folder (none: there is
// no old folder), those of the new, and what else is beside it first.
struct Case {
  const char* name;
  FolderFiles old_files;
  FolderFiles new_files;
  bool leftover = false;     // a killed run's new folder beside it
  bool earlier_lock = false;  // the empty lock file of an earlier version
  bool nfs = false;          // a folder that cannot be locked
};

const FolderFiles kOld = {{"index.html", kIndex}, {"teams/a.html", "a"}, {"teams/b.html", "b"}, {"gone.html", "g"}};
// teams/a.html as it was (carried over), the others new or changed.
const FolderFiles kNew = {{"index.html", kIndex}, {"teams/a.html", "a"}, {"teams/b.html", "b, changed"},
                          {"csv/teams/x.csv", "x"}, {"new.html", "n"}};

const Case kCases[] = {
    {"First", {}, kNew},
    {"Replaced", kOld, kNew},
    {"ReplacedBesideALeftoverAndAnEarlierLock", kOld, kNew, true, true},
    {"FirstWhereNoFolderLocks", {}, kNew, false, false, true},
    {"ReplacedWhereNoFolderLocks", kOld, kNew, false, false, true},
};

class StoppedWriter : public ScratchFolder, public ::testing::WithParamInterface<std::tuple<Case, Fault>> {
 protected:
  const Case& c() const { return std::get<0>(GetParam()); }

  // The folders as the case has them before the run.
  void prepare() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!c().old_files.empty()) {
      ASSERT_TRUE(write_folder(c().old_files, site, kKind, unfailing));
    }
    if (c().leftover) {
      ASSERT_TRUE(write_folder(c().old_files, (dir / "killed").string(), kKind, unfailing));
      fs::rename(dir / "killed", dir / ".site.new-Ab12Cd");
    }
    if (c().earlier_lock) put(".site.lock", "");
  }

  // What the folder holds, none when there is none.
  std::map<std::string, std::string> now() { return fs::exists(dir / "site") ? snapshot() : decltype(snapshot()){}; }

  // The names beside the folder that are not a killed run's leftovers the
  // next run clears, nor the lock file that stands in where the folder's
  // lock fails.
  std::set<std::string> strays() {
    std::set<std::string> found;
    for (const std::string& name : beside()) {
      bool leftover = name.rfind(".site.new-", 0) == 0 || name.rfind(".site.old-", 0) == 0;
      if (name != "site" && !leftover && name != ".site.lock") found.insert(name);
    }
    return found;
  }

  FaultyOps ops;
  FaultyOps unfailing;  // quicker than the system's own: it waits for no disk
};

TEST_P(StoppedWriter, LeavesAWholeFolderAndWhatTheNextRunClears) {
  const Fault fault = std::get<1>(GetParam());
  ops.as_nfs(c().nfs);
  prepare();
  auto before = now();
  ops.arm(Fault::kNone, 0);
  ASSERT_TRUE(write_folder(c().new_files, site, kKind, ops));
  int calls = ops.calls();
  auto after = now();
  ASSERT_NE(before, after);
  ASSERT_GT(calls, 10);

  int failed = 0;
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("at call " + std::to_string(k) + " of " + std::to_string(calls));
    prepare();
    ops.arm(fault, k);
    Status done = write_folder(c().new_files, site, kKind, ops);
    ASSERT_TRUE(ops.fired());
    auto left = now();
    ASSERT_TRUE(left == before || left == after) << left.size() << " entries";
    EXPECT_EQ(strays(), std::set<std::string>{});
    if (fault == Fault::kFail) {
      // A failure is told, and the old folder is then as it was; a call
      // the writer can do without leaves the new folder in place.
      if (done) {
        EXPECT_EQ(left, after);
      } else {
        ++failed;
        EXPECT_EQ(left, before) << done.failure().what;
        EXPECT_FALSE(done.failure().what.empty());
      }
    }
    // The next run, whatever came before it, writes the new folder and
    // clears every leftover.
    ops.arm(Fault::kNone, 0);
    Status next = write_folder(c().new_files, site, kKind, ops);
    ASSERT_TRUE(next) << next.failure().what;
    EXPECT_EQ(now(), after);
    std::set<std::string> expected = {"site"};
    if (c().nfs) expected.insert(".site.lock");
    EXPECT_EQ(beside(), expected);
  }
  if (fault == Fault::kFail) {
    EXPECT_GT(failed, 0);
  }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Case, Fault>>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == Fault::kFail ? "AtAFailingCall" : "KilledAtACall");
}

INSTANTIATE_TEST_SUITE_P(EveryCall, StoppedWriter,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(Fault::kFail, Fault::kCrash)),
                         case_name);

}  // namespace
}  // namespace dw
