// The demo league as a manager would have set it up: every batting order
// fields each position once with men who can play there, the benches and the
// reserve list hold the players left over, the rotation names pitchers, and
// innings are whole outs kept in tenths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/stats.h"
#include "manager_rules.h"
#include "writer.h"

namespace dw {
namespace {

using test::faults;
using test::kDesignatedHitter;
using test::kNobody;
using test::lines;

TEST(DemoLeague, EveryTeamKeepsAManagersRules) {
  DemoSeason season = make_demo_season();
  ASSERT_EQ(season.teams.size(), 26u);
  std::vector<std::string> all;
  int four_starters = 0;
  for (const DemoTeam& team : season.teams) {
    for (const std::string& fault : faults(team.data)) all.push_back(team.base_name + " " + fault);
    four_starters += team.data.lineup.rotation[4] == kEmptyStarter;
  }
  EXPECT_TRUE(all.empty()) << lines(all);
  // Both kinds of rotation are there for the reports to show.
  EXPECT_GT(four_starters, 0);
  EXPECT_LT(four_starters, 26);
}

TEST(DemoLeague, AFewPlayersAreOnTheDisabledList) {
  DemoSeason season = make_demo_season();
  int injured = 0;
  for (const DemoTeam& team : season.teams)
    for (const PlayerRecord& p : team.data.players) injured += p.dl_days > 0;
  EXPECT_GE(injured, 6);
  EXPECT_LE(injured, 20);
}

// The rules bite: each change to a good team is reported as the fault it is,
// and the entries no report reads may hold anything.
TEST(DemoLeague, EachBrokenRuleIsReported) {
  const TeamData good = make_demo_season().teams[0].data;
  ASSERT_TRUE(faults(good).empty()) << lines(faults(good));
  auto entry_of = [](const std::uint8_t* positions, int position) {
    int s = 0;
    while (positions[s] != position) ++s;
    return s;
  };
  struct Case {
    const char* change;
    std::function<void(TeamData&)> apply;
    const char* fault;  // nullptr: none
  } cases[] = {
      {"first baseman moved to third",
       [&](TeamData& t) { t.lineup.fieldpos_nodh_vs_lhp[entry_of(t.lineup.fieldpos_nodh_vs_lhp, 2)] = 4; },
       "no-DH vs LHP: 1B fielded 0 times"},
      {"catcher and centre fielder change places",
       [&](TeamData& t) {
         std::uint8_t* p = t.lineup.fieldpos_dh_vs_rhp;
         std::swap(p[entry_of(p, 1)], p[entry_of(p, 7)]);
       },
       "cannot play CF"},
      {"leadoff man bats again second",
       [](TeamData& t) { t.lineup.lineup_dh_vs_lhp[1] = t.lineup.lineup_dh_vs_lhp[0]; }, "bats twice"},
      {"DH batting in the no-DH order",
       [](TeamData& t) { t.lineup.fieldpos_nodh_vs_rhp[0] = kDesignatedHitter; }, "at DH, no position of this order"},
      {"pitcher on the bench", [](TeamData& t) { t.lineup.bench_nodh_vs_rhp[0] = 3; }, "is no hitter"},
      {"a batter also on his bench",
       [](TeamData& t) { t.lineup.bench_dh_vs_lhp[5] = t.lineup.lineup_dh_vs_lhp[8]; }, "also bats"},
      {"a bench player on the reserve list",
       [](TeamData& t) { t.lineup.reserve[1] = t.lineup.bench_nodh_vs_lhp[6]; }, "reserve: slot"},
      {"the same reserve twice",
       [](TeamData& t) { t.lineup.reserve[2] = t.lineup.reserve[1]; }, "twice"},
      {"a hitter in the rotation", [](TeamData& t) { t.lineup.rotation[7] = 20; }, "is no pitcher"},
      {"a starter twice", [](TeamData& t) { t.lineup.rotation[1] = t.lineup.rotation[0]; },
       "rotation: slot"},
      {"innings in thirds", [](TeamData& t) { t.pitchers[2].season_ip_tenths = 1802; },
       "1802 tenths"},
      {"no-DH pitcher's turn and seventh DH bench entry",
       [](TeamData& t) {
         t.lineup.lineup_nodh_vs_lhp[8] = 13;
         t.lineup.fieldpos_nodh_vs_lhp[8] = 4;
         t.lineup.bench_dh_vs_rhp[6] = t.lineup.lineup_dh_vs_rhp[0];
       },
       nullptr},
  };
  for (const Case& c : cases) {
    TeamData team = good;
    c.apply(team);
    std::vector<std::string> found = faults(team);
    if (c.fault == nullptr) {
      EXPECT_TRUE(found.empty()) << c.change << lines(found);
      continue;
    }
    bool named = false;
    for (const std::string& line : found) named = named || line.find(c.fault) != std::string::npos;
    EXPECT_TRUE(named) << c.change << ": expected \"" << c.fault << "\" in" << lines(found);
  }
}

// The bytes of the demo league, as every build must write them: a compiler
// that draws a record's random figures in another order would write another
// league (a call's arguments are evaluated in an order each compiler picks).
TEST(DemoLeague, EveryCompilerWritesTheSameLeague) {
  // FNV-1a over each file's name and bytes, in name order.
  auto digest = [](const DemoSeason& season) {
    std::vector<SeasonFile> files = season_files(season);
    std::sort(files.begin(), files.end(),
              [](const SeasonFile& a, const SeasonFile& b) { return a.name < b.name; });
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (const SeasonFile& file : files) {
      for (char c : file.name) add(static_cast<unsigned char>(c));
      for (std::uint8_t byte : file.bytes) add(byte);
    }
    return hash;
  };
  EXPECT_EQ(digest(make_demo_season()), 13714754529459913588u);
  EXPECT_EQ(digest(make_demo_year(3).season), 18027700344726775127u);
}

}  // namespace
}  // namespace dw
