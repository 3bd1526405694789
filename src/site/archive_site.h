// The site of a league's archive: each season's own site in a folder of its
// own, and on top of them the league's history: the seasons with their
// division winners, a page for every franchise and every player's career,
// and the leaders of all the seasons.
#pragma once

#include <string>
#include <vector>

#include "models/history.h"
#include "site/site.h"

namespace dw::site {

// Every file of the archive's site, the seasons in season order.
SiteFiles build_archive_site(const std::vector<models::LabelledSeason>& seasons);

// The folder of each season's site ("seasons/1987/"): its label's letters
// in lower case and its digits, every other run of characters a '-', none at
// either end; where that leaves nothing, or an earlier season has that name,
// the name is followed by a '-' and eight hexadecimal digits of the label's
// hash, so that a season's folder does not depend on the seasons after it.
std::vector<std::string> season_folders(const std::vector<models::LabelledSeason>& seasons);

// A text as it goes into a page's name: ASCII letters in lower case and
// digits, every other run of bytes a '-', none at either end.
std::string path_name(std::string_view text);

}  // namespace dw::site
