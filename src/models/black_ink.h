// Black ink: the seasons in which a player led his league in a category of
// the leaders.
#pragma once

#include <cstddef>
#include <vector>

#include "models/history.h"
#include "models/leaders.h"

namespace dw::models {

struct InkedSeason {
  std::size_t season = 0;  // index into the seasons
  Category category = Category::batting_average;
};

// By career: each season and category in which he led his league, alone or
// level with others (league_leads, so qualified), in season order and then
// the order of Category. His count of black ink is its size.
std::vector<std::vector<InkedSeason>> black_ink(const std::vector<LabelledSeason>& seasons, const Careers& careers,
                                                const Qualifiers& qualifiers);

}  // namespace dw::models
