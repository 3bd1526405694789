// Where each page of a season's site is: every team's and every player's.
// A path is a site path, relative to the season's own top folder ("teams/
// harbor.html", "players/lark-ada-3f09c2d1.html"), and every page links by
// such paths made relative to itself, so a season's site works under any
// folder, as a site of its own or as one season of many.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/team.h"
#include "models/league_set.h"
#include "models/names.h"

namespace dw::site {

using models::LeagueSet;

// Where each team's page is.
struct TeamPages {
  // By team number (0 unused): the page's site path, or empty.
  std::array<std::string, models::kTeamNumbers + 1> path_of_number;
  // By index into LeagueSet::teams: the page name ("harborcity"), or empty.
  std::vector<std::string> name_of_team;
};
// A team's page is named by its team file's base name in lower case where
// that holds only letters, digits, '-' and '_' and is not of the form
// "team-DIGITS"; else, or when an earlier team has that name already, it is
// "team-N" with N the team's number.
TeamPages team_pages(const LeagueSet& set);

// The name of a player's page, without its folder and ".html": an ASCII
// slug of his name (letters folded to a-z and digits, accented letters to
// their base letter, anything else a '-'; "player" when nothing is left),
// '-', and eight hex digits of the 32-bit FNV-1a hash of what tells him
// from every other player: his team file's base name in ASCII lower case,
// the bytes of both name parts, and his batting and throwing letters, each
// of the first three ended by a zero byte. So the name stays the same from
// one build to the next, and from one season's files to the next, as long
// as he keeps his name, his hands and his team, wherever his roster slot
// is; and it is a plain file name whatever bytes his name holds.
std::string player_page_name(std::string_view team_base_name, const PlayerRecord& player);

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
PlayerPages player_pages(const LeagueSet& set, const TeamPages& teams);

// Every page's path, as the builders of the pages link to them.
struct SitePaths {
  TeamPages teams;
  PlayerPages players;

  // The path of a team's page, or empty for a team without one.
  const std::string& team(int number) const;
  // The path of a player's page, or empty for a player without one.
  const std::string& player(const models::PlayerId& id) const;
};
SitePaths site_paths(const LeagueSet& set);

}  // namespace dw::site
