// A team whose fields show the team reports' edge cases.
#pragma once

#include "data/team.h"
#include "writer.h"

namespace dw::test {

// Takes the array by reference, so a field of another length does not compile. In the batting
// fields the first number is against left-handers, the second against right-handers, and a line's
// total is their sum.
inline void set_pair(std::int16_t (&pair)[2], int first, int second) {
  pair[0] = static_cast<std::int16_t>(first);
  pair[1] = static_cast<std::int16_t>(second);
}

// Starts from an all-zero team and returns it by value, so each test can change its own copy.
// Fields not set below stay 0, which gives the empty names, missing injuries and zero divisors
// that tests rely on.
inline TeamData edge_team() {
  TeamData t{};
  set_text(t.team_name, "Edge Cases");

  PlayerRecord& ace = t.players[0];  // a pitcher on the disabled list
  set_text(ace.name1, "Ace");
  set_text(ace.name2, "Arms");
  ace.dl_days = 15;
  ace.power_speed = 0xA5;
  // High four bits 1, a right-handed batter; the low four are filled to catch a reader that does
  // not mask them off.
  ace.bats = 0x1F;
  set_pair(ace.season_ab, 2, 8);
  set_pair(ace.season_h, 1, 2);
  set_pair(ace.season_2b, 1, 0);
  set_pair(ace.season_bb, 1, 1);
  set_pair(ace.season_k, 2, 3);
  ace.season_runs = 4;
  ace.season_rbi = 2;
  // Together with the lines below: 30 hits and 10 walks in 100 at-bats, so on base 40/110, with
  // .300 against either hand.
  set_pair(ace.hist_ab, 30, 70);
  set_pair(ace.hist_h, 9, 21);
  set_pair(ace.hist_2b, 3, 3);
  set_pair(ace.hist_3b, 1, 0);
  set_pair(ace.hist_hr, 2, 2);
  set_pair(ace.hist_bb, 5, 5);
  set_pair(ace.hist_k, 10, 10);
  ace.hist_runs = 200;                          // unsigned: 200
  ace.hist_rbi = 255;                           // unsigned: 255
  ace.hist_sb = static_cast<std::int8_t>(200);  // signed: -56
  ace.hist_cs = -1;
  ace.bunt_hitrun = 0x3C;
  ace.range_arm = 0x96;
  ace.injury_streak = 0x1E;
  // The rating is the low four bits, 7.
  ace.clutch = 0xF7;

  PlayerRecord& second = t.players[1];
  set_text(second.name1, "Second");
  set_text(second.name2, "Slot");
  second.season_runs = static_cast<std::int8_t>(200);  // -56
  second.season_rbi = 10;
  second.season_sb = -1;
  second.bats = 0x2F;
  second.throws = 1;

  PlayerRecord& third = t.players[2];
  set_text(third.name1, "Third");
  set_text(third.name2, "Man");
  third.dl_days = 128;  // not on the list
  third.throws = 255;

  PlayerRecord& slugger = t.players[12];  // the team totals' worked example
  set_text(slugger.name1, "Slugger");
  set_text(slugger.name2, "Sam");
  slugger.positions = 0x72;
  // The highest number of days that still counts as an injury; 128 above does not.
  slugger.dl_days = 127;
  // The pairs add up to 1400 hits in 5000 at-bats, an average of .280. With 300 doubles, 50
  // triples and 200 home runs, 850 singles remain, which makes 2400 bases and a slugging average
  // of .480.
  set_pair(slugger.season_ab, 2500, 2500);
  set_pair(slugger.season_h, 700, 700);
  set_pair(slugger.season_2b, 150, 150);
  set_pair(slugger.season_3b, 25, 25);
  set_pair(slugger.season_hr, 100, 100);
  set_pair(slugger.season_bb, 200, 200);
  set_pair(slugger.season_k, 300, 300);
  slugger.season_runs = 100;
  slugger.season_rbi = 110;
  slugger.season_sb = 5;
  slugger.season_cs = 2;
  set_pair(slugger.hist_ab, 200, 300);
  set_pair(slugger.hist_h, 50, 90);

  PlayerRecord& lefty = t.players[13];  // a pitcher past the pitching records
  set_text(lefty.name1, "Lefty");
  set_text(lefty.name2, "Lou");
  lefty.positions = 0x10;
  // No at-bats against left-handers, so that split has a divisor of 0, while the other is 12/40,
  // or .300.
  set_pair(lefty.hist_ab, 0, 40);
  set_pair(lefty.hist_h, 0, 12);

  PlayerRecord& last = t.players[29];
  // Eleven and ten letters, to show what long names do to the columns of a report.
  set_text(last.name1, "Elevenchars");
  set_text(last.name2, "Tenletters");
  last.positions = 0xF9;
  last.dl_days = 255;
  last.bats = 0xF0;

  PitcherRecord& q0 = t.pitchers[0];
  q0.hist_w = 15, q0.hist_l = 7, q0.hist_g = 33, q0.hist_cg = 5, q0.hist_gs = 32;
  // The historical ERA is stored ready-made in hundredths, 3.45 here, and innings in tenths,
  // 200.3.
  q0.hist_sho = 2, q0.hist_sv = 0, q0.hist_ip_tenths = 2003, q0.hist_era_x100 = 345;
  set_pair(q0.hist_h, 100, 101);
  set_pair(q0.hist_bb, 30, 31);
  set_pair(q0.hist_k, 80, 81);
  set_pair(q0.hist_hr, 10, 11);
  q0.season_w = 10, q0.season_l = 5, q0.season_g = 30, q0.season_cg = 2, q0.season_gs = 28;
  // The season keeps earned runs, from which the ERA is worked out: 27 * 9 / 81.0 = 3.00.
  q0.season_sho = 1, q0.season_sv = 0, q0.season_ip_tenths = 810, q0.season_er = 27;
  set_pair(q0.season_h, 100, 50);
  set_pair(q0.season_bb, 30, 20);
  set_pair(q0.season_k, 60, 40);
  set_pair(q0.season_hr, 10, 5);
  q0.endurance = 0xC0;

  PitcherRecord& q1 = t.pitchers[1];  // wide ERA and innings; no season innings
  q1.hist_sv = 30, q1.hist_sho = 1, q1.hist_era_x100 = 1234, q1.hist_ip_tenths = 10005;
  // Earned runs without innings: an ERA worked out from these would divide by 0.
  q1.season_er = 5, q1.season_sv = 12, q1.season_sho = 3;
  q1.endurance = 0x50;

  PitcherRecord& q2 = t.pitchers[2];
  q2.season_ip_tenths = 90, q2.season_er = 120;  // an ERA of 120.00

  LineupTables& l = t.lineup;
  // A gap in the middle of the rotation, with starters after it, and a last entry of 30, one past
  // the last roster slot.
  const std::uint8_t rotation[11] = {0, 1, 2, 3, kEmptyStarter, 5, 6, 7, 8, 9, 30};
  std::copy(std::begin(rotation), std::end(rotation), l.rotation);
  // Entries 40 and 99 lie past the roster and name nobody, and slot 12 appears twice.
  const std::uint8_t nodh_l[9] = {12, 13, 0, 1, 2, 29, 40, 12, 99};
  // Matched to the lineup by index. The values 0, 15 and 200 are outside the nine fielding
  // positions.
  const std::uint8_t nodh_l_pos[9] = {2, 0, 1, 15, 200, 9, 3, 7, 5};
  std::copy(std::begin(nodh_l), std::end(nodh_l), l.lineup_nodh_vs_lhp);
  std::copy(std::begin(nodh_l_pos), std::end(nodh_l_pos), l.fieldpos_nodh_vs_lhp);
  l.lineup_nodh_vs_rhp[0] = 12;  // the same player in both columns
  l.fieldpos_nodh_vs_rhp[0] = 2;
  l.lineup_dh_vs_lhp[8] = 13;
  l.fieldpos_dh_vs_lhp[8] = 9;
  l.lineup_dh_vs_rhp[8] = 255;
  l.fieldpos_dh_vs_rhp[8] = 16;
  l.bench_nodh_vs_lhp[6] = 29;
  l.bench_nodh_vs_rhp[0] = 13;
  l.bench_dh_vs_lhp[6] = 12;  // never printed
  l.bench_dh_vs_rhp[5] = 12;
  // The 255 names nobody but sits before valid entries, so a reader that stopped there would lose
  // slots 0 and 29.
  const std::uint8_t reserve[5] = {13, 12, 255, 0, 29};
  std::copy(std::begin(reserve), std::end(reserve), l.reserve);
  return t;
}

}  // namespace dw::test
