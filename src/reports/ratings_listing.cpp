// Every player of the loaded team with the historical line and all ratings.
#include "models/catalogue.h"
#include "reports/legend.h"
#include "reports/printed.h"

namespace dw {

// Prints each player as a block of three lines, a fourth for one with a pitching line, and a blank
// line. The title is repeated at the head of each new page, and the legend follows the last
// player.
void catalogue::Ratings::print(const TeamModel& listing, PrinterStream& out) {
  QuestionedText team_name = printer_text(listing.team_name);
  report_printf(out, " Team Name:  %-14s\n\n", team_name);
  // The loop counts by index because the page breaks below depend on the player's position in the
  // list.
  for (std::size_t i = 0; i < listing.players.size(); ++i) {
    const models::BattingRow& r = listing.players[i].batting;
    const BattingLine& line = r.line;
    const models::Ratings& g = r.ratings;
    FormattedText row;
    put_player(row, r);
    row.printf("AB: %4d  H: %4d  2B: %3d  3B: %3d  HR: %3d  Runs: %4d  RBIs: %4d  Bats: %c\n", line.ab,
               line.h, line.doubles, line.triples, line.hr, r.runs, r.rbi, r.bats);
    out.write(row.view());
    report_printf(out, " BB: %3d  K: %3d  SB: %3d  CS: %3d  SAvg: %-3.3f  BAvg: %-3.3f\n", line.bb,
                  line.k, r.sb, r.cs, static_cast<double>(line.savg),
                  static_cast<double>(line.bavg));
    report_printf(out,
                  " Pwr: %3u  Spd: %3u  Bunt: %3u  H&R: %3u  Range: %3u  Arm: %3u  Cl: %3u  Inj: "
                  "%3u Streak: %3u\n",
                  g.power, g.speed, g.bunting, g.hit_and_run, g.range, g.arm, g.clutch, g.injury,
                  g.streak);
    // The model decides who has this line; a player without one simply gets a shorter block.
    if (const auto& q = listing.players[i].pitching) {
      report_printf(out,
                    " W:%3d L:%3d G:%3d CG:%3d GS:%3d S:%3d SO:%3d H:%3d HR:%3d BB:%3d K:%3d "
                    "ERA:%-4.2f IP:%-5.1f EN:%3u Throw: %c\n",
                    q->wins, q->losses, q->games, q->complete, q->started, q->saves, q->shutouts,
                    q->hits, q->homers, q->walks, q->strikeouts, static_cast<double>(q->era),
                    q->innings, q->endurance, q->throws);
    }
    report_printf(out, "\n");
    // Breaks come after the 12th and the 24th player, so later players share the last page with
    // the legend. Twelve blocks of at most five lines and the two title lines make 62 lines at
    // most on each of the first two pages.
    if (i == 11 || i == 23) report_printf(out, "\f Team Name:  %-14s\n\n", team_name);
  }
  report_printf(out, "\n\n Legend:\n");
  report_printf(out, "%s%s%s%s", kLegendAbHr, kLegendHBb, kLegend2bK, kLegend3bSb);
  report_printf(out, "\f");
}

}  // namespace dw
