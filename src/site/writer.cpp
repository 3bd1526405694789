#include "site/writer.h"

#include <memory>
#include <string_view>

#include "site/archive_site.h"
#include "site/keys.h"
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
    .parts = kPartsName,
};

}  // namespace

Status write_site(const SiteFiles& files, const std::string& out) { return write_folder(files, out, kSite); }

Status write_season_site(const LeagueSet& set, const std::string& out) {
  Result<std::unique_ptr<FolderWriter>> begun = FolderWriter::begin(out, kSite, season_site_key(set));
  if (!begun) return std::move(begun).failure();
  FolderWriter& writer = **begun;
  if (!writer.unchanged())
    build_site(set, nullptr, [&](const std::string& path, const std::string& bytes) { writer.add(path, bytes); });
  return writer.finish();
}

Status write_archive_site(const models::StoredHistory& history, const std::string& out) {
  Result<std::unique_ptr<FolderWriter>> begun = FolderWriter::begin(out, kSite, archive_site_key(history));
  if (!begun) return std::move(begun).failure();
  FolderWriter& writer = **begun;
  if (!writer.unchanged())
    build_archive_site(history, {[&](const std::string& path, const std::string& bytes) { writer.add(path, bytes); },
                                 [&](const std::string& folder, const std::string& key) {
                                   return writer.part(folder, key);
                                 },
                                 [&] { return writer.failed(); }});
  return writer.finish();
}

}  // namespace dw::site
