// Puts a site built in memory on disk, whole or not at all.
#pragma once

#include <string>

#include "site/site.h"

namespace dw::site {

// Writes `files` into a new folder beside `out`, then puts that folder in
// `out`'s place in one rename (swapping it with the old site, which is then
// removed), so that no one ever sees a half-written site. An `out` that
// exists must be an empty folder or a site this program wrote; anything
// else is left alone. False, with why in `why`, when the site could not be
// put in place; `out` is then as it was.
bool write_site(const SiteFiles& files, const std::string& out, std::string& why);

}  // namespace dw::site
