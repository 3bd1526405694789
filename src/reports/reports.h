// The printed reports. Each writes its lines to the printer stream and ends
// with one form feed.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "console/printer.h"
#include "data/league.h"
#include "data/team.h"

namespace dw {

// Both leagues' division standings (key C).
void print_standings(const LeagueData& league_a, const LeagueData& league_b, PrinterStream& out);

// Asks for a stretch of the season, then prints both leagues' games (key G).
void print_schedule(Console& console, const LeagueData& league_a, const LeagueData& league_b,
                    PrinterStream& out);
// A half-open range of day indexes.
struct DayRange {
  int first = 0;
  int end = 0;
};
// The stretch that the answers to the schedule questions select; `month` is
// not looked at for the round-robin answers.
DayRange schedule_range(char first_answer, char month_answer);
// The days of a range, both leagues, as the schedule prints them.
void print_schedule_days(const LeagueData& league_a, const LeagueData& league_b, DayRange range,
                         PrinterStream& out);

// The loaded team's season figures with totals (key S).
void print_season_statistics(const TeamData& team, PrinterStream& out);
// The loaded team's historical figures (key H).
void print_historical_statistics(const TeamData& team, PrinterStream& out);
// Every player of the loaded team with all ratings (key B).
void print_ratings_listing(const TeamData& team, PrinterStream& out);
// Rotation, lineups, benches and reserve list of the loaded team (key P).
void print_rotation_report(const TeamData& team, PrinterStream& out);

// Loads the team of a team file base name and gives it.
using TeamLoader = std::function<const TeamData&(const std::string& base_name)>;
// Every injured player of both leagues (key I).
void print_disabled_list(Console& console, const LeagueData& league_a, const LeagueData& league_b,
                         const TeamLoader& load_team, PrinterStream& out);
// The disabled-list lines of one team.
void print_team_disabled_lines(const TeamData& team, PrinterStream& out);

}  // namespace dw
