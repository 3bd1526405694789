#include "site/site.h"

#include <set>

#include "site/pages.h"
#include "site/text.h"

namespace dw::site {

namespace {

bool plain_page_name(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
  // "team-N" names are kept for the teams numbered N.
  if (name.rfind("team-", 0) == 0 && name.size() > 5 &&
      name.find_first_not_of("0123456789", 5) == std::string::npos)
    return false;
  return true;
}

}  // namespace

TeamPages team_pages(const LeagueSet& set) {
  TeamPages pages;
  std::set<std::string> taken;
  for (const models::SeasonTeam& team : set.teams) {
    std::string base = models::base_name_of(set, team.number);
    if (base.empty() || !pages.path_of_number[team.number].empty()) {
      pages.name_of_team.emplace_back();
      continue;
    }
    std::string name = base;
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!plain_page_name(name) || taken.count(name)) name = format("team-%d", team.number);
    taken.insert(name);
    pages.path_of_number[team.number] = "teams/" + name + ".html";
    pages.name_of_team.push_back(name);
  }
  return pages;
}

SiteFiles build_site(const LeagueSet& set, const InArchive* archive) {
  SiteFiles files;
  TeamPages pages = team_pages(set);
  Chrome chrome = season_chrome(set, archive);
  add_index_page(files, chrome, set, pages);
  add_schedule_page(files, chrome, set, pages);
  add_injuries_page(files, chrome, set, pages);
  add_leaders_page(files, chrome, set, pages);
  for (std::size_t i = 0; i < set.teams.size(); ++i)
    if (!pages.name_of_team[i].empty()) add_team_page(files, chrome, set, pages, i);
  files["favicon.svg"] = kFavicon;
  files["style.css"] = kStyleSheet;
  files["sort.js"] = kSortScript;
  files["league.json"] = league_json(set, pages);
  return files;
}

}  // namespace dw::site
