// The demo league day by day: what changes from one day's files to the next
// is that day's games and moves, and nothing else. Each scheduled game has a
// winner who scored more, each team's runs are its batters' runs and its
// opponent's pitchers' earned runs, the batters' hits, home runs, walks and
// strikeouts are the other side's pitchers' allowed, and each team has one
// starter, one decision and at most one save a game. Players are traded,
// signed, go on the disabled list and come back, and the manager's tables
// keep their rules on every day.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/stats.h"
#include "demo_league.h"
#include "manager_rules.h"
#include "writer.h"

namespace dw {
namespace {

constexpr std::size_t kTeamsA = 14;

// A player as the files and his age tell him from the others: name, hands,
// age and roster slot (no move of a season changes his slot).
using Who = std::tuple<std::string, std::string, unsigned, unsigned, int, int>;
struct Where {
  std::size_t team;
  int slot;
};

Who who(const DemoYear& y, std::size_t t, int slot) {
  const PlayerRecord& p = y.season.teams[t].data.players[slot];
  return {p.name1, p.name2, high4(p.bats), p.throws, y.ages[t][static_cast<std::size_t>(slot)], slot};
}

std::map<Who, Where> roster_of(const DemoYear& y) {
  std::map<Who, Where> all;
  for (std::size_t t = 0; t < y.season.teams.size(); ++t)
    for (int slot = 0; slot < kRosterSlots; ++slot)
      if (!all.insert({who(y, t, slot), {t, slot}}).second) ADD_FAILURE() << "two players alike: team " << t << " slot " << slot;
  return all;
}

// A player's season, every count of his batting and of his pitching.
constexpr std::size_t kCounts = 24;
enum Count { ab, h, d2, d3, hr, bb, k, r, rbi, sb, cs, w, l, g, gs, cg, sho, sv, outs, er, ph, pbb, pk, phr };
using Figures = std::array<long, kCounts>;

Figures figures_of(const TeamData& team, int slot) {
  const PlayerRecord& p = team.players[slot];
  Figures f{sum16(p.season_ab), sum16(p.season_h), sum16(p.season_2b), sum16(p.season_3b), sum16(p.season_hr),
            sum16(p.season_bb), sum16(p.season_k), p.season_runs, p.season_rbi, p.season_sb, p.season_cs};
  if (slot < kPitchingRecords) {
    const PitcherRecord& q = team.pitchers[slot];
    int tenths = q.season_ip_tenths;
    Figures pitching{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, q.season_w, q.season_l, q.season_g, q.season_gs,
                     q.season_cg, q.season_sho, q.season_sv,
                     tenths / 10 * 3 + (tenths % 10 == 3 ? 1 : tenths % 10 == 7 ? 2 : 0), q.season_er,
                     sum16(q.season_h), sum16(q.season_bb), sum16(q.season_k), sum16(q.season_hr)};
    for (std::size_t i = w; i < kCounts; ++i) f[i] = pitching[i];
  }
  return f;
}

// A player's history, which stays as it is all season.
std::vector<long> history_of(const TeamData& team, int slot) {
  const PlayerRecord& p = team.players[slot];
  std::vector<long> all{p.hist_runs, p.hist_rbi, p.hist_sb, p.hist_cs};
  for (const auto* pair : {&p.hist_ab, &p.hist_h, &p.hist_2b, &p.hist_3b, &p.hist_hr, &p.hist_bb, &p.hist_k})
    all.insert(all.end(), {(*pair)[0], (*pair)[1]});
  if (slot < kPitchingRecords) {
    const PitcherRecord& q = team.pitchers[slot];
    all.insert(all.end(), {q.hist_w, q.hist_l, q.hist_g, q.hist_cg, q.hist_gs, q.hist_sho, q.hist_sv,
                           q.hist_ip_tenths, q.hist_era_x100});
    for (const auto* pair : {&q.hist_h, &q.hist_bb, &q.hist_k, &q.hist_hr}) all.insert(all.end(), {(*pair)[0], (*pair)[1]});
  }
  return all;
}

struct Tally {
  int games = 0, placed = 0, returned = 0, traded = 0, signed_up = 0, called_up = 0;
};

bool on_reserve_list(const TeamData& team, int slot) {
  for (std::uint8_t r : team.lineup.reserve)
    if (r == slot) return true;
  return false;
}

// What day `day` changed, from the files of the day before to its own.
void check_day(const DemoYear& before, const DemoYear& now, int day, Tally& tally) {
  std::map<Who, Where> was = roster_of(before);
  std::vector<Figures> team_change(now.season.teams.size(), Figures{});
  std::vector<bool> plays(now.season.teams.size(), false);
  for (int league = 0; league < 2; ++league) {
    const LeagueData& today = league == 0 ? now.season.league_a : now.season.league_b;
    for (std::uint8_t game : today.schedule[day].games)
      if (game != 0)
        for (int team : {game >> 4, game & 15}) plays[(league == 0 ? 0 : kTeamsA) + static_cast<std::size_t>(team)] = true;
  }

  for (std::size_t t = 0; t < now.season.teams.size(); ++t) {
    const TeamData& team = now.season.teams[t].data;
    std::string at = now.season.teams[t].base_name;
    for (const std::string& fault : test::faults(team)) ADD_FAILURE() << at << " " << fault;
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = team.players[slot];
      std::string where = at + " slot " + std::to_string(slot);
      Figures is = figures_of(team, slot), change = is;
      auto found = was.find(who(now, t, slot));
      if (found == was.end()) {
        ++tally.signed_up;  // a new player, who has not played yet
        EXPECT_EQ(is, Figures{}) << where;
        continue;
      }
      const TeamData& then = before.season.teams[found->second.team].data;
      const PlayerRecord& q = then.players[slot];
      if (found->second.team != t) {
        ++tally.traded;
        EXPECT_EQ(found->second.team < kTeamsA, t < kTeamsA) << where << ": traded to the other league";
      }
      Figures had = figures_of(then, slot);
      for (std::size_t i = 0; i < kCounts; ++i) {
        change[i] -= had[i];
        EXPECT_GE(change[i], 0) << where << " count " << i;
        team_change[t][i] += change[i];
      }
      EXPECT_EQ(history_of(team, slot), history_of(then, slot)) << where << ": history changed within the season";
      if (!plays[t] || (q.dl_days != 0 && p.dl_days != 0)) {
        EXPECT_EQ(change, Figures{}) << where << ": figures without a game";
      }
      // A batter's day is one game's line.
      EXPECT_LE(change[h], change[ab]) << where;
      EXPECT_LE(change[d2] + change[d3] + change[hr], change[h]) << where;
      // A pitcher's day is one appearance: a start of his whole game or of
      // part of it, at most one of a win, a loss or a save.
      EXPECT_LE(change[g], 1) << where;
      EXPECT_LE(change[gs], change[g]) << where;
      EXPECT_LE(change[cg], change[gs]) << where;
      EXPECT_LE(change[sho], change[cg]) << where;
      EXPECT_LE(change[w] + change[l] + change[sv], change[g]) << where;
      // The disabled list counts down by a day; a player whose days are done
      // may wait a day more for his place in the tables.
      if (q.dl_days == 0 && p.dl_days != 0) {
        ++tally.placed;
        EXPECT_LE(p.dl_days, 127) << where;
      } else if (q.dl_days != 0) {
        EXPECT_TRUE(p.dl_days == q.dl_days - 1 || (q.dl_days == 1 && p.dl_days == 1)) << where;
        tally.returned += p.dl_days == 0;
      }
      if (found->second.team == t && on_reserve_list(then, slot) && !on_reserve_list(team, slot)) ++tally.called_up;
    }
  }

