// The schedule of both leagues for a stretch of the season.
#include <algorithm>
#include <vector>

#include "reports/reports.h"

namespace dw {

namespace {

// First day index of each month, April to October, and the end of October.
constexpr int kMonthStart[] = {0, 30, 61, 91, 122, 153, 183, 214};

// The non-zero game bytes of one day, in slot order.
std::vector<std::uint8_t> day_list(const ScheduleDay& day) {
  std::vector<std::uint8_t> games;
  for (std::uint8_t game : day.games)
    if (game != 0) games.push_back(game);
  return games;
}

void print_teams(const LeagueData& league, const std::vector<std::uint8_t>& games, bool first_team,
                 PrinterStream& out) {
  for (std::uint8_t game : games)
    report_printf(out, "%-14s ", league.team_name[first_team ? game >> 4 : game & 0x0F]);
}

}  // namespace

DayRange schedule_range(char first_answer, char month_answer) {
  switch (first_answer) {
    case '4': return {131, 213};
    case '3': return {146, 213};
    case '2': return {161, 213};
    case '1': return {176, 213};
    case 'H':
      if (month_answer >= '1' && month_answer <= '4') {
        int month = month_answer - '1' + 3;  // July is the fourth month
        return {kMonthStart[month], kMonthStart[month + 1]};
      }
      return {};
    case 'F':
      if (month_answer == '1') return {7, 30};  // the full season opens on April 8
      if (month_answer >= '2' && month_answer <= '7') {
        int month = month_answer - '1';
        return {kMonthStart[month], kMonthStart[month + 1]};
      }
      return {};
    default: return {};
  }
}

void print_schedule(const LeagueData& league_a, const LeagueData& league_b, DayRange range,
                    PrinterStream& out) {
  int page_days = 0;
  int first = std::max(range.first, 0), end = std::min(range.end, kScheduleDays);
  for (int d = first; d < end; ++d) {
    auto games_a = day_list(league_a.schedule[d]);
    auto games_b = day_list(league_b.schedule[d]);
    report_printf(out, " %s %2d: ", league_a.schedule[d].month, league_a.schedule[d].day);
    print_teams(league_a, games_a, true, out);
    report_printf(out, "\n         ");
    print_teams(league_a, games_a, false, out);
    report_printf(out, "\n         ");
    print_teams(league_b, games_b, true, out);
    report_printf(out, "\n         ");
    print_teams(league_b, games_b, false, out);
    report_printf(out, "\n");
    if (++page_days == 15) {
      report_printf(out, "\f");
      page_days = 0;
    }
  }
  report_printf(out, "\f");
}

}  // namespace dw
