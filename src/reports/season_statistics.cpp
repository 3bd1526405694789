// The season statistics of the loaded team, with batting and pitching totals.
#include "models/catalogue.h"
#include "reports/legend.h"
#include "reports/printed.h"

namespace dw {

void catalogue::SeasonStatistics::print(const TeamModel& s, PrinterStream& out) {
  // Goes out before any text, since the batting headings alone run to about 100 columns. Nothing
  // here switches back; exit_program writes kEscPica at the end of the run.
  report_printf(out, "%s", kEscCondensed);
  report_printf(out, " Team Name:  %-14s\n\n", printer_text(s.team_name));
  report_printf(out,
                " Name:                 P1/P2     AB   H   2B  3B  HR Runs RBIs  BB   K  SB  CS   "
                "SAvg   BAvg    Pwr Spd\n");

  for (const models::BattingRow& r : s.batting) {
    // The row is gathered first so that the batting line and its ending reach the printer in one
    // write.
    FormattedText row;
    put_batting_line(row, r);
    // put_batting_line leaves the line open, and both branches close it. The test is for presence,
    // not for a count above zero: a stored 15 prints " DL: 15 days", and a stored 0 would print
    // too.
    if (r.disabled_days)
      row.printf(" DL: %d days\n", *r.disabled_days);
    else
      row.append("\n");
    out.write(row.view());
  }
  // The totals arrive ready made in the model; nothing is added up in the loop above. Their
  // figures are split between totals and its line, so the argument order below has to follow the
  // headings.
  const SeasonBattingTotals& totals = s.batting_totals;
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
  for (const models::PitchingRow& q : s.pitching) {
    report_printf(out,
                  " %-12s%-8s %3d %3d %3d %3d %3d %3d %3d   %3d %3d %3d %3d    %5.1f %3d  %5.2f  "
                  "%3u\n",
                  printer_text(q.name.first), printer_text(q.name.second), q.wins,
                  q.losses, q.games, q.complete, q.started, q.saves, q.shutouts, q.hits, q.homers,
                  q.walks, q.strikeouts, q.innings, q.earned, static_cast<double>(q.era),
                  q.endurance);
  }
  const SeasonPitchingTotals& t = s.pitching_totals;
  // Games, starts and endurance have no total. Each five-blank gap is a skipped three-digit column
  // with a space on either side, which keeps CG and S under their headings.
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
  // Passed through %s, so a percent sign in the legend text would print as it stands.
  report_printf(out, "%s", kLegend2bK);
  report_printf(out, "%s", kLegend3bSb);
  report_printf(out, "\f");
}

}  // namespace dw
