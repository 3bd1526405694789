// The schedule of both leagues for a stretch of the season.
#include "reports/printed.h"
#include "reports/reports.h"

namespace dw {

namespace {

void print_teams(const std::vector<models::Game>& games, bool first_team, PrinterStream& out) {
  for (const models::Game& game : games)
    report_printf(out, "%-14s ", printer_text(first_team ? game.first_name : game.second_name).c_str());
}

}  // namespace

void print_schedule(const std::vector<models::ScheduleDate>& days, PrinterStream& out) {
  int page_days = 0;
  for (const models::ScheduleDate& day : days) {
    report_printf(out, " %s %2d: ", day.month.c_str(), day.day);
    print_teams(day.games[0], true, out);
    report_printf(out, "\n         ");
    print_teams(day.games[0], false, out);
    report_printf(out, "\n         ");
    print_teams(day.games[1], true, out);
    report_printf(out, "\n         ");
    print_teams(day.games[1], false, out);
    report_printf(out, "\n");
    if (++page_days == 15) {
      report_printf(out, "\f");
      page_days = 0;
    }
  }
  report_printf(out, "\f");
}

}  // namespace dw
