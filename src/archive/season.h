// A season as the league and team files hold it: what the archive keeps.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "data/league.h"
#include "data/team.h"

namespace dw::archive {

// A team of a league slot; `number` is the team list's: 1..16 the slots of
// league A, 17..32 those of league B.
struct SeasonTeam {
  int number = 0;
  TeamData data{};
};

struct Season {
  LeagueData a{};  // dh.lgu, the league with a designated hitter
  LeagueData b{};  // nondh.lgu
  std::vector<SeasonTeam> teams;  // in number order, one for each slot that names a team file
};

// The league of a team number (nullptr for none) and its slot there.
const LeagueData* league_of(const Season& season, int number);
inline int slot_of(int number) { return (number - 1) % kTeamSlots; }

// Reads the season in `folder`: both league files, then the team file of
// every slot that names one. A file that cannot be opened, ends before its
// records do or cannot be read fails the whole season; the failure holds a
// line for each thing that went wrong, worded as the other programs word
// it ("cannot open harborcity.tms in /league: No such file or directory").
Result<Season> load_season(const std::string& folder);

}  // namespace dw::archive
