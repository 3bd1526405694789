// The printed reports. Each writes its lines to the printer stream and ends
// with one form feed.
#pragma once

#include <functional>
#include <string>

#include "console/printer.h"
#include "data/league.h"
#include "data/team.h"

namespace dw {

// Both leagues' division standings (key C).
void print_standings(const LeagueData& league_a, const LeagueData& league_b, PrinterStream& out);

// A half-open range of day indexes.
struct DayRange {
  int first = 0;
  int end = 0;
};
// The stretch that the answers to the schedule questions select: the first
// answer as typed ('h' and 'f' as 'H' and 'F'), and the month answer, which
// is not looked at for the round-robin answers.
DayRange schedule_range(char first_answer, char month_answer);
// Both leagues' games of the days of a range, fifteen days a page (key G).
void print_schedule(const LeagueData& league_a, const LeagueData& league_b, DayRange range,
                    PrinterStream& out);

// The loaded team's season figures with totals (key S).
void print_season_statistics(const TeamData& team, PrinterStream& out);
// The loaded team's historical figures (key H).
void print_historical_statistics(const TeamData& team, PrinterStream& out);
// Every player of the loaded team with all ratings (key B).
void print_ratings_listing(const TeamData& team, PrinterStream& out);
// Rotation, lineups, benches and reserve list of the loaded team (key P).
void print_rotation_report(const TeamData& team, PrinterStream& out);

// Loads the team of a team file base name and gives it; nullptr when it could
// not be loaded, which ends the report where it stands.
using TeamLoader = std::function<const TeamData*(const std::string& base_name)>;
// Every injured player of both leagues (key I). False when a team could not be
// loaded: what was printed stays printed, and the closing form feed is not.
bool print_disabled_list(const LeagueData& league_a, const LeagueData& league_b,
                         const TeamLoader& load_team, PrinterStream& out);
// The disabled-list lines of one team.
void print_team_disabled_lines(const TeamData& team, PrinterStream& out);

}  // namespace dw
