// Between two seasons of the demo league: the season's figures go into each
// player's history, everyone is a year older and his ratings move with his
// age, the old retire and rookies take their roster slots, a few players are
// traded.
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/stats.h"
#include "demo_parts.h"

namespace dw::demo {

namespace {

// `value` plus `more`, stopped at the largest value its field holds.
template <typename T>
T capped_sum(T value, long more) {
  long sum = static_cast<long>(value) + more;
  return static_cast<T>(std::clamp<long>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

void add_pairs(std::int16_t (&history)[2], const std::int16_t (&season)[2]) {
  for (int i = 0; i < 2; ++i) history[i] = capped_sum(history[i], season[i]);
}

// The historical figures grow by the season just played, and the season's
// are cleared for the next.
void close_season(PlayerRecord& p) {
  p.hist_runs = capped_sum(p.hist_runs, p.season_runs);
  p.hist_rbi = capped_sum(p.hist_rbi, p.season_rbi);
  p.hist_sb = capped_sum(p.hist_sb, p.season_sb);
  p.hist_cs = capped_sum(p.hist_cs, p.season_cs);
  add_pairs(p.hist_ab, p.season_ab);
  add_pairs(p.hist_h, p.season_h);
  add_pairs(p.hist_2b, p.season_2b);
  add_pairs(p.hist_3b, p.season_3b);
  add_pairs(p.hist_hr, p.season_hr);
  add_pairs(p.hist_bb, p.season_bb);
  add_pairs(p.hist_k, p.season_k);
  p.season_runs = p.season_rbi = p.season_sb = p.season_cs = 0;
  for (auto* pair : {&p.season_ab, &p.season_h, &p.season_2b, &p.season_3b, &p.season_hr, &p.season_bb, &p.season_k})
    (*pair)[0] = (*pair)[1] = 0;
  p.dl_days = 0;  // the winter heals
}

void close_season(PitcherRecord& q) {
  for (auto [history, season] : {std::pair{&q.hist_w, &q.season_w}, {&q.hist_l, &q.season_l},
                                 {&q.hist_g, &q.season_g}, {&q.hist_cg, &q.season_cg},
                                 {&q.hist_gs, &q.season_gs}, {&q.hist_sho, &q.season_sho},
                                 {&q.hist_sv, &q.season_sv}}) {
    *history = capped_sum(*history, *season);
    *season = 0;
  }
  // The file keeps no historical earned runs: they are worked back from the
  // average and the innings, the season's added, the average worked out anew.
  int outs_before = outs_of(q.hist_ip_tenths);
  double earned = q.hist_era_x100 / 100.0 * (outs_before / 3.0) / 9.0 + q.season_er;
  int outs = outs_before + outs_of(q.season_ip_tenths);
  q.hist_ip_tenths = capped_sum(std::uint16_t{0}, tenths_of(outs));
  q.hist_era_x100 = capped_sum(std::uint16_t{0}, outs == 0 ? 0 : std::lround(earned * 9 / (outs / 3.0) * 100));
  add_pairs(q.hist_h, q.season_h);
  add_pairs(q.hist_bb, q.season_bb);
  add_pairs(q.hist_k, q.season_k);
  add_pairs(q.hist_hr, q.season_hr);
  q.season_ip_tenths = q.season_er = 0;
  for (auto* pair : {&q.season_h, &q.season_bb, &q.season_k, &q.season_hr}) (*pair)[0] = (*pair)[1] = 0;
}

// -1, 0 or +1 to a rating of a player of `age`: the young get better, the
// old worse.
int trend(Rng& rng, int age) {
  double roll = rng.unit();
  if (age <= 24) return roll < 0.6 ? 1 : 0;
  if (age <= 27) return roll < 0.35 ? 1 : roll > 0.9 ? -1 : 0;
  if (age <= 30) return roll < 0.15 ? 1 : roll > 0.85 ? -1 : 0;
  if (age <= 33) return roll < 0.45 ? -1 : 0;
  return roll < 0.75 ? -1 : 0;
}

std::uint8_t develop_pair(Rng& rng, std::uint8_t byte, int age, int high_most, int low_most) {
  int high = std::clamp(static_cast<int>(high4(byte)) + trend(rng, age), 0, high_most);
  int low = std::clamp(static_cast<int>(low4(byte)) + trend(rng, age), 0, low_most);
  return nibbles(high, low);
}

// A year older: every rating moves as his age would have it; a pitcher
// bats no better than a pitcher does.
void develop(Rng& rng, TeamData& t, int slot, int age) {
  PlayerRecord& p = t.players[slot];
  bool pitcher = slot < kPitchingRecords;
  p.power_speed = develop_pair(rng, p.power_speed, age, pitcher ? 3 : 15, pitcher ? 4 : 15);
  p.bunt_hitrun = develop_pair(rng, p.bunt_hitrun, age, 15, 15);
  p.range_arm = develop_pair(rng, p.range_arm, age, 15, 15);
  p.clutch = static_cast<std::uint8_t>(std::clamp(static_cast<int>(low4(p.clutch)) + trend(rng, age), 0, 15));
  if (pitcher) t.pitchers[slot].endurance = develop_pair(rng, t.pitchers[slot].endurance, age, 15, 0);
}

bool retires(Rng& rng, int age) { return age >= 40 || (age >= 33 && rng.unit() < (age - 32) * 0.15); }

// Two teams trade the players of one roster slot, so each fills the place
// the other left; none where either name is on the other team already.
void trade(Rng& rng, DemoYear& year) {
  DemoSeason& season = year.season;
  int teams = static_cast<int>(season.teams.size());
  int a = rng.range(0, teams - 1), b = rng.range(0, teams - 1), slot = rng.range(0, kRosterSlots - 1);
  TeamData& x = season.teams[a].data;
  TeamData& y = season.teams[b].data;
  std::vector<std::string> on_x = surnames(x), on_y = surnames(y);
  if (a == b || std::count(on_x.begin(), on_x.end(), y.players[slot].name1) != 0 ||
      std::count(on_y.begin(), on_y.end(), x.players[slot].name1) != 0)
    return;
  std::swap(x.players[slot], y.players[slot]);
  if (slot < kPitchingRecords) std::swap(x.pitchers[slot], y.pitchers[slot]);
  std::swap(year.ages[a][slot], year.ages[b][slot]);
}

}  // namespace

// Regulars 24 to 33, the rest 21 to 35.
std::vector<std::vector<int>> first_ages(std::size_t teams) {
  Rng rng(kDemoSeed + 1);
  std::vector<std::vector<int>> ages;
  for (std::size_t t = 0; t < teams; ++t) {
    std::vector<int>& team = ages.emplace_back();
    for (int slot = 0; slot < kRosterSlots; ++slot)
      team.push_back(slot >= 12 && slot <= 20 ? 24 + rng.range(0, 9) : 21 + rng.range(0, 14));
  }
  return ages;
}

void sign_rookie(Rng& rng, TeamData& t, int slot, bool four_starters, int& age) {
  std::vector<std::string> used = surnames(t);
  PlayerRecord rookie{};
  name_player(rng, rookie, used);
  rate_player(rng, rookie, slot);
  t.players[slot] = rookie;
  if (slot < kPitchingRecords) {
    t.pitchers[slot] = PitcherRecord{};
    t.pitchers[slot].endurance = endurance(rng, is_starter(slot, four_starters));
  }
  age = 21 + rng.range(0, 3);
}

void offseason(Rng& rng, DemoYear& year) {
  DemoSeason& season = year.season;
  for (DemoTeam& team : season.teams) {
    for (PlayerRecord& p : team.data.players) close_season(p);
    for (PitcherRecord& q : team.data.pitchers) close_season(q);
  }
  for (std::size_t t = 0; t < season.teams.size(); ++t) {
    int in_league = static_cast<int>(t) < kTeamsA ? static_cast<int>(t) : static_cast<int>(t) - kTeamsA;
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      int& age = year.ages[t][slot];
      ++age;
      if (retires(rng, age))
        sign_rookie(rng, season.teams[t].data, slot, has_four_starters(in_league), age);
      else
        develop(rng, season.teams[t].data, slot, age);
    }
  }
  for (int n = rng.range(3, 6); n > 0; --n) trade(rng, year);
}

}  // namespace dw::demo
