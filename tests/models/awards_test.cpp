// The award races and black ink.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "models/awards.h"
#include "models/black_ink.h"
#include "models/league_fixture.h"

namespace dw::models {
namespace {

using test::Batting;
using test::LeagueBuilder;
using test::Pitching;

// Keeps the race's order, so a caller can check ranks as well as membership.
std::vector<std::string> names(const std::vector<AwardEntry>& race) {
  std::vector<std::string> out;
  for (const AwardEntry& e : race) out.emplace_back(e.name.first.bytes());
  return out;
}

// Last season's line as this season's history: the same player, going on.
void goes_on(PlayerRecord& p, const Batting& last) {
  test::set_pair(p.hist_ab, last.ab, 0);
  test::set_pair(p.hist_h, last.h, 0);
  test::set_pair(p.hist_2b, last.doubles, 0);
  test::set_pair(p.hist_3b, last.triples, 0);
  test::set_pair(p.hist_hr, last.hr, 0);
  test::set_pair(p.hist_bb, last.bb, 0);
  test::set_pair(p.hist_k, last.k, 0);
  // Runs are one byte rather than a pair, so last.runs must stay below 256 to survive the cast.
  p.hist_runs = static_cast<std::uint8_t>(last.runs);
}

TEST(AwardRaces, NewcomersAreInTheSeasonTheirCareerBeginsWithoutFiguresOfSeasonsBefore) {
  const Batting vet{120, 40, 8, 1, 6, 12, 20, 20};
  std::vector<LabelledSeason> seasons(2);
  // Each season comes from a fresh builder, so a player is tied to the season before only by the
  // history written when k is 1.
  for (std::size_t k = 0; k < 2; ++k) {
    LeagueBuilder b;
    b.team(0, 0, 6, 4, true).batter(12, "Vet", vet).pitcher(0, "Pitt", {600, 20, 50, 10, 40, 4, 5, 3, 0, 1, 8});
    b.team(0, 1, 4, 6).batter(12, "Rook", {100, 25, 4, 0, 2, 8, 20, 10}).batter(13, "Old", {90, 20, 3, 0, 1, 5, 20, 8});
    b.pitcher(0, "Quinn", {453, 15, 40, 12, 30, 5, 3, 4, 2, 0, 9});
    b.batter(14, "Idle", {});  // new, but he never came to the plate: in no race
    b.pitcher(1, "Unused", {});  // a pitcher in no game
    test::set_pair(b.player(13, "Old", true).hist_ab, 500, 500);  // a history, but none before here
    // Fifty wins from earlier years keep Pitt and Quinn out of the newcomers' race in both
    // seasons.
    for (SeasonTeam& team : b.set().teams) team.data.pitchers[0].hist_w = 50;  // veterans both
    // Vet's history now equals his first-season line, so he counts as the same man and is no
    // newcomer in the second season.
    if (k == 1) goes_on(b.set().teams[0].data.players[12], vet);
    // The slot keeps its empty history but the name differs, so a new career begins here instead
    // of Rook's going on.
    if (k == 1) set_text(b.set().teams[1].data.players[12].name1, "Rookie");  // another player
    seasons[k] = {std::to_string(k + 1), b.set()};
  }
  Careers made = careers(seasons);
  std::array<AwardRaces, 2> first = award_races(season_figures(seasons[0].set), made, 0);
  std::array<AwardRaces, 2> second = award_races(season_figures(seasons[1].set), made, 1);
  // Every career begins in the first season; not every player is new then.
  std::vector<std::string> n0 = names(first[0].newcomer), n1 = names(second[0].newcomer);
  // Sorted because only membership matters here, not the order the scores give.
  std::sort(n0.begin(), n0.end());
  EXPECT_EQ(n0, (std::vector<std::string>{"Rook", "Vet"}));
  std::sort(n1.begin(), n1.end());
  EXPECT_EQ(n1, (std::vector<std::string>{"Rookie"}));
  // No team plays in the second league, so its races are empty.
  EXPECT_TRUE(first[1].most_valuable.empty() && first[1].pitcher.empty() && first[1].newcomer.empty());
  // Pitt's 53.67 points, 12 of them for the division title, beat Quinn's 27.69; Unused, without a
  // game, is left out.
  EXPECT_EQ(names(first[0].pitcher), (std::vector<std::string>{"Pitt", "Quinn"}));
}

// The pitchers are set so close that the title bonus alone decides their order, and there are more
// named batters than the race has places, so the cut at its end is tested too.
TEST(AwardRaces, TheTenBestByWarAndByTheCyYoungPredictorWithTheDivisionWinnersTwelve) {
  LeagueBuilder b;
  b.team(0, 0, 6, 4, true).pitcher(0, "Leader", {450, 12, 40, 10, 30, 3, 4, 2, 0, 0, 6});
  b.team(0, 1, 4, 6).pitcher(0, "Better", {540, 12, 40, 10, 40, 3, 5, 2, 0, 0, 6});
  for (int slot = 12; slot < 24; ++slot) {
    int n = slot - 12;
    b.batter(slot, "Batter" + std::to_string(n), {40 + n, 8 + n, n % 3, 0, n % 4, n % 5, 8, 6});
  }
  // His .500 average with five home runs would rank high, so only the missing name can keep him
  // out.
  b.batter(24, "", {50, 25, 5, 0, 5, 5, 0, 10});  // no name: in no race
  SeasonFigures f = season_figures(b.set());
  Careers none;
  AwardRaces r = award_races(f, none, 0)[0];

  // 47.33 points for Better, 35.5 and 12 for his division title for the Leader.
  EXPECT_EQ(names(r.pitcher), (std::vector<std::string>{"Leader", "Better"}));
  // 13 + 2.5 + 24 - 4 + 12 = 47.5, just above Better's 18 + 3.33 + 30 - 4 = 47.33.
  EXPECT_DOUBLE_EQ(r.pitcher[0].score, (5 * 45 / 9.0 - 12) + 30 / 12.0 + 6 * 4 - 2 * 2 + 12);
  EXPECT_DOUBLE_EQ(r.pitcher[1].score, (5 * 54 / 9.0 - 12) + 40 / 12.0 + 6 * 5 - 2 * 2);

  // Fatal on a wrong size, because back() below needs a race that is not empty.
  ASSERT_EQ(r.most_valuable.size(), kAwardRace);
  std::set<std::string> in_race;
  for (std::size_t n = 0; n < r.most_valuable.size(); ++n) {
    const AwardEntry& e = r.most_valuable[n];
    EXPECT_DOUBLE_EQ(e.score, *f.war(e.player));
    if (n > 0) {
      EXPECT_GE(r.most_valuable[n - 1].score, e.score);
    }
    in_race.emplace(e.name.first.bytes());
  }
  // Whoever was left out may at most tie the last man in. The nameless batter is skipped, as his
  // WAR may well be higher.
  for (const BatterSeason& batter : f.leagues[0].batters)
    if (!batter.row.name.first.empty() && !in_race.count(std::string(batter.row.name.first.bytes()))) {
      EXPECT_LE(*f.war(batter.row.player), r.most_valuable.back().score);
    }
  EXPECT_FALSE(in_race.count(""));
  EXPECT_TRUE(r.newcomer.empty());  // no careers given
}

// ---- Black ink -----------------------------------------------------------------------

TEST(BlackInk, EverySeasonHeLedHisLeagueAloneOrLevelInACategory) {
  std::vector<LabelledSeason> seasons(2);
  for (std::size_t k = 0; k < 2; ++k) {
    LeagueBuilder b;
    // Nine home runs lead alone in the first season; four in the second only draw level with
    // Runner.
    b.team(0, 0, 5, 5).batter(12, "Slugger", {40, 12, 0, 0, k == 0 ? 9 : 4, 0, 0, 0});
    b.batter(13, "Runner", {40, 10, 0, 0, 4, 0, 0, 0});
    // Equal steals in both seasons make Slugger and Runner share that lead twice.
    b.set().teams[0].data.players[12].season_sb = 7;
    b.set().teams[0].data.players[13].season_sb = 7;
    // The other league's home run leader leads only there.
    b.team(1, 0, 5, 5).batter(12, "Faraway", {40, 5, 0, 0, 12, 0, 0, 0});
    if (k == 1) {
      goes_on(b.set().teams[0].data.players[12], {40, 12, 0, 0, 9, 0, 0, 0});
      // goes_on does not carry steals, so they are set apart to make the history agree with the
      // first season's line.
      b.set().teams[0].data.players[12].hist_sb = 7;
      goes_on(b.set().teams[0].data.players[13], {40, 10, 0, 0, 4, 0, 0, 0});
      b.set().teams[0].data.players[13].hist_sb = 7;
      goes_on(b.set().teams[1].data.players[12], {40, 5, 0, 0, 12, 0, 0, 0});
    }
    seasons[k] = {std::to_string(k + 1), b.set()};
  }
  Careers made = careers(seasons);
  // Three players over two seasons make three careers, not six: the histories above join each
  // man's seasons.
  ASSERT_EQ(made.careers.size(), 3u);
  // Without pitchers the leagues have no constants, and no figures against
  // them to lead in.
  std::vector<SeasonFigures> figures = history_figures(seasons);
  std::vector<std::vector<InkedSeason>> ink = black_ink(seasons, by_season(figures), made, Qualifiers{});
  // Finds the career through the player's place in the first season, then lists its ink from both
  // seasons as pairs of season index and category.
  auto of_career = [&](int team, int slot) {
    std::vector<std::pair<std::size_t, LeaderCategory>> out;
    for (const InkedSeason& s : ink[*made.career_of(0, {team, slot})]) out.emplace_back(s.season, s.category);
    return out;
  };
  using Inked = std::vector<std::pair<std::size_t, LeaderCategory>>;
  // 40 at-bats in 10 games qualify: Slugger's .300 leads both seasons.
  constexpr Category average = Category::batting_average, homers = Category::home_runs,
                     steals = Category::stolen_bases;
  EXPECT_EQ(of_career(1, 12), (Inked{{0, average}, {0, homers}, {0, steals}, {1, average}, {1, homers}, {1, steals}}));
  // Level with the leader leads too.
  EXPECT_EQ(of_career(1, 13), (Inked{{0, steals}, {1, homers}, {1, steals}}));
  // Team 17 is the first of the second league. Faraway's .125 leads there because nobody else
  // bats, but his zero steals earn no ink.
  EXPECT_EQ(of_career(17, 12), (Inked{{0, average}, {0, homers}, {1, average}, {1, homers}}));
}

}  // namespace
}  // namespace dw::models
