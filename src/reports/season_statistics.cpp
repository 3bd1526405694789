// The season statistics of the loaded team, with batting and pitching totals.
#include "data/stats.h"
#include "reports/legend.h"
#include "reports/reports.h"

namespace dw {

void print_season_statistics(const TeamData& team, PrinterStream& out) {
  report_printf(out, "%s", kEscCondensed);
  report_printf(out, " Team Name:  %-14s\n\n", team.team_name);
  report_printf(out,
                " Name:                 P1/P2     AB   H   2B  3B  HR Runs RBIs  BB   K  SB  CS   "
                "SAvg   BAvg    Pwr Spd\n");

  for (const PlayerRecord& p : team.players) {
    BattingLine line = season_batting_line(p);
    char p1[4], p2[4];
    position_name(low4(p.positions), p1);
    position_name(high4(p.positions), p2);
    report_printf(out,
                  " %-12s%-8s %-3s/%-3s  %4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   %-3.3f  "
                  "%-3.3f   %3u %3u",
                  p.name1, p.name2, p1, p2, line.ab, line.h, line.doubles, line.triples, line.hr,
                  p.season_runs, p.season_rbi, line.bb, line.k, p.season_sb, p.season_cs,
                  static_cast<double>(line.savg), static_cast<double>(line.bavg),
                  high4(p.power_speed), low4(p.power_speed));
    if (on_disabled_list(p))
      report_printf(out, " DL: %d days\n", p.dl_days);
    else
      report_printf(out, "\n");
  }
  SeasonBattingTotals totals = season_batting_totals(team);
  const BattingLine& sum = totals.line;
  report_printf(out,
                "             Totals:           %4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   "
                "%-3.3f  %-3.3f\n",
                sum.ab, sum.h, sum.doubles, sum.triples, sum.hr, totals.runs, totals.rbi, sum.bb,
                sum.k, totals.sb, totals.cs, static_cast<double>(sum.savg),
                static_cast<double>(sum.bavg));

  report_printf(out, "\n\n\n Pitching Statistics\n");
  report_printf(out,
                " Name                   W   L  GA  CG  GS   S  SO     H  HR  BB   K       IP  ER "
                "   ERA  End\n\n");
  for (int i = 0; i < kPitchingRecords; ++i) {
    const PitcherRecord& q = team.pitchers[i];
    const PlayerRecord& p = team.players[i];
    SeasonPitchingLine line = season_pitching_line(q);
    report_printf(out,
                  " %-12s%-8s %3d %3d %3d %3d %3d %3d %3d   %3d %3d %3d %3d    %5.1f %3d  %5.2f  "
                  "%3u\n",
                  p.name1, p.name2, q.season_w, q.season_l, q.season_g, q.season_cg, q.season_gs,
                  q.season_sv, q.season_sho, line.h, line.hr, line.bb, line.k,
                  innings_from_tenths(q.season_ip_tenths), q.season_er,
                  static_cast<double>(line.era), high4(q.endurance));
  }
  SeasonPitchingTotals t = season_pitching_totals(team);
  report_printf(out,
                " Totals:              %3d %3d     %3d     %3d %3d   %3d %3d %3d %3d    %5.1f %3d  "
                "%5.2f\n",
                t.wins, t.losses, t.complete, t.saves, t.shutouts, t.hits, t.homers, t.walks,
                t.strikeouts, t.innings, t.earned, static_cast<double>(t.era));

  report_printf(out, "\n\n Legend:\n");
  report_printf(out,
                " AB - At Bats   HR - Homers        CS   - Caught Stealing   Spd - Speed  CG - "
                "Complete Games ERA - Earned Run\n");
  report_printf(out,
                " H  - Hits      BB - Walks         SAvg - Slugging Average  W   - Wins   GS - "
                "Games Started        Average   \n");
  report_printf(out, "%s", kLegend2bK);
  report_printf(out, "%s", kLegend3bSb);
  report_printf(out, "\f");
}

}  // namespace dw
