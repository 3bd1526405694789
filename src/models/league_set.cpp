/*
 * Finds a team's league and file name by its number, and loads and digests a whole season. The
 * loading order is fixed: base_name_of reads the team file names out of the league records, so
 * both leagues must be in place before the first team.
 */
#include "models/league_set.h"

#include <cstring>

#include "data/layout.h"

namespace dw::models {

const LeagueData* league_of(const LeagueSet& set, int number) {
  if (!is_team_number(number)) return nullptr;
  return league_index_of(number) == 0 ? &set.a : &set.b;
}

std::string base_name_of(const LeagueSet& set, int number) {
  const LeagueData* league = league_of(set, number);
  if (league == nullptr) return {};
  const char* field = league->team_file[slot_of(number)];
  // A name may fill its field with no zero byte after it, so the length is bounded by the field's
  // width.
  return std::string(field, strnlen(field, sizeof league->team_file[0]));
}

LoadResult load_league_set(const FileOpener& open, LeagueSet& set) {
  set = LeagueSet{};  // the readers read into zero-filled records
  LoadSequence loads;
  if (!loads.add(load_league_files(open, set.a, set.b))) return std::move(loads).result();
  for (int number = 1; number <= kTeamNumbers; ++number) {
    std::string base_name = base_name_of(set, number);
    if (base_name.empty()) continue;
    SeasonTeam& team = set.teams.emplace_back();
    team.number = number;
    if (!loads.add(load_team_file(base_name, open, team.data))) {
      // The team was appended before loading so that its data is read in place; taking it off
      // again leaves only loaded teams in the set.
      set.teams.pop_back();
      break;
    }
  }
  return std::move(loads).result();
}

void add_to_digest(Digest& d, const LeagueSet& set) {
  layout::add_to_digest(d, set.a);
  layout::add_to_digest(d, set.b);
  d.number(set.teams.size());
  for (const SeasonTeam& team : set.teams) {
    d.number(static_cast<std::uint64_t>(team.number));
    layout::add_to_digest(d, team.data);
  }
}

}  // namespace dw::models
