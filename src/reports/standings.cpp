// The standings of both leagues, East and West side by side.
#include "models/catalogue.h"
#include "reports/printed.h"

namespace dw {

namespace {

// Half of a row: a team's name, wins, losses and games behind. A place that
// holds no team is blank, as wide as a team's half would be; a team without
// games behind has blanks in their place.
void put_half(FormattedText& line, const std::optional<models::Standing>& place, bool first_row) {
  if (!place) {
    line.append(first_row ? "                           " : "                            ");
    return;
  }
  const models::Standing& s = *place;
  QuestionedText name = printer_text(s.name);
  if (first_row)
    line.printf("%-14s %3d %3d   - ", name, s.wins, s.losses);
  else if (!s.games_behind)
    line.printf("%-14s %3d %3d      ", name, s.wins, s.losses);
  else
    line.printf("%-14s %3d %3d  %-4.1f", name, s.wins, s.losses, static_cast<double>(*s.games_behind));
}

void print_league(const models::LeagueStandings& league, PrinterStream& out) {
  report_printf(out, "     %9s League Standings\n", printer_text(league.name));
  report_printf(out, "     East             W   L   GB   West            W   L   GB\n");
  report_printf(out, "     ___________________________   __________________________\n");
  for (std::size_t row = 0; row < league.east.size(); ++row) {
    bool first = row == 0;
    FormattedText line;
    line.append("     ");
    put_half(line, league.east[row], first);
    line.append(first ? "   " : "  ");
    put_half(line, league.west[row], first);
    line.append("\n");
    out.write(line.view());
  }
}

}  // namespace

void catalogue::Standings::print(const LeagueModel& standings, PrinterStream& out) {
  print_league(standings[0], out);
  report_printf(out, "\n");
  print_league(standings[1], out);
  report_printf(out, "\f");
}

}  // namespace dw
