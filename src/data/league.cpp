#include "data/league.h"

#include <cerrno>
#include <cstring>

namespace dw {

namespace {

// A read whose outcome counts: the end of the file ends the load, any other
// failure is noted and loading goes on. False when the load must end.
bool verified_read(std::FILE* file, void* field, std::size_t size, const std::string& file_name,
                   ReadFailures& failures) {
  errno = 0;
  if (std::fread(field, 1, size, file) == size) return true;
  if (std::feof(file)) return false;
  failures.push_back({file_name, kLeagueReadErrorMessage, errno != 0 ? errno : EIO});
  std::clearerr(file);
  return true;
}

// A read whose outcome is not looked at.
void plain_read(std::FILE* file, void* field, std::size_t size) {
  if (std::fread(field, 1, size, file) != size) std::clearerr(file);
}

void skip(std::FILE* file, std::size_t size) {
  char scratch[557];
  plain_read(file, scratch, size);
}

}  // namespace

void set_calendar_day(int day_index, ScheduleDay& day) {
  const CalendarMonth* month = &kCalendar[0];
  for (const CalendarMonth& m : kCalendar)
    if (day_index >= m.first_day) month = &m;
  std::memcpy(day.month, month->abbreviation, 4);
  day.day = static_cast<std::int16_t>(day_index - month->first_day + 1);
}

LoadResult read_league(std::FILE* file, LeagueData& league, const std::string& file_name) {
  ReadFailures failures;
  auto verified = [&](void* field, std::size_t size) {
    return verified_read(file, field, size, file_name, failures);
  };
  skip(file, 2);
  plain_read(file, league.name, 8);
  skip(file, 7);
  for (auto& name : league.team_file)
    if (!verified(name, 13)) return ended_early(file_name, std::move(failures));
  for (auto& name : league.team_name)
    if (!verified(name, 14)) return ended_early(file_name, std::move(failures));
  for (int i = 0; i < kTeamSlots; ++i) {
    char discarded[3];
    if (!verified(discarded, 3)) return ended_early(file_name, std::move(failures));
  }
  skip(file, 1);
  skip(file, 1);
  for (int d = 0; d < kScheduleDays; ++d) {
    set_calendar_day(d, league.schedule[d]);
    plain_read(file, league.schedule[d].games, kGamesPerDay);
  }
  skip(file, 557);
  plain_read(file, league.east_order, 8);
  plain_read(file, league.west_order, 8);
  for (auto& team : league.won_lost) plain_read(file, &team.wins, 1);
  for (auto& team : league.won_lost) plain_read(file, &team.losses, 1);
  return failures;
}

LoadResult load_league_files(const FileOpener& open, LeagueData& league_a, LeagueData& league_b) {
  LoadSequence loads;
  for (auto [name, league] : {std::pair{"dh.lgu", &league_a}, std::pair{"nondh.lgu", &league_b}}) {
    OpenResult opened = open(name);
    if (!loads.add(opened ? read_league(opened->get(), *league, name)
                          : LoadResult(std::move(opened).failure())))
      break;
  }
  return std::move(loads).result();
}

}  // namespace dw
