// The league files "dh.lgu" and "nondh.lgu".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/files.h"

namespace dw {

constexpr int kTeamSlots = 16;
constexpr int kScheduleDays = 214;  // April 1 to October 31
constexpr int kGamesPerDay = 8;
constexpr long kLeagueFileSize = 2816;

struct ScheduleDay {
  char month[4];
  std::int16_t day;
  std::uint8_t games[kGamesPerDay];  // 0 no game, else first team << 4 | second
};

struct WonLost {
  std::int8_t wins;
  std::int8_t losses;
};

// One league; texts end with a zero byte one past their file field.
struct LeagueData {
  char name[9];
  char team_file[kTeamSlots][14];
  char team_name[kTeamSlots][15];
  ScheduleDay schedule[kScheduleDays];
  std::int8_t east_order[8];
  std::int8_t west_order[8];
  WonLost won_lost[kTeamSlots];
};

// The months of the season: the day indexes each one spans.
struct CalendarMonth {
  int first_day;
  int end_day;
  char abbreviation[4];
};
inline constexpr CalendarMonth kCalendar[] = {
    {0, 30, "APR"},    {30, 61, "MAY"},   {61, 91, "JUN"},  {91, 122, "JUL"},
    {122, 153, "AUG"}, {153, 183, "SEP"}, {183, 214, "OCT"}};

// Sets a schedule day's month and day of the month from its day index.
void set_calendar_day(int day_index, ScheduleDay& day);

// Reads one league file from `file` into `league`, which starts zero-filled.
// The load ends early when a name field is cut short by the end of the
// file; every other failed read of a name field is a read failure and
// reading goes on. `file_name` names the file in what is reported.
LoadResult read_league(std::FILE* file, LeagueData& league, const std::string& file_name = "");

// Fills `league_a` from "dh.lgu", then `league_b` from "nondh.lgu". It stops
// at the first file that cannot be opened or ends early; "nondh.lgu" is then
// not tried. The read failures of both files are reported in order.
LoadResult load_league_files(const FileOpener& open, LeagueData& league_a, LeagueData& league_b);

// The message standard output shows for a read failure of a league file.
inline constexpr char kLeagueReadErrorMessage[] = "File read error";

// A team index of a league (0..15), as the division orders hold them.
inline bool is_team_index(int index) { return index >= 0 && index < kTeamSlots; }

}  // namespace dw
