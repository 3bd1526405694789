#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "data/league.h"
#include "support/memory_files.h"
#include "writer.h"

namespace dw {
namespace {

// Reads league file bytes; the exit status when the load ends the program.
// `messages` gets what standard output shows for its failed reads.
std::optional<int> read_bytes(const std::string& bytes, LeagueData& league, std::string& messages,
                              long fail_after = -1) {
  std::FILE* file = test::open_memory(bytes, fail_after);
  LoadResult load = read_league(file, league, "dh.lgu");
  std::fclose(file);
  for (const ReadFailure& failure : read_failures_of(load)) {
    EXPECT_EQ(failure.file_name, "dh.lgu");
    EXPECT_NE(failure.error, 0);
    messages += failure.message;
  }
  if (load) return std::nullopt;
  EXPECT_EQ(load.failure().kind, LoadFailure::Kind::ended_early);
  EXPECT_EQ(load.failure().file_name, "dh.lgu");
  return 1;
}

TEST(Calendar, DayIndexesRunFromAprilFirstToOctoberLast) {
  struct Case {
    int index;
    const char* month;
    int day;
  } cases[] = {{0, "APR", 1},   {29, "APR", 30},  {30, "MAY", 1},  {60, "MAY", 31},
               {90, "JUN", 30}, {91, "JUL", 1},   {121, "JUL", 31}, {122, "AUG", 1},
               {152, "AUG", 31}, {153, "SEP", 1}, {182, "SEP", 30}, {183, "OCT", 1},
               {213, "OCT", 31}};
  for (const Case& c : cases) {
    ScheduleDay day{};
    set_calendar_day(c.index, day);
    EXPECT_STREQ(day.month, c.month) << c.index;
    EXPECT_EQ(day.day, c.day) << c.index;
  }
}

TEST(LeagueReader, ReadsEveryFieldAtItsOffset) {
  ByteBuilder b(kLeagueFileSize + 40);
  b.text(2, 8, "Atlantic");                      // fills its field: no zero byte
  b.u8(10, 'X');                                 // skipped bytes stay out of the name
  b.text(17, 13, "thirteenchars");               // 13 characters
  b.text(17 + 13, 13, std::string("ab\0zz", 5)); // the text ends at its zero byte
  b.text(225, 14, "Fourteen Chars");
  b.u8(499 + 8 * 0 + 1, 0x3A).u8(499 + 8 * 213 + 7, 0xFF);
  b.u8(2768, 0xFF).u8(2775, 15).u8(2776, 16).u8(2783, 0x80);
  b.u8(2784, 200).u8(2784 + 15, 127).u8(2800, 90).u8(2815, 255);
  b.u8(kLeagueFileSize, 0x77);  // past the end of what is read
  LeagueData league{};
  std::string messages;
  EXPECT_EQ(read_bytes(b.str(), league, messages), std::nullopt);
  EXPECT_EQ(messages, "");
  EXPECT_STREQ(league.name, "Atlantic");
  EXPECT_STREQ(league.team_file[0], "thirteenchars");
  EXPECT_STREQ(league.team_file[1], "ab");
  EXPECT_STREQ(league.team_file[2], "");
  EXPECT_STREQ(league.team_name[0], "Fourteen Chars");
  EXPECT_EQ(league.schedule[0].games[1], 0x3A);
  EXPECT_EQ(league.schedule[213].games[7], 0xFF);
  EXPECT_EQ(league.east_order[0], -1);
  EXPECT_EQ(league.east_order[7], 15);
  EXPECT_EQ(league.west_order[0], 16);
  EXPECT_EQ(league.west_order[7], -128);
  EXPECT_EQ(league.won_lost[0].wins, -56);
  EXPECT_EQ(league.won_lost[15].wins, 127);
  EXPECT_EQ(league.won_lost[0].losses, 90);
  EXPECT_EQ(league.won_lost[15].losses, -1);
  EXPECT_STREQ(league.schedule[213].month, "OCT");
}

TEST(LeagueReader, EncodedLeagueReadsBack) {
  DemoSeason season = make_demo_season();
  std::vector<std::uint8_t> bytes = encode_league(season.league_a);
  ASSERT_EQ(bytes.size(), 2816u);
  LeagueData league{};
  std::string messages;
  EXPECT_EQ(read_bytes(std::string(bytes.begin(), bytes.end()), league, messages), std::nullopt);
  // Field by field, through the writer: a memcmp of the records would also
  // compare the padding byte before the schedule, which holds anything.
  EXPECT_EQ(encode_league(league), bytes);
  for (int d = 0; d < kScheduleDays; ++d) {
    EXPECT_STREQ(league.schedule[d].month, season.league_a.schedule[d].month);
    EXPECT_EQ(league.schedule[d].day, season.league_a.schedule[d].day);
  }
}

TEST(LeagueReader, FilesCutShortEndOnlyBeforeTheNamesAreComplete) {
  struct Case {
    std::size_t size;
    std::optional<int> status;
  } cases[] = {{0, 1}, {10, 1}, {17, 1}, {200, 1}, {448, 1}, {496, 1},
               {497, std::nullopt}, {1000, std::nullopt}, {2815, std::nullopt}};
  for (const Case& c : cases) {
    ByteBuilder b(c.size);
    if (c.size > 2800) b.u8(2784, 50);
    LeagueData league{};
    std::string messages;
    EXPECT_EQ(read_bytes(b.str(), league, messages), c.status) << c.size;
    EXPECT_EQ(messages, "") << c.size;
    if (!c.status) {
      // Fields past the end keep their zeros; the calendar is set for every day.
      EXPECT_STREQ(league.schedule[213].month, "OCT");
      EXPECT_EQ(league.schedule[100].day, 10);
      EXPECT_EQ(league.won_lost[15].losses, 0);
    }
  }
}

TEST(LeagueReader, ReadErrorIsReportedAndLoadingGoesOn) {
  ByteBuilder b(kLeagueFileSize);
  b.text(2, 8, "Atlantic");
  LeagueData league{};
  std::string messages;
  // The reads fail inside the team names: one message for each name that fails.
  EXPECT_EQ(read_bytes(b.str(), league, messages, 17 + 13 * 14), std::nullopt);
  EXPECT_STREQ(league.name, "Atlantic");
  std::string expected;
  for (int i = 0; i < 2 + 16 + 16; ++i) expected += "File read error";
  EXPECT_EQ(messages, expected);
}

TEST(LoadLeagueFiles, MissingFileEndsTheLoadAndSaysWhich) {
  std::string good(kLeagueFileSize, '\0');
  struct Case {
    bool dh, nondh;
    std::vector<std::string> tried;
    const char* failed;
  } cases[] = {{false, true, {"dh.lgu"}, "dh.lgu"}, {true, false, {"dh.lgu", "nondh.lgu"}, "nondh.lgu"}};
  for (const Case& c : cases) {
    test::MemoryFiles files;
    if (c.dh) files.put("dh.lgu", good);
    if (c.nondh) files.put("nondh.lgu", good);
    LeagueData a{}, b{};
    LoadResult load = load_league_files(files.opener(), a, b);
    ASSERT_FALSE(load);
    EXPECT_EQ(load.failure().kind, LoadFailure::Kind::cannot_open);
    EXPECT_EQ(load.failure().file_name, c.failed);
    EXPECT_EQ(load.failure().error, ENOENT);
    EXPECT_EQ(files.tried(), c.tried);
  }
}

TEST(LoadLeagueFiles, ReadFailuresOfBothFilesComeInOrder) {
  std::string good(kLeagueFileSize, '\0');
  test::MemoryFiles files;
  files.put("dh.lgu", good);
  files.put("nondh.lgu", good);
  files.fail_after("dh.lgu", 17 + 13 * 15);   // the last team file name fails
  files.fail_after("nondh.lgu", 449 + 3 * 15);  // the last 3-byte record fails
  LeagueData a{}, b{};
  LoadResult load = load_league_files(files.opener(), a, b);
  ASSERT_TRUE(load);
  std::vector<std::string> failed;
  for (const ReadFailure& failure : *load) failed.push_back(failure.file_name);
  // dh.lgu: one team file name and all 16 team names and 16 records fail.
  std::vector<std::string> expected(1 + 16 + 16, "dh.lgu");
  expected.push_back("nondh.lgu");
  EXPECT_EQ(failed, expected);
}

}  // namespace
}  // namespace dw