  for (int league = 0; league < 2; ++league) {
    const LeagueData& then = league == 0 ? before.season.league_a : before.season.league_b;
    const LeagueData& today = league == 0 ? now.season.league_a : now.season.league_b;
    std::size_t first = league == 0 ? 0 : kTeamsA;
    int count = league == 0 ? 14 : 12;
    for (int team = 0; team < kTeamSlots; ++team) {
      int played = games_played(today.won_lost[team]) - games_played(then.won_lost[team]);
      EXPECT_EQ(played, team < count && plays[first + static_cast<std::size_t>(team)] ? 1 : 0)
          << "league " << league << " team " << team;
    }
    for (std::uint8_t game : today.schedule[day].games) {
      if (game == 0) continue;
      ++tally.games;
      int visitor = game >> 4, home = game & 15;
      bool visitor_won = today.won_lost[visitor].wins > then.won_lost[visitor].wins;
      const Figures& v = team_change[first + static_cast<std::size_t>(visitor)];
      const Figures& o = team_change[first + static_cast<std::size_t>(home)];
      std::string game_is = "day " + std::to_string(day) + " game " + std::to_string(visitor) + "-" + std::to_string(home);
      EXPECT_EQ(visitor_won, v[r] > o[r]) << game_is << ": " << v[r] << " to " << o[r];
      EXPECT_NE(v[r], o[r]) << game_is;
      for (auto [side, other, won] : {std::tuple{&v, &o, visitor_won}, std::tuple{&o, &v, !visitor_won}}) {
        const Figures& a = *side;
        const Figures& b = *other;
        EXPECT_EQ(a[er], b[r]) << game_is;  // every run earned
        EXPECT_EQ(a[ph], b[h]) << game_is;
        EXPECT_EQ(a[phr], b[hr]) << game_is;
        EXPECT_EQ(a[pbb], b[bb]) << game_is;
        EXPECT_EQ(a[pk], b[k]) << game_is;
        EXPECT_EQ(a[gs], 1) << game_is;
        EXPECT_EQ(a[w], won ? 1 : 0) << game_is;
        EXPECT_EQ(a[l], won ? 0 : 1) << game_is;
        EXPECT_LE(a[sv], won ? 1 : 0) << game_is;
        EXPECT_LE(a[rbi], a[r]) << game_is;
        EXPECT_GE(a[outs], 24) << game_is;
        // A complete game is one pitcher's; a shutout is a complete game
        // without a run, and a complete game won has no save.
        EXPECT_TRUE(a[cg] == 0 || a[g] == 1) << game_is;
        EXPECT_TRUE(a[sho] == 0 || (a[cg] == 1 && b[r] == 0)) << game_is;
        EXPECT_TRUE(a[cg] == 0 || a[sv] == 0) << game_is;
      }
    }
    // The divisions in standing order.
    for (const std::int8_t* order : {today.east_order, today.west_order})
      for (int place = 1; place < 7 && order[place] >= 0; ++place) {
        const WonLost& above = today.won_lost[order[place - 1]];
        const WonLost& below = today.won_lost[order[place]];
        EXPECT_GE(above.wins - above.losses, below.wins - below.losses) << "league " << league << " place " << place;
      }
  }
}

std::vector<SeasonFile> files_of(const DemoYear& year) { return season_files(year.season); }

bool same(const std::vector<SeasonFile>& a, const std::vector<SeasonFile>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].bytes != b[i].bytes) return false;
  return true;
}

