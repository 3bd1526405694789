// The site put on disk, whole or not at all, replacing only what this
// program wrote (see write_folder).
#pragma once

#include <string>

#include "base/result.h"
#include "site/site.h"

namespace dw::site {

// The file in every site folder that lists the files the program wrote
// there: what it may replace, and nothing else.
inline constexpr char kManifestName[] = ".dugoutwise-site-manifest";

// Writes the site `files` to the folder `out`, as write_folder writes a
// folder: a site of a version that wrote no manifest is known by the
// generator's tag on its index page, and is replaced only when it holds
// nothing but the pages (each with that tag), style sheet, script, CSV
// files and league.json that version wrote, by their names.
Status write_site(const SiteFiles& files, const std::string& out);

}  // namespace dw::site
