// The leaders in the figures against the league: each league's of a season,
// and, over an archive's seasons, the best careers and single seasons.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "models/career_figures.h"
#include "models/context.h"
#include "models/estimates.h"
#include "models/history.h"
#include "models/leaders.h"

namespace dw::models {

enum class FigureCategory { ops_plus, woba, wrc_plus, batting_war, era_plus, fip, pitching_war };
inline constexpr std::size_t kFigureCategories = 7;

// The figure a category ranks by, whose text (estimates.h) names it.
Figure figure_of(FigureCategory category);
// A batter's figure (else a pitcher's).
bool batting_category(FigureCategory category);
// FIP: the lowest is the best.
bool lowest_first(FigureCategory category);
// A rate, which a player qualifies for as for the averages; WAR, a sum,
// asks nothing.
bool rate_category(FigureCategory category);

// Any category of the leaders: one of the season's own figures, or one
// against the league.
using LeaderCategory = std::variant<Category, FigureCategory>;

// A leader, the figure unrounded and what it was made over.
struct FigureLeader {
  PlayerId player;
  PlayerName name;
  double figure = 0;
  long plate_appearances = 0;  // beside a batter's figure
  long outs = 0;               // beside a pitcher's
};
using FigureLeaders = std::array<std::vector<FigureLeader>, kFigureCategories>;

// The top ten of a league-season in each category, in the order of
// FigureCategory. A batter's figure asks for a plate appearance, a
// pitcher's for an out; the rates ask more: OPS+, wOBA and wRC+ the plate
// appearances the batting average asks, ERA+ and FIP the innings the
// earned run average asks. A player without a name, or without the figure
// (ERA+ at an ERA of 0), is in no list. Ties keep the order of the teams,
// then of the roster.
FigureLeaders figure_leaders(const LeagueSeason& league, const Qualifiers& qualifiers);
// Who led: the first of each category and every one level with him (the
// same figure, unrounded).
FigureLeaders figure_leads(const LeagueSeason& league, const Qualifiers& qualifiers);

// ---- Over the seasons ----------------------------------------------------------------

struct HistoryFigureLeader {
  std::size_t career = 0;
  std::optional<std::size_t> season;  // for one season's figure
  int team = 0;                       // his team that season
  double figure = 0;
  long plate_appearances = 0, outs = 0;
};
using HistoryFigureLeaders = std::array<std::vector<HistoryFigureLeader>, kFigureCategories>;

// The ten best careers in each category, of a plate appearance or an out as
// a season's are: a rate asks the plate appearances or the innings a game
// of his teams that career_leaders asks for the averages, over as many
// seasons; `figures` is each career's.
HistoryFigureLeaders career_figure_leaders(const Careers& careers, const std::vector<CareerFigures>& figures,
                                           std::size_t season_count, const Qualifiers& qualifiers);
// The ten best single seasons of both leagues in each category, qualified
// as each season's leaders are; ties in season order, then as each season's
// leaders have them. `figures` is each season's.
HistoryFigureLeaders season_figure_leaders(const FiguresBySeason& figures, const Careers& careers,
                                           const Qualifiers& qualifiers);

}  // namespace dw::models
