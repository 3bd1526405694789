// The historical statistics of the loaded team.
#include "data/stats.h"
#include "reports/legend.h"
#include "reports/reports.h"

namespace dw {

void print_historical_statistics(const TeamData& team, PrinterStream& out) {
  report_printf(out, " Team Name:  %-14s\n\n", team.team_name);
  report_printf(out,
                " Name:                 P1/P2     AB   H   2B  3B  HR Runs RBIs  BB   K  SB  CS   "
                "SAvg   BAvg    Pwr Spd Bats\n");
  for (const PlayerRecord& p : team.players) {
    BattingLine line = historical_batting_line(p);
    char p1[4], p2[4];
    position_name(low4(p.positions), p1);
    position_name(high4(p.positions), p2);
    report_printf(out,
                  " %-12s%-8s %-3s/%-3s  %4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   %-3.3f  "
                  "%-3.3f   %3u %3u    %c\n",
                  p.name1, p.name2, p1, p2, line.ab, line.h, line.doubles, line.triples, line.hr,
                  p.hist_runs, p.hist_rbi, line.bb, line.k, p.hist_sb, p.hist_cs,
                  static_cast<double>(line.savg), static_cast<double>(line.bavg),
                  high4(p.power_speed), low4(p.power_speed), bats_letter(p));
  }

  report_printf(out, "\n\n\n Pitching Statistics\n");
  report_printf(out,
                " Name                   W   L  GA  CG  GS   S  SO     H  HR  BB   K ERA    IP    "
                "End Thr\n\n");
  for (int i = 0; i < kPitchingRecords; ++i) {
    const PitcherRecord& q = team.pitchers[i];
    const PlayerRecord& p = team.players[i];
    report_printf(out,
                  " %-12s%-8s %3d %3d %3d %3d %3d %3d %3d   %3d %3d %3d %3d %-4.2f  %-5.1f %3u   "
                  "%c\n",
                  p.name1, p.name2, q.hist_w, q.hist_l, q.hist_g, q.hist_cg, q.hist_gs, q.hist_sv,
                  q.hist_sho, sum16(q.hist_h), sum16(q.hist_hr), sum16(q.hist_bb), sum16(q.hist_k),
                  static_cast<double>(era_from_hundredths(q.hist_era_x100)),
                  innings_from_tenths(q.hist_ip_tenths), high4(q.endurance), throws_letter(p));
  }

  report_printf(out, "\n\n Legend:\n");
  report_printf(out, "%s%s%s%s", kLegendAbHr, kLegendHBb, kLegend2bK, kLegend3bSb);
  report_printf(out, "\f");
}

}  // namespace dw
