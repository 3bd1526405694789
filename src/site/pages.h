// The pages of the site, each added with the CSV files of its tables.
#pragma once

#include "site/page.h"
#include "site/site.h"

namespace dw::site {

void add_index_page(SiteFiles& files, const Chrome& chrome, const LeagueSet& set, const TeamPages& pages);
void add_schedule_page(SiteFiles& files, const Chrome& chrome, const LeagueSet& set, const TeamPages& pages);
void add_leaders_page(SiteFiles& files, const Chrome& chrome, const LeagueSet& set, const TeamPages& pages);
void add_injuries_page(SiteFiles& files, const Chrome& chrome, const LeagueSet& set, const TeamPages& pages);
// The page of the team of an index into LeagueSet::teams.
void add_team_page(SiteFiles& files, const Chrome& chrome, const LeagueSet& set, const TeamPages& pages,
                   std::size_t team);

}  // namespace dw::site
