// The leaders with their qualifiers as options, and the batting title's rule.
#include <gtest/gtest.h>

#include "models/leaders.h"
#include "models/league_fixture.h"

namespace dw::models {
namespace {

using test::LeagueBuilder;

// Ten games: 31 plate appearances qualify.
LeagueSet title_race() {
  LeagueBuilder b;
  // Batters sit from slot 12 up, because slots 0 to 11 carry pitching records.
  b.team(0, 0, 5, 5)
      .batter(12, "Qualified", {31, 10, 0, 0, 0, 0, 0, 0})   // .3226
      .batter(13, "Short", {28, 10, 0, 0, 0, 0, 0, 0})       // .357; 10 for 31 with 3 more
      .batter(14, "Shorter", {20, 7, 0, 0, 0, 0, 0, 0})      // .350; 7 for 31
      .batter(15, "Walks", {0, 0, 0, 0, 0, 40, 0, 0})        // no at-bat: no average
      .pitcher(0, "Nine", {93, 3, 0, 0, 5, 0, 0, 0, 2, 0, 3})  // 9.3 innings
      .pitcher(1, "Ten", {100, 5, 0, 0, 5, 0, 0, 0, 2, 0, 3});
  // set() returns a reference into the local builder; returning by value copies the league out
  // before the builder is destroyed.
  return b.set();
}

std::vector<std::string> names(const std::vector<Leader>& leaders) {
  std::vector<std::string> out;
  for (const Leader& l : leaders) out.emplace_back(l.name.first.bytes());
  return out;
}

// The reference points into `leaders`, so a temporary's result must be used up within the same
// expression, as names() does by copying.
const std::vector<Leader>& of(const LeagueLeaders& leaders, Category c) { return leaders[static_cast<std::size_t>(c)]; }

TEST(Qualifiers, AShortBatterLeadsWhoWouldLeadWithTheAppearancesHeLacksAsHitlessAtBats) {
  LeagueSet set = title_race();
  LeagueLeaders ruled = league_leaders(set, 0, Qualifiers{});
  const std::vector<Leader>& average = of(ruled, Category::batting_average);
  // With three hitless at-bats added Short is 10 for 31, exactly level with Qualified, so a tie
  // lets him in; Shorter's 7 for 31 is only .226. The order goes by the real averages, .357 ahead
  // of .323.
  EXPECT_EQ(names(average), (std::vector<std::string>{"Short", "Qualified"}));
  EXPECT_EQ(average[0].missing_appearances, 3);
  EXPECT_EQ(average[0].at_bats, 28);  // listed with his own average
  EXPECT_EQ(average[1].missing_appearances, 0);
  // Without the rule, as the leaders have been.
  EXPECT_EQ(names(of(league_leaders(set, 0), Category::batting_average)), (std::vector<std::string>{"Qualified"}));
  // Nine's ERA of 2.90 beats Ten's 4.50, but his 9.3 innings miss the ten that ten games ask for.
  EXPECT_EQ(names(of(league_leaders(set, 0), Category::earned_run_average)), (std::vector<std::string>{"Ten"}));

  // Two appearances and 0.9 innings a game: twenty and nine.
  Qualifiers fewer{2.0, 0.9};
  LeagueLeaders relaxed = league_leaders(set, 0, fewer);
  // Shorter's 20 appearances now just meet the minimum. Walks has 40 but no at-bat, so he stays
  // out.
  EXPECT_EQ(names(of(relaxed, Category::batting_average)), (std::vector<std::string>{"Short", "Shorter", "Qualified"}));
  EXPECT_EQ(names(of(relaxed, Category::earned_run_average)), (std::vector<std::string>{"Nine", "Ten"}));
  // 3.1 times 10 is already whole and must not become 32; a fraction, as with 162 games, goes up.
  EXPECT_EQ(appearances_to_qualify(10, Qualifiers{}), 31);
  EXPECT_EQ(appearances_to_qualify(162, Qualifiers{}), 503);  // 502.2
  EXPECT_TRUE(qualifies_as_batter(31, 10, Qualifiers{}));
  EXPECT_FALSE(qualifies_as_batter(30, 10, Qualifiers{}));
}

TEST(LeagueLeads, AreTheFirstOfEachCategoryAndThoseLevelWithHim) {
  LeagueLeaders leads = league_leads(title_race(), 0, Qualifiers{});
  EXPECT_EQ(names(of(leads, Category::batting_average)), (std::vector<std::string>{"Short"}));
  EXPECT_EQ(names(of(leads, Category::saves)), (std::vector<std::string>{"Nine", "Ten"}));
  EXPECT_EQ(names(of(leads, Category::strikeouts)), (std::vector<std::string>{"Nine", "Ten"}));
  EXPECT_EQ(names(of(leads, Category::earned_run_average)), (std::vector<std::string>{"Ten"}));
  EXPECT_TRUE(of(leads, Category::home_runs).empty());  // nobody hit one
}

// Padded to 31 appearances Short would bat .323, but there is no qualified average to measure that
// against, so the list stays empty.
TEST(Qualifiers, NobodyIsLetInByTheRuleWhereNobodyQualifies) {
  LeagueBuilder b;
  b.team(0, 0, 5, 5).batter(12, "Short", {28, 10, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(of(league_leaders(b.set(), 0, Qualifiers{}), Category::batting_average).empty());
}

}  // namespace
}  // namespace dw::models
