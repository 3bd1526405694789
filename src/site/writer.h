// Puts a site built in memory on disk, whole or not at all, and replaces
// only what this program wrote.
#pragma once

#include <string>

#include "base/result.h"
#include "site/site.h"

namespace dw::site {

// The file in every site folder that lists the files the program wrote
// there: what it may replace, and nothing else.
inline constexpr char kManifestName[] = ".dugoutwise-site-manifest";

// Writes `files` into a new folder beside `out`, then puts that folder in
// `out`'s place in one rename (swapping it with the old site, which is then
// removed), so that no one ever sees a half-written site. An `out` that
// exists must be an empty folder or a site this program wrote and nothing
// else: every entry in it listed in its manifest, or, in a site of a version
// that wrote none, one that version wrote by its name (and, for a page, by
// the generator's tag it carries). Anything else is left alone, and the
// failure names what is in the way.
//
// The folders that hold `out` are made where they are missing. A lock on
// the folder that holds `out` makes a second run wait for the first, and
// leaves nothing behind; under it, the folders that killed runs left beside
// `out` (`.NAME.new-*`, `.NAME.old-*`) are removed when they hold nothing
// but what this program wrote, and so is the empty `.NAME.lock` that
// earlier versions locked, when no run holds it. No link, FIFO or device in
// the site is followed or opened. Every file and folder is flushed to disk
// before the swap, and the folder that holds `out` after it. On a failure
// `out` is as it was. SIGINT, SIGTERM or SIGQUIT while the new folder is
// written, or the old one removed, removes that folder first, then ends the
// program by the signal.
//
// A file whose bytes are those of the old site's file of the same path is
// not written again: the old file is linked into the new folder, so that it
// keeps its inode and its times (or, where it cannot be linked, written and
// given the old file's times), and a folder that holds the same names as the
// old one is given its times. A site built again from the same data is then
// the same files with the same times, and rsync -a sends nothing.
Status write_site(const SiteFiles& files, const std::string& out);

}  // namespace dw::site
