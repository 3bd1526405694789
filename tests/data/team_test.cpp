/*
 * Checks how a team file is read into a TeamData: field offsets and signedness, short and overlong
 * files, failing reads and a missing file. Most tests build the bytes by hand or with the writer
 * and pass them to the local load helper, which puts them in an in-memory file and runs the real
 * loader on it. The helper turns the outcome into an optional exit status and collects the
 * messages of failed reads. It clears neither the team nor the messages, and the file size test
 * depends on that to see what a second load leaves in place.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/team.h"
#include "support/memory_files.h"
#include "writer.h"

namespace dw {
namespace {

// Offset of a player record in the file, to which the tests add a field's offset within the
// record. Slot 29 starts at 20 + 120 * 29 = 3500 and ends at 3620, where the pitching records
// begin.
constexpr std::size_t player(int slot) { return kPlayersOffset + kPlayerRecordSize * slot; }
constexpr std::size_t pitcher(int record) { return kPitchersOffset + kPitcherRecordSize * record; }

// Loads team file bytes into `team`; the exit status when the load ends the
// program. `messages` gets what standard output shows for its failed reads.
std::optional<int> load(const std::string& bytes, TeamData& team, std::string& messages,
                        long fail_after = -1) {
  test::MemoryFiles files;
  files.put("club.tms", bytes);
  // The default of -1 sets up no failure. Zero is a real limit, at which the first read already
  // fails.
  if (fail_after >= 0) files.fail_after("club.tms", fail_after);
  LoadResult load = load_team_file("club", files.opener(), team);
  for (const ReadFailure& failure : read_failures_of(load)) {
    EXPECT_EQ(failure.file_name, "club.tms");
    messages += failure.message;
  }
  if (load) return std::nullopt;
  // A file that exists can only end the load by being too short here, so a test for a missing file
  // has to call the loader itself. EXPECT is used because ASSERT cannot return from a function
  // that yields a value.
  EXPECT_EQ(load.failure().kind, LoadFailure::Kind::ended_early);
  return 1;
}

TEST(TeamReader, ReadsEveryFieldWithItsSignedness) {
  ByteBuilder b(kTeamFileSize);
  // The explicit length keeps the bytes after the zero, so the name field is full and the reader
  // has to stop at the zero.
  b.text(0, 20, std::string("Bears\0garbage-bytes!", 20));
  b.text(player(0), 12, "Elevenchars").text(player(0) + 12, 11, "Tenletters");
  // Bytes of 128 and above are used on purpose, as they read differently as signed and unsigned.
  // 200 goes into both hist_runs and hist_sb.
  b.u8(player(0) + 23, 127).u8(player(0) + 24, 200).u8(player(0) + 25, 255);
  b.u8(player(0) + 27, 200).u8(player(0) + 28, 255);
  b.pair(player(0) + 30, -2, 30000).pair(player(0) + 54, 7, 8);
  b.u8(player(0) + 75, 200).u8(player(0) + 76, 128).u8(player(0) + 77, 255).u8(player(0) + 78, 1);
  b.pair(player(0) + 82, 1, 2).pair(player(0) + 106, 300, -300);
  b.u8(player(0) + 110, 0xA5).u8(player(0) + 111, 0x3C).u8(player(0) + 112, 0x96);
  b.u8(player(0) + 113, 0x1E).u8(player(0) + 114, 0xF7).u8(player(0) + 116, 255);
  b.u8(player(0) + 118, 0x2F).u8(player(0) + 119, 0x72);
  // The last byte of the last player record, directly before the first pitching record.
  b.u8(player(29) + 119, 0xFF);
  b.u8(pitcher(0) + 0, 250).u8(pitcher(0) + 6, 40).i16(pitcher(0) + 8, 65535).i16(pitcher(0) + 10, 345);
  b.pair(pitcher(0) + 16, 100, 101).pair(pitcher(0) + 28, 5, 6);
  b.u8(pitcher(0) + 33, 20).u8(pitcher(0) + 39, 9).i16(pitcher(0) + 40, 810).i16(pitcher(0) + 42, 27);
  b.pair(pitcher(0) + 48, 60, 61).pair(pitcher(0) + 60, 10, 11).pair(pitcher(0) + 64, 70, 71);
  b.pair(pitcher(0) + 68, 3, 4).u8(pitcher(0) + 73, 0xB0);
  // The first and last of the 116 lineup bytes, so a shifted or shortened table would show at one
  // end.
  b.u8(kLineupOffset, 255).u8(kLineupOffset + 115, 29);
  TeamData team{};
  std::string messages;
  ASSERT_EQ(load(b.str(), team, messages), std::nullopt);
  EXPECT_EQ(messages, "");
  EXPECT_STREQ(team.team_name, "Bears");
  const PlayerRecord& p = team.players[0];
  EXPECT_STREQ(p.name1, "Elevenchars");
  EXPECT_STREQ(p.name2, "Tenletters");
  EXPECT_EQ(p.dl_days, 127);
  EXPECT_EQ(p.hist_runs, 200);
  EXPECT_EQ(p.hist_rbi, 255);
  // The same byte that gives 200 in hist_runs is signed here: 200 - 256 = -56.
  EXPECT_EQ(p.hist_sb, -56);
  EXPECT_EQ(p.hist_cs, -1);
  EXPECT_EQ(p.hist_ab[0], -2);
  EXPECT_EQ(p.hist_ab[1], 30000);
  EXPECT_EQ(p.hist_k[1], 8);
  // Season runs and runs batted in are signed, unlike their historical counterparts: 200 becomes
  // -56 and 128 becomes -128.
  EXPECT_EQ(p.season_runs, -56);
  EXPECT_EQ(p.season_rbi, -128);
  EXPECT_EQ(p.season_sb, -1);
  EXPECT_EQ(p.season_cs, 1);
  EXPECT_EQ(p.season_ab[1], 2);
  EXPECT_EQ(p.season_k[1], -300);
  EXPECT_EQ(p.power_speed, 0xA5);
  EXPECT_EQ(p.bunt_hitrun, 0x3C);
  EXPECT_EQ(p.range_arm, 0x96);
  EXPECT_EQ(p.injury_streak, 0x1E);
  EXPECT_EQ(p.clutch, 0xF7);
  EXPECT_EQ(p.throws, 255);
  EXPECT_EQ(p.bats, 0x2F);
  EXPECT_EQ(p.positions, 0x72);
  EXPECT_EQ(team.players[29].positions, 0xFF);
  const PitcherRecord& q = team.pitchers[0];
  EXPECT_EQ(q.hist_w, 250);
  EXPECT_EQ(q.hist_sv, 40);
  // Innings are unsigned 16-bit values; read as signed, this would be -1.
  EXPECT_EQ(q.hist_ip_tenths, 65535);
  EXPECT_EQ(q.hist_era_x100, 345);
  EXPECT_EQ(q.hist_h[1], 101);
  EXPECT_EQ(q.hist_hr[0], 5);
  EXPECT_EQ(q.season_w, 20);
  EXPECT_EQ(q.season_sv, 9);
  EXPECT_EQ(q.season_ip_tenths, 810);
  EXPECT_EQ(q.season_er, 27);
  EXPECT_EQ(q.season_h[0], 60);
  EXPECT_EQ(q.season_bb[1], 11);
  EXPECT_EQ(q.season_k[0], 70);
  EXPECT_EQ(q.season_hr[1], 4);
  EXPECT_EQ(q.endurance, 0xB0);
  EXPECT_EQ(team.lineup.rotation[0], 255);
  EXPECT_EQ(team.lineup.reserve[4], 29);
}

TEST(TeamReader, EncodedTeamReadsBack) {
  DemoSeason season = make_demo_season();
  const TeamData& written = season.teams[3].data;
  TeamData team{};
  std::string messages;
  std::vector<std::uint8_t> bytes = encode_team(written);
  // The literal pins the file size: 20 + 30 * 120 + 12 * 74 + 116 = 4624.
  ASSERT_EQ(bytes.size(), 4624u);
  ASSERT_EQ(load(std::string(bytes.begin(), bytes.end()), team, messages), std::nullopt);
  // Through the writer, not a memcmp: the records' padding bytes hold anything.
  EXPECT_EQ(encode_team(team), bytes);
}

// Loads a complete file first and then one of each size into the same team, to show what is kept.
// The name and all records take 4508 bytes, and anything shorter ends the load. From there on the
// lineup tables may be missing or cut, and entries the file does not reach keep their earlier
// values.
TEST(TeamReader, FileSizes) {
  ByteBuilder previous(kTeamFileSize);
  for (int i = 0; i < kLineupTablesSize; ++i) previous.u8(kLineupOffset + i, 7);
  struct Case {
    std::size_t size;
    std::optional<int> status;
    // Compared only where the load succeeds.
    std::uint8_t last_entry;  // reserve[4] after the load
  } cases[] = {{0, 1, 7},      {19, 1, 7},    {20, 1, 7},    {4507, 1, 7},
               {4508, std::nullopt, 7}, {4509, std::nullopt, 7}, {4624, std::nullopt, 3},
               {5000, std::nullopt, 3}};
  for (const Case& c : cases) {
    ByteBuilder b(kTeamFileSize + 400);
    b.text(0, 20, "Newer");
    for (int i = 0; i < kLineupTablesSize; ++i) b.u8(kLineupOffset + i, 3);
    b.u8(kTeamFileSize, 99);  // past the end of what is read
    // Cuts the file to the size under test after all fields are in place. At 4509 bytes just one
    // lineup entry is left.
    b.resize(c.size);
    TeamData team{};
    std::string messages;
    ASSERT_EQ(load(previous.str(), team, messages), std::nullopt);
    EXPECT_EQ(load(b.str(), team, messages), c.status) << c.size;
    EXPECT_EQ(messages, "") << c.size;
    if (!c.status) {
      EXPECT_STREQ(team.team_name, "Newer");
      EXPECT_EQ(team.lineup.reserve[4], c.last_entry) << c.size;
      // At 4509 bytes the first entry is already new, 3, while the last is still 7, so a partial
      // table is taken as far as it goes.
      EXPECT_EQ(team.lineup.rotation[0], c.size > 4508 ? 3 : 7) << c.size;
    }
  }
  // The first load of a short file leaves the tables at zero.
  TeamData fresh{};
  std::string messages;
  ByteBuilder short_file(4508);
  EXPECT_EQ(load(short_file.str(), fresh, messages), std::nullopt);
  EXPECT_EQ(fresh.lineup.rotation[0], 0);
}

TEST(TeamReader, ReadErrorIsReportedForEachRecordAndLoadingGoesOn) {
  TeamData team{};
  std::string messages;
  // Reads fail from offset 20 + 120 * 28 = 3380, so the name and players 0 to 27 are read first.
  EXPECT_EQ(load(std::string(kTeamFileSize, '\0'), team, messages, player(28)), std::nullopt);
  std::string expected;
  // Players 28 and 29 and the 12 pitching records give 14 messages. The lineup tables behind them
  // add none. Unlike a file that is too short, a failing read does not end the load.
  for (int i = 0; i < 2 + kPitchingRecords; ++i) expected += "file read error";
  EXPECT_EQ(messages, expected);
}

TEST(TeamReader, MissingFileNamesItself) {
  test::MemoryFiles files;
  TeamData team{};
  LoadResult load = load_team_file("nosuch", files.opener(), team);
  ASSERT_FALSE(load);
  EXPECT_EQ(load.failure().kind, LoadFailure::Kind::cannot_open);
  // The caller passes the bare name; the loader adds the extension and reports the full file name.
  // The list of tried names shows that it makes one attempt.
  EXPECT_EQ(load.failure().file_name, "nosuch.tms");
  EXPECT_EQ(files.tried(), std::vector<std::string>{"nosuch.tms"});
}

}  // namespace
}  // namespace dw
