// The demo league season after season, the archive's history to try: the
// same franchises; every player a year older, better when young and worse
// when old; some traded, some retired for rookies; historical figures that
// grow by the season before.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "data/stats.h"
#include "demo_league.h"
#include "writer.h"

namespace dw {
namespace {

constexpr int kSeasons = 8;

// A player as the files, his age and his roster slot tell him from the
// others: a trade is for the player of the same slot.
using Who = std::tuple<std::string, std::string, unsigned, unsigned, int, int>;
Who who(const PlayerRecord& p, int age, int slot) { return {p.name1, p.name2, high4(p.bats), p.throws, age, slot}; }

int ratings_sum(const PlayerRecord& p) {
  return static_cast<int>(high4(p.power_speed) + low4(p.power_speed) + high4(p.range_arm) + low4(p.range_arm) +
                          high4(p.bunt_hitrun) + low4(p.bunt_hitrun));
}

template <typename T>
T capped(long sum) {
  return static_cast<T>(std::clamp<long>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The historical batting after a season: the one before plus that season.
void expect_history_grew(const PlayerRecord& was, const PlayerRecord& is, const std::string& where) {
  auto pair = [&](const std::int16_t (&h0)[2], const std::int16_t (&s0)[2], const std::int16_t (&h1)[2], const char* what) {
    for (int i = 0; i < 2; ++i) EXPECT_EQ(h1[i], capped<std::int16_t>(h0[i] + s0[i])) << where << " " << what;
  };
  pair(was.hist_ab, was.season_ab, is.hist_ab, "ab");
  pair(was.hist_h, was.season_h, is.hist_h, "h");
  pair(was.hist_hr, was.season_hr, is.hist_hr, "hr");
  pair(was.hist_k, was.season_k, is.hist_k, "k");
  EXPECT_EQ(is.hist_runs, capped<std::uint8_t>(was.hist_runs + was.season_runs)) << where;
  EXPECT_EQ(is.hist_sb, capped<std::int8_t>(was.hist_sb + was.season_sb)) << where;
}

TEST(DemoSeasons, EachNumberGivesOneSeasonAndTheFirstIsTodaysLeague) {
  auto files_of = [](const DemoSeason& season) { return season_files(season); };
  auto same = [](const std::vector<SeasonFile>& a, const std::vector<SeasonFile>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].name != b[i].name || a[i].bytes != b[i].bytes) return false;
    return true;
  };
  std::vector<std::vector<SeasonFile>> played;
  play_demo_years(5, [&](int, const DemoYear& year) { played.push_back(files_of(year.season)); });
  ASSERT_EQ(played.size(), 5u);
  EXPECT_TRUE(same(files_of(make_demo_year(1).season), files_of(make_demo_season())));
  EXPECT_TRUE(same(played[0], files_of(make_demo_season())));
  EXPECT_TRUE(same(played[3], files_of(make_demo_year(4).season)));
  EXPECT_FALSE(same(played[3], played[4]));
}

TEST(DemoSeasons, PlayersAgeMoveRetireAndArrive) {
  std::vector<DemoYear> years;
  play_demo_years(kSeasons, [&](int, const DemoYear& played) { years.push_back(played); });
  DemoYear year = years.at(0);
  const DemoYear first = year;
  int stayed = 0, traded = 0, rookies = 0;
  long young_change = 0, old_change = 0;
  for (int k = 2; k <= kSeasons; ++k) {
    DemoYear next = years.at(static_cast<std::size_t>(k - 1));
    SCOPED_TRACE("season " + std::to_string(k));
    // The same franchises, in the same slots, each with a season's games.
    ASSERT_EQ(next.season.teams.size(), first.season.teams.size());
    EXPECT_EQ(0, std::memcmp(next.season.league_a.team_file, first.season.league_a.team_file,
                             sizeof first.season.league_a.team_file));
    EXPECT_EQ(0, std::memcmp(next.season.league_b.team_name, first.season.league_b.team_name,
                             sizeof first.season.league_b.team_name));
    for (int t = 0; t < 14; ++t) EXPECT_EQ(games_played(next.season.league_a.won_lost[t]), 162);

    // Where each player of the season before was.
    std::map<Who, std::pair<std::size_t, int>> before;
    for (std::size_t t = 0; t < year.season.teams.size(); ++t)
      for (int s = 0; s < kRosterSlots; ++s)
        before[who(year.season.teams[t].data.players[s], year.ages[t][s] + 1, s)] = {t, s};

    for (std::size_t t = 0; t < next.season.teams.size(); ++t)
      for (int s = 0; s < kRosterSlots; ++s) {
        const PlayerRecord& p = next.season.teams[t].data.players[s];
        int age = next.ages[t][s];
        std::string where = next.season.teams[t].base_name + " slot " + std::to_string(s);
        // A roster slot keeps its positions, whoever fills it: the
        // manager's tables stay sound.
        EXPECT_EQ(p.positions, first.season.teams[t].data.players[s].positions) << where;
        auto found = before.find(who(p, age, s));
        if (found == before.end()) {
          // A rookie: young, no history.
          ++rookies;
          EXPECT_GE(age, 21) << where;
          EXPECT_LE(age, 24) << where;
          EXPECT_EQ(sum16(p.hist_ab), 0) << where;
          if (s < kPitchingRecords) {
            EXPECT_EQ(next.season.teams[t].data.pitchers[s].hist_ip_tenths, 0) << where;
          }
          continue;
        }
        auto [was_team, was_slot] = found->second;
        (was_team == t ? stayed : traded) += 1;
        const PlayerRecord& was = year.season.teams[was_team].data.players[was_slot];
        expect_history_grew(was, p, where);
        if (s < kPitchingRecords) {
          const PitcherRecord& q0 = year.season.teams[was_team].data.pitchers[s];
          const PitcherRecord& q1 = next.season.teams[t].data.pitchers[s];
          for (auto [was_h, was_s, is_h] : {std::tuple{q0.hist_w, q0.season_w, q1.hist_w},
                                            {q0.hist_l, q0.season_l, q1.hist_l},
                                            {q0.hist_g, q0.season_g, q1.hist_g},
                                            {q0.hist_gs, q0.season_gs, q1.hist_gs},
                                            {q0.hist_cg, q0.season_cg, q1.hist_cg},
                                            {q0.hist_sho, q0.season_sho, q1.hist_sho},
                                            {q0.hist_sv, q0.season_sv, q1.hist_sv}})
            EXPECT_EQ(is_h, capped<std::uint8_t>(was_h + was_s)) << where;
          EXPECT_EQ(sum16(q1.hist_k), capped<std::int16_t>(sum16(q0.hist_k) + sum16(q0.season_k))) << where;
          // Innings in whole outs: a third of an inning is .3, two thirds .7.
          auto outs = [](int tenths) { return tenths / 10 * 3 + (tenths % 10 == 3 ? 1 : tenths % 10 == 7 ? 2 : 0); };
          int sum = outs(q0.hist_ip_tenths) + outs(q0.season_ip_tenths);
          EXPECT_EQ(q1.hist_ip_tenths, capped<std::uint16_t>(sum / 3 * 10 + (sum % 3 == 1 ? 3 : sum % 3 == 2 ? 7 : 0)))
              << where;
        }
        int change = ratings_sum(p) - ratings_sum(was);
        if (age <= 24) young_change += change;
        if (age >= 34) old_change += change;
      }
    year = std::move(next);
  }
  EXPECT_GT(stayed, 20 * traded);
  EXPECT_GT(traded, 0);
  EXPECT_GT(rookies, kSeasons);
  EXPECT_GT(young_change, 0);
  EXPECT_LT(old_change, 0);
}

}  // namespace
}  // namespace dw
