// The schedule of both leagues for a stretch of the season.
#include <vector>

#include "reports/reports.h"
#include "console/frame.h"

namespace dw {

namespace {

struct Placed {
  int column, row;
  const char* text;
};

constexpr Placed kFirstScreen[] = {
    {31, 5, "Do you want to:"},
    {18, 7, "Print the schedule for a [4] Game Round Robin"},
    {18, 8, "Print the schedule for a [3] Game Round Robin"},
    {18, 9, "Print the schedule for a [2] Game Round Robin"},
    {18, 10, "Print the schedule for a [1] Game Round Robin"},
    {17, 11, "Print the schedule for a [H]alf Season (81 games)"},
    {17, 12, "Print the schedule for a [F]ull Season (162 games)"},
    {20, 14, "Any other key exits to the starting menu."},
    {27, 15, "Enter 1, 2, 3, 4, H, or F:"},
};

constexpr Placed kHalfSeasonScreen[] = {
    {25, 5, "Do you want the schedule for:"},
    {34, 7, "1.  July"},
    {34, 8, "2.  August"},
    {34, 9, "3.  September"},
    {34, 10, "4.  October"},
    {29, 12, "Enter 1, 2, 3, or 4:  "},
};

constexpr Placed kFullSeasonScreen[] = {
    {25, 5, "Do you want the schedule for:"},
    {34, 7, "1.  April"},
    {34, 8, "2.  May"},
    {34, 9, "3.  June"},
    {34, 10, "4.  July"},
    {34, 11, "5.  August"},
    {34, 12, "6.  September"},
    {34, 13, "7.  October"},
    {25, 15, "Enter 1, 2, 3, 4, 5, 6, or 7:  "},
};

// First day index of each month, April to October, and the end of October.
constexpr int kMonthStart[] = {0, 30, 61, 91, 122, 153, 183, 214};

template <std::size_t N>
char ask(Console& console, const Placed (&screen)[N], bool first) {
  if (!first) console.clear();
  draw_double_frame(console, 1, 1, 80, 25);
  for (const Placed& p : screen) {
    console.move_to(p.column, p.row);
    console.write(p.text);
  }
  std::string line = require_line(console);
  char answer = line.empty() ? '\0' : line[0];
  if (answer == 'h') answer = 'H';
  if (answer == 'f') answer = 'F';
  return answer;
}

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

void print_schedule_days(const LeagueData& league_a, const LeagueData& league_b, DayRange range,
                         PrinterStream& out) {
  int page_days = 0;
  for (int d = range.first; d < range.end; ++d) {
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

void print_schedule(Console& console, const LeagueData& league_a, const LeagueData& league_b,
                    PrinterStream& out) {
  console.clear();
  console.set_window(1, 1, 80, 25);
  console.set_attribute(0x1F);
  console.clear();
  char first = ask(console, kFirstScreen, true);
  char month = '\0';
  if (first == 'H') month = ask(console, kHalfSeasonScreen, false);
  if (first == 'F') month = ask(console, kFullSeasonScreen, false);
  print_schedule_days(league_a, league_b, schedule_range(first, month), out);
}

}  // namespace dw
