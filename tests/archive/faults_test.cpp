// Every way an archive's work can be cut short, at every call that changes
// a file, in turn: a call that fails, a process killed there, a machine
// that loses its power there. Each add, update and remove leaves the
// archive as it was or holds all of the new season or state, sound, and a
// failure is told as one.
// And another program's lock: an add waits for it and goes through, or gives
// up after five seconds; a reader does not wait for it at all. The time
// SQLite waits is counted, not slept, so nothing here depends on the speed
// of the machine.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/fault_vfs.h"
#include "archive/season.h"
#include "archive/sqlite.h"
#include "writer.h"

namespace dw::archive {
namespace {

namespace fs = std::filesystem;
using testing::Fault;
using testing::FaultVfs;

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "dw-archive-faults-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Scratch() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A season of the demo league cut to its first `teams` teams and the first
// days of its schedule, so that a change is a few dozen calls.
Season small_season(const Scratch& scratch, std::uint32_t seed, std::size_t teams) {
  std::string folder = scratch / ("league-" + std::to_string(seed));
  fs::create_directories(folder);
  for (const SeasonFile& file : season_files(make_demo_season(seed))) {
    std::string why;
    EXPECT_TRUE(write_file(folder + "/" + file.name, file.bytes, why)) << why;
  }
  Result<Season> season = load_season(folder);
  EXPECT_TRUE(season.ok()) << (season.ok() ? "" : season.failure().what);
  season->teams.resize(teams);
  for (LeagueData* league : {&season->a, &season->b})
    for (int d = 3; d < kScheduleDays; ++d) std::fill(std::begin(league->schedule[d].games), std::end(league->schedule[d].games), 0);
  return *season;
}

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every row of every table, as text, the time a season was added left out
// (it differs from run to run); nothing when the file is missing, and
// "unsound" when SQLite's check fails. Opening it rolls back what a cut
// short change left in its journal, as any program's next open does.
std::optional<std::string> content(const std::string& path) {
  if (!fs::exists(path)) return std::nullopt;
  Result<Database> db = Database::open(path, false);
  if (!db) return "cannot open: " + db.failure().what;
  std::string out;
  Result<Statement> check = db->prepare("PRAGMA integrity_check");
  if (!check || !*check->step() || check->text(0) != "ok") return std::string("unsound");
  Result<Statement> tables = db->prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  std::vector<std::string> names;
  while (tables && *tables->step()) names.push_back(tables->text(0));
  for (const std::string& table : names) {
    Result<Statement> info = db->prepare("SELECT name FROM pragma_table_info('" + table + "')");
    std::string columns;
    while (info && *info->step())
      if (info->text(0) != "added") columns += (columns.empty() ? "\"" : ", \"") + info->text(0) + "\"";
    Result<Statement> rows = db->prepare("SELECT " + columns + " FROM \"" + table + "\" ORDER BY rowid");
    if (!rows) return "cannot read " + table;
    out += "== " + table + "\n";
    int count = static_cast<int>(std::count(columns.begin(), columns.end(), ',')) + 1;
    while (*rows->step()) {
      for (int c = 0; c < count; ++c) out += (rows->type(c) == SQLITE_NULL ? "NULL" : rows->blob(c)) + "|";
      out += "\n";
    }
  }
  out += "version " + std::to_string(*db->integer("PRAGMA user_version"));
  return out;
}

// An add's outcome as a status.
template <typename T>
Status status_of(Result<T> done) {
  if (!done) return std::move(done).failure();
  return {};
}

// What is changed, and how.
enum class Change { kNew, kReplace, kRemove, kFirst, kUpdate };

struct Case {
  Change change;
  Fault fault;
};

std::string name_of(const ::testing::TestParamInfo<Case>& info) {
  const char* changes[] = {"NewSeason", "ReplacedSeason", "Removal", "FirstAdd", "Update"};
  const char* faults[] = {"", "FailingCall", "Crash", "PowerLoss"};
  return std::string(changes[static_cast<int>(info.param.change)]) + "At" + faults[static_cast<int>(info.param.fault)];
}

class CutShort : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    season_ = small_season(scratch_, 1987, 2);
    other_ = small_season(scratch_, 2024, 2);
    // The same season a little further on: a batter's at-bat more.
    later_ = season_;
    ++later_.teams[0].data.players[12].season_ab[0];
    std::string base = scratch_ / "base.db";
    ASSERT_TRUE(add_season(base, "1987", season_, false).ok());
    ASSERT_TRUE(add_season(base, "1988", other_, false).ok());
    base_ = bytes_of(base);
    fs::remove(base);
  }

  // The archive before the change (none for a first add), ready at `path`.
  void prepare() {
    for (const auto& entry : fs::directory_iterator(scratch_.path()))
      if (entry.path().filename().string().find("archive") != std::string::npos) fs::remove(entry.path());
    if (GetParam().change != Change::kFirst) put(path_, base_);
  }

  Status change() {
    switch (GetParam().change) {
      case Change::kNew: return status_of(add_season(path_, "1989", season_, false));
      case Change::kReplace: return status_of(add_season(path_, "1987", other_, true));
      case Change::kRemove: {
        Result<Archive> archive = Archive::open(path_, Archive::Access::write);
        if (!archive) return std::move(archive).failure();
        return archive->remove("1987");
      }
      case Change::kFirst: return status_of(add_season(path_, "1987", season_, false));
      case Change::kUpdate: return status_of(update_season(path_, "1987", later_, false));
    }
    return {};
  }

  Scratch scratch_;
  Season season_, other_, later_;
  std::string base_;
  std::string path_ = scratch_ / "archive.db";
  FaultVfs vfs_;
};

