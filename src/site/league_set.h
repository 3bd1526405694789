// Everything a site is made from: both leagues and every team they name.
#pragma once

#include <vector>

#include "data/files.h"
#include "data/league.h"
#include "data/team.h"

namespace dw::site {

// A team of a league slot. `number` is the team chooser's: 1..16 the slots
// of league A, 17..32 those of league B.
struct SiteTeam {
  int number = 0;
  TeamData data{};
};

struct LeagueSet {
  LeagueData a{};  // dh.lgu, the league with a designated hitter
  LeagueData b{};  // nondh.lgu
  std::vector<SiteTeam> teams;  // in chooser order
};

// The league of a chooser number (nullptr for none) and the slot in it.
const LeagueData* league_of(const LeagueSet& set, int number);
inline int slot_of(int number) { return (number - 1) % kTeamSlots; }

// The team file base name of a chooser number's slot; empty for an empty
// slot or a number that is none.
std::string base_name_of(const LeagueSet& set, int number);

// Loads both league files, then the team of every slot that names a team
// file, each into a team of its own. Loading stops at the first file that
// cannot be loaded; the report says which, as the readers report it, with
// the read failures of every file read.
LoadReport load_league_set(const FileOpener& open, LeagueSet& set);

}  // namespace dw::site
