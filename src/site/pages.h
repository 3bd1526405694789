// The pages of the site, each added with the CSV files of its tables.
#pragma once

#include "site/page.h"
#include "site/site.h"

namespace dw::site {

void add_index_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths);
void add_schedule_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths);
void add_leaders_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths);
// A table, or where it has no rows, the sentence `none` with a link to its
// CSV file, a header alone: no table of no rows. `root` as table_html
// takes it.
std::string table_or(const Table& table, std::string_view root, const std::string& none);
// A disabled list, as table_or shows it.
std::string injuries_html(const Table& injuries, std::string_view root);
void add_injuries_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths);
// The page of the team of an index into LeagueSet::teams.
void add_team_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths,
                   std::size_t team);

// The page of a roster slot of the team of an index into LeagueSet::teams;
// in a season of an archive's, with his career through the season.
void add_player_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set,
                     const SitePaths& paths, std::size_t team, int slot, const InArchive* archive = nullptr);
void add_players_page(SiteParts& site, const Chrome& chrome, const LeagueSet& set, const SitePaths& paths);
// The data dictionary: every column of every kind of table the pages added
// before it (dictionary_page.cpp).
void add_dictionary_page(SiteParts& site, const Chrome& chrome);

}  // namespace dw::site
