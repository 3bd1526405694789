// The catalogue against the site it makes: every CSV file of the demo
// league's site is one entry's, every place in league.json an entry names
// is there, every page has its entry's description, and the navigation is
// the entries' links in their order.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "models/catalogue.h"
#include "models/league_set.h"
#include "models/season.h"
#include "site/shared.h"
#include "site/site.h"
#include "site/text.h"
#include "support/memory_files.h"
#include "writer.h"

namespace dw::site {
namespace {

const Season& demo_season() {
  static const Season season = [] {
    test::MemoryFiles memory;
    for (const SeasonFile& file : season_files(make_demo_season())) memory.put(file.name, file.bytes);
    models::LeagueSet set;
    EXPECT_TRUE(models::load_league_set(memory.opener(), set));
    return models::season_model(set);
  }();
  return season;
}

const SiteFiles& demo_site() {
  static const SiteFiles files = build_site(demo_season());
  return files;
}

std::vector<std::string> split(const char* list) {
  std::vector<std::string> parts;
  if (list == nullptr) return parts;
  std::string all = list;
  for (std::size_t at = 0; at <= all.size();) {
    std::size_t end = all.find(", ", at);
    if (end == std::string::npos) end = all.size();
    parts.push_back(all.substr(at, end - at));
    at = end + 2;
  }
  return parts;
}

// A file name of an entry's list as a pattern: what TEAM, LEAGUE, DIVISION,
// CATEGORY and RACE stand for, the rest as it is.
std::regex pattern_of(const std::string& name) {
  std::string re;
  for (std::size_t i = 0; i < name.size();) {
    bool matched = false;
    for (auto [word, stands_for] : {std::pair{"TEAM", "[a-z0-9_-]+"}, std::pair{"LEAGUE", "[ab]"},
                                    std::pair{"DIVISION", "(east|west)"}, std::pair{"CATEGORY", "[a-z-]+"},
                                    std::pair{"RACE", "(most-valuable|pitcher|newcomer)"}})
      if (name.compare(i, std::string(word).size(), word) == 0) {
        re += stands_for;
        i += std::string(word).size();
        matched = true;
        break;
      }
    if (matched) continue;
    if (std::string(".()[]").find(name[i]) != std::string::npos) re += '\\';
    re += name[i++];
  }
  return std::regex(re);
}

TEST(Catalogue, EveryCsvFileOfTheSiteIsOneEntrysAndEachEntrysFileIsMade) {
  struct Named {
    std::string entry, file;
    std::regex pattern;
    int met = 0;
  };
  std::vector<Named> files;
  for (const catalogue::Entry* entry : catalogue::Reports::entries())
    for (const std::string& file : split(entry->csv)) files.push_back({entry->name, file, pattern_of(file)});
  ASSERT_FALSE(files.empty());
  for (const auto& [path, bytes] : demo_site()) {
    if (!path.ends_with(".csv")) continue;
    int owners = 0;
    for (Named& n : files)
      if (std::regex_match(path, n.pattern)) ++owners, ++n.met;
    EXPECT_EQ(owners, 1) << path;
  }
  for (const Named& n : files) EXPECT_GT(n.met, 0) << n.entry << ": " << n.file;
}

// Whether league.json has a value at a path such as
// "teams[].roster.players[].ratings": each [] any element of an array.
bool has(const nlohmann::json& value, std::string_view path) {
  if (path.empty()) return true;
  std::size_t end = path.find_first_of(".[");
  std::string key(path.substr(0, end));
  std::string_view rest = end == std::string_view::npos ? "" : path.substr(end);
  const nlohmann::json* at = &value;
  if (!key.empty()) {
    if (!value.is_object() || !value.contains(key)) return false;
    at = &value.at(key);
  }
  if (rest.starts_with("[]")) {
    rest.remove_prefix(2);
    if (rest.starts_with(".")) rest.remove_prefix(1);
    if (!at->is_array()) return false;
    for (const nlohmann::json& element : *at)
      if (has(element, rest)) return true;
    return false;
  }
  if (rest.starts_with(".")) rest.remove_prefix(1);
  return has(*at, rest);
}

TEST(Catalogue, EveryPlaceInLeagueJsonAnEntryNamesIsThere) {
  nlohmann::json json = nlohmann::json::parse(demo_site().at("league.json"));
  int named = 0;
  for (const catalogue::Entry* entry : catalogue::Reports::entries())
    for (const std::string& path : split(entry->json)) {
      ++named;
      EXPECT_TRUE(has(json, path)) << entry->name << ": " << path;
    }
  EXPECT_GT(named, 0);
  EXPECT_FALSE(has(json, "teams[].roster.no_such_member"));
}

// The content of a page's meta element, and its navigation's links.
std::string description_of(const std::string& page) {
  std::smatch m;
  std::regex_search(page, m, std::regex("<meta name=\"description\" content=\"([^\"]*)\">"));
  return m[1];
}
std::vector<std::string> nav_of(const std::string& page) {
  std::string nav = page.substr(page.find("<nav aria-label=\"Pages\">"));
  nav = nav.substr(0, nav.find("</nav>"));
  std::vector<std::string> labels;
  std::regex link("<a href=\"[^\"]*\"( aria-current=\"page\")?>([^<]*)</a>");
  for (auto it = std::sregex_iterator(nav.begin(), nav.end(), link); it != std::sregex_iterator(); ++it)
    labels.push_back((*it)[2]);
  return labels;
}

TEST(Catalogue, EachPageHasItsEntrysDescriptionAndTheEntriesNavigation) {
  const SiteFiles& site = demo_site();
  std::map<int, std::string> nav;
  std::set<int> places;
  for (const catalogue::Entry* entry : catalogue::Reports::entries()) {
    const catalogue::Page& page = entry->page;
    if (page.nav != nullptr) {
      EXPECT_TRUE(nav.emplace(page.nav_place, page.nav).second) << entry->name;
    }
    if (page.path != nullptr && page.place > 0) {
      EXPECT_TRUE(places.insert(page.place).second) << entry->name;
    }
    if (page.path == nullptr || page.place == 0 || std::string(page.path).find('/') != std::string::npos) continue;
    // A page of its own: described in its entry's words.
    std::string described = std::regex_replace(page.description, std::regex("\\{site\\}"), site_title(demo_season()));
    EXPECT_EQ(description_of(site.at(page.path)), html_escape(described)) << page.path;
  }
  std::vector<std::string> expected;
  for (const auto& [place, label] : nav) expected.push_back(label);
  for (const char* page : {"index.html", "schedule.html", "teams/harborcity.html"})
    EXPECT_EQ(nav_of(site.at(page)), expected) << page;
  // A team's page is described by its entry's words about every team.
  EXPECT_NE(description_of(site.at("teams/harborcity.html")).find(": season and historical statistics"),
            std::string::npos);
}

}  // namespace
}  // namespace dw::site
