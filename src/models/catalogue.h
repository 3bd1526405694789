// The catalogue of reports: every report the program prints and every page
// the site makes, one entry each, as a command table is kept. An entry
// says how the menu asks for it and what it needs, the model it shows, and
// where the site has it: its page, its CSV files and its place in
// league.json. The menu, its prompt, the dispatch and --help are made from
// the entries, and so are the site's pages, its navigation, the pages'
// descriptions and with them the data dictionary.
//
// Each entry is a type: its `entry` says what it is; its model functions
// make what it shows (from a team's file, from the league files, or from
// every team's), and its layouts lay that out, each in the library of its
// output: print() in src/reports, page() (and json(), for a member of
// league.json of its own) in src/site. A program calls only the layouts it
// links. So a new report is its model, its printed layout, its page, and
// one entry here.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "data/league.h"
#include "data/team.h"
#include "models/catalogue_course.h"
#include "models/catalogue_entry.h"
#include "models/injuries.h"
#include "models/leaders.h"
#include "models/league_set.h"
#include "models/lineups.h"
#include "models/schedule.h"
#include "models/standings.h"
#include "models/statistics.h"

namespace dw::catalogue {

// ---- The entries --------------------------------------------------------------------

// P: the rotation, both lineups with their benches, and the reserve list.
struct Rotation {
  static constexpr Entry entry{
      .name = "pitching rotation, lineups, benches and reserve list",
      .menu = {.letter = 'P', .text = "[P]itching Rotation/Lineup information",
               .help = "a team's pitching rotation, lineups, benches and reserve list"},
      .needs = Needs::team,
      .page = {.path = "teams/TEAM.html#lineups"},
      .csv = "csv/teams/TEAM/rotation.csv, csv/teams/TEAM/lineup-no-dh.csv, csv/teams/TEAM/bench-no-dh.csv, "
             "csv/teams/TEAM/lineup-dh.csv, csv/teams/TEAM/bench-dh.csv, csv/teams/TEAM/reserve.csv",
      .json = "teams[].roster.rotation, teams[].roster.lineups, teams[].roster.benches, teams[].roster.reserve",
  };
  using TeamModel = models::ManagerTables;
  static TeamModel team_model(const TeamData& team, int number) { return models::manager_tables(team, number); }
  static void print(const TeamModel& tables, PrinterStream& out);
};

// S: the season's batting and pitching of a team, with its totals.
struct SeasonStatistics {
  static constexpr Entry entry{
      .name = "season statistics",
      .menu = {.letter = 'S', .text = "[S]tatistical Information", .help = "a team's season statistics"},
      .needs = Needs::team,
      .page = {.path = "teams/TEAM.html#season"},
      .csv = "csv/teams/TEAM/season-batting.csv, csv/teams/TEAM/season-batting-totals.csv, "
             "csv/teams/TEAM/season-batting-pitchers.csv, csv/teams/TEAM/season-pitching.csv, "
             "csv/teams/TEAM/season-pitching-totals.csv",
      .json = "teams[].roster.players[].batting.season, teams[].roster.players[].pitching.season",
  };
  using TeamModel = models::SeasonStatistics;
  static TeamModel team_model(const TeamData& team, int number) { return models::season_statistics(team, number); }
  static void print(const TeamModel& statistics, PrinterStream& out);
};

// H: the historical batting and pitching of a team.
struct HistoricalStatistics {
  static constexpr Entry entry{
      .name = "historical statistics",
      .menu = {.letter = 'H', .text = "[H]istorical Stats", .help = "a team's historical statistics"},
      .needs = Needs::team,
      .page = {.path = "teams/TEAM.html#historical"},
      .csv = "csv/teams/TEAM/historical-batting.csv, csv/teams/TEAM/historical-batting-pitchers.csv, "
             "csv/teams/TEAM/historical-pitching.csv",
      .json = "teams[].roster.players[].batting.historical, teams[].roster.players[].pitching.historical",
  };
  using TeamModel = models::HistoricalStatistics;
  static TeamModel team_model(const TeamData& team, int number) {
    return models::historical_statistics(team, number);
  }
  static void print(const TeamModel& statistics, PrinterStream& out);
};

// B: every player of a team with all his ratings. The menu does not show
// it.
struct Ratings {
  static constexpr Entry entry{
      .name = "ratings",
      .menu = {.letter = 'B', .text = "", .shown = false, .help = "a team's players and ratings"},
      .needs = Needs::team,
      .page = {.path = "teams/TEAM.html#ratings-section"},
      .csv = "csv/teams/TEAM/ratings.csv",
      .json = "teams[].roster.players[].ratings",
  };
  using TeamModel = models::RatingsListing;
  static TeamModel team_model(const TeamData& team, int number) { return models::ratings_listing(team, number); }
  static void print(const TeamModel& listing, PrinterStream& out);
};

// I: every injured player of every team.
struct Injuries {
  static constexpr Entry entry{
      .name = "disabled list",
      .menu = {.letter = 'I', .text = "[I]njury Report", .help = "every team's disabled list"},
      .needs = Needs::every_team,
      .page = {.path = "injuries.html",
               .place = 30,
               .title = "Injuries",
               .nav = "Injuries",
               .nav_place = 40,
               .description = "Every player on the disabled list of the {site}."},
      .csv = "csv/injuries.csv, csv/teams/TEAM/injuries.csv",
      .json = "teams[].roster.players[].disabled_days",
  };
  using TeamModel = std::vector<models::InjuredRow>;
  static TeamModel team_model(const TeamData& team, int number) { return models::injured_players(team, number); }
  // The printer's list: each team loaded in turn, as `load` loads it.
  static models::DisabledList every_team_model(const LeagueData& a, const LeagueData& b,
                                               const models::TeamLoader& load) {
    return models::disabled_list(a, b, load);
  }
  static void print(const models::DisabledList& list, PrinterStream& out);
  static void page(const site::PageContext& at);
};

// G: the schedule of a stretch of the season that the answers choose; the
// site's is the whole season.
struct Schedule {
  static constexpr Entry entry{
      .name = "schedule",
      .menu = {.letter = 'G', .text = "[G]ames Scheduled", .help = "the schedule of a stretch"},
      .needs = Needs::answers,
      .page = {.path = "schedule.html",
               .place = 20,
               .title = "Schedule",
               .nav = "Schedule",
               .nav_place = 20,
               .description = "The season's schedule of the {site}, day by day."},
      .csv = "csv/schedule.csv",
      .json = "leagues[].schedule",
  };
  using LeagueModel = std::vector<models::ScheduleDate>;
  static LeagueModel league_model(const LeagueData& a, const LeagueData& b) {
    return models::schedule_days(a, b, {0, kScheduleDays});
  }
  // The days of the stretch the answers chose.
  using Answers = models::DayRange;
  static LeagueModel select(const LeagueModel& season, Answers range) {
    LeagueModel days;
    for (const models::ScheduleDate& day : season)
      if (day.index >= range.first && day.index < range.end) days.push_back(day);
    return days;
  }
  static void print(const LeagueModel& days, PrinterStream& out);
  static void page(const site::PageContext& at);
};

// C: both leagues' standings.
struct Standings {
  static constexpr Entry entry{
      .name = "standings",
      .menu = {.letter = 'C', .text = "[C]urrent Standings", .help = "the current standings"},
      .needs = Needs::leagues,
      .page = {.path = "index.html",
               .place = 10,
               .title = "Standings",
               .nav = "Standings",
               .nav_place = 10,
               .description = "The standings of the {site}, and a page for every team."},
      .csv = "csv/standings-LEAGUE-DIVISION.csv",
      .json = "leagues[].divisions, teams[].wins, teams[].losses",
  };
  using LeagueModel = std::array<models::LeagueStandings, 2>;
  static LeagueModel league_model(const LeagueData& a, const LeagueData& b) { return models::standings(a, b); }
  static void print(const LeagueModel& standings, PrinterStream& out);
  static void page(const site::PageContext& at);
};

// E: the end of the program.
struct Exit {
  static constexpr Entry entry{
      .name = "exit",
      .menu = {.letter = 'E', .text = "[E]xit the program", .help = "ends the program"},
      .needs = Needs::exit,
  };
};

// The site's page of each league's leaders: in the season's own figures,
// with the qualifiers the site is given and the batting title's rule, and
// in those against the league (of the season's figures).
struct Leaders {
  static constexpr Entry entry{
      .name = "leaders",
      .needs = Needs::site,
      .page = {.path = "leaders.html",
               .place = 40,
               .title = "Leaders",
               .nav = "Leaders",
               .nav_place = 30,
               .description = "The top ten of the {site} in eight figures and in seven that set a player "
                              "against his league."},
      .csv = "csv/leaders-LEAGUE-CATEGORY.csv",
  };
  using SeasonModel = std::array<models::LeagueLeaders, 2>;
  static SeasonModel season_model(const models::LeagueSet& set, const models::Qualifiers& qualifiers) {
    return {models::league_leaders(set, 0, qualifiers), models::league_leaders(set, 1, qualifiers)};
  }
  static void page(const site::PageContext& at);
};

// The site's page of each league's award races, of the season's figures.
struct Awards {
  static constexpr Entry entry{
      .name = "award races",
      .needs = Needs::site,
      .page = {.path = "awards.html",
               .place = 45,
               .title = "Award races",
               .nav = "Awards",
               .nav_place = 35,
               .description = "The races for the most valuable player, the pitcher and the newcomer of the "
                              "year of the {site}."},
      .csv = "csv/awards-LEAGUE-RACE.csv",
  };
  static void page(const site::PageContext& at);
};

// The entries of a season's course, between these by their places: the
// scores, the box scores, the race, the transactions, the milestones and
// the game logs, in models/catalogue_course.h.

// A page for every team: the sections of the team reports above, its
// injured players, its runs and Pythagorean record, and its players'
// figures against the league.
struct TeamPage {
  static constexpr Entry entry{
      .name = "team pages",
      .needs = Needs::site,
      .page = {.path = "teams/TEAM.html",
               .place = 50,
               .title = "",
               .nav = "Teams",
               .nav_place = 50,
               .nav_path = "index.html#teams",
               .description = "{title}: season and historical statistics, ratings, rotation, lineups and "
                              "injuries, in the {site}."},
      .csv = "csv/teams/TEAM/runs.csv",
      .json = "teams[], teams[].runs_scored, teams[].runs_allowed, teams[].pythagorean_wins, "
              "teams[].pythagorean_losses, teams[].roster.players[].batting.season.ops_plus, "
              "teams[].roster.players[].batting.season.woba, teams[].roster.players[].batting.season.wrc_plus, "
              "teams[].roster.players[].batting.season.war, teams[].roster.players[].pitching.season.era_plus, "
              "teams[].roster.players[].pitching.season.fip, teams[].roster.players[].pitching.season.war",
  };
  static void page(const site::PageContext& at);
};

// A page for every player.
struct PlayerPage {
  static constexpr Entry entry{
      .name = "player pages",
      .needs = Needs::site,
      .page = {.path = "players/PLAYER.html",
               .place = 60,
               .description = "{title}: season and historical batting, split by the pitcher's hand, pitching, "
                              "figures against the league and ratings, in the {site}."},
      .json = "teams[].roster.players[]",
  };
  static void page(const site::PageContext& at);
};

// The list of every player.
struct Players {
  static constexpr Entry entry{
      .name = "players",
      .needs = Needs::site,
      .page = {.path = "players.html",
               .place = 70,
               .title = "Players",
               .nav = "Players",
               .nav_place = 60,
               .description = "Every player of the {site}, with his team and positions."},
      .csv = "csv/players.csv",
  };
  static void page(const site::PageContext& at);
};

// What sets each league's players against it: its constants, and the
// totals they come from.
struct Constants {
  static constexpr Entry entry{
      .name = "league constants",
      .needs = Needs::site,
      .page = {.path = "constants.html",
               .place = 75,
               .title = "League constants",
               .nav = "Constants",
               .nav_place = 65,
               .description = "The weights, scales and totals that set the players of the {site} against "
                              "their league."},
      .csv = "csv/constants.csv, csv/league-totals.csv",
      .json = "leagues[].constants",
  };
  static void page(const site::PageContext& at);
};

// The data dictionary: every column of every table the pages before it
// made, every figure's formula, and league.json with its schema.
struct Dictionary {
  static constexpr Entry entry{
      .name = "data dictionary",
      .needs = Needs::site,
      .page = {.path = "dictionary.html",
               .place = 80,
               .title = "Data",
               .nav = "Data",
               .nav_place = 70,
               .description = "The data of the {site} as JSON and CSV files, and what every column holds."},
      .csv = "csv/dictionary.csv, csv/abbreviations.csv, csv/figures.csv",
      .json = "schema_version, generator, leagues[], teams[]",
  };
  static void page(const site::PageContext& at);
};

// ---- The catalogue ----------------------------------------------------------------

template <class... R>
struct ReportList {
  static constexpr std::size_t size = sizeof...(R);
  // Calls f.template operator()<R>() for every entry, in order.
  template <class F>
  static constexpr void for_each(F&& f) {
    (f.template operator()<R>(), ...);
  }
  // The place of an entry in the list.
  template <class X>
  static constexpr std::size_t index_of() {
    std::size_t i = 0;
    bool found = ((std::is_same_v<X, R> ? true : (++i, false)) || ...);
    return found ? i : size;
  }
  static constexpr std::array<const Entry*, size> entries() { return {&R::entry...}; }
};

// Every entry, in the menu's order; the site's own pages after it.
using Reports = ReportList<Rotation, SeasonStatistics, HistoricalStatistics, Ratings, Injuries, Schedule,
                           Standings, Exit, Leaders, Scores, BoxScores, Awards, Race, Transactions, Milestones,
                           TeamPage, PlayerPage, GameLog, Players, Constants, Dictionary>;

// An entry's models, where it has them: one a team, one of the league
// files, one of the whole season.
template <class R>
concept HasTeamModel = requires(const TeamData& team) { R::team_model(team, 1); };
template <class R>
concept HasLeagueModel = requires(const LeagueData& league) { R::league_model(league, league); };
template <class R>
concept HasSeasonModel = requires(const models::LeagueSet& set, const models::Qualifiers& qualifiers) {
  R::season_model(set, qualifiers);
};

// An entry's layouts on the site, where it has them: a page, and a member
// of league.json of its own (named as its `json` says), which follows the
// leagues and the teams.
template <class R>
concept HasPage = requires(const site::PageContext& at) { R::page(at); };
template <class R>
concept HasJson = requires(site::JsonWriter& w, const models::Season& season, const site::SitePaths& paths) {
  R::json(w, season, paths);
};

}  // namespace dw::catalogue
