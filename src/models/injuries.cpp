/*
 * Gathers the players on the disabled list, from one team's roster or from both leagues. The
 * league-wide walk scans each team before it loads the next, since the loader's pointer holds only
 * until then.
 */
#include "models/injuries.h"

#include "data/stats.h"

namespace dw::models {

std::vector<InjuredRow> injured_players(const TeamData& data, int team) {
  std::vector<InjuredRow> rows;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    const PlayerRecord& p = data.players[slot];
    if (on_disabled_list(p))
      rows.push_back({{team, slot}, {FileText(p.name1), FileText(p.name2)}, FileText(data.team_name),
                      p.dl_days});
  }
  return rows;
}

DisabledList disabled_list(const LeagueData& league_a, const LeagueData& league_b,
                           const TeamLoader& load_team) {
  DisabledList list;
  const LeagueData* leagues[] = {&league_a, &league_b};
  for (int l = 0; l < 2; ++l) {
    for (int slot = 0; slot < kTeamSlots; ++slot) {
      const char* base_name = leagues[l]->team_file[slot];
      if (base_name[0] == '\0') continue;
      Result<const TeamData*> team = load_team(base_name);
      if (!team) {
        // The rows of the teams loaded so far go back with the failure.
        list.loaded = std::move(team).failure();
        return list;
      }
      std::vector<InjuredRow> rows = injured_players(**team, team_number(l, slot));
      // Appending keeps the rows in league, slot and then roster order without a sort.
      list.rows.insert(list.rows.end(), rows.begin(), rows.end());
    }
  }
  return list;
}

}  // namespace dw::models
