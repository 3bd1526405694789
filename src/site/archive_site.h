// The site of a league's archive: each season's own site in a folder of its
// own, and on top of them the league's history: the seasons with their
// division winners, a page for every franchise and every player's career,
// and the leaders of all the seasons.
#pragma once

#include <string>
#include <vector>

#include "models/course.h"
#include "models/history.h"
#include "site/site.h"

namespace dw::site {

// Every file of the archive's site, the seasons in season order, each player
// in the career and each team in the franchise the archive gives him, each
// season with its course, which the site takes (none: each season as kept
// once, its course from itself and the season before).
SiteFiles build_archive_site(const models::StoredHistory& history, const SiteOptions& options = {},
                             std::vector<models::SeasonCourse>* courses = nullptr);

}  // namespace dw::site
