#include "models/league_set.h"

#include <cstring>

namespace dw::models {

const LeagueData* league_of(const LeagueSet& set, int number) {
  if (!is_team_number(number)) return nullptr;
  return league_index_of(number) == 0 ? &set.a : &set.b;
}

std::string base_name_of(const LeagueSet& set, int number) {
  const LeagueData* league = league_of(set, number);
  if (league == nullptr) return {};
  const char* field = league->team_file[slot_of(number)];
  return std::string(field, strnlen(field, sizeof league->team_file[0]));
}

LoadReport load_league_set(const FileOpener& open, LeagueSet& set) {
  set = LeagueSet{};  // the readers read into zero-filled records
  LoadReport leagues = load_league_files(open, set.a, set.b);
  if (!leagues.loaded()) return leagues;
  std::vector<ReadFailure> failures = std::move(leagues.read_failures);
  for (int number = 1; number <= kTeamNumbers; ++number) {
    std::string base_name = base_name_of(set, number);
    if (base_name.empty()) continue;
    SeasonTeam& team = set.teams.emplace_back();
    team.number = number;
    LoadReport report = load_team_file(base_name, open, team.data);
    failures.insert(failures.end(), report.read_failures.begin(), report.read_failures.end());
    if (!report.loaded()) {
      set.teams.pop_back();
      report.read_failures = std::move(failures);
      return report;
    }
  }
  LoadReport report;
  report.read_failures = std::move(failures);
  return report;
}

}  // namespace dw::models
