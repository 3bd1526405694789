/*
 * Loads the two leagues from their files, one after the other, and works out each schedule day's
 * date from its position. The dates are set only once a file's fields have all been read.
 */
#include "data/league.h"

#include <cstring>

#include "data/layout.h"

namespace dw {

void set_calendar_day(int day_index, ScheduleDay& day) {
  const CalendarMonth* month = &kCalendar[0];
  // The months are in ascending order, so the last match wins: index 30 passes April's 0 and May's
  // 30, and becomes May 1.
  for (const CalendarMonth& m : kCalendar)
    if (day_index >= m.first_day) month = &m;
  std::memcpy(day.month, month->abbreviation, 4);
  day.day = static_cast<std::int16_t>(day_index - month->first_day + 1);
}

LoadResult read_league(std::FILE* file, LeagueData& league, const std::string& file_name) {
  ReadFailures failures;
  if (!layout::read_fields(file, league, file_name, kLeagueReadErrorMessage,
                           failures))
    return ended_early(file_name, std::move(failures));
  for (int d = 0; d < kScheduleDays; ++d) set_calendar_day(d, league.schedule[d]);
  return failures;
}

LoadResult load_league_files(const FileOpener& open, LeagueData& league_a, LeagueData& league_b) {
  LoadSequence loads;
  for (auto [name, league] : {std::pair{"dh.lgu", &league_a}, std::pair{"nondh.lgu", &league_b}}) {
    OpenResult opened = open(name);
    // A failed open is recorded as a load result too, so both outcomes go through the one stop
    // test.
    if (!loads.add(opened ? read_league(opened->get(), *league, name)
                          : LoadResult(std::move(opened).failure())))
      break;
  }
  return std::move(loads).result();
}

}  // namespace dw
