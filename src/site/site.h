// The static site of a league: built in memory, as a map from each file's
// path in the site to its bytes, from the season's model alone
// (models/season.h). Writing it to disk is write_site's business
// (site/writer.h). The pages are the catalogue's (models/catalogue.h), each
// in a file of its own, as each printed report is: index_page.cpp (the
// standings), schedule_page.cpp, leaders_page.cpp, injuries_page.cpp,
// team_page.cpp, player_page.cpp, dictionary_page.cpp; json.cpp writes
// league.json, page.cpp the chrome they share, paths.cpp where every page
// is.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "models/leaders.h"
#include "models/season.h"
#include "site/paths.h"
#include "site/table.h"

namespace dw::site {

using models::Season;

// Site path ("index.html", "teams/harborcity.html", "csv/injuries.csv") to bytes.
using SiteFiles = std::map<std::string, std::string>;

// Where a site's files go as they are made, each by its site path: called
// from many threads at once.
using FileSink = std::function<void(const std::string& path, const std::string& bytes)>;

// A season's site as a part of an archive's: its label, the way from its
// top to the archive site's top ("../../"), and its pages' paths, which
// hold the careers' pages too (ArchivePaths::seasons).
struct InArchive {
  std::string label;
  std::string up;
  SitePaths paths;
};

// Every page, style sheet, script, CSV file and league.json of the site.
// Teams whose number is no team number, whose slot names no team file or
// whose number an earlier team already has get no page. A season of an
// archive is named with its label, links the archive's top, and each of
// its players' pages links his career's. The pages are made from `season`
// (which is made from the season's files alone) and `archive`: nothing else
// they show may come from anywhere else, as what a season's pages were made
// from tells whether they are to be made again (site/keys.h).
SiteFiles build_site(const Season& season, const InArchive* archive = nullptr);
// The same files, each handed to `sink` as soon as it is made.
void build_site(const Season& season, const InArchive* archive, const FileSink& sink);


// ---- The tables of each page, as the pages show them ----------------------

// The index page: each league's divisions.
struct DivisionTables {
  Table east, west;
};
std::array<DivisionTables, 2> standings_tables(const Season& season, const SitePaths& paths);

// The schedule page: the days of one month (0 April .. 6 October); and the
// season's games, a row a game, which its CSV file holds.
Table schedule_table(const Season& season, const SitePaths& paths, int month);
Table schedule_games_table(const Season& season, const SitePaths& paths);

// A team's page, for the team of an index into Season::teams.
struct TeamTables {
  Table season_batting, season_pitching;
  Table historical_batting, historical_pitching;
  Table ratings;
  Table rotation, lineup_no_dh, bench_no_dh, lineup_dh, bench_dh, reserve;
  Table injuries;
  // Every table, in the order the page shows them.
  std::vector<const Table*> all() const;
};
TeamTables team_tables(const Season& season, const SitePaths& paths, std::size_t team);

// A player's page, for a roster slot of the team of an index into
// Season::teams: his batting (the season's, the historical, and the
// historical against each hand of pitcher), his pitching (no rows past the
// pitching records) and his ratings.
struct PlayerTables {
  Table batting, pitching, ratings;
};
PlayerTables player_tables(const Season& season, std::size_t team, int slot);

// The list of every player who has a page, by name.
Table players_table(const Season& season, const SitePaths& paths);

// The injuries page.
Table injuries_table(const Season& season, const SitePaths& paths);

// The leaders page: one league's table of each category, in the order of
// models::Category.
using LeaderTables = std::array<Table, models::kCategories>;
LeaderTables leader_tables(const Season& season, const SitePaths& paths, int league_index);
inline const Table& leaders_in(const LeaderTables& tables, models::Category category) {
  return tables.at(static_cast<std::size_t>(category));
}

// The season as data: both leagues, their teams and schedules, every
// player's figures, decoded and named (json.cpp); and the JSON Schema that
// describes it, league.schema.json.
std::string league_json(const Season& season, const SitePaths& paths);
extern const std::string_view kLeagueSchema;

// The style sheet, the sorting script and the pages' icon (assets.cpp);
// and what an archive's own pages add to the style sheet.
extern const char kStyleSheet[];
extern const char kHistoryStyles[];
extern const char kSortScript[];
extern const char kFavicon[];

}  // namespace dw::site
