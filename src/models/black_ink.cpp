#include "models/black_ink.h"

namespace dw::models {

std::vector<std::vector<InkedSeason>> black_ink(const std::vector<LabelledSeason>& seasons,
                                                const FiguresBySeason& figures, const Careers& careers,
                                                const Qualifiers& qualifiers) {
  std::vector<std::vector<InkedSeason>> ink(careers.careers.size());
  // A player plays in one league a season, so his entries come in season
  // order and then category order as they are added.
  auto add = [&](std::size_t k, const PlayerId& player, LeaderCategory category) {
    if (std::optional<std::size_t> career = careers.career_of(k, player)) ink[*career].push_back({k, category});
  };
  for (std::size_t k = 0; k < seasons.size(); ++k)
    for (int league = 0; league < 2; ++league) {
      LeagueLeaders leads = league_leads(seasons[k].set, league, qualifiers);
      for (std::size_t c = 0; c < kCategories; ++c)
        for (const Leader& leader : leads[c]) add(k, leader.player, static_cast<Category>(c));
      if (k >= figures.size()) continue;
      FigureLeaders figure = figure_leads(figures[k]->leagues[static_cast<std::size_t>(league)], qualifiers);
      for (std::size_t c = 0; c < kFigureCategories; ++c)
        for (const FigureLeader& leader : figure[c]) add(k, leader.player, static_cast<FigureCategory>(c));
    }
  return ink;
}

}  // namespace dw::models
