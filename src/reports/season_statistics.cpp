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

  BattingLine totals;
  std::int16_t runs = 0, rbi = 0, sb = 0, cs = 0;
  for (const PlayerRecord& p : team.players) {
    BattingLine line = season_batting_line(p);
    totals.ab = add16(totals.ab, line.ab);
    totals.h = add16(totals.h, line.h);
    totals.singles = add16(totals.singles, line.singles);
    totals.doubles = add16(totals.doubles, line.doubles);
    totals.triples = add16(totals.triples, line.triples);
    totals.hr = add16(totals.hr, line.hr);
    runs = add16(runs, p.season_runs);
    rbi = add16(rbi, p.season_rbi);
    totals.bb = add16(totals.bb, line.bb);
    totals.k = add16(totals.k, line.k);
    sb = add16(sb, p.season_sb);
    cs = add16(cs, p.season_cs);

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
    if (p.dl_days >= 1 && p.dl_days <= 127)
      report_printf(out, " DL: %d days\n", p.dl_days);
    else
      report_printf(out, "\n");
  }
  batting_averages(totals);
  report_printf(out,
                "             Totals:           %4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   "
                "%-3.3f  %-3.3f\n",
                totals.ab, totals.h, totals.doubles, totals.triples, totals.hr, runs, rbi,
                totals.bb, totals.k, sb, cs, static_cast<double>(totals.savg),
                static_cast<double>(totals.bavg));

  report_printf(out, "\n\n\n Pitching Statistics\n");
  report_printf(out,
                " Name                   W   L  GA  CG  GS   S  SO     H  HR  BB   K       IP  ER "
                "   ERA  End\n\n");
  std::int16_t wins = 0, losses = 0, complete = 0, saves = 0, shutouts = 0;
  std::int16_t hits = 0, homers = 0, walks = 0, strikeouts = 0, earned = 0;
  float earned_real = 0, tenths_real = 0;
  for (int i = 0; i < kPitchingRecords; ++i) {
    const PitcherRecord& q = team.pitchers[i];
    const PlayerRecord& p = team.players[i];
    std::int16_t h = sum16(q.season_h), bb = sum16(q.season_bb), k = sum16(q.season_k),
                 hr = sum16(q.season_hr);
    float tenths = static_cast<float>(q.season_ip_tenths);
    float er = static_cast<float>(q.season_er);
    float era = season_era(er, tenths);
    hits = add16(hits, h);
    walks = add16(walks, bb);
    tenths_real += tenths;
    earned = add16(earned, q.season_er);
    earned_real += er;
    homers = add16(homers, hr);
    strikeouts = add16(strikeouts, k);
    wins = add16(wins, q.season_w);
    losses = add16(losses, q.season_l);
    complete = add16(complete, q.season_cg);
    saves = add16(saves, q.season_sv);
    shutouts = add16(shutouts, q.season_sho);
    report_printf(out,
                  " %-12s%-8s %3d %3d %3d %3d %3d %3d %3d   %3d %3d %3d %3d    %5.1f %3d  %5.2f  "
                  "%3u\n",
                  p.name1, p.name2, q.season_w, q.season_l, q.season_g, q.season_cg, q.season_gs,
                  q.season_sv, q.season_sho, h, hr, bb, k, innings_from_tenths(q.season_ip_tenths),
                  q.season_er, static_cast<double>(era), high4(q.endurance));
  }
  float total_era = season_era(earned_real, tenths_real);
  report_printf(out,
                " Totals:              %3d %3d     %3d     %3d %3d   %3d %3d %3d %3d    %5.1f %3d  "
                "%5.2f\n",
                wins, losses, complete, saves, shutouts, hits, homers, walks, strikeouts,
                static_cast<double>(tenths_real) / 10.0, earned, static_cast<double>(total_era));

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
