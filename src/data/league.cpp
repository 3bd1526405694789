#include "data/league.h"

#include <cstring>

#include "data/program_exit.h"

namespace dw {

namespace {

// A read whose outcome counts: the end of the file ends the program, any
// other failure is reported and loading goes on.
void verified_read(std::FILE* file, void* field, std::size_t size, Console& console) {
  if (std::fread(field, 1, size, file) == size) return;
  if (std::feof(file)) throw ProgramExit{1};
  console.message("File read error");
  std::clearerr(file);
}

// A read whose outcome is not looked at.
void plain_read(std::FILE* file, void* field, std::size_t size) {
  if (std::fread(field, 1, size, file) != size) std::clearerr(file);
}

void skip(std::FILE* file, std::size_t size) {
  char scratch[557];
  plain_read(file, scratch, size);
}

struct MonthStart {
  int first_index;
  const char* name;
};

constexpr MonthStart kMonths[] = {{0, "APR"},   {30, "MAY"},  {61, "JUN"}, {91, "JUL"},
                                  {122, "AUG"}, {153, "SEP"}, {183, "OCT"}};

}  // namespace

void set_calendar_day(int day_index, ScheduleDay& day) {
  const MonthStart* month = &kMonths[0];
  for (const MonthStart& m : kMonths)
    if (day_index >= m.first_index) month = &m;
  std::memcpy(day.month, month->name, 4);
  day.day = static_cast<std::int16_t>(day_index - month->first_index + 1);
}

void read_league(std::FILE* file, LeagueData& league, Console& console) {
  skip(file, 2);
  plain_read(file, league.name, 8);
  skip(file, 7);
  for (auto& name : league.team_file) verified_read(file, name, 13, console);
  for (auto& name : league.team_name) verified_read(file, name, 14, console);
  for (int i = 0; i < kTeamSlots; ++i) {
    char discarded[3];
    verified_read(file, discarded, 3, console);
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
}

void load_league_files(const FileOpener& open, Console& console, LeagueData& league_a,
                       LeagueData& league_b) {
  for (auto [name, league] : {std::pair{"dh.lgu", &league_a}, std::pair{"nondh.lgu", &league_b}}) {
    FilePtr file(open(name));
    if (!file) {
      console.message("Cannot open file");
      throw ProgramExit{1};
    }
    read_league(file.get(), *league, console);
  }
}

}  // namespace dw
