#include "site/site.h"

#include "site/pages.h"
#include "site/search.h"

namespace dw::site {

namespace {

void build_into(SiteParts& site, const LeagueSet& set, const InArchive* archive) {
  SitePaths paths = archive != nullptr ? archive->paths : site_paths(set);
  Chrome chrome = season_chrome(set, archive);
  add_index_page(site, chrome, set, paths);
  add_schedule_page(site, chrome, set, paths);
  add_injuries_page(site, chrome, set, paths);
  add_leaders_page(site, chrome, set, paths);
  for (std::size_t i = 0; i < set.teams.size(); ++i)
    if (!paths.teams.name_of_team[i].empty()) add_team_page(site, chrome, set, paths, i);
  for (std::size_t i = 0; i < set.teams.size(); ++i) {
    if (paths.teams.name_of_team[i].empty()) continue;
    for (int slot = 0; slot < kRosterSlots; ++slot)
      if (!paths.player({set.teams[i].number, slot}).empty()) add_player_page(site, chrome, set, paths, i, slot);
  }
  add_players_page(site, chrome, set, paths);
  add_dictionary_page(site, chrome);
  site.put("favicon.svg", kFavicon);
  site.put("style.css", kStyleSheet);
  site.put("sort.js", kSortScript);
  // A season of an archive is searched with every other, from the
  // archive's top.
  if (archive == nullptr) {
    site.put("search.js", kSearchScript);
    site.put("search-index.js", search_index_js(search_entries(set, paths)));
  }
  site.put("league.json", league_json(set, paths));
  site.put("league.schema.json", std::string(kLeagueSchema));
}

}  // namespace

SiteFiles build_site(const LeagueSet& set, const InArchive* archive) {
  SiteParts site;
  build_into(site, set, archive);
  return std::move(site.files);
}

void build_site(const LeagueSet& set, const InArchive* archive, const FileSink& sink) {
  SiteParts site;
  site.sink = &sink;
  build_into(site, set, archive);
  site.flush();
}

}  // namespace dw::site