TEST_P(CutShort, LeavesTheArchiveAsItWasOrWhollyChanged) {
  const Case& c = GetParam();
  prepare();
  std::optional<std::string> before = content(path_);
  vfs_.arm(Fault::kNone, 0);
  ASSERT_TRUE(change().ok());
  int calls = vfs_.calls();
  std::optional<std::string> after = content(path_);
  ASSERT_TRUE(after.has_value());
  ASSERT_NE(before, after);
  ASSERT_GT(calls, 3);

  int failed = 0;
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("at call " + std::to_string(k) + " of " + std::to_string(calls));
    prepare();
    vfs_.arm(c.fault, k);
    Status done = change();
    ASSERT_TRUE(vfs_.fired());
    vfs_.arm(Fault::kNone, 0);
    std::optional<std::string> now = content(path_);
    ASSERT_TRUE(now == before || now == after) << (now ? now->substr(0, 200) : "no archive");
    if (c.fault == Fault::kFail) {
      // A call that failed is told, and then nothing changed; where SQLite
      // could do without the call, the change is whole.
      if (done.ok()) {
        EXPECT_EQ(now, after);
      } else {
        ++failed;
        EXPECT_EQ(now, before);
        EXPECT_EQ(done.failure().what.rfind(path_ + ": ", 0), 0u) << done.failure().what;
      }
    }
    // The program's next open takes it as it is, and the next change goes
    // through.
    if (now.has_value()) {
      Result<Archive> archive = Archive::open(path_, Archive::Access::write);
      ASSERT_TRUE(archive.ok()) << archive.failure().what;
      EXPECT_TRUE(archive->seasons().ok());
    }
    // Done again: a replace, and an update of the state kept already, go
    // through whatever the archive holds.
    EXPECT_EQ(change().ok(), c.change == Change::kReplace || c.change == Change::kUpdate || now == before);
  }
  if (c.fault == Fault::kFail) {
    EXPECT_GT(failed, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, CutShort,
    ::testing::Values(Case{Change::kNew, Fault::kFail}, Case{Change::kNew, Fault::kCrash},
                      Case{Change::kNew, Fault::kPowerLoss}, Case{Change::kReplace, Fault::kFail},
                      Case{Change::kReplace, Fault::kCrash}, Case{Change::kReplace, Fault::kPowerLoss},
                      Case{Change::kRemove, Fault::kFail}, Case{Change::kRemove, Fault::kCrash},
                      Case{Change::kRemove, Fault::kPowerLoss}, Case{Change::kFirst, Fault::kFail},
                      Case{Change::kFirst, Fault::kCrash}, Case{Change::kFirst, Fault::kPowerLoss},
                      Case{Change::kUpdate, Fault::kCrash}, Case{Change::kUpdate, Fault::kPowerLoss}),
    name_of);

// Another program's write lock, held by a connection of this test.
class Holder {
 public:
  explicit Holder(const std::string& path) : db_(Database::open(path, false).value()) {}
  void take() { ASSERT_TRUE(db_.exec("BEGIN IMMEDIATE; DELETE FROM season WHERE label = 'nothing'").ok()); }
  void let_go() {
    if (sqlite3_get_autocommit(db_.get()) == 0) {
      ASSERT_TRUE(db_.exec("COMMIT").ok());
    }
  }

 private:
  Database db_;
};

class Waits : public ::testing::Test {
 protected:
  void SetUp() override {
    season_ = small_season(scratch_, 1987, 2);
    ASSERT_TRUE(add_season(path_, "1987", season_, false).ok());
  }
  Scratch scratch_;
  Season season_;
  std::string path_ = scratch_ / "archive.db";
  FaultVfs vfs_;
};

TEST_F(Waits, AnAddWaitsForAnotherWritersLockThenGoesThrough) {
  Holder holder(path_);
  holder.take();
  vfs_.arm(Fault::kNone, 0);
  // The lock is let go of once the add has found it taken and waits.
  vfs_.on_sleep([&] { holder.let_go(); });
  Status done = status_of(add_season(path_, "1988", season_, false));
  ASSERT_TRUE(done.ok()) << done.failure().what;
  EXPECT_GT(vfs_.refused_locks(), 0);
  EXPECT_GT(vfs_.slept(), 0);
  Result<Archive> archive = Archive::open(path_, Archive::Access::write);
  ASSERT_TRUE(archive.ok());
  EXPECT_EQ(archive->seasons()->size(), 2u);
}

TEST_F(Waits, AnAddGivesUpAfterFiveSecondsOfAnotherWritersLock) {
  Holder holder(path_);
  holder.take();
  std::optional<std::string> before = content(path_);
  vfs_.arm(Fault::kNone, 0);
  Status done = status_of(add_season(path_, "1988", season_, false));
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.failure().what, path_ + ": another program is writing to it; gave up after 5 seconds");
  // SQLite's waits, each a little longer than the one before, come to the
  // five seconds and no more.
  EXPECT_GE(vfs_.slept(), 4'500'000);
  EXPECT_LE(vfs_.slept(), 5'000'000);
  holder.let_go();
  EXPECT_EQ(content(path_), before);
}

TEST_F(Waits, AReaderDoesNotWaitForAWriter) {
  Holder holder(path_);
  holder.take();
  vfs_.arm(Fault::kNone, 0);
  Result<Archive> archive = Archive::open(path_, Archive::Access::read);
  ASSERT_TRUE(archive.ok()) << archive.failure().what;
  Result<std::vector<SeasonEntry>> seasons = archive->seasons();
  ASSERT_TRUE(seasons.ok()) << seasons.failure().what;
  EXPECT_EQ(seasons->size(), 1u);
  EXPECT_TRUE(archive->every_season().ok());
  EXPECT_EQ(vfs_.slept(), 0);
  holder.let_go();
}

}  // namespace
}  // namespace dw::archive
