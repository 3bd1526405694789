#include "site/writer.h"

#include <memory>
#include <string_view>

#include "models/season.h"
#include "site/archive_site.h"
#include "site/keys.h"
#include "system/writer.h"

namespace dw::site {

namespace {

// The files and folders a site of a version that wrote no manifest is made
// of, by name ('*' a team's page name): it wrote these and nothing else,
// and on each of its pages its generator's tag.
constexpr std::string_view kEarlierFiles[] = {
    "index.html", "schedule.html", "leaders.html", "injuries.html", "style.css", "sort.js", "league.json",
    "teams/*.html",
    // Its tables: the standings by league (a, b) and division, the schedule
    // by month, the disabled list, the leaders by league and figure.
    "csv/standings-a-east.csv", "csv/standings-a-west.csv", "csv/standings-b-east.csv", "csv/standings-b-west.csv",
    "csv/schedule-april.csv", "csv/schedule-may.csv", "csv/schedule-june.csv", "csv/schedule-july.csv",
    "csv/schedule-august.csv", "csv/schedule-september.csv", "csv/schedule-october.csv", "csv/injuries.csv",
    "csv/leaders-a-batting-average.csv", "csv/leaders-a-home-runs.csv", "csv/leaders-a-runs-batted-in.csv",
    "csv/leaders-a-stolen-bases.csv", "csv/leaders-a-earned-run-average.csv", "csv/leaders-a-wins.csv",
    "csv/leaders-a-saves.csv", "csv/leaders-a-strikeouts.csv",
    "csv/leaders-b-batting-average.csv", "csv/leaders-b-home-runs.csv", "csv/leaders-b-runs-batted-in.csv",
    "csv/leaders-b-stolen-bases.csv", "csv/leaders-b-earned-run-average.csv", "csv/leaders-b-wins.csv",
    "csv/leaders-b-saves.csv", "csv/leaders-b-strikeouts.csv",
    // Each team's.
    "csv/teams/*/season-batting.csv", "csv/teams/*/season-pitching.csv", "csv/teams/*/historical-batting.csv",
    "csv/teams/*/historical-pitching.csv", "csv/teams/*/ratings.csv", "csv/teams/*/rotation.csv",
    "csv/teams/*/lineup-dh.csv", "csv/teams/*/lineup-no-dh.csv", "csv/teams/*/bench-dh.csv",
    "csv/teams/*/bench-no-dh.csv", "csv/teams/*/reserve.csv", "csv/teams/*/injuries.csv"};
constexpr std::string_view kEarlierFolders[] = {"teams", "csv", "csv/teams", "csv/teams/*"};

constexpr FolderKind kSite = {
    .noun = "site",
    .maker = "dugoutwise-site",
    .manifest = kManifestName,
    .mark_file = "index.html",
    .mark = "<meta name=\"generator\" content=\"dugoutwise-site",
    .earlier_files = kEarlierFiles,
    .earlier_folders = kEarlierFolders,
    .marked_files = ".html",
    .parts = kPartsName,
};

}  // namespace

Status write_site(const SiteFiles& files, const std::string& out) { return write_folder(files, out, kSite); }

Status write_season_site(const models::LeagueSet& set, const SiteOptions& options, const std::string& out) {
  Result<std::unique_ptr<FolderWriter>> begun = FolderWriter::begin(out, kSite, season_site_key(set, options));
  if (!begun) return std::move(begun).failure();
  FolderWriter& writer = **begun;
  if (!writer.unchanged())
    build_site(models::season_model(set, options.qualifiers), nullptr,
               [&](const std::string& path, const std::string& bytes) { writer.add(path, bytes); });
  return writer.finish();
}

Status write_archive_site(const models::StoredHistory& history, std::vector<models::SeasonCourse> courses,
                          const SiteOptions& options, const SiteFiles& extra, const std::string& out) {
  // The courses the site is made from, and so its key's: each season as
  // kept once, where none are given.
  if (courses.size() != history.seasons.size())
    courses = models::history_courses(history.seasons, models::careers(history.seasons, history.ids), nullptr);
  Result<std::unique_ptr<FolderWriter>> begun =
      FolderWriter::begin(out, kSite, archive_site_key(history, courses, options, extra));
  if (!begun) return std::move(begun).failure();
  FolderWriter& writer = **begun;
  if (!writer.unchanged()) {
    build_archive_site(history, options,
                       {[&](const std::string& path, const std::string& bytes) { writer.add(path, bytes); },
                        [&](const std::string& folder, const std::string& key) { return writer.part(folder, key); },
                        [&] { return writer.failed(); }},
                       &courses);
    for (const auto& [path, bytes] : extra) writer.add(path, bytes);
  }
  return writer.finish();
}

}  // namespace dw::site
