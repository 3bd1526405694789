// Where each page of a season's site is: every team's and every player's.
// A path is a site path, relative to the season's own top folder ("teams/
// harbor.html", "players/lark-ada-3f09c2d1.html"), and every page links by
// such paths made relative to itself, so a season's site works under any
// folder, as a site of its own or as one season of many.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "models/history.h"
#include "models/names.h"
#include "models/player.h"
#include "models/season.h"

namespace dw::site {

using models::Season;

// Where each team's page is.
struct TeamPages {
  // By team number (0 unused): the page's site path, or empty.
  std::array<std::string, models::kTeamNumbers + 1> path_of_number;
  // By index into Season::teams: the page name ("harborcity"), or empty.
  std::vector<std::string> name_of_team;
};
// A team's page is named by its team file's base name in lower case where
// that holds only letters, digits, '-' and '_' and is not of the form
// "team-DIGITS"; else, or when an earlier team has that name already, it is
// "team-N" with N the team's number.
TeamPages team_pages(const Season& season);

// An ASCII slug of a player's name parts, as the names of his pages begin:
// letters folded to a-z and digits, code page 437's accented letters to
// their base letters, every other run of bytes a '-', none at either end;
// "player" when nothing is left.
std::string player_slug(std::string_view first, std::string_view second);

// The name of a player's page, without its folder and ".html": the slug of
// his name, '-', and eight hex digits of the 32-bit FNV-1a hash of what tells him
// from every other player: his team file's base name in ASCII lower case,
// the bytes of both name parts, and his batting and throwing letters, each
// of the first three ended by a zero byte. So the name stays the same from
// one build to the next, and from one season's files to the next, as long
// as he keeps his name, his hands and his team, wherever his roster slot
// is; and it is a plain file name whatever bytes his name holds.
std::string player_page_name(std::string_view team_base_name, const models::PlayerCard& player);

// Where each player's page is. Players of the teams that have a page get
// one, but for a roster slot whose name is empty in both parts: no one is
// there. Two players whose page names are the same (the same name, hands
// and team, or two hashes that meet) each keep a page: the one met later,
// in team number and then roster order, has "-2" added, the next "-3".
struct PlayerPages {
  // By team number (0 unused) and roster slot: the page's site path, or
  // empty.
  std::array<std::array<std::string, kRosterSlots>, models::kTeamNumbers + 1> path;
};
PlayerPages player_pages(const Season& season, const TeamPages& teams);

// Every page's path, as the builders of the pages link to them.
struct SitePaths {
  TeamPages teams;
  PlayerPages players;
  // In a season of an archive's site, each player's career page, by a path
  // from the season's top out to the archive's ("../../players/....html");
  // none in a season's site of its own.
  PlayerPages careers;
  // In a season of an archive's site, each team's franchise page, by team
  // number and by such a path; none in a season's site of its own.
  std::array<std::string, models::kTeamNumbers + 1> franchises;
  // The title of each team's and each player's page (titles.h): a team's
  // name, with its number where another page has that title; a player's
  // name and his team, then, where another player's page has that title,
  // his first position, his hands, his roster slot.
  std::array<std::string, models::kTeamNumbers + 1> team_titles;
  std::array<std::array<std::string, kRosterSlots>, models::kTeamNumbers + 1> player_titles;

  // The path of a team's page, or empty for a team without one.
  const std::string& team(int number) const;
  // The path of a team's franchise page, or empty.
  const std::string& franchise(int number) const;
  // The path of a player's page, or empty for a player without one.
  const std::string& player(const models::PlayerId& id) const;
  // The path of a player's career page, or empty.
  const std::string& career(const models::PlayerId& id) const;
  // The title of a player's page, or empty for a player without one.
  const std::string& player_title(const models::PlayerId& id) const;

  // In a season of an archive kept day by day, the pages of its course
  // (course_pages.cpp): each team's game log, by team number, and each
  // day's box scores, by day index and the number of each team of them.
  std::array<std::string, models::kTeamNumbers + 1> game_log;
  std::map<std::array<int, 2>, std::string> boxes;
  // The box score of a team's games of a day, or empty.
  const std::string& box(int day, int team) const;
};
SitePaths site_paths(const Season& season);

// The way from a page at the site path `path` to the site's top: "" or a
// "../" for each folder the page is in.
std::string root_of(const std::string& path);

// ---- An archive's site ------------------------------------------------------

// A text as it goes into the name of a page or a folder: its ASCII letters
// in lower case and its digits, every other run of bytes a '-', none at
// either end.
std::string path_name(std::string_view text);

// The folder of each season's site ("seasons/1987/"): the path name of its
// label; where that leaves nothing, or an earlier season has that name, the
// name is followed by a '-' and eight hex digits of the label's FNV-1a hash,
// so that a season's folder does not depend on the seasons after it. A path
// name longer than 100 characters is cut to 91 and given the hash. A name
// an earlier season has taken already, however it came to be (a label
// whose path name is another's name and hash), has "-2" added, or "-3".
std::vector<std::string> season_folders(const std::vector<models::LabelledSeason>& seasons);

// Where each page of an archive's site is: every season's own site in a
// folder of its own, and above them a page for every franchise and every
// career. The site paths are the archive site's.
struct ArchivePaths {
  std::vector<std::string> season_folder;  // by season: "seasons/1987/"
  std::vector<SitePaths> seasons;          // by season: its pages within its folder, and the careers'
  std::vector<std::string> franchise;      // "franchises/harborcity.html"
  std::vector<std::string> career;         // "players/lark-ada-1987-harborcity-13.html"

  std::string season_index(std::size_t season) const;
  // A season's page of a team, or of a player; empty for one without.
  std::string team(std::size_t season, int number) const;
  std::string player(std::size_t season, const models::PlayerId& id) const;
};
// A franchise's page is named by its first team's page; where an earlier
// franchise has that name, the name of the first season's folder follows
// it, then, if need be, "-2", "-3". A career's page is named by the slug of
// his name, the season folder's, team page's and roster slot's (from 1)
// where it began, so that seasons added later do not change it; "-2", "-3"
// tell apart names whose parts run together alike.
// `models` are the seasons' own, in the same order.
ArchivePaths archive_paths(const std::vector<models::LabelledSeason>& seasons,
                           const std::vector<models::Season>& models,
                           const std::vector<models::Franchise>& franchises, const models::Careers& careers);

}  // namespace dw::site
