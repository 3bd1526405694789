// What the pages of a site are made from, as keys: digests of everything a
// build reads, and of the program that builds. The writer keeps each key
// beside what it made (system/parts.h), so that a site whose input has not
// changed is left as it is, and an archive's season whose input has not
// changed keeps its pages rather than having them made again. A key is
// only as exact as the list of what it covers, so each is made beside the
// one function that builds from it.
#pragma once

#include <string>
#include <vector>

#include "models/course.h"
#include "models/history.h"
#include "site/site.h"

namespace dw::site {

// The pages of a season's site of its own: `set`, made with `options`.
std::string season_site_key(const models::LeagueSet& set, const SiteOptions& options);

// What the seasons of an archive up to each are: the k-th covers seasons 0
// to k, their labels and the careers and franchises the archive gives their
// players and teams, and the ids' starts.
std::vector<std::string> through_keys(const models::StoredHistory& history);

// A season's course, as kept (its states), from the season before and with
// who of that season retired: the course itself.
std::string course_key(const models::SeasonCourse& course);

// A season's pages in an archive's site (build_site with `archive`, and its
// box scores): its set, where it sits among the others, its players' careers
// up to it (from `through`, its through_keys entry), its course (`course`,
// its course_key) and `options`.
std::string season_key(const models::LeagueSet& set, const InArchive& archive, const SiteOptions& options,
                       const std::string& through, const std::string& course);

// The whole site of an archive: every season with its label, in order, the
// careers and franchises the archive gives its players and teams, each
// season's course (`courses`, in season order), `options`, and the files
// `extra` put beside what these make.
std::string archive_site_key(const models::StoredHistory& history,
                             const std::vector<models::SeasonCourse>& courses, const SiteOptions& options,
                             const SiteFiles& extra);

}  // namespace dw::site
