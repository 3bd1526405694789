// The players on the disabled list: the disabled list report and the site's
// injuries tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/result.h"
#include "data/league.h"
#include "data/team.h"
#include "models/names.h"

namespace dw::models {

// An injured player, with the team as its own team file names it.
struct InjuredRow {
  PlayerId player;
  PlayerName name;
  FileText team_name;
  int days = 0;
};

// The injured players of one team, in roster order.
std::vector<InjuredRow> injured_players(const TeamData& data, int team);

// Loads the team of a team file base name and gives it, valid until the
// next load; a failure ends the disabled list where it stands.
using TeamLoader = std::function<Result<const TeamData*>(const std::string& base_name)>;

// The disabled list of both leagues: the team of each slot that names a team
// file, league A's slots first, loaded in turn, with its injured players.
struct DisabledList {
  std::vector<InjuredRow> rows;  // of every team loaded
  Status loaded;                 // the failure of the team that ended the list, if one did
};
DisabledList disabled_list(const LeagueData& league_a, const LeagueData& league_b,
                           const TeamLoader& load_team);

}  // namespace dw::models
