// Every player of the loaded team with the historical line and all ratings.
#include "data/stats.h"
#include "reports/legend.h"
#include "reports/reports.h"

namespace dw {

void print_ratings_listing(const TeamData& team, PrinterStream& out) {
  report_printf(out, " Team Name:  %-14s\n\n", team.team_name);
  for (int i = 0; i < kRosterSlots; ++i) {
    const PlayerRecord& p = team.players[i];
    BattingLine line = historical_batting_line(p);
    char p1[4], p2[4];
    position_name(low4(p.positions), p1);
    position_name(high4(p.positions), p2);
    report_printf(out,
                  " %-12s%-8s %-3s/%-3s  AB: %4d  H: %4d  2B: %3d  3B: %3d  HR: %3d  Runs: %4d  "
                  "RBIs: %4d  Bats: %c\n",
                  p.name1, p.name2, p1, p2, line.ab, line.h, line.doubles, line.triples, line.hr,
                  p.hist_runs, p.hist_rbi, bats_letter(p));
    report_printf(out, " BB: %3d  K: %3d  SB: %3d  CS: %3d  SAvg: %-3.3f  BAvg: %-3.3f\n", line.bb,
                  line.k, p.hist_sb, p.hist_cs, static_cast<double>(line.savg),
                  static_cast<double>(line.bavg));
    report_printf(out,
                  " Pwr: %3u  Spd: %3u  Bunt: %3u  H&R: %3u  Range: %3u  Arm: %3u  Cl: %3u  Inj: "
                  "%3u Streak: %3u\n",
                  high4(p.power_speed), low4(p.power_speed), low4(p.bunt_hitrun),
                  high4(p.bunt_hitrun), high4(p.range_arm), low4(p.range_arm), low4(p.clutch),
                  low4(p.injury_streak), high4(p.injury_streak));
    if (has_pitching_line(team, i)) {
      const PitcherRecord& q = team.pitchers[i];
      report_printf(out,
                    " W:%3d L:%3d G:%3d CG:%3d GS:%3d S:%3d SO:%3d H:%3d HR:%3d BB:%3d K:%3d "
                    "ERA:%-4.2f IP:%-5.1f EN:%3u Throw: %c\n",
                    q.hist_w, q.hist_l, q.hist_g, q.hist_cg, q.hist_gs, q.hist_sv, q.hist_sho,
                    sum16(q.hist_h), sum16(q.hist_hr), sum16(q.hist_bb), sum16(q.hist_k),
                    static_cast<double>(era_from_hundredths(q.hist_era_x100)),
                    innings_from_tenths(q.hist_ip_tenths), high4(q.endurance), throws_letter(p));
    }
    report_printf(out, "\n");
    if (i == 11 || i == 23) report_printf(out, "\f Team Name:  %-14s\n\n", team.team_name);
  }
  report_printf(out, "\n\n Legend:\n");
  report_printf(out, "%s%s%s%s", kLegendAbHr, kLegendHBb, kLegend2bK, kLegend3bSb);
  report_printf(out, "\f");
}

}  // namespace dw
