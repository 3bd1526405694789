// The league's history: which records of different seasons are one player,
// which teams one franchise, and the leaders over all the seasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "models/history.h"
#include "reports/fixture_team.h"
#include "demo_league.h"
#include "support/session_run.h"
#include "writer.h"

namespace dw::models {
namespace {

// ---- The demo league, whose players the generator follows by age -------------------

std::vector<LabelledSeason> demo_history(int count, std::vector<std::vector<std::vector<int>>>& ages) {
  std::vector<LabelledSeason> seasons;
  play_demo_years(count, [&](int k, const DemoYear& year) {
    test::MemoryFiles files = test::demo_files(year.season);
    LabelledSeason& season = seasons.emplace_back();
    season.label = std::to_string(1986 + k);
    EXPECT_TRUE(load_league_set(files.opener(), season.set));
    EXPECT_EQ(season.set.teams.size(), year.season.teams.size());
    ages.push_back(year.ages);
  });
  return seasons;
}

TEST(Careers, FollowEveryPlayerOfTheDemoLeagueAndKeepItsNamesakesApart) {
  std::vector<std::vector<std::vector<int>>> ages;
  std::vector<LabelledSeason> seasons = demo_history(5, ages);
  Careers made = careers(seasons);

  // The generator's own account: a player is his name, hands, age and
  // roster slot (a trade is for the same slot), a year older each season.
  using Who = std::tuple<std::string, std::string, int, int, int, int>;
  auto who = [&](std::size_t k, std::size_t t, int slot, int older) {
    const PlayerRecord& p = seasons[k].set.teams[t].data.players[slot];
    return Who{p.name1, p.name2, p.bats >> 4, p.throws != 0, ages[k][t][slot] + older, slot};
  };
  // A record with no history at all: its player has never played, and
  // nothing in the files ties him to an earlier season.
  auto no_history = [&](std::size_t k, std::size_t t, int slot) {
    const TeamData& team = seasons[k].set.teams[t].data;
    const PlayerRecord& p = team.players[slot];
    bool none = !p.hist_runs && !p.hist_rbi && !p.hist_sb && !p.hist_cs && !sum16(p.hist_ab) && !sum16(p.hist_bb);
    if (slot < kPitchingRecords) none = none && !team.pitchers[slot].hist_g && !team.pitchers[slot].hist_ip_tenths;
    return none;
  };
  std::size_t went_on = 0, began = 0, untraced = 0;
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    std::map<Who, std::size_t> before;
    if (k > 0)
      for (std::size_t t = 0; t < seasons[k - 1].set.teams.size(); ++t)
        for (int slot = 0; slot < kRosterSlots; ++slot)
          before[who(k - 1, t, slot, 1)] = *made.career_of(k - 1, {seasons[k - 1].set.teams[t].number, slot});
    for (std::size_t t = 0; t < seasons[k].set.teams.size(); ++t)
      for (int slot = 0; slot < kRosterSlots; ++slot) {
        std::optional<std::size_t> career = made.career_of(k, {seasons[k].set.teams[t].number, slot});
        ASSERT_TRUE(career.has_value());
        auto was = before.find(who(k, t, slot, 0));
        if (was != before.end() && no_history(k, t, slot)) {
          EXPECT_EQ(made.careers[*career].start, CareerStart::no_history) << seasons[k].label << " team " << t
                                                                          << " slot " << slot;
          EXPECT_EQ(made.careers[*career].seasons.front().season, k);
          ++untraced;
        } else if (was != before.end()) {
          EXPECT_EQ(*career, was->second) << seasons[k].label << " team " << t << " slot " << slot;
          ++went_on;
        } else {
          EXPECT_EQ(made.careers[*career].seasons.front().season, k) << seasons[k].label << " team " << t
                                                                      << " slot " << slot;
          ++began;
        }
      }
  }
  EXPECT_GT(went_on, 2 * began);
  EXPECT_GT(went_on, 20 * untraced);
  // Namesakes abound in the demo league; each is kept apart as a newcomer
  // or as one of the first season's.
  std::size_t kept_apart = 0;
  for (const Career& career : made.careers) {
    if (career.namesakes.empty()) continue;
    ++kept_apart;
    EXPECT_TRUE(career.start == CareerStart::first || career.start == CareerStart::no_history);
    for (std::size_t other : career.namesakes) {
      EXPECT_EQ(made.careers[other].name.first, career.name.first);
      EXPECT_EQ(made.careers[other].name.second, career.name.second);
    }
  }
  EXPECT_GT(kept_apart, 40u);
}

// ---- Small histories -----------------------------------------------------------------

// A season of one league's teams, each given as its file and name, with a
// record and the division order of the list.
LabelledSeason season_of(const std::string& label, std::vector<std::tuple<const char*, const char*, int, int>> teams) {
  LabelledSeason season{label, {}};
  for (int i = 0; i < 8; ++i) season.set.a.east_order[i] = season.set.a.west_order[i] = -1;
  for (int i = 0; i < 8; ++i) season.set.b.east_order[i] = season.set.b.west_order[i] = -1;
  for (std::size_t i = 0; i < teams.size(); ++i) {
    auto [file, name, wins, losses] = teams[i];
    set_text(season.set.a.team_file[i], file);
    set_text(season.set.a.team_name[i], name);
    season.set.a.won_lost[i] = {static_cast<std::int8_t>(wins), static_cast<std::int8_t>(losses)};
    season.set.a.east_order[i] = static_cast<std::int8_t>(i);
    season.set.teams.push_back({static_cast<int>(i) + 1, {}});
  }
  return season;
}

PlayerRecord& player(LabelledSeason& season, std::size_t team, int slot, const char* name1, const char* name2,
                     int bats = 0x10, int throws = 1) {
  PlayerRecord& p = season.set.teams.at(team).data.players[slot];
  set_text(p.name1, name1);
  set_text(p.name2, name2);
  p.bats = static_cast<std::uint8_t>(bats);
  p.throws = static_cast<std::uint8_t>(throws);
  return p;
}

// A batter's at-bats: his history, and this season's.
void at_bats(PlayerRecord& p, int history, int season) {
  test::set_pair(p.hist_ab, history / 2, history - history / 2);
  test::set_pair(p.season_ab, season / 2, season - season / 2);
}

TEST(Careers, NamesakesAreOnePlayerOnlyWhereOnesHistoryFollowsFromTheOthers) {
  std::vector<LabelledSeason> s = {season_of("1", {{"ant", "Ants", 5, 5}, {"bee", "Bees", 4, 6}}),
                                   season_of("2", {{"ant", "Ants", 5, 5}, {"bee", "Bees", 4, 6}}),
                                   season_of("3", {{"ant", "Ants", 5, 5}, {"bee", "Bees", 4, 6}})};
  // Two of one name, told apart by their figures, who swap teams.
  at_bats(player(s[0], 0, 12, "Smith", "Al"), 100, 50);
  at_bats(player(s[0], 1, 12, "Smith", "Al"), 300, 20);
  at_bats(player(s[1], 0, 12, "Smith", "Al"), 320, 10);
  at_bats(player(s[1], 1, 12, "Smith", "Al"), 150, 10);
  // The same name throwing with the other hand: another player, no namesake.
  at_bats(player(s[0], 0, 13, "Smith", "Al", 0x10, 0), 10, 10);
  // A newcomer of the name; and one whose history does not follow.
  player(s[2], 0, 14, "Smith", "Al");
  at_bats(player(s[2], 1, 14, "Smith", "Al"), 999, 0);
  // One gone for a season, back with his figures held at the fields' limits.
  PlayerRecord& gone = player(s[0], 1, 20, "Jones", "Bo");
  gone.hist_runs = 250, gone.season_runs = 10;
  gone.hist_sb = 120, gone.season_sb = 20;
  PlayerRecord& back = player(s[2], 0, 20, "Jones", "Bo");
  back.hist_runs = 255;
  back.hist_sb = static_cast<std::int8_t>(140);  // wrapped around, as a byte would be
  // A pitcher whose batting goes on but whose wins do not.
  player(s[0], 0, 3, "Arm", "Cy");
  s[0].set.teams[0].data.pitchers[3].season_w = 7;
  s[0].set.teams[0].data.pitchers[3].hist_w = 2;
  player(s[1], 0, 3, "Arm", "Cy");
  s[1].set.teams[0].data.pitchers[3].hist_w = 8;
  // Two whose figures are the same in every way: neither goes on.
  at_bats(player(s[0], 0, 25, "Twin", "Ed"), 40, 4);
  at_bats(player(s[0], 1, 25, "Twin", "Ed"), 40, 4);
  at_bats(player(s[1], 0, 25, "Twin", "Ed"), 44, 0);

  Careers made = careers(s);
  auto career = [&](std::size_t k, int team, int slot) { return made.career_of(k, {team, slot}).value(); };
  auto start = [&](std::size_t k, int team, int slot) { return made.careers[career(k, team, slot)].start; };
  EXPECT_EQ(career(1, 1, 12), career(0, 2, 12));  // the Ants' Smith of 2 was the Bees' of 1
  EXPECT_EQ(career(1, 2, 12), career(0, 1, 12));
  EXPECT_NE(career(0, 1, 12), career(0, 2, 12));
  EXPECT_EQ(start(0, 2, 12), CareerStart::first);  // the same season is no earlier one
  EXPECT_TRUE(made.careers[career(0, 1, 13)].namesakes.empty());
  EXPECT_EQ(start(2, 1, 14), CareerStart::no_history);
  EXPECT_EQ(start(2, 2, 14), CareerStart::history_breaks);
  EXPECT_EQ(made.careers[career(0, 1, 12)].namesakes.size(), 3u);
  // Each name's careers are kept once, for all of them: each lists the
  // others, never itself, in the order they began.
  for (std::size_t c : {career(0, 1, 12), career(0, 2, 12)}) {
    std::vector<std::size_t> others(made.careers[c].namesakes.begin(), made.careers[c].namesakes.end());
    EXPECT_EQ(others.size(), 3u);
    EXPECT_EQ(std::count(others.begin(), others.end(), c), 0);
    EXPECT_TRUE(std::is_sorted(others.begin(), others.end()));
    EXPECT_EQ(std::set<std::size_t>(others.begin(), others.end()).size(), 3u);
  }
  EXPECT_EQ(career(2, 1, 20), career(0, 2, 20));
  EXPECT_EQ(made.careers[career(2, 1, 20)].seasons.size(), 2u);
  EXPECT_EQ(start(1, 1, 3), CareerStart::history_breaks);
  EXPECT_EQ(start(1, 1, 25), CareerStart::tie);
  EXPECT_EQ(made.careers.size(), 11u);
}

TEST(Careers, TotalsAreTheSumsOfTheSeasonsAndTheirAveragesFromTheSums) {
  std::vector<LabelledSeason> s = {season_of("1", {{"ant", "Ants", 60, 40}}), season_of("2", {{"ant", "Ants", 50, 50}})};
  PlayerRecord& first = player(s[0], 0, 2, "Arm", "Cy");
  test::set_pair(first.season_ab, 30, 70);
  test::set_pair(first.season_h, 10, 20);
  test::set_pair(first.season_hr, 1, 3);
  first.season_runs = -2;  // a signed byte: -2
  PitcherRecord& q1 = s[0].set.teams[0].data.pitchers[2];
  q1.season_w = 12, q1.season_ip_tenths = 1000, q1.season_er = 40;
  PlayerRecord& second = player(s[1], 0, 2, "Arm", "Cy");
  test::set_pair(second.hist_ab, 30, 70);
  test::set_pair(second.hist_h, 10, 20);
  test::set_pair(second.hist_hr, 1, 3);
  second.hist_runs = static_cast<std::uint8_t>(-2);
  test::set_pair(second.season_ab, 50, 50);
  test::set_pair(second.season_h, 15, 15);
  second.season_runs = 9;
  PitcherRecord& q2 = s[1].set.teams[0].data.pitchers[2];
  q2.hist_w = 12, q2.hist_ip_tenths = 1000;
  q2.season_w = 3, q2.season_ip_tenths = 505, q2.season_er = 30;
  Careers made = careers(s);
  ASSERT_EQ(made.careers.size(), 1u);
  CareerTotals t = career_totals(made.careers[0]);
  EXPECT_EQ(t.ab, 200);
  EXPECT_EQ(t.h, 60);
  EXPECT_EQ(t.hr, 4);
  EXPECT_EQ(t.runs, 7);
  EXPECT_FLOAT_EQ(t.bavg, 0.3f);
  EXPECT_FLOAT_EQ(t.savg, 0.36f);
  EXPECT_EQ(t.team_games, 200);
  EXPECT_TRUE(t.pitched);
  EXPECT_EQ(t.wins, 15);
  EXPECT_EQ(t.ip_tenths, 1505);
  EXPECT_EQ(t.era, season_era(70, 1505));
  // 150.5 innings in 200 team games is short of an inning a game.
  HistoryLeaders leaders = career_leaders(made, s.size());
  EXPECT_TRUE(leaders[static_cast<std::size_t>(Category::earned_run_average)].empty());
  EXPECT_EQ(leaders[static_cast<std::size_t>(Category::wins)].at(0).count, 15);
}

TEST(HistoryLeaders, ACareersAveragesQualifyOverEnoughSeasons) {
  EXPECT_EQ(career_seasons_to_qualify(1), 1u);
  EXPECT_EQ(career_seasons_to_qualify(3), 2u);
  EXPECT_EQ(career_seasons_to_qualify(9), 5u);
  EXPECT_EQ(career_seasons_to_qualify(40), 5u);
  // Three seasons of ten games: a .500 hitter of one season is no career
  // leader, a .300 hitter of two is, with 31 appearances a season.
  std::vector<LabelledSeason> s = {season_of("1", {{"ant", "Ants", 5, 5}}), season_of("2", {{"ant", "Ants", 5, 5}}),
                                   season_of("3", {{"ant", "Ants", 5, 5}})};
  PlayerRecord& once = player(s[2], 0, 12, "Once", "X");
  test::set_pair(once.season_ab, 40, 0);
  test::set_pair(once.season_h, 20, 0);
  PlayerRecord& first = player(s[0], 0, 13, "Twice", "X");
  test::set_pair(first.season_ab, 31, 0);
  test::set_pair(first.season_h, 9, 0);
  PlayerRecord& second = player(s[1], 0, 13, "Twice", "X");
  test::set_pair(second.hist_ab, 31, 0);
  test::set_pair(second.hist_h, 9, 0);
  test::set_pair(second.season_ab, 31, 0);
  test::set_pair(second.season_h, 9, 0);
  Careers made = careers(s);
  HistoryLeaders leaders = career_leaders(made, s.size());
  const std::vector<HistoryLeader>& average = leaders[static_cast<std::size_t>(Category::batting_average)];
  ASSERT_EQ(average.size(), 1u);
  EXPECT_EQ(made.careers[average[0].career].name.first, FileText("Twice"));
  EXPECT_EQ(average[0].at_bats, 62);
}

TEST(Franchises, GoOnByTeamFileThenByNameAndTakeTheirPlacesFromTheStandings) {
  std::vector<LabelledSeason> s = {
      season_of("1", {{"ant", "Ants", 7, 3}, {"bee", "Bees", 5, 5}, {"cat", "Cats", 3, 7}}),
      // The Bees' file renamed, the Ants renamed, the Cats' file in other letters.
      season_of("2", {{"CAT", "Cats", 6, 4}, {"bumble", "Bees", 4, 6}, {"ant", "Red Ants", 5, 5}}),
      // A new team takes the name the Ants had: a franchise of its own, since
      // the Ants still have their file.
      season_of("3", {{"ant", "Ants II", 5, 5}, {"new", "Red Ants", 5, 5}})};
  std::vector<Franchise> found = franchises(s);
  ASSERT_EQ(found.size(), 4u);
  auto teams = [&](std::size_t f) {
    std::vector<std::pair<std::size_t, int>> out;
    for (const FranchiseSeason& one : found[f].seasons) out.push_back({one.season, one.team});
    return out;
  };
  using Seasons = std::vector<std::pair<std::size_t, int>>;
  EXPECT_EQ(teams(0), (Seasons{{0, 1}, {1, 3}, {2, 1}}));
  EXPECT_EQ(teams(1), (Seasons{{0, 2}, {1, 2}}));
  EXPECT_EQ(teams(2), (Seasons{{0, 3}, {1, 1}}));
  EXPECT_EQ(teams(3), (Seasons{{2, 2}}));
  EXPECT_EQ(found[0].base_name, "ant");
  const FranchiseSeason& cats = found[2].seasons[1];
  EXPECT_EQ(cats.place, 1);
  EXPECT_EQ(cats.east, true);
  EXPECT_FALSE(cats.games_behind.has_value());
  const FranchiseSeason& ants = found[0].seasons[1];
  EXPECT_EQ(ants.place, 3);
  EXPECT_EQ(ants.games_behind, 1.0f);
  EXPECT_EQ((std::pair(ants.wins, ants.losses)), (std::pair(5, 5)));
  EXPECT_EQ(ants.name, FileText("Red Ants"));
}

TEST(HistoryLeaders, SingleSeasonsOfEveryLeagueAndSeasonRankedTogether) {
  std::vector<LabelledSeason> s = {season_of("1", {{"ant", "Ants", 5, 5}}), season_of("2", {{"ant", "Ants", 5, 5}})};
  auto homers = [&](std::size_t k, int slot, const char* name, int hr) {
    PlayerRecord& p = player(s[k], 0, slot, name, "X");
    test::set_pair(p.season_hr, hr, 0);
    test::set_pair(p.hist_hr, k == 0 ? 0 : 50, 0);  // a season 2 player has a history
  };
  homers(0, 12, "Able", 30);
  homers(0, 13, "Baker", 20);
  homers(1, 12, "Carter", 40);
  homers(1, 13, "Dunn", 20);
  Careers made = careers(s);
  HistoryLeaders leaders = season_leaders(s, made);
  const std::vector<HistoryLeader>& hr = leaders[static_cast<std::size_t>(Category::home_runs)];
  ASSERT_EQ(hr.size(), 4u);
  std::vector<std::tuple<std::size_t, long>> got;
  for (const HistoryLeader& l : hr) got.push_back({*l.season, l.count});
  // Equal figures in season order.
  EXPECT_EQ(got, (std::vector<std::tuple<std::size_t, long>>{{1, 40}, {0, 30}, {0, 20}, {1, 20}}));
  EXPECT_EQ(made.careers[hr[0].career].name.first, FileText("Carter"));
  EXPECT_EQ(hr[0].team, 1);
}

}  // namespace
}  // namespace dw::models
