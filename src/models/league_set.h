// A whole season at once: both leagues and every team they name, for the
// outputs that show all of it (the site, its leaders and injuries).
#pragma once

#include <string>
#include <vector>

#include "base/digest.h"
#include "data/files.h"
#include "data/league.h"
#include "data/team.h"
#include "models/names.h"

namespace dw::models {

// The team of a league slot, by its team number.
struct SeasonTeam {
  int number = 0;
  TeamData data{};
};

struct LeagueSet {
  LeagueData a{};  // dh.lgu, the league with a designated hitter
  LeagueData b{};  // nondh.lgu
  std::vector<SeasonTeam> teams;  // in team number order
};

// The league of a team number; nullptr for a number that is none.
const LeagueData* league_of(const LeagueSet& set, int number);

// The team file base name of a team number's slot; empty for an empty slot
// or a number that is none.
std::string base_name_of(const LeagueSet& set, int number);

// Loads both league files, then the team of every slot that names a team
// file, each into a team of its own. Loading stops at the first file that
// cannot be loaded, and its failure carries the read failures of every file
// read before.
LoadResult load_league_set(const FileOpener& open, LeagueSet& set);

// Adds every field of the set's files, and its teams' numbers, to `d`.
void add_to_digest(Digest& d, const LeagueSet& set);

}  // namespace dw::models
