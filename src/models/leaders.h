// Each league's leaders in this season's figures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
  // A batter short of the plate appearances, who is listed for the average
  // by the title rule: the appearances he lacked, counted as hitless at-bats.
  int missing_appearances = 0;
};

// What the rate leaders ask of a player, per game of his team: plate
// appearances (at-bats plus walks) of a batter, innings of a pitcher. A
// figure that meets its mark to within a millionth meets it, so that 3.1 a
// game over 10 games asks for 31 appearances, not 32.
struct Qualifiers {
  double plate_appearances_per_game = 3.1;
  double innings_per_game = 1.0;
};
bool qualifies_as_batter(long plate_appearances, long team_games, const Qualifiers& qualifiers);
bool qualifies_as_pitcher(long ip_tenths, long team_games, const Qualifiers& qualifiers);
// The fewest plate appearances that qualify a batter.
long appearances_to_qualify(int team_games, const Qualifiers& qualifiers);

// The top ten of each category, the first for the batting average (in the
// order of Category). A batter qualifies for the average with 3.1 plate
// appearances per team game, a pitcher for the earned run average with an
// inning per team game; the counting categories list those with some. Ties
// keep the order of the teams' slots, then of the roster; a team number met
// twice counts once.
// These are the default Qualifiers, without the title rule below.
using LeagueLeaders = std::array<std::vector<Leader>, kCategories>;
LeagueLeaders league_leaders(const LeagueSet& set, int league_index);

// The leaders with these qualifiers, and with the batting title's rule
// (MLB rule 9.22(a)): a batter with at-bats who is short of the plate
// appearances is listed for the average too when it leads once the
// appearances he lacks are counted as hitless at-bats, that is when it is
// then at least the best average of those who qualify. Where nobody
// qualifies, the rule lets nobody in. He is listed with his own average.
LeagueLeaders league_leaders(const LeagueSet& set, int league_index, const Qualifiers& qualifiers);

// Who led the league in each category, so qualified: the first of its
// leaders and every one level with him (the same figure, unrounded). A
// category nobody is listed in has no leader.
LeagueLeaders league_leads(const LeagueSet& set, int league_index, const Qualifiers& qualifiers);

}  // namespace dw::models
