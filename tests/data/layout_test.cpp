/*
 * Checks the field tables of the league and team files in two ways. The first test walks each
 * table, demands that its fields follow one another without gap or overlap, and compares the
 * stretches marked reserved with a fixed list. The expected offsets and sizes are literals, so
 * they do not move when a table changes. The second test fills whole records with random values,
 * encodes them, loads the bytes back through in-memory files and encodes the result again, which
 * shows that the writer and the readers agree.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "data/layout.h"
#include "support/memory_files.h"
#include "writer.h"

namespace dw {
namespace {

using layout::Field;
using layout::Type;

using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;  // offset, size

// The bytes of a table no reader interprets, each run as one range.
Ranges reserved_ranges(std::span<const Field> fields) {
  Ranges ranges;
  // Neighbouring reserved fields are not merged: in the league file the ranges at 449, 497 and 498
  // touch one another but stay three entries. A repeated field gives one range of size times count
  // bytes.
  for (const Field& f : fields)
    if (f.type == Type::reserved) ranges.push_back({f.offset, f.size * f.count});
  return ranges;
}

TEST(Layout, EveryTableTilesItsRecordWithTheDocumentedReservedBytes) {
  struct Case {
    const char* what;
    std::span<const Field> fields;
    std::size_t size;
    Ranges reserved;
  } cases[] = {
      {"league file", layout::kLeagueFile, 2816,
       {{0, 2}, {10, 7}, {449, 48}, {497, 1}, {498, 1}, {2211, 557}}},
      {"player record", layout::kPlayerRecord, 120,
       {{26, 1}, {29, 1}, {58, 17}, {79, 3}, {115, 1}, {117, 1}}},
      {"pitching record", layout::kPitcherRecord, 74,
       {{7, 1}, {12, 4}, {32, 1}, {44, 4}, {52, 8}, {72, 1}}},
      {"team file", layout::kTeamFile, 4624, {}},
  };
  for (const Case& c : cases) {
    // Where the next field has to start. It moves to the end of each field in turn, so a gap and
    // an overlap both show as a wrong offset.
    std::size_t at = 0;
    for (const Field& f : c.fields) {
      EXPECT_EQ(f.offset, at) << c.what << ": " << f.name << " does not start where the last ended";
      // A field of no bytes would leave the position unchanged and slip past the offset check.
      EXPECT_GT(f.count * f.size, 0u) << c.what << ": " << f.name;
      at = f.end();
    }
    // The loop alone would accept a table whose last fields are missing, so the final position
    // must also reach the full record size.
    EXPECT_EQ(at, c.size) << c.what;
    EXPECT_EQ(layout::record_size(c.fields), c.size) << c.what;
    // The team file has no reserved range of its own, because the gaps in its player and pitching
    // records belong to the tables nested under those two entries.
    EXPECT_EQ(reserved_ranges(c.fields), c.reserved) << c.what;
  }
  // The team file's records are the player and pitching records, back to back.
  const Field& players = layout::kTeamFile[1];
  // Entries 1 and 2 are picked by position, so a new entry ahead of them would shift both. The
  // numbers chain: 20 + 30 * 120 = 3620, and 3620 + 12 * 74 = 4508, which leaves 116 of the 4624
  // bytes for the lineup tables.
  const Field& pitchers = layout::kTeamFile[2];
  EXPECT_EQ(std::make_pair(players.offset, players.count), std::make_pair(std::size_t{20}, std::size_t{30}));
  EXPECT_EQ(layout::record_size({players.fields, players.field_count}), players.size);
  EXPECT_EQ(std::make_pair(pitchers.offset, pitchers.count), std::make_pair(std::size_t{3620}, std::size_t{12}));
  EXPECT_EQ(layout::record_size({pitchers.fields, pitchers.field_count}), pitchers.size);
}

// Records whose every field holds a value drawn from the whole range of its
// type, and whose texts have every length, so that a field at a wrong offset
// or of a wrong width cannot come back unchanged.
class RandomRecords {
 public:
  // The same seed gives the same sequence of draws, so the order of the calls below is part of
  // what a record contains.
  explicit RandomRecords(unsigned seed) : rng_(seed) {}

  template <typename T>
  T any() {
    // Drawing 16 bits and narrowing gives each value of an 8-bit or 16-bit type the same chance,
    // negative ones included. A wider type would not have its whole range covered.
    return static_cast<T>(std::uniform_int_distribution<int>(0, 0xFFFF)(rng_));
  }
  template <std::size_t N>
  void text(char (&field)[N]) {
    // The length runs from 0 to N - 1, which leaves room for the terminating zero: a field of 9
    // characters gets texts of 0 to 8.
    std::string bytes(std::uniform_int_distribution<std::size_t>(0, N - 1)(rng_), ' ');
    // Zero is left out because it would end the text early. Values above 127 are included, so
    // characters with the high bit set are tried too.
    for (char& c : bytes) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng_));
    set_text(field, bytes);
  }
  template <typename T, std::size_t N>
  void fill(T (&values)[N]) {
    for (T& v : values) v = any<T>();
  }

  LeagueData league() {
    LeagueData l{};
    text(l.name);
    for (auto& name : l.team_file) text(name);
    for (auto& name : l.team_name) text(name);
    // Month and day follow from the day's index, so they are set rather than drawn. Only the games
    // of the day are random.
    for (int d = 0; d < kScheduleDays; ++d) {
      set_calendar_day(d, l.schedule[d]);
      fill(l.schedule[d].games);
    }
    fill(l.east_order);
    fill(l.west_order);
    // Braces evaluate from left to right, so wins are drawn before losses.
    for (WonLost& w : l.won_lost) w = {any<std::int8_t>(), any<std::int8_t>()};
    return l;
  }

  TeamData team() {
    TeamData t{};
    text(t.team_name);
    for (PlayerRecord& p : t.players) {
      text(p.name1);
      text(p.name2);
      p.dl_days = any<std::uint8_t>(), p.hist_runs = any<std::uint8_t>(), p.hist_rbi = any<std::uint8_t>();
      p.hist_sb = any<std::int8_t>(), p.hist_cs = any<std::int8_t>();
      for (auto* pair : {&p.hist_ab, &p.hist_h, &p.hist_2b, &p.hist_3b, &p.hist_hr, &p.hist_bb,
                         &p.hist_k, &p.season_ab, &p.season_h, &p.season_2b, &p.season_3b,
                         &p.season_hr, &p.season_bb, &p.season_k})
        fill(*pair);
      p.season_runs = any<std::int8_t>(), p.season_rbi = any<std::int8_t>();
      p.season_sb = any<std::int8_t>(), p.season_cs = any<std::int8_t>();
      for (std::uint8_t* b : {&p.power_speed, &p.bunt_hitrun, &p.range_arm, &p.injury_streak,
                              &p.clutch, &p.throws, &p.bats, &p.positions})
        *b = any<std::uint8_t>();
    }
    for (PitcherRecord& q : t.pitchers) {
      for (std::uint8_t* b : {&q.hist_w, &q.hist_l, &q.hist_g, &q.hist_cg, &q.hist_gs, &q.hist_sho,
                              &q.hist_sv, &q.season_w, &q.season_l, &q.season_g, &q.season_cg,
                              &q.season_gs, &q.season_sho, &q.season_sv, &q.endurance})
        *b = any<std::uint8_t>();
      q.hist_ip_tenths = any<std::uint16_t>(), q.hist_era_x100 = any<std::uint16_t>();
      q.season_ip_tenths = any<std::uint16_t>(), q.season_er = any<std::uint16_t>();
      for (auto* pair : {&q.hist_h, &q.hist_bb, &q.hist_k, &q.hist_hr, &q.season_h, &q.season_bb,
                         &q.season_k, &q.season_hr})
        fill(*pair);
    }
    // The lineup tables are filled as one run of bytes, which relies on the structure being plain
    // single-byte entries laid end to end.
    auto* entries = reinterpret_cast<std::uint8_t*>(&t.lineup);
    for (int i = 0; i < kLineupTablesSize; ++i) entries[i] = any<std::uint8_t>();
    return t;
  }

 private:
  std::mt19937 rng_;
};

// The length comes from the iterators, so zero bytes are kept and do not end the string.
std::string bytes_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(Layout, GeneratedRecordsComeBackThroughTheWriterAndTheReaders) {
  RandomRecords random(1987);
  for (int trial = 0; trial < 20; ++trial) {
    LeagueData written = random.league();
    test::MemoryFiles files;
    // The loader needs both league files, so the same bytes serve for each. Only the first result
    // is compared.
    files.put("dh.lgu", encode_league(written));
    files.put("nondh.lgu", encode_league(written));
    LeagueData a{}, b{};
    ASSERT_TRUE(load_league_files(files.opener(), a, b));
    // These checks compare the structures directly, mostly at the last element of an array.
    // Comparing encodings alone would miss a field that the writer leaves out, since it would be
    // absent from both sides.
    EXPECT_STREQ(a.name, written.name);
    EXPECT_STREQ(a.team_name[15], written.team_name[15]);
    EXPECT_EQ(a.schedule[213].games[7], written.schedule[213].games[7]);
    EXPECT_EQ(a.won_lost[15].losses, written.won_lost[15].losses);
    EXPECT_EQ(encode_league(a), encode_league(written));

    TeamData team = random.team();
    files.put("club.tms", encode_team(team));
    TeamData read{};
    ASSERT_TRUE(load_team_file("club", files.opener(), read));
    EXPECT_STREQ(read.players[29].name2, team.players[29].name2);
    EXPECT_EQ(read.players[17].season_k[1], team.players[17].season_k[1]);
    EXPECT_EQ(read.pitchers[11].season_hr[1], team.pitchers[11].season_hr[1]);
    EXPECT_EQ(read.pitchers[4].hist_era_x100, team.pitchers[4].hist_era_x100);
    EXPECT_EQ(read.lineup.reserve[4], team.lineup.reserve[4]);
    EXPECT_EQ(bytes_of(encode_team(read)), bytes_of(encode_team(team)));
  }
}

}  // namespace
}  // namespace dw
