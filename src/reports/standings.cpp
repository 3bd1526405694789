// The standings of both leagues, East and West side by side.
#include <cstdio>
#include <string>

#include "reports/printed.h"
#include "reports/reports.h"

namespace dw {

namespace {

// Half of a row: a team's name, wins, losses and games behind. A place that
// holds no team is blank, as wide as a team's half would be; a team without
// games behind has blanks in their place.
std::string half(const std::optional<models::Standing>& place, bool first_row) {
  if (!place) return std::string(first_row ? 27 : 28, ' ');
  const models::Standing& s = *place;
  PrinterText name = printer_text(s.name);
  char numbers[64];
  if (first_row) {
    std::snprintf(numbers, sizeof numbers, "%-14s %3d %3d   - ", name.c_str(), s.wins, s.losses);
  } else if (!s.games_behind) {
    std::snprintf(numbers, sizeof numbers, "%-14s %3d %3d      ", name.c_str(), s.wins, s.losses);
  } else {
    std::snprintf(numbers, sizeof numbers, "%-14s %3d %3d  %-4.1f", name.c_str(), s.wins, s.losses,
                  static_cast<double>(*s.games_behind));
  }
  return numbers;
}

void print_league(const models::LeagueStandings& league, PrinterStream& out) {
  report_printf(out, "     %9s League Standings\n", printer_text(league.name).c_str());
  report_printf(out, "     East             W   L   GB   West            W   L   GB\n");
  report_printf(out, "     ___________________________   __________________________\n");
  for (std::size_t row = 0; row < league.east.size(); ++row) {
    bool first = row == 0;
    report_printf(out, first ? "     %s   %s\n" : "     %s  %s\n", half(league.east[row], first).c_str(),
                  half(league.west[row], first).c_str());
  }
}

}  // namespace

void print_standings(const std::array<models::LeagueStandings, 2>& standings, PrinterStream& out) {
  print_league(standings[0], out);
  report_printf(out, "\n");
  print_league(standings[1], out);
  report_printf(out, "\f");
}

}  // namespace dw
