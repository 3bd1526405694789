// The pitching rotation, lineups, benches and reserve list of the loaded team.
#include "reports/printed.h"
#include "reports/reports.h"

namespace dw {

namespace {

// The texts a row prints of a listed player: an entry that names nobody
// prints blank names and positions.
struct PrintedPlayer {
  // Both refer to the text inside the Listed they were made from, so a PrintedPlayer must not
  // outlive it.
  QuestionedText name1, name2;
  // Three blanks keep the width of a position name, so the columns after an empty entry stay in
  // place.
  char p1[4] = "   ";
  char p2[4] = "   ";

  explicit PrintedPlayer(const models::Listed& listed)
      : name1(printer_text(listed.name.first)), name2(printer_text(listed.name.second)) {
    // The name needs no such case: an empty one is padded to its width by the format.
    if (!listed.player) return;
    position_name(listed.position1, p1);
    position_name(listed.position2, p2);
  }
};

void print_rotation(const std::vector<models::RotationLine>& rotation, PrinterStream& out) {
  report_printf(out, "         Pitching Rotation:\n");
  report_printf(out, "         Starters             Relievers\n");
  report_printf(out, "         ________             _________\n");
  for (const models::RotationLine& line : rotation) {
    PrintedPlayer reliever(line.reliever);
    // With no starter, blanks fill his part of the line: 9 of margin, 12 + 8 of name and 1
    // between, so the reliever still begins after 30 characters.
    if (!line.starter) {
      report_printf(out, "                              %-12s%-8s\n", reliever.name1,
                    reliever.name2);
      continue;
    }
    PrintedPlayer starter(*line.starter);
    report_printf(out, "         %-12s%-8s %-12s%-8s\n", starter.name1,
                  starter.name2, reliever.name1, reliever.name2);
  }
}

// Prints a row for each slot, the left half with the average against left-handers and the right
// half against right-handers. The halves may name different players, as they are read from
// separate entries.
void print_lineup(const std::vector<models::LineupLine>& lineup, PrinterStream& out) {
  for (const models::LineupLine& line : lineup) {
    PrintedPlayer l(line.left), r(line.right);
    char lpos[4], rpos[4];
    // The position comes from the lineup slot, not from the player's own codes, so it is printed
    // even where the entry names nobody.
    position_name(line.left_position, lpos);
    position_name(line.right_position, rpos);
    report_printf(out,
                  "         %-12s%-8s      %-3s    %-3.3f        %-12s%-8s      %-3s   %-3.3f\n",
                  l.name1, l.name2, lpos, static_cast<double>(line.left.vs_left),
                  r.name1, r.name2, rpos, static_cast<double>(line.right.vs_right));
  }
}

void print_bench(const std::vector<models::BenchLine>& bench, PrinterStream& out) {
  report_printf(out, "\n         On the Bench:\n");
  for (const models::BenchLine& line : bench) {
    // A bench row has no slot position, so the player's own two codes are shown instead.
    PrintedPlayer l(line.left), r(line.right);
    report_printf(out,
                  "         %-12s%-8s  %-3s/%-3s    %-3.3f        %-12s%-8s  %-3s/%-3s    %-3.3f\n",
                  l.name1, l.name2, l.p1, l.p2,
                  static_cast<double>(line.left.vs_left), r.name1, r.name2, r.p1,
                  r.p2, static_cast<double>(line.right.vs_right));
  }
}

}  // namespace

void print_rotation_report(const models::ManagerTables& t, PrinterStream& out) {
  print_rotation(t.rotation, out);

  report_printf(out, "\n         Lineup and Positions (No Designated Hitter):\n");
  report_printf(out,
                "         Versus Left Hand Pitchers        BAvg.        Versus Right Hand "
                "Pitchers      BAvg.\n");
  report_printf(out,
                "         _________________________        v LHP        "
                "__________________________      v RHP\n");
  print_lineup(t.lineup_no_dh, out);
  // The lineup without a designated hitter holds eight slots; this fixed line stands for the
  // ninth, so it must come right after them. The other lineup brings nine of its own and needs
  // none.
  report_printf(out,
                "         Pitcher Slot               P                  Pitcher Slot               "
                "P\n");
  print_bench(t.bench_no_dh, out);

  report_printf(out, "\n         Lineup and Positions (Designated Hitter):\n");
  report_printf(out,
                "         Versus Left Hand Pitchers        BAvg.         Versus Right Hand "
                "Pitchers     BAvg.\n");
  report_printf(out,
                "         _________________________        v LHP         "
                "__________________________     v RHP\n");
  print_lineup(t.lineup_dh, out);
  print_bench(t.bench_dh, out);

  report_printf(out, "\n         Players on the Reserve List:\n");
  report_printf(out, "                                        BAvg. BAvg.\n");
  report_printf(out, "         Name:                  P1/P2   v LHP v RHP\n");
  for (const models::Listed& listed : t.reserve) {
    PrintedPlayer p(listed);
    report_printf(out, "         %-12s%-8s  %-3s/%-3s  %-3.3f %-3.3f\n", p.name1,
                  p.name2, p.p1, p.p2, static_cast<double>(listed.vs_left),
                  static_cast<double>(listed.vs_right));
  }
  report_printf(out, "\f");
}

}  // namespace dw
