// The standings of both leagues' divisions.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/league.h"
#include "models/names.h"

namespace dw::models {

// A team's line in its division.
struct Standing {
  int team = 0;  // its team number
  FileText name;
  int wins = 0, losses = 0;
  float percentage = 0;  // wins per game played
  bool leader = false;   // the division order's first entry
  // Half a game per win and per loss behind the leader; none for the leader
  // and for every team of a division whose first entry names no team.
  std::optional<float> games_behind;
};

// One league's standings. Each division has a place for every row the
// report shows (7 for the first league, 6 for the second), and a place
// whose division order entry is no team index holds no team.
struct LeagueStandings {
  FileText name;
  std::vector<std::optional<Standing>> east, west;
};

// Both leagues, the first one first.
std::array<LeagueStandings, 2> standings(const LeagueData& league_a, const LeagueData& league_b);

// Where a team finished: its division, its place there (1 + the teams
// above it in the division's order), how many teams the division holds,
// and its line. A team both orders list is placed in the East, where it is
// met first; one neither lists has no place.
struct DivisionPlace {
  bool east = true;
  int place = 0;
  int teams = 0;
  Standing standing;
};
std::optional<DivisionPlace> place_of(const std::array<LeagueStandings, 2>& both, int team);

}  // namespace dw::models
