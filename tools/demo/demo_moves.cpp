// The moves of a season under way, as a team file shows them: players go on
// the disabled list (its days counting down) and come back; a reserve is
// called up to take a hurt player's place in the manager's tables and goes
// back to the reserve list when he returns; teams of one league trade
// hitters; a team lets an unused reserve go and signs a young player.
//
// The tables a team plays with are its manager's tables with everyone fit,
// with each player on the list replaced in the order they went on it: in
// each batting order by the first on that order's bench who can field his
// position (the reserve called up taking the bench place), or by the reserve
// himself; in the rotation by the reserve; and on the reserve list the hurt
// player takes his reserve's place. So every table keeps the rules a
// manager's tables keep, whoever is hurt.
#include <algorithm>

#include "data/stats.h"
#include "demo_parts.h"

namespace dw::demo {

namespace {

// One batting order and the bench that goes with it.
struct Order {
  std::uint8_t* batters;
  std::uint8_t* positions;
  int turns;
  std::uint8_t* bench;
  int bench_size;
};

std::array<Order, 4> orders_of(LineupTables& l) {
  return {{{l.lineup_nodh_vs_lhp, l.fieldpos_nodh_vs_lhp, 8, l.bench_nodh_vs_lhp, 7},
           {l.lineup_nodh_vs_rhp, l.fieldpos_nodh_vs_rhp, 8, l.bench_nodh_vs_rhp, 7},
           {l.lineup_dh_vs_lhp, l.fieldpos_dh_vs_lhp, 9, l.bench_dh_vs_lhp, 6},
           {l.lineup_dh_vs_rhp, l.fieldpos_dh_vs_rhp, 9, l.bench_dh_vs_rhp, 6}}};
}

// The rotation entries the rotation report shows: the starters up to an
// empty starter slot, and relievers 5 to 9, or to 10 after an empty one.
int shown_entries(const LineupTables& l) { return l.rotation[4] == kEmptyStarter ? 11 : 10; }

bool on_list(const TeamData& team, int slot) { return team.players[slot].dl_days != 0; }

// `stint` applied to tables that already have the stints before it.
bool apply(const TeamData& team, LineupTables& l, const Stint& stint) {
  int hurt = stint.injured, up = stint.call_up;
  if (hurt >= kFirstHitter) {
    for (Order& o : orders_of(l)) {
      int spot = -1, seat = -1;
      for (int s = 0; s < o.turns; ++s)
        if (o.batters[s] == hurt) spot = s;
      for (int b = 0; b < o.bench_size; ++b)
        if (o.bench[b] == hurt) seat = b;
      if (seat >= 0) {
        o.bench[seat] = static_cast<std::uint8_t>(up);
        continue;
      }
      if (spot < 0) return false;
      int position = o.positions[spot];
      for (int b = 0; b < o.bench_size && seat < 0; ++b)
        if (!on_list(team, o.bench[b]) && can_play(team.players[o.bench[b]], position)) seat = b;
      if (seat >= 0) {
        o.batters[spot] = o.bench[seat];
        o.bench[seat] = static_cast<std::uint8_t>(up);
      } else if (can_play(team.players[up], position)) {
        o.batters[spot] = static_cast<std::uint8_t>(up);
      } else {
        return false;
      }
    }
  } else {
    int entry = -1;
    for (int e = 0; e < shown_entries(l); ++e)
      if (l.rotation[e] == hurt) entry = e;
    if (entry < 0) return false;
    l.rotation[entry] = static_cast<std::uint8_t>(up);
    // The entry the report leaves out keeps naming a pitcher of the reserve list.
    if (shown_entries(l) == 10 && l.rotation[10] == up) l.rotation[10] = static_cast<std::uint8_t>(hurt);
  }
  for (std::uint8_t& r : l.reserve)
    if (r == up) {
      r = static_cast<std::uint8_t>(hurt);
      return true;
    }
  return false;
}

bool arrange(const TeamData& team, const Club& club, const std::vector<Stint>& stints, LineupTables& out) {
  LineupTables l = club.base;
  for (const Stint& s : stints)
    if (!apply(team, l, s)) return false;
  out = l;
  return true;
}

bool is_reserve(const TeamData& team, int slot) {
  for (std::uint8_t r : team.lineup.reserve)
    if (r == slot) return true;
  return false;
}

// A player goes on the list for `days`, a fit reserve of his kind called up
// for him; false when no reserve can take his place.
bool place(TeamData& team, Club& club, int hurt, int days) {
  if (on_list(team, hurt) || is_reserve(team, hurt)) return false;
  for (std::uint8_t up : team.lineup.reserve) {
    if (on_list(team, up) || (up >= kFirstHitter) != (hurt >= kFirstHitter)) continue;
    std::vector<Stint> stints = club.stints;
    stints.push_back({hurt, up});
    LineupTables tables;
    if (!arrange(team, club, stints, tables)) continue;
    club.stints = std::move(stints);
    team.lineup = tables;
    team.players[hurt].dl_days = static_cast<std::uint8_t>(days);
    return true;
  }
  return false;
}

// A player back from the list: his reserve goes back down, and so does any
// reserve called up for that reserve. False when the tables cannot do
// without a reserve who is up, and he stays on the list a day more.
bool bring_back(TeamData& team, Club& club, int slot) {
  std::vector<Stint> stints;
  std::vector<int> going_down;
  for (const Stint& s : club.stints) {
    bool ends = s.injured == slot || std::count(going_down.begin(), going_down.end(), s.injured) != 0;
    if (ends)
      going_down.push_back(s.call_up);
    else
      stints.push_back(s);
  }
  LineupTables tables;
  if (!arrange(team, club, stints, tables)) return false;
  club.stints = std::move(stints);
  team.lineup = tables;
  return true;
}

}  // namespace

void disabled_list_day(Rng& rng, TeamData& team, Club& club) {
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    std::uint8_t& days = team.players[slot].dl_days;
    if (days == 0) continue;
    if (--days == 0 && !bring_back(team, club, slot)) days = 1;
  }
  for (int slot : club.hurt) {
    int days = rng.range(15, 60);
    if (rng.chance(0.06)) days += rng.range(30, 60);
    place(team, club, slot, days);
  }
  club.hurt.clear();
  for (int& tired : club.fatigue) tired = std::max(0, tired - 2);
}

