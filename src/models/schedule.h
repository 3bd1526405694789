// The schedule of both leagues, day by day.
#pragma once

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "data/league.h"
#include "models/names.h"

namespace dw::models {

// A half-open range of day indexes.
struct DayRange {
  int first = 0;
  int end = 0;
};
// The stretch that the answers to the schedule questions select: the first
// answer as typed ('h' and 'f' as 'H' and 'F'), and the month answer, which
// is not looked at for the round-robin answers.
DayRange schedule_range(char first_answer, char month_answer);

// A game: its first team and its second, by team number and name.
struct Game {
  int first_team = 0, second_team = 0;
  FileText first_name, second_name;
};

// A day's place in the calendar of the season.
struct CalendarDate {
  int month = 0;             // 0 April .. 6 October
  std::string abbreviation;  // "APR"
  int day = 0;               // of the month
};
// The months of the season.
inline constexpr int kSeasonMonths = static_cast<int>(std::size(kCalendar));

// One day of the season in both leagues.
struct ScheduleDate {
  int index = 0;      // the day index
  std::string month;  // "APR", as the first league's record has it
  int day = 0;        // of the month, as the record has it
  CalendarDate calendar;  // where the day is, whatever the record holds
  // Each league's games of the day in slot order; a slot without a game
  // holds none.
  std::array<std::vector<Game>, 2> games;
};

// The days of a range, cut to the season.
std::vector<ScheduleDate> schedule_days(const LeagueData& league_a, const LeagueData& league_b,
                                        DayRange range);

}  // namespace dw::models