TEST(DemoDays, EachDayIsItsGamesAndItsMoves) {
  // The second season: one that follows from a season before it.
  constexpr int kSeason = 2;
  Tally tally;
  std::optional<DemoYear> before;
  std::map<int, std::vector<SeasonFile>> kept;
  play_demo_year(kSeason, [&](int day, const DemoYear& now) {
    if (day == 0 || day == 61 || day == kDemoLastGameDay) kept[day] = files_of(now);
    // Outside the season from April 8 to October 30 nothing happens.
    bool in_season = day >= kDemoFirstGameDay && day <= kDemoLastGameDay;
    if (before && in_season) check_day(*before, now, day, tally);
    EXPECT_TRUE(!before || in_season || same(files_of(*before), files_of(now))) << "day " << day;
    before = now;
  });
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(tally.games, 81 * 26);
  for (int t = 0; t < 14; ++t) EXPECT_EQ(games_played(before->season.league_a.won_lost[t]), 162);
  for (int t = 0; t < 12; ++t) EXPECT_EQ(games_played(before->season.league_b.won_lost[t]), 162);
  EXPECT_GT(tally.placed, 26);
  EXPECT_GT(tally.returned, 13);
  EXPECT_GT(tally.called_up, 13);
  EXPECT_GE(tally.traded, 8);  // two trades at least in each league, two players each
  EXPECT_GT(tally.signed_up, 0);

  // Each day as make_demo_year writes it, the last game day as the season.
  EXPECT_TRUE(same(kept[61], files_of(make_demo_year(kSeason, 61))));
  EXPECT_TRUE(same(kept[kDemoLastGameDay], files_of(make_demo_year(kSeason))));
  EXPECT_TRUE(same(files_of(make_demo_year(kSeason, kScheduleDays - 1)), files_of(make_demo_year(kSeason))));
  // Before the first game: the season about to begin, nothing played.
  for (const DemoTeam& team : make_demo_year(kSeason, 0).season.teams)
    for (int slot = 0; slot < kRosterSlots; ++slot) EXPECT_EQ(figures_of(team.data, slot), Figures{});
  EXPECT_TRUE(same(kept[0], files_of(make_demo_year(kSeason, kDemoFirstGameDay - 1))));
}

}  // namespace
}  // namespace dw
