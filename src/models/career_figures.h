// A career's figures against the leagues he played in: each of his seasons
// as its league-season's figures have it, and the career's from their sums.
#pragma once

#include <optional>
#include <vector>

#include "models/context.h"
#include "models/history.h"

namespace dw::models {

// A season of his, against its league: none where he has no such line or
// its league has no constants.
struct CareerSeasonFigures {
  const BatterSeason* batting = nullptr;
  const PitcherSeason* pitching = nullptr;
};

// The career's figures, over the seasons whose league has constants. Each
// adjusted figure sets the career's own against his leagues' weighted as
// his seasons were:
//   OPS+ = 100 × (OBP / lgOBP + SLG / lgSLG − 1), OBP and SLG of the summed
//          counts, lgOBP and lgSLG his leagues' weighted by his PA;
//   wOBA = Σ weighted events / Σ PA, each season's events by its weights;
//   wRC+ = 100 × (Σ wRAA + Σ lgR/lgPA × PA) / Σ lgR/lgPA × PA;
//   ERA+ = 100 × lgERA / ERA, lgERA his leagues' weighted by his innings;
//   FIP  = Σ FIP × IP / Σ IP;
//   WAR  = Σ WAR.
// A rate is none without its divisor (PA, innings, earned runs for ERA+).
struct CareerFigures {
  std::vector<CareerSeasonFigures> seasons;  // one a season of the career, in its order
  long plate_appearances = 0;
  std::optional<double> ops_plus, woba, wrc_plus, batting_war;
  long outs = 0;
  std::optional<double> era, era_plus, fip, pitching_war;
  std::optional<double> war;  // at the plate and on the mound together
};

// Every season's figures, by season index, wherever each is kept (a
// season's model keeps its own).
using FiguresBySeason = std::vector<const SeasonFigures*>;

CareerFigures career_figures(const Career& career, const FiguresBySeason& figures);

// Every season's figures, by season index; and where each of them is.
std::vector<SeasonFigures> history_figures(const std::vector<LabelledSeason>& seasons);
FiguresBySeason by_season(const std::vector<SeasonFigures>& figures);

}  // namespace dw::models
