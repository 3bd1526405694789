// The site put on disk, whole or not at all, replacing only what this
// program wrote (see FolderWriter), each file written as soon as it is made.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "models/course.h"
#include "models/history.h"
#include "site/site.h"

namespace dw::site {

// The file in every site folder that lists the files the program wrote
// there: what it may replace, and nothing else.
inline constexpr char kManifestName[] = ".dugoutwise-site-manifest";
// The file beside it that says what the site and each season of an
// archive's site were made from, so that what is made from the same is
// not made again.
inline constexpr char kPartsName[] = ".dugoutwise-site-parts";

// Writes the site `files` to the folder `out`, as FolderWriter writes a
// folder: a site of a version that wrote no manifest is known by the
// generator's tag on its index page, and is replaced only when it holds
// nothing but the pages (each with that tag), style sheet, script, CSV
// files and league.json that version wrote, by their names.
Status write_site(const SiteFiles& files, const std::string& out);

// Builds the site of a season and writes it to `out` so, each file as
// soon as it is made; a site in `out` made from the same season by the
// same program, and as it was written, is left as it is.
Status write_season_site(const models::LeagueSet& set, const SiteOptions& options, const std::string& out);

// Builds the site of an archive's seasons and writes it to `out` so; of a
// site in `out` that this program made, what was made from the same and is
// as it was written is kept: the whole site, where nothing changed, else
// each season's pages whose season, course and place among the others are the
// same.
// `courses` are the seasons' courses from the states kept of them (none:
// each season as kept once). `extra` are files of the site made from more
// than `history` (its archive's own tables), put at its top as they are.
Status write_archive_site(const models::StoredHistory& history, std::vector<models::SeasonCourse> courses,
                          const SiteOptions& options, const SiteFiles& extra, const std::string& out);

}  // namespace dw::site
