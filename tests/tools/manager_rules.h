// The rules a manager's tables keep: every batting order fields each
// position once with men who can play there, the benches and the reserve list
// hold the players left over, the rotation names pitchers, and innings are
// whole outs kept in tenths. faults() names each way a team breaks them.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/stats.h"
#include "data/team.h"

namespace dw::test {

inline constexpr int kDesignatedHitter = 9;
inline constexpr std::uint8_t kNobody = 255;
inline constexpr const char* kPositionNames[] = {"P",  "C",  "1B", "2B", "3B", "SS",
                                          "LF", "CF", "RF", "DH"};

// The fielding positions (1 C, 2 1B, 3 2B, 4 3B, 5 SS, 6 LF, 7 CF, 8 RF) that
// one position code lets a player take. The multi-position codes: OF (10) the
// three outfield spots, IF (11) the four infield ones, O/I (12) either, C/O
// (13) catcher or outfield, C/I (14) catcher or infield, C/3 (15) catcher or
// third base. P (0) fields none of them; DH (9) only bats.
inline std::bitset<10> fields(unsigned code) {
  std::bitset<10> outfield("0111000000"), infield("0000111100"), catcher("0000000010");
  switch (code) {
    case 0: return {};
    case 10: return outfield;
    case 11: return infield;
    case 12: return outfield | infield;
    case 13: return catcher | outfield;
    case 14: return catcher | infield;
    case 15: return catcher | std::bitset<10>("0000010000");
    default: return std::bitset<10>().set(code);
  }
}

inline bool is_pitcher_slot(int slot) { return slot >= 0 && slot < kPitchingRecords; }

// A hitter: a roster slot past the pitching records whose first position is
// not P. Any hitter may be the designated hitter.
inline bool is_hitter(const TeamData& team, int slot) {
  return is_roster_slot(slot) && !is_pitcher_slot(slot) && low4(team.players[slot].positions) != 0;
}

inline bool can_play(const TeamData& team, int slot, int position) {
  if (!is_hitter(team, slot)) return false;
  if (position == kDesignatedHitter) return true;
  std::uint8_t codes = team.players[slot].positions;
  return (fields(low4(codes)) | fields(high4(codes))).test(static_cast<std::size_t>(position));
}

inline std::string who(const TeamData& team, int slot) {
  std::string s = "slot " + std::to_string(slot);
  if (is_roster_slot(slot)) s += std::string(" ") + team.players[slot].name1;
  return s;
}

inline std::string position_name(int code) {
  return code >= 0 && code <= 9 ? kPositionNames[code] : "code " + std::to_string(code);
}

// One batting order with the bench that goes with it, and how many entries of
// each are read: without a designated hitter eight batters (entry 8 is the
// pitcher's turn) and seven on the bench; with one nine batters and six.
struct Order {
  const char* name;
  const std::uint8_t* batters;
  const std::uint8_t* positions;
  int turns;
  const std::uint8_t* bench;
  int bench_size;
};

inline std::array<Order, 4> orders_of(const TeamData& team) {
  const LineupTables& l = team.lineup;
  return {{{"no-DH vs LHP", l.lineup_nodh_vs_lhp, l.fieldpos_nodh_vs_lhp, 8, l.bench_nodh_vs_lhp, 7},
           {"no-DH vs RHP", l.lineup_nodh_vs_rhp, l.fieldpos_nodh_vs_rhp, 8, l.bench_nodh_vs_rhp, 7},
           {"DH vs LHP", l.lineup_dh_vs_lhp, l.fieldpos_dh_vs_lhp, 9, l.bench_dh_vs_lhp, 6},
           {"DH vs RHP", l.lineup_dh_vs_rhp, l.fieldpos_dh_vs_rhp, 9, l.bench_dh_vs_rhp, 6}}};
}

// Every way the team's tables break the rules, one line each.
inline std::vector<std::string> faults(const TeamData& team) {
  std::vector<std::string> out;
  std::set<int> active;  // in some order, on some bench or in the rotation

  for (const Order& o : orders_of(team)) {
    std::string at = std::string(o.name) + ": ";
    std::array<int, 10> fielded{};
    std::set<int> batting;
    for (int s = 0; s < o.turns; ++s) {
      int slot = o.batters[s], position = o.positions[s];
      active.insert(slot);
      if (!batting.insert(slot).second) out.push_back(at + who(team, slot) + " bats twice");
      if (position < 1 || position > o.turns) {
        out.push_back(at + who(team, slot) + " at " + position_name(position) +
                      ", no position of this order");
        continue;
      }
      ++fielded[static_cast<std::size_t>(position)];
      if (!can_play(team, slot, position))
        out.push_back(at + who(team, slot) + " cannot play " + position_name(position));
    }
    for (int position = 1; position <= o.turns; ++position)
      if (fielded[static_cast<std::size_t>(position)] != 1)
        out.push_back(at + position_name(position) + " fielded " +
                      std::to_string(fielded[static_cast<std::size_t>(position)]) + " times");
    std::set<int> bench;
    for (int b = 0; b < o.bench_size; ++b) {
      int slot = o.bench[b];
      active.insert(slot);
      if (!is_hitter(team, slot)) out.push_back(at + "bench " + who(team, slot) + " is no hitter");
      if (batting.count(slot) != 0) out.push_back(at + "bench " + who(team, slot) + " also bats");
      if (!bench.insert(slot).second) out.push_back(at + "bench " + who(team, slot) + " twice");
    }
  }

  // Every pitcher the rotation report shows, starters and relievers; the
  // one it leaves out (reliever slot 10 beside five starters) is free for
  // the reserve list.
  std::set<int> pitching;
  for (const RotationRow& row : rotation_rows(team.lineup)) {
    for (std::optional<std::uint8_t> slot : {row.starter, std::optional<std::uint8_t>(row.reliever)}) {
      if (!slot) continue;
      active.insert(*slot);
      if (!is_pitcher_slot(*slot))
        out.push_back("rotation: " + who(team, *slot) + " is no pitcher");
      else if (!pitching.insert(*slot).second)
        out.push_back("rotation: " + who(team, *slot) + " twice");
    }
  }

  // The reserve list: players out of every table above, or 255 for no one.
  std::set<int> reserve;
  for (int slot : team.lineup.reserve) {
    if (slot == kNobody) continue;
    if (!is_roster_slot(slot) || active.count(slot) != 0)
      out.push_back("reserve: " + who(team, slot) + " is in an order, on a bench or pitching");
    if (!reserve.insert(slot).second) out.push_back("reserve: " + who(team, slot) + " twice");
  }

  for (int i = 0; i < kPitchingRecords; ++i) {
    const PitcherRecord& q = team.pitchers[i];
    for (auto [what, tenths] : {std::pair{"last season", q.hist_ip_tenths},
                                std::pair{"this season", q.season_ip_tenths}}) {
      int digit = tenths % 10;
      if (digit != 0 && digit != 3 && digit != 7)
        out.push_back(who(team, i) + ": " + what + " " + std::to_string(tenths) +
                      " tenths of an inning are no whole number of outs");
    }
  }
  return out;
}

inline std::string lines(const std::vector<std::string>& all) {
  std::string s;
  for (const std::string& line : all) s += "\n  " + line;
  return s;
}

}  // namespace dw::test
