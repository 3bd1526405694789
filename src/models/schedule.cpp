/*
 * Turns the answers to the schedule questions into a range of day indexes, and a range into dated
 * days with both leagues' games. The two steps meet only in DayRange: schedule_range gives an
 * empty one for answers it does not know, and schedule_days then gives no days.
 */
#include "models/schedule.h"

#include <algorithm>
#include <cstring>

#include "data/stats.h"

namespace dw::models {

namespace {

DayRange month(int index) { return {kCalendar[index].first_day, kCalendar[index].end_day}; }

// A game byte packs two league slots, the first team in the high four bits, and 0 marks no game.
// In the second league 0x21 means slots 2 and 1, which are teams 19 and 18.
std::vector<Game> games_of(const LeagueData& league, int league_index, const ScheduleDay& day) {
  std::vector<Game> games;
  games.reserve(kGamesPerDay);
  for (std::uint8_t game : day.games) {
    if (game == 0) continue;
    int first = static_cast<int>(high4(game)), second = static_cast<int>(low4(game));
    games.push_back({team_number(league_index, first), team_number(league_index, second),
                     FileText(league.team_name[first]), FileText(league.team_name[second])});
  }
  return games;
}

}  // namespace

// The round-robin stretches all end before day 213 and differ only in their start, 15 days apart.
DayRange schedule_range(char first_answer, char month_answer) {
  switch (first_answer) {
    case '4': return {131, 213};
    case '3': return {146, 213};
    case '2': return {161, 213};
    case '1': return {176, 213};
    case 'H':
      // July to October: the fourth month on.
      if (month_answer >= '1' && month_answer <= '4') return month(month_answer - '1' + 3);
      return {};
    case 'F':
      if (month_answer == '1') return {7, 30};  // the full season opens on April 8
      if (month_answer >= '2' && month_answer <= '7') return month(month_answer - '1');
      return {};
    default: return {};
  }
}

std::vector<ScheduleDate> schedule_days(const LeagueData& league_a, const LeagueData& league_b,
                                        DayRange range) {
  std::vector<ScheduleDate> days;
  int first = std::max(range.first, 0), end = std::min(range.end, kScheduleDays);
  // The difference is held at 0 before the cast, since a negative one would turn into a huge
  // unsigned size.
  days.reserve(static_cast<std::size_t>(std::max(end - first, 0)));
  for (int d = first; d < end; ++d) {
    const ScheduleDay& day = league_a.schedule[d];
    ScheduleDay calendar{};
    set_calendar_day(d, calendar);
    // end_day is exclusive, so a day equal to it belongs to the next month. The search relies on
    // the last month ending after d.
    int month = 0;
    while (kCalendar[month].end_day <= d) ++month;
    days.push_back({d, std::string(day.month, strnlen(day.month, sizeof day.month)), day.day,
                    {month, calendar.month, calendar.day},
                    {games_of(league_a, 0, day), games_of(league_b, 1, league_b.schedule[d])}});
  }
  return days;
}

}  // namespace dw::models
