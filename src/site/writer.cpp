#include "site/writer.h"

#include <string_view>

#include "system/writer.h"

namespace dw::site {

namespace {

// The files and folders a site of a version that wrote no manifest is made
// of, by name: it wrote these and nothing else.
constexpr std::string_view kEarlierFiles[] = {
    "index.html",   "schedule.html", "leaders.html", "injuries.html",    "style.css",
    "sort.js",      "league.json",   "teams/*.html", "csv/*.csv",        "csv/teams/*/*.csv"};
constexpr std::string_view kEarlierFolders[] = {"teams", "csv", "csv/teams", "csv/teams/*"};

constexpr FolderKind kSite = {
    .noun = "site",
    .maker = "dugoutwise-site",
    .manifest = kManifestName,
    .mark_file = "index.html",
    .mark = "<meta name=\"generator\" content=\"dugoutwise-site",
    .earlier_files = kEarlierFiles,
    .earlier_folders = kEarlierFolders,
};

}  // namespace

Status write_site(const SiteFiles& files, const std::string& out) { return write_folder(files, out, kSite); }

}  // namespace dw::site
