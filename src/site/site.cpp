#include "site/site.h"

#include "site/course_site.h"
#include "site/pages.h"
#include "site/search.h"

namespace dw::site {

SiteFiles build_site(const LeagueSet& set, const InArchive* archive) {
  SiteParts site;
  SitePaths paths = archive != nullptr ? archive->paths : site_paths(set);
  // A season of its own has the course of its one state: its milestones.
  models::SeasonCourse own;
  if (archive == nullptr || archive->course == nullptr) own = models::season_course({{set, models::state_day(set), ""}});
  const models::SeasonCourse& course = archive != nullptr && archive->course != nullptr ? *archive->course : own;
  Chrome chrome = season_chrome(set, archive, course);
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
  add_course_pages(site, chrome, set, paths, course, archive == nullptr || !archive->boxes_apart);
  add_dictionary_page(site, chrome);
  SiteFiles& files = site.files;
  files["favicon.svg"] = kFavicon;
  files["style.css"] = std::string(kStyleSheet) + (has_course_pages(course) ? kChartStyles : "");
  files["sort.js"] = kSortScript;
  // A season of an archive is searched with every other, from the
  // archive's top.
  if (archive == nullptr) {
    files["search.js"] = kSearchScript;
    files["search-index.js"] = search_index_js(search_entries(set, paths));
  }
  files["league.json"] = league_json(set, paths, &course);
  files["league.schema.json"] = std::string(kLeagueSchema);
  return std::move(site.files);
}

}  // namespace dw::site
