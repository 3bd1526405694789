// The standings of both leagues, East and West side by side.
#include <cstdio>
#include <string>

#include "data/stats.h"
#include "reports/reports.h"

namespace dw {

namespace {

// A half of a row as text, for the rows that hold a division-order entry
// outside the team indexes. An entry that names no team leaves its half
// blank, as wide as the half of a team would be; a team whose leader is no
// team shows no games behind.
std::string half(const LeagueData& league, const std::int8_t* order, int row) {
  int team = order[row];
  int leader = order[0];
  if (!is_team_index(team)) return std::string(row == 0 ? 27 : 28, ' ');
  const WonLost& record = league.won_lost[team];
  char numbers[64];
  if (row == 0) {
    std::snprintf(numbers, sizeof numbers, "%-14s %3d %3d   - ", league.team_name[team],
                  record.wins, record.losses);
  } else if (!is_team_index(leader)) {
    std::snprintf(numbers, sizeof numbers, "%-14s %3d %3d      ", league.team_name[team],
                  record.wins, record.losses);
  } else {
    std::snprintf(numbers, sizeof numbers, "%-14s %3d %3d  %-4.1f", league.team_name[team],
                  record.wins, record.losses,
                  static_cast<double>(games_behind(league.won_lost[leader], record)));
  }
  return numbers;
}

void print_league(const LeagueData& league, int rows, PrinterStream& out) {
  report_printf(out, "     %9s League Standings\n", league.name);
  report_printf(out, "     East             W   L   GB   West            W   L   GB\n");
  report_printf(out, "     ___________________________   __________________________\n");
  for (int row = 0; row < rows; ++row) {
    int east = league.east_order[row];
    int west = league.west_order[row];
    bool indexes_valid = is_team_index(east) && is_team_index(west) &&
                         is_team_index(league.east_order[0]) && is_team_index(league.west_order[0]);
    if (!indexes_valid) {
      report_printf(out, row == 0 ? "     %s   %s\n" : "     %s  %s\n",
                    half(league, league.east_order, row).c_str(),
                    half(league, league.west_order, row).c_str());
      continue;
    }
    const WonLost& e = league.won_lost[east];
    const WonLost& w = league.won_lost[west];
    if (row == 0) {
      report_printf(out, "     %-14s %3d %3d   -    %-14s %3d %3d   - \n", league.team_name[east],
                    e.wins, e.losses, league.team_name[west], w.wins, w.losses);
    } else {
      float east_behind = games_behind(league.won_lost[league.east_order[0]], e);
      float west_behind = games_behind(league.won_lost[league.west_order[0]], w);
      report_printf(out, "     %-14s %3d %3d  %-4.1f  %-14s %3d %3d  %-4.1f\n",
                    league.team_name[east], e.wins, e.losses, static_cast<double>(east_behind),
                    league.team_name[west], w.wins, w.losses, static_cast<double>(west_behind));
    }
  }
}

}  // namespace

void print_standings(const LeagueData& league_a, const LeagueData& league_b, PrinterStream& out) {
  print_league(league_a, 7, out);
  report_printf(out, "\n");
  print_league(league_b, 6, out);
  report_printf(out, "\f");
}

}  // namespace dw
