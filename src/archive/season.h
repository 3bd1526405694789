// A season as the league and team files hold it: what the archive keeps,
// the same records every output reads.
#pragma once

#include <string>

#include "base/result.h"
#include "models/league_set.h"

namespace dw::archive {

using Season = models::LeagueSet;
using SeasonTeam = models::SeasonTeam;
using models::league_of;
using models::slot_of;

// Reads the season in `folder`: both league files, then the team file of
// every slot that names one. A file that cannot be opened, ends before its
// records do or cannot be read fails the whole season; the failure holds a
// line for each thing that went wrong, worded as the other programs word
// it ("cannot open harborcity.tms in /league: No such file or directory").
Result<Season> load_season(const std::string& folder);

}  // namespace dw::archive
