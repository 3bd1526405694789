// Each league's award races of a season, the top ten of each.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "models/context.h"
#include "models/history.h"
#include "models/names.h"

namespace dw::models {

inline constexpr std::size_t kAwardRace = 10;

// A player in a race, and the figure that puts him there.
struct AwardEntry {
  PlayerId player;
  PlayerName name;
  double score = 0;  // his WAR, or his Cy Young Predictor points
};

// The races of one league. Ties stay in the order of the teams, then of the
// roster; an empty roster slot (no name) runs in none, nor does a player who
// neither came to the plate nor pitched in a game.
struct AwardRaces {
  // Most valuable player: by WAR, at the plate and on the mound together.
  // Empty where the league has no constants.
  std::vector<AwardEntry> most_valuable;
  // Pitcher of the year: the pitchers, by the Cy Young Predictor.
  std::vector<AwardEntry> pitcher;
  // Newcomer of the year: by WAR, among the players in their first season,
  // those whose career begins in it and whose records hold no figures of
  // seasons before (in the first season of a history every career begins).
  std::vector<AwardEntry> newcomer;
};

// The races of season `season` of the careers' seasons, whose figures are
// `figures`: the first league's, then the second's.
std::array<AwardRaces, 2> award_races(const SeasonFigures& figures, const Careers& careers, std::size_t season);

}  // namespace dw::models
