// The archive's columns for the fields of the records, in one place: what
// is stored and what is read back go through the same lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/team.h"

namespace dw::archive {

// A field of two elements, as two columns.
template <typename Visit, typename Field>
void visit_pair(Visit& visit, const char* first, const char* second, Field& field) {
  // The pair reaches the visitor as two ordinary calls, element 0 first, so a visitor needs no
  // case of its own for arrays. `Field` is deduced as the array type, const when the record is, so
  // each call passes an element of the record itself and not a copy.
  visit(first, field[0]);
  visit(second, field[1]);
}

// Calls visit(column, field) for every number of a player record, `P` a
// PlayerRecord or a const one. The names are left out: they are texts.
template <typename P, typename Visit>
void player_numbers(P& p, Visit&& visit) {
  // The order of these calls is the order in which a visitor meets the columns. One that counts
  // positions as it goes stays in step only while storing and reading back both run through this
  // list, since a field inserted here shifts every later position.
  visit("dl_days", p.dl_days);
  visit("hist_runs", p.hist_runs);
  visit("hist_rbi", p.hist_rbi);
  visit("hist_sb", p.hist_sb);
  visit("hist_cs", p.hist_cs);
  // Element 0 goes to the _vs_lhp column and element 1 to _vs_rhp. Exchanging the two names would
  // still compile, but would swap the stored values.
  visit_pair(visit, "hist_ab_vs_lhp", "hist_ab_vs_rhp", p.hist_ab);
  visit_pair(visit, "hist_h_vs_lhp", "hist_h_vs_rhp", p.hist_h);
  visit_pair(visit, "hist_2b_vs_lhp", "hist_2b_vs_rhp", p.hist_2b);
  visit_pair(visit, "hist_3b_vs_lhp", "hist_3b_vs_rhp", p.hist_3b);
  visit_pair(visit, "hist_hr_vs_lhp", "hist_hr_vs_rhp", p.hist_hr);
  visit_pair(visit, "hist_bb_vs_lhp", "hist_bb_vs_rhp", p.hist_bb);
  visit_pair(visit, "hist_k_vs_lhp", "hist_k_vs_rhp", p.hist_k);
  visit("season_runs", p.season_runs);
  visit("season_rbi", p.season_rbi);
  visit("season_sb", p.season_sb);
  visit("season_cs", p.season_cs);
  // The season pairs are named by element index, not by lhp and rhp as the hist pairs above are:
  // season_ab[1] goes under "season_ab_1".
  visit_pair(visit, "season_ab_0", "season_ab_1", p.season_ab);
  visit_pair(visit, "season_h_0", "season_h_1", p.season_h);
  visit_pair(visit, "season_2b_0", "season_2b_1", p.season_2b);
  visit_pair(visit, "season_3b_0", "season_3b_1", p.season_3b);
  visit_pair(visit, "season_hr_0", "season_hr_1", p.season_hr);
  visit_pair(visit, "season_bb_0", "season_bb_1", p.season_bb);
  visit_pair(visit, "season_k_0", "season_k_1", p.season_k);
  visit("power_speed", p.power_speed);
  visit("bunt_hitrun", p.bunt_hitrun);
  visit("range_arm", p.range_arm);
  visit("injury_streak", p.injury_streak);
  visit("clutch", p.clutch);
  visit("throws", p.throws);
  visit("bats", p.bats);
  visit("positions", p.positions);
}

// The same for every field of a pitching record.
template <typename Q, typename Visit>
void pitcher_numbers(Q& q, Visit&& visit) {
  visit("hist_w", q.hist_w);
  visit("hist_l", q.hist_l);
  visit("hist_g", q.hist_g);
  visit("hist_cg", q.hist_cg);
  visit("hist_gs", q.hist_gs);
  visit("hist_sho", q.hist_sho);
  visit("hist_sv", q.hist_sv);
  visit("hist_ip_tenths", q.hist_ip_tenths);
  visit("hist_era_x100", q.hist_era_x100);
  // In this list the hist pairs are named by index too, so hist_h[0] is "hist_h_0" here but
  // "hist_h_vs_lhp" for a player.
  visit_pair(visit, "hist_h_0", "hist_h_1", q.hist_h);
  visit_pair(visit, "hist_bb_0", "hist_bb_1", q.hist_bb);
  visit_pair(visit, "hist_k_0", "hist_k_1", q.hist_k);
  visit_pair(visit, "hist_hr_0", "hist_hr_1", q.hist_hr);
  visit("season_w", q.season_w);
  visit("season_l", q.season_l);
  visit("season_g", q.season_g);
  visit("season_cg", q.season_cg);
  visit("season_gs", q.season_gs);
  visit("season_sho", q.season_sho);
  visit("season_sv", q.season_sv);
  visit("season_ip_tenths", q.season_ip_tenths);
  visit("season_er", q.season_er);
  // These eight names also occur in the player list, so a column name alone does not tell which
  // record it belongs to.
  visit_pair(visit, "season_h_0", "season_h_1", q.season_h);
  visit_pair(visit, "season_bb_0", "season_bb_1", q.season_bb);
  visit_pair(visit, "season_k_0", "season_k_1", q.season_k);
  visit_pair(visit, "season_hr_0", "season_hr_1", q.season_hr);
  visit("endurance", q.endurance);
}

// The manager's tables as named lists of entries, in file order.
struct LineupList {
  const char* name;
  // In bytes, as offsetof gives it, so it is added to a byte pointer to the tables before any cast
  // to the entry type.
  std::size_t offset;  // in LineupTables
  // In entries, and written by hand below: unlike the offset, it does not follow a change in the
  // member's length.
  std::size_t size;
};
// The 14 lists hold 11 + 4 * 9 + 4 * 9 + 4 * 7 + 5 = 116 entries in all.
inline constexpr LineupList kLineupLists[] = {
    {"rotation", offsetof(LineupTables, rotation), 11},
    {"lineup_nodh_vs_lhp", offsetof(LineupTables, lineup_nodh_vs_lhp), 9},
    {"lineup_nodh_vs_rhp", offsetof(LineupTables, lineup_nodh_vs_rhp), 9},
    {"lineup_dh_vs_lhp", offsetof(LineupTables, lineup_dh_vs_lhp), 9},
    {"lineup_dh_vs_rhp", offsetof(LineupTables, lineup_dh_vs_rhp), 9},
    {"fieldpos_nodh_vs_lhp", offsetof(LineupTables, fieldpos_nodh_vs_lhp), 9},
    {"fieldpos_nodh_vs_rhp", offsetof(LineupTables, fieldpos_nodh_vs_rhp), 9},
    {"fieldpos_dh_vs_lhp", offsetof(LineupTables, fieldpos_dh_vs_lhp), 9},
    {"fieldpos_dh_vs_rhp", offsetof(LineupTables, fieldpos_dh_vs_rhp), 9},
    {"bench_nodh_vs_lhp", offsetof(LineupTables, bench_nodh_vs_lhp), 7},
    {"bench_nodh_vs_rhp", offsetof(LineupTables, bench_nodh_vs_rhp), 7},
    {"bench_dh_vs_lhp", offsetof(LineupTables, bench_dh_vs_lhp), 7},
    {"bench_dh_vs_rhp", offsetof(LineupTables, bench_dh_vs_rhp), 7},
    {"reserve", offsetof(LineupTables, reserve), 5},
};

}  // namespace dw::archive
