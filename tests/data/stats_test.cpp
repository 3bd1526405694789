/*
 * Checks the figures worked out from raw player, pitcher and team records: batting lines,
 * averages, display letters and names, earned run averages, standings, qualifying rules and
 * rotation rows. Each test builds a zeroed record or passes plain numbers, calls one or two
 * functions and compares the result with a value that can be worked out by hand. No files are read
 * and no state is shared between tests. Fractions are mostly compared as printed text, and exact
 * float comparison is kept for results such as 0, 3 and 5.5.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "data/stats.h"

namespace dw {
namespace {

// Rounds to three decimals, so that a value such as 0.3, which a float cannot hold exactly, still
// compares equal. The width of 3 never pads, as the shortest result has five characters.
std::string three_decimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%-3.3f", static_cast<double>(value));
  return text;
}

TEST(BattingLine, SumsHalvesAndDerivesAverages) {
  PlayerRecord p{};
  p.hist_ab[0] = 2, p.hist_ab[1] = 8, p.hist_h[0] = 1, p.hist_h[1] = 2;
  BattingLine line = historical_batting_line(p);
  EXPECT_EQ(line.ab, 10);
  EXPECT_EQ(line.h, 3);
  EXPECT_EQ(three_decimals(line.bavg), "0.300");

  PlayerRecord q{};
  q.season_ab[1] = 40, q.season_h[0] = 10, q.season_2b[1] = 2, q.season_3b[0] = 1, q.season_hr[1] = 3;
  line = season_batting_line(q);
  // Singles are the hits left over: 10 - 2 - 1 - 3 = 4. Total bases are then 4 + 2 * 2 + 3 * 1 + 4
  // * 3 = 23, and 23 / 40 = 0.575.
  EXPECT_EQ(line.singles, 4);
  EXPECT_EQ(three_decimals(line.savg), "0.575");
  EXPECT_EQ(three_decimals(line.bavg), "0.250");

  // The sum is kept in 16 signed bits: 60000 - 65536 = -5536.
  PlayerRecord wrap{};
  wrap.hist_ab[0] = 30000, wrap.hist_ab[1] = 30000;
  EXPECT_EQ(historical_batting_line(wrap).ab, -5536);

  // Hits without at-bats must give averages of zero, not a division by zero.
  PlayerRecord no_at_bats{};
  no_at_bats.hist_h[0] = 50, no_at_bats.hist_hr[1] = 9;
  line = historical_batting_line(no_at_bats);
  EXPECT_EQ(line.bavg, 0.0f);
  EXPECT_EQ(line.savg, 0.0f);
}

TEST(BattingLine, TeamTotalsOfTheWorkedExample) {
  BattingLine totals;
  totals.ab = 5000, totals.h = 1400, totals.doubles = 300, totals.triples = 50, totals.hr = 200;
  // The caller supplies the singles here: 1400 - 300 - 50 - 200 = 850. Slugging is (850 + 600 +
  // 150 + 800) / 5000 = 0.480.
  totals.singles = 850;
  batting_averages(totals);
  EXPECT_EQ(three_decimals(totals.savg), "0.480");
  EXPECT_EQ(three_decimals(totals.bavg), "0.280");
}

TEST(AverageVsHand, UsesOnlyThatHandsHalf) {
  TeamData team{};
  PlayerRecord& p = team.players[29];
  // Half 0 belongs to 'L' and half 1 to 'R'. Adding the halves would give 11 / 10, and the second
  // half alone has hits but no at-bats, so it must yield zero.
  p.hist_ab[0] = 10, p.hist_h[0] = 4, p.hist_ab[1] = 0, p.hist_h[1] = 7;
  p.season_ab[1] = 100, p.season_h[1] = 30;  // never used
  EXPECT_EQ(three_decimals(average_vs_hand(team, 29, 'L')), "0.400");
  EXPECT_EQ(average_vs_hand(team, 29, 'R'), 0.0f);
}

TEST(PositionNames, EveryCodeHasThreeCharacters) {
  const char* expected[] = {" P ", " C ", "1B ", "2B ", "3B ", "SS ", "LF ", "CF ",
                            "RF ", "DH ", "OF ", "IF ", "O/I", "C/O", "C/I", "C/3"};
  for (unsigned code = 0; code < 16; ++code) {
    char name[4];
    position_name(code, name);
    EXPECT_STREQ(name, expected[code]) << code;
  }
  // Codes past the table take its last name; they are not cut to their low four bits, which would
  // turn 16 into " P " and 200 into "RF ".
  for (unsigned code : {16u, 200u, 255u}) {
    char name[4];
    position_name(code, name);
    EXPECT_STREQ(name, "C/3") << code;
  }
}

TEST(Letters, BatsFromTheHighNibbleThrowsFromTheByte) {
  struct Case {
    std::uint8_t bats;
    // The low nibble has no effect: 0x0F is still 'L'. High nibbles 2 and 15 both give 'S'.
    char letter;
  } bats[] = {{0x0F, 'L'}, {0x1F, 'R'}, {0x2F, 'S'}, {0xF0, 'S'}, {0x00, 'L'}};
  for (const Case& c : bats) {
    PlayerRecord p{};
    p.bats = c.bats;
    EXPECT_EQ(bats_letter(p), c.letter) << int(c.bats);
  }
  struct Throw {
    std::uint8_t throws;
    // 255 reads as 'R' just as 1 does, so the byte is not limited to 0 and 1.
    char letter;
  } throws[] = {{0, 'L'}, {1, 'R'}, {255, 'R'}};
  for (const Throw& c : throws) {
    PlayerRecord p{};
    p.throws = c.throws;
    EXPECT_EQ(throws_letter(p), c.letter) << int(c.throws);
  }
}

TEST(PitchingConversions, InningsAndEarnedRunAverages) {
  char text[32];
  std::snprintf(text, sizeof text, "%-5.1f", innings_from_tenths(2003));
  EXPECT_STREQ(text, "200.3");
  std::snprintf(text, sizeof text, "%5.1f", innings_from_tenths(810));
  EXPECT_STREQ(text, " 81.0");
  std::snprintf(text, sizeof text, "%-4.2f", static_cast<double>(era_from_hundredths(345)));
  EXPECT_STREQ(text, "3.45");
  // 810 tenths are 81 innings, and 27 * 9 / 81 = 3. With no innings the result is zero.
  EXPECT_EQ(season_era(27, 810), 3.0f);
  EXPECT_EQ(season_era(12, 0), 0.0f);
  std::snprintf(text, sizeof text, "%5.2f", static_cast<double>(era_from_hundredths(65535)));
  EXPECT_STREQ(text, "655.35");
}

TEST(Standing, PercentageAndGamesPlayedFromWonLost) {
  EXPECT_EQ(three_decimals(winning_percentage({90, 60})), "0.600");
  EXPECT_EQ(three_decimals(winning_percentage({1, 2})), "0.333");
  EXPECT_EQ(winning_percentage({0, 0}), 0.0f);
  EXPECT_EQ(games_played({-56, 10}), -46);  // a wins byte of 200 is -56
  // Half the sum of both differences: ((90 - 84) + (65 - 60)) / 2 = 5.5.
  EXPECT_EQ(games_behind({90, 60}, {84, 65}), 5.5f);
}

// Batters need 3.1 at-bats plus walks for each team game, and meeting the limit exactly is enough:
// 31 passes for 10 games.
TEST(Qualifying, RateLeadersNeedAppearancesAndInningsPerTeamGame) {
  struct Batter {
    int ab, bb, games;
    bool qualifies;
  } batters[] = {
      {400, 103, 162, true},  {400, 102, 162, false},  // 502.2 needed: 502 is short
      {31, 0, 10, true},      {30, 0, 10, false},
      {0, 50, 10, false},     // walks alone give no average
      {1, 0, 0, true},        // before the first game any at-bat does
  };
  for (const Batter& b : batters) {
    BattingLine line;
    line.ab = static_cast<std::int16_t>(b.ab);
    line.bb = static_cast<std::int16_t>(b.bb);
    EXPECT_EQ(qualifies_for_batting_average(line, b.games), b.qualifies) << b.ab << "+" << b.bb;
  }
  // Pitchers need one inning, or ten tenths, per team game. With no games played, some innings are
  // still required.
  EXPECT_TRUE(qualifies_for_earned_run_average(1620, 162));
  EXPECT_FALSE(qualifies_for_earned_run_average(1619, 162));
  EXPECT_FALSE(qualifies_for_earned_run_average(0, 0));
  EXPECT_TRUE(qualifies_for_earned_run_average(1, 0));
}

TEST(RotationRows, AnEmptyStarterEndsTheStartersAndListsTheRestOfTheRelievers) {
  LineupTables full{};
  // Each entry holds its own index, so a value in a row tells which entry it came from. Entries 0
  // to 4 are starters, and row i pairs starter i with entry i + 5.
  for (int i = 0; i < 11; ++i) full.rotation[i] = static_cast<std::uint8_t>(i);
  std::vector<RotationRow> rows = rotation_rows(full);
  ASSERT_EQ(rows.size(), 5u);  // entry 10 is not shown
  EXPECT_EQ(rows[4].starter, 4);
  EXPECT_EQ(rows[4].reliever, 9);

  // Starter 4 is still filled in, but the empty entry before it ends the list, so it does not
  // appear.
  full.rotation[3] = kEmptyStarter;
  rows = rotation_rows(full);
  ASSERT_EQ(rows.size(), 3u + 3u);  // three starters, then relievers 8, 9, 10
  EXPECT_EQ(rows[2].starter, 2);
  EXPECT_FALSE(rows[3].starter.has_value());
  EXPECT_EQ(rows[3].reliever, 8);
  EXPECT_EQ(rows[5].reliever, 10);
}

}  // namespace
}  // namespace dw
