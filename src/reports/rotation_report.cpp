// The pitching rotation, lineups, benches and reserve list of the loaded team.
#include "data/stats.h"
#include "reports/reports.h"

namespace dw {

namespace {

// What a row shows of the player a table entry names. An entry that is no
// roster slot shows blank names and positions and an average of 0.
struct Shown {
  const char* name1 = "";
  const char* name2 = "";
  char p1[4] = "   ";
  char p2[4] = "   ";
  float vs_left = 0;
  float vs_right = 0;
};

Shown shown(const TeamData& team, std::uint8_t entry) {
  Shown s;
  if (!is_roster_slot(entry)) return s;
  const PlayerRecord& p = team.players[entry];
  s.name1 = p.name1;
  s.name2 = p.name2;
  position_name(low4(p.positions), s.p1);
  position_name(high4(p.positions), s.p2);
  s.vs_left = average_vs_hand(team, entry, 'L');
  s.vs_right = average_vs_hand(team, entry, 'R');
  return s;
}

void print_rotation(const TeamData& team, PrinterStream& out) {
  report_printf(out, "         Pitching Rotation:\n");
  report_printf(out, "         Starters             Relievers\n");
  report_printf(out, "         ________             _________\n");
  for (const RotationRow& row : rotation_rows(team.lineup)) {
    Shown reliever = shown(team, row.reliever);
    if (!row.starter) {
      report_printf(out, "                              %-12s%-8s\n", reliever.name1,
                    reliever.name2);
      continue;
    }
    Shown starter = shown(team, *row.starter);
    report_printf(out, "         %-12s%-8s %-12s%-8s\n", starter.name1, starter.name2,
                  reliever.name1, reliever.name2);
  }
}

void print_lineup_rows(const TeamData& team, const std::uint8_t* left, const std::uint8_t* left_pos,
                       const std::uint8_t* right, const std::uint8_t* right_pos, int rows,
                       PrinterStream& out) {
  for (int s = 0; s < rows; ++s) {
    Shown l = shown(team, left[s]);
    Shown r = shown(team, right[s]);
    char lpos[4], rpos[4];
    position_name(left_pos[s], lpos);
    position_name(right_pos[s], rpos);
    report_printf(out,
                  "         %-12s%-8s      %-3s    %-3.3f        %-12s%-8s      %-3s   %-3.3f\n",
                  l.name1, l.name2, lpos, static_cast<double>(l.vs_left), r.name1, r.name2, rpos,
                  static_cast<double>(r.vs_right));
  }
}

void print_bench_rows(const TeamData& team, const std::uint8_t* left, const std::uint8_t* right,
                      int rows, PrinterStream& out) {
  report_printf(out, "\n         On the Bench:\n");
  for (int b = 0; b < rows; ++b) {
    Shown l = shown(team, left[b]);
    Shown r = shown(team, right[b]);
    report_printf(out,
                  "         %-12s%-8s  %-3s/%-3s    %-3.3f        %-12s%-8s  %-3s/%-3s    %-3.3f\n",
                  l.name1, l.name2, l.p1, l.p2, static_cast<double>(l.vs_left), r.name1, r.name2,
                  r.p1, r.p2, static_cast<double>(r.vs_right));
  }
}

}  // namespace

void print_rotation_report(const TeamData& team, PrinterStream& out) {
  const LineupTables& t = team.lineup;
  print_rotation(team, out);

  report_printf(out, "\n         Lineup and Positions (No Designated Hitter):\n");
  report_printf(out,
                "         Versus Left Hand Pitchers        BAvg.        Versus Right Hand "
                "Pitchers      BAvg.\n");
  report_printf(out,
                "         _________________________        v LHP        "
                "__________________________      v RHP\n");
  print_lineup_rows(team, t.lineup_nodh_vs_lhp, t.fieldpos_nodh_vs_lhp, t.lineup_nodh_vs_rhp,
                    t.fieldpos_nodh_vs_rhp, 8, out);
  report_printf(out,
                "         Pitcher Slot               P                  Pitcher Slot               "
                "P\n");
  print_bench_rows(team, t.bench_nodh_vs_lhp, t.bench_nodh_vs_rhp, 7, out);

  report_printf(out, "\n         Lineup and Positions (Designated Hitter):\n");
  report_printf(out,
                "         Versus Left Hand Pitchers        BAvg.         Versus Right Hand "
                "Pitchers     BAvg.\n");
  report_printf(out,
                "         _________________________        v LHP         "
                "__________________________     v RHP\n");
  print_lineup_rows(team, t.lineup_dh_vs_lhp, t.fieldpos_dh_vs_lhp, t.lineup_dh_vs_rhp,
                    t.fieldpos_dh_vs_rhp, 9, out);
  print_bench_rows(team, t.bench_dh_vs_lhp, t.bench_dh_vs_rhp, 6, out);

  report_printf(out, "\n         Players on the Reserve List:\n");
  report_printf(out, "                                        BAvg. BAvg.\n");
  report_printf(out, "         Name:                  P1/P2   v LHP v RHP\n");
  for (int r = 0; r < 5; ++r) {
    Shown p = shown(team, t.reserve[r]);
    report_printf(out, "         %-12s%-8s  %-3s/%-3s  %-3.3f %-3.3f\n", p.name1, p.name2, p.p1,
                  p.p2, static_cast<double>(p.vs_left), static_cast<double>(p.vs_right));
  }
  report_printf(out, "\f");
}

}  // namespace dw
