// The schedule of both leagues for a stretch of the season.
#include "models/catalogue.h"
#include "reports/printed.h"

namespace dw {

namespace {

void put_teams(FormattedText& text, const std::vector<models::Game>& games, bool first_team) {
  for (const models::Game& game : games)
    text.printf("%-14s ", printer_text(first_team ? game.first_name : game.second_name));
}

}  // namespace

void catalogue::Schedule::print(const LeagueModel& days, PrinterStream& out) {
  int page_days = 0;
  for (const models::ScheduleDate& day : days) {
    // A day's four lines in one write.
    FormattedText text;
    text.printf(" %s %2d: ", day.month.c_str(), day.day);
    put_teams(text, day.games[0], true);
    text.append("\n         ");
    put_teams(text, day.games[0], false);
    text.append("\n         ");
    put_teams(text, day.games[1], true);
    text.append("\n         ");
    put_teams(text, day.games[1], false);
    text.append("\n");
    if (++page_days == 15) {
      text.append("\f");
      page_days = 0;
    }
    out.write(text.view());
  }
  report_printf(out, "\f");
}

}  // namespace dw
