/*
 * Checks the figures computed from a team's or a league's stored data: batting splits, manager
 * tables, player cards, standings and the disabled list. Most tests take a fresh edge_team(), pass
 * it with a team number and often a slot, and compare the result with numbers worked by hand. The
 * team number is the caller's choice and comes back in each PlayerId checked, so the same data can
 * stand for team 2 in one test and team 7 in another. The standings and disabled list start from
 * two LeagueData instead, whose slots determine the team numbers.
 */
#include <gtest/gtest.h>

#include "models/injuries.h"
#include "models/lineups.h"
#include "models/player.h"
#include "models/standings.h"
#include "models/statistics.h"
#include "reports/fixture_team.h"

namespace dw::models {
namespace {

TEST(Statistics, BattingSplitsByHandAddUpToTheLine) {
  TeamData team = test::edge_team();
  BattingRow ace = batting_row(team, 2, 0, Period::historical);
  EXPECT_EQ(ace.line.ab, 100);
  EXPECT_EQ(ace.vs_left.ab, 30);
  EXPECT_EQ(ace.vs_right.ab, 70);
  EXPECT_EQ(ace.vs_left.h + ace.vs_right.h, ace.line.h);
  // Singles are not counted separately: they are the 9 hits less the doubles, triples and home
  // runs, which leaves 3.
  EXPECT_EQ(ace.vs_left.singles, 9 - 3 - 1 - 2);
  // The split's average is the one the lineups show against that hand.
  EXPECT_EQ(ace.vs_left.bavg, average_vs_hand(team, 0, 'L'));
  // The comparison is exact, so both functions must arrive at the very same value, not just a
  // close one.
  EXPECT_EQ(ace.vs_right.bavg, average_vs_hand(team, 0, 'R'));
  BattingRow season = batting_row(team, 2, 0, Period::season);
  EXPECT_EQ(season.vs_left.ab + season.vs_right.ab, season.line.ab);
  EXPECT_EQ(season.runs, 4);
  // Read as a signed byte, 200 would come out as -56.
  EXPECT_EQ(ace.runs, 200);  // the historical byte is unsigned
}

TEST(Statistics, EveryRowOfATeamKnowsItsPlayerByTeamAndSlot) {
  TeamData team = test::edge_team();
  SeasonStatistics season = season_statistics(team, 7);
  EXPECT_EQ(season.batting[29].player, (PlayerId{7, 29}));
  EXPECT_EQ(season.pitching[11].player, (PlayerId{7, 11}));
  RatingsListing ratings = ratings_listing(team, 7);
  EXPECT_TRUE(ratings.players[0].pitching.has_value());
  EXPECT_FALSE(ratings.players[13].pitching.has_value());  // a pitcher past the records
  ManagerTables tables = manager_tables(team, 7);
  // ASSERT rather than EXPECT, because the next line dereferences the optional and the test must
  // stop if it is empty.
  ASSERT_TRUE(tables.lineup_no_dh[0].left.has_value());
  EXPECT_EQ(tables.lineup_no_dh[0].left->player, (PlayerId{7, 12}));
  EXPECT_FALSE(tables.lineup_no_dh[6].left.has_value());  // entry 40 names nobody
  ASSERT_TRUE(tables.reserve[4].has_value());
  EXPECT_EQ(tables.reserve[4]->player, (PlayerId{7, 29}));
  EXPECT_EQ(injured_players(team, 7)[1].player, (PlayerId{7, 12}));
}

TEST(ManagerTables, ThePitcherBatsNinthWithoutADesignatedHitter) {
  TeamData team = test::edge_team();
  ManagerTables tables = manager_tables(team, 7);
  // Eight slots of the tables, then the pitcher's, which names nobody; with
  // a designated hitter the nine slots are all the tables'.
  ASSERT_EQ(tables.lineup_no_dh.size(), 9u);
  for (std::size_t s = 0; s < 8; ++s) EXPECT_FALSE(tables.lineup_no_dh[s].pitcher_slot) << s;
  const LineupLine& ninth = tables.lineup_no_dh[8];
  EXPECT_TRUE(ninth.pitcher_slot);
  EXPECT_FALSE(ninth.left.has_value());
  EXPECT_FALSE(ninth.right.has_value());
  EXPECT_EQ(ninth.left_position, 0u);  // the pitcher's code
  ASSERT_EQ(tables.lineup_dh.size(), 9u);
  for (const LineupLine& line : tables.lineup_dh) EXPECT_FALSE(line.pitcher_slot);
  // Eight table slots and 7 on the bench, or nine and 6, come to 15 either way.
  EXPECT_EQ(tables.bench_no_dh.size(), 7u);
  EXPECT_EQ(tables.bench_dh.size(), 6u);
}

TEST(Player, InningsInTenthsAreWholeOutsToTheNearestOut) {
  struct Case {
    std::uint16_t tenths;
    int outs;
  } cases[] = {{0, 0},    {1, 0},    {2, 1},    {3, 1},      {5, 2},  // halves up
               {7, 2},    {9, 3},    {10, 3},   {2003, 601}, {2007, 602},
               {2010, 603}, {65535, 19661}};
  // Outs are tenths times 3/10: 2003 gives 600.9, so 601, and 5 gives 1.5, so 2. The largest
  // 16-bit value gives 19660.5, and tripling it needs a type wider than 16 bits.
  for (const Case& c : cases) EXPECT_EQ(whole_outs(c.tenths), c.outs) << c.tenths;
}

TEST(Player, TheCardHoldsBothPeriodsSplitsRatesAndAPitchersLines) {
  TeamData team = test::edge_team();
  PlayerCard ace = player_card(team, 2, 0);
  EXPECT_EQ(ace.player, (PlayerId{2, 0}));
  EXPECT_STREQ(ace.name.first.c_str(), "Ace");
  EXPECT_STREQ(ace.team_name.c_str(), "Edge Cases");
  EXPECT_EQ(ace.bats, 'R');
  EXPECT_EQ(ace.throws, 'L');
  EXPECT_EQ(ace.disabled_days, 15);
  EXPECT_EQ(ace.ratings.clutch, 7u);
  EXPECT_EQ(ace.season.line.ab, 10);
  EXPECT_EQ(ace.season.runs, 4);
  EXPECT_EQ(ace.historical.line.ab, 100);
  EXPECT_EQ(ace.historical.vs_left.ab, 30);
  // On base: (H + BB) / (AB + BB); OPS adds the slugging average.
  EXPECT_FLOAT_EQ(ace.historical_on_base.on_base, 40.0f / 110);
  EXPECT_FLOAT_EQ(ace.historical_on_base.plus_slugging, 40.0f / 110 + 0.5f);
  // Against left-handers he has 9 hits and 5 walks in 30 at-bats, so 14 over 35.
  EXPECT_FLOAT_EQ(ace.vs_left_on_base.on_base, 14.0f / 35);
  EXPECT_FLOAT_EQ(ace.vs_right_on_base.on_base, 26.0f / 75);
  EXPECT_FLOAT_EQ(ace.season_on_base.on_base, 5.0f / 12);
  ASSERT_TRUE(ace.pitching.has_value());
  EXPECT_EQ(ace.pitching->season.wins, 10);
  EXPECT_EQ(ace.pitching->historical.ip_tenths, 2003);
  // WHIP and K/9 per inning as the files keep them: 81.0 and 200.3.
  EXPECT_FLOAT_EQ(ace.pitching->season_rates.whip, 200.0f / 81);
  EXPECT_FLOAT_EQ(ace.pitching->season_rates.strikeouts_per_nine, 900.0f / 81);
  // The divisor is the stored 200.3, not the 200 1/3 innings that 601 whole outs would make; the
  // two differ by more than this comparison tolerates.
  EXPECT_FLOAT_EQ(ace.pitching->historical_rates.whip, static_cast<float>(262 / 200.3));
  EXPECT_FLOAT_EQ(ace.pitching->historical_rates.strikeouts_per_nine,
                  static_cast<float>(161 * 9 / 200.3));

  // No innings, no at-bats: rates of 0, not a division by zero.
  PlayerCard second = player_card(team, 2, 1);
  ASSERT_TRUE(second.pitching.has_value());
  EXPECT_EQ(second.pitching->season_rates.whip, 0.0f);
  EXPECT_EQ(second.season_on_base.on_base, 0.0f);
  // No days on the disabled list shows as an empty optional, not as 0.
  EXPECT_FALSE(player_card(team, 2, 1).disabled_days.has_value());
  // Every slot below 12 has a pitching record; none past it.
  EXPECT_TRUE(player_card(team, 2, 11).pitching.has_value());
  EXPECT_FALSE(player_card(team, 2, 12).pitching.has_value());
  EXPECT_FALSE(player_card(team, 2, 13).pitching.has_value());  // a pitcher, but no record
  EXPECT_EQ(player_card(team, 2, 12).disabled_days, 127);
}

TEST(Standings, PlacesWithoutATeamAndDivisionsWithoutALeader) {
  LeagueData a{}, b{};
  // 99 is no team's slot and -1 marks an empty place. Entries not set here are 0 from the
  // initialisation, which names slot 0 and not an empty place.
  a.east_order[0] = 3, a.east_order[1] = 99, a.east_order[2] = 5;
  a.west_order[0] = -1, a.west_order[1] = 4;
  a.won_lost[3] = {10, 2}, a.won_lost[5] = {8, 4};
  auto both = standings(a, b);
  ASSERT_EQ(both[0].east.size(), 7u);
  ASSERT_EQ(both[1].east.size(), 6u);
  EXPECT_EQ(both[0].east[0]->team, 4);
  EXPECT_TRUE(both[0].east[0]->leader);
  // The place stays in the list as an empty optional, so the team behind it keeps index 2.
  EXPECT_FALSE(both[0].east[1].has_value());
  // The leader is 10-2 and this team 8-4: two wins fewer and two losses more, halved, make 2
  // games.
  EXPECT_EQ(both[0].east[2]->games_behind, 2.0f);
  EXPECT_FALSE(both[0].west[0].has_value());
  // Games behind are counted from the team in first place; with that place empty there is nothing
  // to count from, though the team itself is still listed.
  EXPECT_FALSE(both[0].west[1]->games_behind.has_value());
  EXPECT_EQ(both[1].east[0]->team, 17);  // slot 0 of the second league
}

TEST(DisabledList, ATeamThatCannotBeLoadedEndsItWithTheRowsSoFar) {
  LeagueData a{}, b{};
  set_text(a.team_file[1], "one");
  set_text(a.team_file[4], "two");
  set_text(b.team_file[0], "three");
  TeamData team = test::edge_team();
  std::vector<std::string> asked;
  // Every name but "two" gets the same team, and `asked` records the order of the calls. The
  // pointer returned refers to the local `team`, which outlives both lists.
  auto load = [&](const std::string& name) -> Result<const TeamData*> {
    asked.push_back(name);
    if (name == "two") return Failure{"two.tms: gone"};
    return &team;
  };
  DisabledList list = disabled_list(a, b, load);
  EXPECT_FALSE(list.loaded);
  EXPECT_EQ(list.loaded.failure().what, "two.tms: gone");
  // "three" is missing because the first failure stops the loading, before the second league is
  // reached.
  EXPECT_EQ(asked, (std::vector<std::string>{"one", "two"}));
  ASSERT_EQ(list.rows.size(), 2u);  // the injured of the first team only
  EXPECT_EQ(list.rows[0].player, (PlayerId{2, 0}));

  // An empty file name marks a slot without a team, so it is skipped and not loaded. Now "one" and
  // "three" both load, with two injured players each.
  set_text(a.team_file[4], "");
  list = disabled_list(a, b, load);
  EXPECT_TRUE(list.loaded);
  ASSERT_EQ(list.rows.size(), 4u);
  // The second league's rows follow the first's, and its slot 0 is team 17, as in the standings.
  EXPECT_EQ(list.rows[2].player, (PlayerId{17, 0}));
}

}  // namespace
}  // namespace dw::models
