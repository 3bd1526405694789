// The folder writer with parts stopped at every call it makes to the disk,
// in turn: a call that fails, and a process killed there. A run that takes
// one part of the old folder as it is (its files linked into the new one)
// and makes another anew leaves, wherever it stops, the old folder or the
// new one whole, and the next run ends at the new one, taking from
// whichever it finds what it can.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "support/scratch_folder.h"
#include "system/faulty_ops.h"
#include "system/writer.h"

namespace dw {
namespace {

using Fault = FaultyOps::Fault;

constexpr char kManifest[] = ".dw-test-manifest";
constexpr char kParts[] = ".dw-test-parts";
constexpr std::string_view kEarlierFiles[] = {"index.html"};
constexpr std::string_view kEarlierFolders[] = {"a", "b"};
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

// The keys of one run: the whole folder's, part a's and part b's.
struct Keys {
  const char* all;
  const char* a;
  const char* b;
};
const Keys kOld = {"old", "a1", "b1"};
const Keys kNew = {"new", "a1", "b2"};  // part a taken as it is, part b made anew

class StoppedPartsWriter : public ScratchFolder, public ::testing::WithParamInterface<Fault> {
 protected:
  // Writes the folder of parts a/ and b/ for `keys` through `through`;
  // what begin() or finish() says.
  Status write(const Keys& keys, const FileOps& through) {
    taken_a = false;
    Result<std::unique_ptr<FolderWriter>> begun = FolderWriter::begin(site, kKind, keys.all, through);
    if (!begun) return std::move(begun).failure();
    FolderWriter& writer = **begun;
    if (writer.unchanged()) return writer.finish();
    writer.add("index.html", kIndex + std::string(keys.all));
    taken_a = writer.part("a/", keys.a);
    if (!taken_a) {
      writer.add("a/one.html", keys.a);
      writer.add("a/deep/two.html", "2");
    }
    if (!writer.part("b/", keys.b)) {
      writer.add("b/one.html", keys.b);
      writer.add("b/two.html", "b2");
    }
    writer.add("top.html", "top");
    return writer.finish();
  }

  void prepare() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Status old = write(kOld, unfailing);
    ASSERT_TRUE(old) << old.failure().what;
  }

  std::map<std::string, std::string> now() {
    return std::filesystem::exists(dir / "site") ? snapshot() : decltype(snapshot()){};
  }

  // What is beside the folder but for a killed run's leftovers and the
  // lock file that stands in where the folder's lock fails.
  std::set<std::string> strays() {
    std::set<std::string> found;
    for (const std::string& name : beside()) {
      bool leftover = name.rfind(".site.new-", 0) == 0 || name.rfind(".site.old-", 0) == 0;
      if (name != "site" && !leftover && name != ".site.lock") found.insert(name);
    }
    return found;
  }

  FaultyOps ops;
  FaultyOps unfailing;
  bool taken_a = false;  // the last run took part a as it was
};

TEST_P(StoppedPartsWriter, LeavesAWholeFolderAndTheNextRunEndsAtTheNew) {
  const Fault fault = GetParam();
  prepare();
  auto before = now();
  ops.arm(Fault::kNone, 0);
  ASSERT_TRUE(write(kNew, ops));
  ASSERT_TRUE(taken_a);
  const int calls = ops.calls();
  auto after = now();
  ASSERT_NE(before, after);
  ASSERT_EQ(after.at("site/a/one.html"), "file a1");
  ASSERT_EQ(after.at("site/b/one.html"), "file b2");
  ASSERT_GT(calls, 10);

  int failed = 0;
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("at call " + std::to_string(k) + " of " + std::to_string(calls));
    prepare();
    ops.arm(fault, k);
    Status done = write(kNew, ops);
    ASSERT_TRUE(ops.fired());
    auto left = now();
    ASSERT_TRUE(left == before || left == after) << left.size() << " entries";
    EXPECT_EQ(strays(), std::set<std::string>{});
    if (fault == Fault::kFail) {
      if (done) {
        EXPECT_EQ(left, after);
      } else {
        ++failed;
        EXPECT_EQ(left, before) << done.failure().what;
        EXPECT_FALSE(done.failure().what.empty());
      }
    }
    ops.arm(Fault::kNone, 0);
    Status next = write(kNew, ops);
    ASSERT_TRUE(next) << next.failure().what;
    EXPECT_EQ(now(), after);
    EXPECT_EQ(beside(), std::set<std::string>{"site"});
  }
  if (fault == Fault::kFail) {
    EXPECT_GT(failed, 0);
  }
}

std::string fault_name(const ::testing::TestParamInfo<Fault>& param) {
  return param.param == Fault::kFail ? "AtAFailingCall" : "KilledAtACall";
}

INSTANTIATE_TEST_SUITE_P(EveryCall, StoppedPartsWriter, ::testing::Values(Fault::kFail, Fault::kCrash), fault_name);

}  // namespace
}  // namespace dw