bool trade_hitters(Rng& rng, DemoYear& year, int first, int count) {
  int a = first + rng.range(0, count - 1), b = first + rng.range(0, count - 1);
  int slot = rng.range(kFirstHitter, kFirstReserveHitter - 1);
  TeamData& x = year.season.teams[static_cast<std::size_t>(a)].data;
  TeamData& y = year.season.teams[static_cast<std::size_t>(b)].data;
  if (a == b || on_list(x, slot) || on_list(y, slot)) return false;
  std::vector<std::string> on_x = surnames(x), on_y = surnames(y);
  if (std::count(on_x.begin(), on_x.end(), y.players[slot].name1) != 0 ||
      std::count(on_y.begin(), on_y.end(), x.players[slot].name1) != 0)
    return false;
  // The same roster slot on both teams: each fits the tables the other left.
  std::swap(x.players[slot], y.players[slot]);
  std::swap(year.ages[static_cast<std::size_t>(a)][static_cast<std::size_t>(slot)],
            year.ages[static_cast<std::size_t>(b)][static_cast<std::size_t>(slot)]);
  return true;
}

bool sign_reserve(Rng& rng, DemoYear& year, const std::vector<Club>& clubs, int first, int count) {
  int t = first + rng.range(0, count - 1);
  TeamData& team = year.season.teams[static_cast<std::size_t>(t)].data;
  int slot = team.lineup.reserve[rng.range(0, 4)];
  const PlayerRecord& p = team.players[slot];
  bool played = sum16(p.season_ab) != 0 || sum16(p.season_bb) != 0 || p.season_runs != 0 || p.season_sb != 0 ||
                p.season_cs != 0 || (slot < kPitchingRecords && team.pitchers[slot].season_g != 0);
  if (played || on_list(team, slot)) return false;
  sign_rookie(rng, team, slot, clubs[static_cast<std::size_t>(t)].four_starters,
              year.ages[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot)]);
  return true;
}

}  // namespace dw::demo
