// The site of a league's archive: each season's own site in a folder of its
// own, and on top of them the league's history: the seasons with their
// division winners, a page for every franchise and every player's career,
// and the leaders of all the seasons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "models/course.h"
#include "models/history.h"
#include "site/site.h"

namespace dw::site {

// Where the files of an archive's site go as they are made.
struct ArchiveOutput {
  FileSink put;
  // Whether the pages of the season in `folder` ("seasons/1987/"), as made
  // from what `key` names (season_key), are there already: they are then
  // not made again. Called from many threads at once.
  std::function<bool(const std::string& folder, const std::string& key)> have;
  // Whether the work can stop: what is made is going nowhere.
  std::function<bool()> stopped;
};

// Every file of the archive's site, the seasons in season order, each player
// in the career and each team in the franchise the archive gives him, each
// file handed to `out` as soon as it is made, each season with its course,
// which the site takes (none: each season as kept once, its course from
// itself and the season before). The site is made from `history`, the
// courses and `options` alone (archive_site_key).
void build_archive_site(const models::StoredHistory& history, const SiteOptions& options, const ArchiveOutput& out,
                        std::vector<models::SeasonCourse>* courses = nullptr);
// The same files, in memory.
SiteFiles build_archive_site(const models::StoredHistory& history, const SiteOptions& options = {},
                             std::vector<models::SeasonCourse>* courses = nullptr);

}  // namespace dw::site
