// Black ink: the seasons in which a player led his league in a category of
// the leaders.
#pragma once

#include <cstddef>
#include <vector>

#include "models/career_figures.h"
#include "models/context.h"
#include "models/figure_leaders.h"
#include "models/history.h"
#include "models/leaders.h"

namespace dw::models {

struct InkedSeason {
  std::size_t season = 0;  // index into the seasons
  LeaderCategory category = Category::batting_average;
};

// By career: each season and category in which he led his league, alone or
// level with others, so qualified: the season's own figures (league_leads)
// and those against the league (figure_leads, of `figures`, each season's
// by index). In season order, then the order of Category, then of
// FigureCategory. His count of black ink is its size.
std::vector<std::vector<InkedSeason>> black_ink(const std::vector<LabelledSeason>& seasons,
                                                const FiguresBySeason& figures, const Careers& careers,
                                                const Qualifiers& qualifiers);

}  // namespace dw::models
