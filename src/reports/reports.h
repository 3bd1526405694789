// The printed reports. Each lays out the rows of its model (src/models) on
// the printer stream and ends with one form feed.
#pragma once

#include <array>
#include <vector>

#include "console/printer.h"
#include "models/injuries.h"
#include "models/lineups.h"
#include "models/schedule.h"
#include "models/standings.h"
#include "models/statistics.h"

namespace dw {

// Both leagues' division standings (key C).
void print_standings(const std::array<models::LeagueStandings, 2>& standings, PrinterStream& out);

// Both leagues' games of the days of a range, fifteen days a page (key G).
void print_schedule(const std::vector<models::ScheduleDate>& days, PrinterStream& out);

// The loaded team's season figures with totals (key S).
void print_season_statistics(const models::SeasonStatistics& statistics, PrinterStream& out);
// The loaded team's historical figures (key H).
void print_historical_statistics(const models::HistoricalStatistics& statistics,
                                 PrinterStream& out);
// Every player of the loaded team with all ratings (key B).
void print_ratings_listing(const models::RatingsListing& listing, PrinterStream& out);
// Rotation, lineups, benches and reserve list of the loaded team (key P).
void print_rotation_report(const models::ManagerTables& tables, PrinterStream& out);

// Every injured player of both leagues (key I). A list that a team's load
// ended keeps what it holds, and has no closing form feed.
void print_disabled_list(const models::DisabledList& list, PrinterStream& out);
// The disabled-list lines of injured players.
void print_team_disabled_lines(const std::vector<models::InjuredRow>& rows, PrinterStream& out);

}  // namespace dw
