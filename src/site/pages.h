// The pages of the site, each added with the CSV files of its tables.
#pragma once

#include "site/page.h"
#include "site/site.h"

namespace dw::site {

void add_index_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths);
void add_schedule_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths);
void add_leaders_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths,
                      const SeasonContext& context);
void add_injuries_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths);
// The award races (awards_page.cpp) and the league's constants
// (constants_page.cpp).
void add_awards_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths,
                     const SeasonContext& context);
void add_constants_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SeasonContext& context);
// The page of the team of an index into LeagueSet::teams.
void add_team_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths,
                   const SeasonContext& context, std::size_t team);

// The page of a roster slot of the team of an index into LeagueSet::teams.
void add_player_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths,
                     const SeasonContext& context, std::size_t team, int slot);
void add_players_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths);
// The data dictionary: every column of every kind of table the pages added
// before it, and the formula of every figure against the league
// (dictionary_page.cpp).
void add_dictionary_page(SiteParts& site, const Chrome& chrome);

}  // namespace dw::site
