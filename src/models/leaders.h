// Each league's leaders in this season's figures.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "models/league_set.h"
#include "models/names.h"

namespace dw::models {

enum class Category {
  batting_average,
  home_runs,
  runs_batted_in,
  stolen_bases,
  earned_run_average,
  wins,
  saves,
  strikeouts,
};
inline constexpr std::size_t kCategories = 8;
// How many leaders a category lists.
inline constexpr std::size_t kLeaders = 10;

// A leader and the figures that put him there.
struct Leader {
  PlayerId player;
  PlayerName name;
  long count = 0;  // the figure of a counting category
  float rate = 0;  // the batting average, or the earned run average
  int at_bats = 0, hits = 0;  // beside the batting average
  double innings = 0;         // beside the earned run average
  int earned = 0;
};

// The top ten of each category, the first for the batting average (in the
// order of Category). A batter qualifies for the average with 3.1 plate
// appearances per team game, a pitcher for the earned run average with an
// inning per team game; the counting categories list those with some. Ties
// keep the order of the teams' slots, then of the roster; a team number met
// twice counts once.
using LeagueLeaders = std::array<std::vector<Leader>, kCategories>;
LeagueLeaders league_leaders(const LeagueSet& set, int league_index);

}  // namespace dw::models
