#include "archive/season.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/cp437.h"
#include "data/files.h"

namespace dw::archive {

namespace {

// The folder as messages name it: as given, or the current folder's name.
std::string folder_shown(const std::string& folder) {
  if (folder != ".") return folder;
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

// A line for each thing that went wrong with the data files, as the other
// programs word them; empty when the season loaded whole.
std::string load_problems(const LoadReport& report, const std::string& folder) {
  std::string lines;
  std::string last;
  auto line = [&](const char* what, const std::string& file, const std::string& why) {
    // A file that fails every read says so once, not once a record.
    std::string next = std::string(what) + " " + cp437_to_utf8(file) + " in " + folder + ": " + why;
    if (next == last) return;
    lines += (lines.empty() ? "" : "\n") + next;
    last = std::move(next);
  };
  for (const ReadFailure& failure : report.read_failures)
    line("cannot read", failure.file_name, std::strerror(failure.error));
  switch (report.outcome) {
    case LoadOutcome::loaded:
      break;
    case LoadOutcome::cannot_open:
      line("cannot open", report.file_name, std::strerror(report.open_error));
      break;
    case LoadOutcome::ambiguous: {
      std::string names;
      for (const std::string& name : report.matches)
        names.append(names.empty() ? "" : ", ").append(cp437_to_utf8(name));
      line("cannot open", report.file_name, "several files match it when case is ignored: " + names);
      break;
    }
    case LoadOutcome::ended_early:
      line("cannot load", report.file_name, "the file ends before its records do");
      break;
  }
  return lines;
}

std::string base_name_of(const Season& season, int number) {
  const char* field = league_of(season, number)->team_file[slot_of(number)];
  return std::string(field, strnlen(field, sizeof LeagueData::team_file[0]));
}

// Both league files, then every team they name, each into a record of its
// own; it stops at the first file that does not load.
LoadReport read_season(const FileOpener& open, Season& season) {
  LoadReport leagues = load_league_files(open, season.a, season.b);
  if (!leagues.loaded()) return leagues;
  std::vector<ReadFailure> failures = std::move(leagues.read_failures);
  for (int number = 1; number <= 2 * kTeamSlots; ++number) {
    std::string base_name = base_name_of(season, number);
    if (base_name.empty()) continue;
    SeasonTeam& team = season.teams.emplace_back();
    team.number = number;
    LoadReport report = load_team_file(base_name, open, team.data);
    failures.insert(failures.end(), report.read_failures.begin(), report.read_failures.end());
    if (!report.loaded()) {
      report.read_failures = std::move(failures);
      return report;
    }
  }
  LoadReport report;
  report.read_failures = std::move(failures);
  return report;
}

}  // namespace

const LeagueData* league_of(const Season& season, int number) {
  if (number >= 1 && number <= kTeamSlots) return &season.a;
  if (number > kTeamSlots && number <= 2 * kTeamSlots) return &season.b;
  return nullptr;
}

Result<Season> load_season(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return Failure{folder + ": " + std::strerror(errno), errno};
  if (!S_ISDIR(info.st_mode)) return Failure{folder + ": " + std::strerror(ENOTDIR), ENOTDIR};
  Season season;  // the readers read into zero-filled records
  LoadReport report = read_season(folder_opener(folder), season);
  // A read that failed leaves a record half read: such a season is not kept.
  std::string problems = load_problems(report, folder_shown(folder));
  if (!problems.empty()) return Failure{problems, 0};
  return season;
}

}  // namespace dw::archive
