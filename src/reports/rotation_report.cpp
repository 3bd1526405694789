// The pitching rotation, lineups, benches and reserve list of the loaded team.
#include "models/catalogue.h"
#include "reports/printed.h"

namespace dw {

namespace {

// Prints one row for each rotation line, so the two columns share the vector's order and an empty
// rotation leaves just the headings.
void print_rotation(const std::vector<models::RotationLine>& rotation, PrinterStream& out) {
  report_printf(out, "         Pitching Rotation:\n");
  report_printf(out, "         Starters             Relievers\n");
  report_printf(out, "         ________             _________\n");
  for (const models::RotationLine& line : rotation) {
    PrintedListing reliever(line.reliever);
    // The reliever is printed on both paths, while line.starter is read only when has_starter is
    // set. The leading blanks take the place of the starter's half: 9 + 12 + 8 + 1 = 30 columns,
    // which keeps the reliever under his heading.
    if (!line.has_starter) {
      report_printf(out, "                              %-12s%-8s\n", reliever.name1,
                    reliever.name2);
      continue;
    }
    PrintedListing starter(line.starter);
    report_printf(out, "         %-12s%-8s %-12s%-8s\n", starter.name1,
                  starter.name2, reliever.name1, reliever.name2);
  }
}

void print_lineup(const std::vector<models::LineupLine>& lineup, PrinterStream& out) {
  for (const models::LineupLine& line : lineup) {
    // The flag on the row decides this, not which lineup is being printed. Such a row is fixed
    // text, and its listings, positions and averages are not read.
    if (line.pitcher_slot) {
      report_printf(out,
                    "         Pitcher Slot               P                  Pitcher Slot               "
                    "P\n");
      continue;
    }
    // The position shown is the one the lineup line assigns to that side, not the listing's own
    // pair as on the bench.
    PositionNames positions(line.left_position, line.right_position);
    PrintedListing l(line.left), r(line.right);
    // The left half shows vs_left and the right half vs_right. Widths are minimums: 0.287 under
    // %-3.3f takes five characters, and a name1 over 12 characters pushes the rest of the row
    // right.
    report_printf(out,
                  "         %-12s%-8s      %-3s    %-3.3f        %-12s%-8s      %-3s   %-3.3f\n",
                  l.name1, l.name2, positions.first, l.vs_left, r.name1, r.name2, positions.second,
                  r.vs_right);
  }
}

// Prints no column headings of its own, so it has to follow print_lineup, under the headings its
// caller wrote.
void print_bench(const std::vector<models::BenchLine>& bench, PrinterStream& out) {
  report_printf(out, "\n         On the Bench:\n");
  for (const models::BenchLine& line : bench) {
    PrintedListing l(line.left), r(line.right);
    report_printf(out,
                  "         %-12s%-8s  %-3s/%-3s    %-3.3f        %-12s%-8s  %-3s/%-3s    %-3.3f\n",
                  l.name1, l.name2, l.positions.first, l.positions.second, l.vs_left, r.name1, r.name2,
                  r.positions.first, r.positions.second, r.vs_right);
  }
}

}  // namespace

void catalogue::Rotation::print(const TeamModel& t, PrinterStream& out) {
  print_rotation(t.rotation, out);

  report_printf(out, "\n         Lineup and Positions (No Designated Hitter):\n");
  report_printf(out,
                "         Versus Left Hand Pitchers        BAvg.        Versus Right Hand "
                "Pitchers      BAvg.\n");
  report_printf(out,
                "         _________________________        v LHP        "
                "__________________________      v RHP\n");
  // Both lineups go through the same row formats, so a change to a column width there must suit
  // both sets of headings.
  print_lineup(t.lineup_no_dh, out);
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
  // Reserve players are single listings, so one row carries both averages, against left and then
  // right.
  for (const models::Listing& listing : t.reserve) {
    PrintedListing p(listing);
    report_printf(out, "         %-12s%-8s  %-3s/%-3s  %-3.3f %-3.3f\n", p.name1, p.name2, p.positions.first,
                  p.positions.second, p.vs_left, p.vs_right);
  }
  // The form feed comes last and ends the page, so the next report starts on a new one.
  report_printf(out, "\f");
}

}  // namespace dw
