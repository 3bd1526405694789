// The records the rules of continuity.h read from a season, and the ids
// they give a history held in memory.
#include <set>

#include "models/history.h"

namespace dw::models {

// The players come out team by team in the order of season_teams, then by roster slot, with empty
// slots left out. rule_ids pairs the outcomes with them by position, so the order must stay as it
// is.
std::vector<SeasonPlayer> season_players(const LeagueSet& set) {
  std::vector<SeasonPlayer> found;
  for (std::size_t t : season_teams(set)) {
    const TeamData& data = set.teams[t].data;
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = data.players[slot];
      if (!has_player(p)) continue;
      SeasonPlayer& player = found.emplace_back();
      player.team = t;
      player.slot = slot;
      player.records.player = p;
      // The pitching records run parallel to the first roster slots; a player from slot
      // kPitchingRecords on keeps the default pitcher record.
      if (slot < kPitchingRecords) player.records.pitcher = data.pitchers[slot];
    }
  }
  return found;
}

std::vector<FranchiseTeam> franchise_teams(const LeagueSet& set) {
  std::vector<FranchiseTeam> found;
  for (std::size_t t : season_teams(set)) {
    int number = set.teams[t].number;
    found.push_back({base_name_of(set, number), FileText(league_of(set, number)->team_name[slot_of(number)])});
  }
  return found;
}

// Both rule objects and both counters outlive the loop, so what a season receives depends on the
// seasons before it and their order matters.
HistoryIds rule_ids(const std::vector<LabelledSeason>& seasons) {
  HistoryIds ids;
  CareerRule careers;
  FranchiseRule franchises;
  std::int64_t next_career = 0, next_franchise = 0;
  for (const LabelledSeason& season : seasons) {
    const LeagueSet& set = season.set;
    SeasonIds& at = ids.seasons.emplace_back();
    std::vector<SeasonPlayer> players = season_players(set);
    std::vector<CareerRecords> records;
    for (const SeasonPlayer& player : players) records.push_back(player.records);
    // The callback files the start under the number it is about to give and only then steps on, so
    // the first career is 0 and starts has an entry for each number given.
    std::vector<CareerRule::Outcome> found = careers.season(records, [&](std::size_t, CareerStart start) {
      ids.starts[next_career] = start;
      return next_career++;
    });
    for (std::size_t r = 0; r < players.size(); ++r)
      at.careers[{set.teams[players[r].team].number, players[r].slot}] = found[r].career;

    std::vector<std::size_t> teams = season_teams(set);
    std::vector<FranchiseRule::Outcome> of_team =
        franchises.season(franchise_teams(set), [&](std::size_t) { return next_franchise++; });
    // franchise_teams walks season_teams too, so outcome t belongs to teams[t].
    for (std::size_t t = 0; t < teams.size(); ++t) at.franchises[set.teams[teams[t]].number] = of_team[t].franchise;
  }
  return ids;
}

}  // namespace dw::models
