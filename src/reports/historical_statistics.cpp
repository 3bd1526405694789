// The historical statistics of the loaded team.
#include "models/catalogue.h"
#include "reports/legend.h"
#include "reports/printed.h"

namespace dw {

// Prints the batting table, the pitching table and the legend, in the order of the model's rows
// and without totals. The headings are fixed text, so a changed column width in a row format needs
// the same change in its heading, and for batters that format is shared through put_batting_line.
void catalogue::HistoricalStatistics::print(const TeamModel& s, PrinterStream& out) {
  report_printf(out, " Team Name:  %-14s\n\n", printer_text(s.team_name));
  report_printf(out,
                " Name:                 P1/P2     AB   H   2B  3B  HR Runs RBIs  BB   K  SB  CS   "
                "SAvg   BAvg    Pwr Spd Bats\n");
  for (const models::BattingRow& r : s.batting) {
    FormattedText row;
    // This leaves the line open after the speed rating; the report adds the batting hand and the
    // line's end, then writes the row in one piece.
    put_batting_line(row, r);
    row.printf("    %c\n", r.bats);
    out.write(row.view());
  }

  report_printf(out, "\n\n\n Pitching Statistics\n");
  report_printf(out,
                " Name                   W   L  GA  CG  GS   S  SO     H  HR  BB   K ERA    IP    "
                "End Thr\n\n");
  for (const models::PitchingRow& q : s.pitching) {
    report_printf(out,
                  " %-12s%-8s %3d %3d %3d %3d %3d %3d %3d   %3d %3d %3d %3d %-4.2f  %-5.1f %3u   "
                  "%c\n",
                  printer_text(q.name.first), printer_text(q.name.second), q.wins,
                  q.losses, q.games, q.complete, q.started, q.saves, q.shutouts, q.hits, q.homers,
                  q.walks, q.strikeouts, static_cast<double>(q.era), q.innings, q.endurance,
                  q.throws);
  }

  report_printf(out, "\n\n Legend:\n");
  report_printf(out, "%s%s%s%s", kLegendAbHr, kLegendHBb, kLegend2bK, kLegend3bSb);
  report_printf(out, "\f");
}

}  // namespace dw
