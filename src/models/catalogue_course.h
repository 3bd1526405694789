// The catalogue's entries of a season's course (models/course.h): the
// pages a season kept day by day has, in the site's order among the other
// entries by their places. models/catalogue.h lists them with the rest.
#pragma once

#include "models/catalogue_entry.h"
#include "models/course.h"
#include "models/leaders.h"
#include "models/league_set.h"

namespace dw::catalogue {

// The scores of the games the season's course rebuilt: where two of the
// states the archive kept of the season are a day apart, that day's games,
// each with its box score; further apart, each team's won, lost and runs.
// Its model is the course itself (models/course.h), which the entries
// after it show too: a season's site of its own has the course of its one
// state, an archive's site the course of every state kept.
struct Scores {
  static constexpr Entry entry{
      .name = "scores",
      .needs = Needs::site,
      .page = {.path = "scores.html",
               .place = 42,
               .title = "Scores",
               .nav = "Scores",
               .nav_place = 22,
               .description = "The games of the {site}, rebuilt from its files as they were kept day by day, "
                              "each with its box score."},
      .csv = "csv/scores.csv, csv/spans.csv, csv/box-batting.csv, csv/box-pitching.csv",
      .json = "games",
  };
  using SeasonModel = models::SeasonCourse;
  static SeasonModel season_model(const models::LeagueSet& set, const models::Qualifiers&) {
    return models::season_course({{set, models::state_day(set), ""}});
  }
  static void page(const site::PageContext& at);
  static void json(site::JsonWriter& w, const models::Season& season, const site::SitePaths& paths);
};

// A box score for every day's games: both teams' batting and pitching.
struct BoxScores {
  static constexpr Entry entry{
      .name = "box scores",
      .needs = Needs::site,
      .page = {.path = "box/DAY-TEAM.html", .place = 44},
  };
  static void page(const site::PageContext& at);
};

// Each division's games behind by day, and each team's streak and last ten.
struct Race {
  static constexpr Entry entry{
      .name = "race",
      .needs = Needs::site,
      .page = {.path = "race.html",
               .place = 46,
               .title = "The race",
               .nav = "Race",
               .nav_place = 24,
               .description = "Each division of the {site} day by day, and each team's streak and last ten games."},
      .csv = "csv/form.csv, csv/race-LEAGUE-DIVISION.csv",
  };
  static void page(const site::PageContext& at);
};

// Who joined, left, moved, went on the disabled list and came back, and
// the marks players passed.
struct Transactions {
  static constexpr Entry entry{
      .name = "transactions",
      .needs = Needs::site,
      .page = {.path = "transactions.html",
               .place = 48,
               .title = "Transactions",
               .nav = "Transactions",
               .nav_place = 26,
               .description = "Who joined, left, moved and went on the disabled list in the {site}, and the "
                              "milestones of its players."},
      .csv = "csv/transactions.csv, csv/milestones.csv",
      .json = "transactions",
  };
  static void page(const site::PageContext& at);
  static void json(site::JsonWriter& w, const models::Season& season, const site::SitePaths& paths);
};

// The milestones, in the transactions' page.
struct Milestones {
  static constexpr Entry entry{
      .name = "milestones",
      .needs = Needs::site,
      .page = {.path = "transactions.html#marks"},
      .json = "milestones",
  };
  static void json(site::JsonWriter& w, const models::Season& season, const site::SitePaths& paths);
};

// Each team's game log: its days' games and the spans of days kept at once.
struct GameLog {
  static constexpr Entry entry{
      .name = "game logs",
      .needs = Needs::site,
      .page = {.path = "games/TEAM.html",
               .place = 65,
               .description = "{title}, day by day, in the {site}."},
      .csv = "csv/teams/TEAM/games.csv",
  };
  static void page(const site::PageContext& at);
};

}  // namespace dw::catalogue
