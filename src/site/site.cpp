#include "site/site.h"

#include <optional>

#include "models/history.h"
#include "site/pages.h"
#include "site/search.h"

namespace dw::site {

SiteFiles build_site(const LeagueSet& set, const InArchive* archive, const SiteOptions& options) {
  SiteParts site;
  SitePaths paths = archive != nullptr ? archive->paths : site_paths(set);
  Chrome chrome = season_chrome(set, archive);
  // The figures against the league and the award races, made once; an
  // archive's site has made them for every season already.
  std::optional<models::SeasonFigures> own_figures;
  std::optional<std::array<models::AwardRaces, 2>> own_races;
  const models::SeasonFigures& figures = archive != nullptr && archive->figures != nullptr
                                             ? *archive->figures
                                             : own_figures.emplace(models::season_figures(set));
  if (archive == nullptr || archive->races == nullptr) {
    // On its own, a season is every career's first: its newcomers are those
    // without historical figures.
    std::vector<models::LabelledSeason> alone = {{"", set}};
    own_races.emplace(models::award_races(figures, models::careers(alone), 0));
  }
  SeasonContext context{figures, own_races ? *own_races : *archive->races, options.qualifiers};
  add_index_page(site, chrome, set, paths);
  add_schedule_page(site, chrome, set, paths);
  add_injuries_page(site, chrome, set, paths);
  add_leaders_page(site, chrome, set, paths, context);
  add_awards_page(site, chrome, set, paths, context);
  add_constants_page(site, chrome, set, context);
  for (std::size_t i = 0; i < set.teams.size(); ++i)
    if (!paths.teams.name_of_team[i].empty()) add_team_page(site, chrome, set, paths, context, i);
  for (std::size_t i = 0; i < set.teams.size(); ++i) {
    if (paths.teams.name_of_team[i].empty()) continue;
    for (int slot = 0; slot < kRosterSlots; ++slot)
      if (!paths.player({set.teams[i].number, slot}).empty())
        add_player_page(site, chrome, set, paths, context, i, slot);
  }
  add_players_page(site, chrome, set, paths);
  add_dictionary_page(site, chrome);
  SiteFiles& files = site.files;
  files["favicon.svg"] = kFavicon;
  files["style.css"] = kStyleSheet;
  files["sort.js"] = kSortScript;
  // A season of an archive is searched with every other, from the
  // archive's top.
  if (archive == nullptr) {
    files["search.js"] = kSearchScript;
    files["search-index.js"] = search_index_js(search_entries(set, paths));
  }
  files["league.json"] = league_json(set, paths, figures);
  files["league.schema.json"] = std::string(kLeagueSchema);
  return std::move(site.files);
}

}  // namespace dw::site
