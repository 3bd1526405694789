// The static site of a league: built in memory, as a map from each file's
// path in the site to its bytes, from the loaded league and team records
// alone. Writing it to disk is write_site's business (site/writer.h).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "site/league_set.h"
#include "site/table.h"

namespace dw::site {

// Site path ("index.html", "teams/harborcity.html", "csv/injuries.csv") to bytes.
using SiteFiles = std::map<std::string, std::string>;

// Every page, style sheet, script, CSV file and league.json of the site.
// Teams whose number is no chooser number, whose slot names no team file or
// whose number an earlier team already has get no page.
SiteFiles build_site(const LeagueSet& set);

// Where each team's page is.
struct TeamPages {
  // By chooser number (0 unused): the page's site path, or empty.
  std::array<std::string, 2 * kTeamSlots + 1> path_of_number;
  // By index into LeagueSet::teams: the page name ("harborcity"), or empty.
  std::vector<std::string> name_of_team;
};
// A team's page is named by its team file's base name in lower case where
// that holds only letters, digits, '-' and '_' and is not of the form
// "team-DIGITS"; else, or when an earlier team has that name already, it is
// "team-N" with N the team's chooser number.
TeamPages team_pages(const LeagueSet& set);

// The tables of each page, as the pages show them.
std::vector<Table> standings_tables(const LeagueSet& set, const TeamPages& pages);
std::vector<Table> schedule_tables(const LeagueSet& set, const TeamPages& pages);
std::vector<Table> team_tables(const LeagueSet& set, const TeamPages& pages, std::size_t team);
Table injuries_table(const LeagueSet& set, const TeamPages& pages);
std::vector<Table> leader_tables(const LeagueSet& set, const TeamPages& pages);

// How many leaders each leaders table lists.
inline constexpr std::size_t kLeaders = 10;

// Both leagues and every team's records as read, with named fields (json.cpp).
std::string league_json(const LeagueSet& set, const TeamPages& pages);

// The style sheet, the sorting script and the pages' icon (assets.cpp).
extern const char kStyleSheet[];
extern const char kSortScript[];
extern const char kFavicon[];

}  // namespace dw::site
