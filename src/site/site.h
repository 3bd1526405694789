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

#include "models/course.h"
#include "models/figure_leaders.h"
#include "models/history.h"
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

// How a site is made beyond what the files say: what its leaders ask of a
// player, per game of his team (dugoutwise-site's --pa-per-game and
// --ip-per-game), which the seasons' models are made with.
struct SiteOptions {
  models::Qualifiers qualifiers;
};

// A player's career through a season, from the archive's seasons: what his
// career's page sums over the same seasons.
struct CareerToDate {
  std::string seasons;  // from his first to this one: "1987–1996", or "1996"
  models::CareerTotals totals;
};

// A season's site as a part of an archive's: its label, the way from its
// top to the archive site's top ("../../"), its pages' paths, which hold
// the careers' and franchises' pages too (ArchivePaths::seasons), each of
// its players' career through it, by team number and roster slot, and its
// course.
struct InArchive {
  std::string label;
  std::string up;
  SitePaths paths;
  std::map<std::pair<int, int>, CareerToDate> careers;
  // The box scores of the season's course are made apart (add_box_pages),
  // not with its other pages.
  bool boxes_apart = false;
};

// Every page, style sheet, script, CSV file and league.json of the site.
// Teams whose number is no team number, whose slot names no team file or
// whose number an earlier team already has get no page. A season of an
// archive is named with its label, links the archive's top, and each of
// its players' pages links his career's. The pages are made from `season`
// (which is made from the season's files alone but for its course, the
// scores entry's model) and `archive`: nothing else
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
// `label` is the season's label in an archive's site, else empty.
Table schedule_games_table(const Season& season, const SitePaths& paths, const std::string& label = "");

// A team's page, for the team of an index into Season::teams.
struct TeamTables {
  Table runs;  // its runs and Pythagorean record
  // The batting of the position players, with the team's totals, and of
  // the players listed as pitchers, apart; each in roster order.
  Table season_batting, season_pitcher_batting, season_pitching;
  Table historical_batting, historical_pitcher_batting, historical_pitching;
  Table ratings;
  Table rotation, lineup_no_dh, bench_no_dh, lineup_dh, bench_dh, reserve;
  Table injuries;
  // Every table, in the order the page shows them.
  std::vector<const Table*> all() const;
};
TeamTables team_tables(const Season& season, const SitePaths& paths, std::size_t team);

// A player's page, for a roster slot of the team of an index into
// Season::teams: his batting (the season's; in an archive's site his
// career's through the season; the historical line his file keeps, and
// that against each hand of pitcher), his pitching (no rows past the
// pitching records) and his ratings; his season against his league in two
// tables more, his batting's and his pitching's (no rows where he has no
// such line, or his league no constants).
struct PlayerTables {
  Table batting, pitching, ratings;
  Table batting_figures, pitching_figures;
};
PlayerTables player_tables(const Season& season, std::size_t team, int slot,
                           const CareerToDate* career = nullptr);

// The list of every player who has a page, by name.
Table players_table(const Season& season, const SitePaths& paths);

// The injuries page.
Table injuries_table(const Season& season, const SitePaths& paths);

// The leaders page: one league's table of each category, in the order of
// models::Category, qualified as the season's model is; and of each figure
// against the league, in the order of models::FigureCategory.
using LeaderTables = std::array<Table, models::kCategories>;
LeaderTables leader_tables(const Season& season, const SitePaths& paths, int league_index);
inline const Table& leaders_in(const LeaderTables& tables, models::Category category) {
  return tables.at(static_cast<std::size_t>(category));
}
using FigureLeaderTables = std::array<Table, models::kFigureCategories>;
FigureLeaderTables figure_leader_tables(const Season& season, const SitePaths& paths, int league_index);

// The award races page: each league's three races, in the order of
// AwardRaces' members.
using AwardTables = std::array<Table, 3>;
AwardTables award_tables(const Season& season, const SitePaths& paths, int league_index);

// The league's constants page: a row a league of its constants, and of the
// totals they come from.
struct ConstantsTables {
  Table constants, totals;
};
ConstantsTables constants_tables(const Season& season);

// The season as data: both leagues, their teams and schedules, every
// player's figures, decoded and named, and what its course tells: the
// games, transactions and milestones (json.cpp); and the JSON Schema that
// describes it, league.schema.json.
std::string league_json(const Season& season, const SitePaths& paths);
extern const std::string_view kLeagueSchema;

// The style sheet, the sorting script and the pages' icon (assets.cpp);
// what pages with charts add to the style sheet.
extern const char kStyleSheet[];
extern const char kChartStyles[];
extern const char kSortScript[];
extern const char kFavicon[];

}  // namespace dw::site
