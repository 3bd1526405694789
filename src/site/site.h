// The static site of a league: built in memory, as a map from each file's
// path in the site to its bytes, from the season's models alone. Writing it
// to disk is write_site's business (site/writer.h). Each kind of page has a
// file of its own, as each printed report has: index_page.cpp (the
// standings), schedule_page.cpp, leaders_page.cpp, injuries_page.cpp,
// team_page.cpp, json.cpp; page.cpp holds the chrome they share, paths.cpp
// where every page is.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "models/awards.h"
#include "models/context.h"
#include "models/figure_leaders.h"
#include "models/leaders.h"
#include "models/league_set.h"
#include "site/paths.h"
#include "site/table.h"

namespace dw::site {

using models::LeagueSet;

// Site path ("index.html", "teams/harborcity.html", "csv/injuries.csv") to bytes.
using SiteFiles = std::map<std::string, std::string>;

// How a site is made beyond what the files say: what its leaders ask of a
// player, per game of his team (dugoutwise-site's --pa-per-game and
// --ip-per-game).
struct SiteOptions {
  models::Qualifiers qualifiers;
};

// A season's site as a part of an archive's: its label, the way from its
// top to the archive site's top ("../../"), and its pages' paths, which
// hold the careers' pages too (ArchivePaths::seasons); its figures against
// the league and its award races, which the archive's pages show too and
// make once, the newcomers among the archive's careers.
struct InArchive {
  std::string label;
  std::string up;
  SitePaths paths;
  const models::SeasonFigures* figures = nullptr;
  const std::array<models::AwardRaces, 2>* races = nullptr;
};

// Every page, style sheet, script, CSV file and league.json of the site.
// Teams whose number is no team number, whose slot names no team file or
// whose number an earlier team already has get no page. A season of an
// archive is named with its label, links the archive's top, and each of
// its players' pages links his career's. A season's site of its own counts
// as newcomers the players without historical figures.
SiteFiles build_site(const LeagueSet& set, const InArchive* archive = nullptr, const SiteOptions& options = {});

// What the pages of a season show beyond its files, made once for all of
// them: its figures against the league, its award races, and what its
// leaders ask.
struct SeasonContext {
  const models::SeasonFigures& figures;
  const std::array<models::AwardRaces, 2>& races;
  const models::Qualifiers& qualifiers;
};


// ---- The tables of each page, as the pages show them ----------------------

// The index page: each league's divisions.
struct DivisionTables {
  Table east, west;
};
std::array<DivisionTables, 2> standings_tables(const LeagueSet& set, const SitePaths& paths);

// The schedule page: the days of one month (0 April .. 6 October); and the
// season's games, a row a game, which its CSV file holds.
Table schedule_table(const LeagueSet& set, const SitePaths& paths, int month);
Table schedule_games_table(const LeagueSet& set, const SitePaths& paths);

// A team's page, for the team of an index into LeagueSet::teams.
struct TeamTables {
  Table runs;  // its runs and Pythagorean record
  Table season_batting, season_pitching;
  Table historical_batting, historical_pitching;
  Table ratings;
  Table rotation, lineup_no_dh, bench_no_dh, lineup_dh, bench_dh, reserve;
  Table injuries;
  // Every table, in the order the page shows them.
  std::vector<const Table*> all() const;
};
TeamTables team_tables(const LeagueSet& set, const SitePaths& paths, const models::SeasonFigures& figures,
                       std::size_t team);

// A player's page, for a roster slot of the team of an index into
// LeagueSet::teams: his batting (the season's, the historical, and the
// historical against each hand of pitcher), his pitching (no rows past the
// pitching records) and his ratings.
// His season against his league is in two tables more, his batting's and
// his pitching's (no rows where he has no such line).
struct PlayerTables {
  Table batting, pitching, ratings;
  Table batting_figures, pitching_figures;
};
PlayerTables player_tables(const LeagueSet& set, const models::SeasonFigures& figures, std::size_t team, int slot);

// The list of every player who has a page, by name.
Table players_table(const LeagueSet& set, const SitePaths& paths);

// The injuries page.
Table injuries_table(const LeagueSet& set, const SitePaths& paths);

// The leaders page: one league's table of each category, in the order of
// models::Category, with the qualifiers and the batting title's rule; and
// of each figure against the league, in the order of
// models::FigureCategory.
using LeaderTables = std::array<Table, models::kCategories>;
LeaderTables leader_tables(const LeagueSet& set, const SitePaths& paths, int league_index,
                           const models::Qualifiers& qualifiers = {});
inline const Table& leaders_in(const LeaderTables& tables, models::Category category) {
  return tables.at(static_cast<std::size_t>(category));
}
using FigureLeaderTables = std::array<Table, models::kFigureCategories>;
FigureLeaderTables figure_leader_tables(const LeagueSet& set, const SitePaths& paths, const SeasonContext& context,
                                        int league_index);

// The award races page: each league's three races, in the order of
// AwardRaces' members.
using AwardTables = std::array<Table, 3>;
AwardTables award_tables(const LeagueSet& set, const SitePaths& paths, const SeasonContext& context,
                         int league_index);

// The league's constants page: a row a league of its constants, and of the
// totals they come from.
struct ConstantsTables {
  Table constants, totals;
};
ConstantsTables constants_tables(const LeagueSet& set, const models::SeasonFigures& figures);

// The season as data: both leagues, their teams and schedules, every
// player's figures, decoded and named (json.cpp); and the JSON Schema that
// describes it, league.schema.json.
std::string league_json(const LeagueSet& set, const SitePaths& paths, const models::SeasonFigures& figures);
extern const std::string_view kLeagueSchema;

// The style sheet, the sorting script and the pages' icon (assets.cpp);
// and what an archive's own pages add to the style sheet.
extern const char kStyleSheet[];
extern const char kHistoryStyles[];
extern const char kSortScript[];
extern const char kFavicon[];

}  // namespace dw::site
