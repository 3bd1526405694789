// Every injured player of every team of both leagues.
#include "data/stats.h"
#include "reports/reports.h"

namespace dw {

void print_team_disabled_lines(const TeamData& team, PrinterStream& out) {
  for (const PlayerRecord& p : team.players) {
    if (on_disabled_list(p))
      report_printf(out, "           %-12s%-8s %-14s %3d Days\n", p.name1, p.name2, team.team_name,
                    p.dl_days);
  }
}

bool print_disabled_list(const LeagueData& league_a, const LeagueData& league_b,
                         const TeamLoader& load_team, PrinterStream& out) {
  report_printf(out, "%s", kEscCondensed);
  report_printf(out, "\t   Disabled List for all teams\n");
  report_printf(out, "\t   Name                 Team            Days Remaining\n");
  for (const LeagueData* league : {&league_a, &league_b}) {
    for (const auto& base_name : league->team_file) {
      if (base_name[0] == '\0') continue;
      const TeamData* team = load_team(base_name);
      if (team == nullptr) return false;
      print_team_disabled_lines(*team, out);
    }
  }
  report_printf(out, "\f");
  return true;
}

}  // namespace dw
