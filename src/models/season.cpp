/*
 * Builds the whole Season from a loaded set: the league slots, the reports, the figures and award
 * races, then each team with its player cards and its own reports. The catalogue's report types
 * decide by the model functions they offer which reports are filled at league, season or team
 * level.
 */
#include "models/season.h"

#include "models/history.h"

namespace dw::models {

namespace {

SeasonLeague season_league(const LeagueData& league) {
  SeasonLeague l;
  l.name = FileText(league.name);
  for (int s = 0; s < kTeamSlots; ++s)
    l.slots[static_cast<std::size_t>(s)] = {FileText(league.team_file[s]), FileText(league.team_name[s]),
                                            league.won_lost[s].wins, league.won_lost[s].losses};
  return l;
}

}  // namespace

// The number is checked first, so both indexes are in range: 17 is slot 0 of the second league.
const LeagueSlot* Season::slot(int number) const {
  if (!is_team_number(number)) return nullptr;
  return &leagues.at(static_cast<std::size_t>(league_index_of(number))).slots.at(static_cast<std::size_t>(slot_of(number)));
}

Season season_model(const LeagueSet& set, const Qualifiers& qualifiers) {
  Season season;
  season.leagues = {season_league(set.a), season_league(set.b)};
  season.qualifiers = qualifiers;
  // The choice is made at compile time for each report type. One that offers both models takes the
  // league model, and one with neither is passed over here.
  catalogue::Reports::for_each([&]<class R>() {
    if constexpr (catalogue::HasLeagueModel<R>)
      season.reports.of<R>() = R::league_model(set.a, set.b);
    else if constexpr (catalogue::HasSeasonModel<R>)
      season.reports.of<R>() = R::season_model(set, qualifiers);
  });
  season.figures = season_figures(set);
  // On its own, the season is the first of every career.
  if (!set.teams.empty()) {
    // The races need careers, so the set is wrapped as a history of one season with an empty
    // label, and index 0 names that season. The figures must be worked out before this.
    std::vector<LabelledSeason> alone = {{"", set}};
    season.races = award_races(season.figures, careers(alone), 0);
  }
  season.teams.reserve(set.teams.size());
  for (const models::SeasonTeam& loaded : set.teams) {
    Team& team = season.teams.emplace_back();
    team.number = loaded.number;
    team.name = FileText(loaded.data.team_name);
    // Empty roster slots get a card too, so a card's index in players is its roster slot.
    team.players.reserve(kRosterSlots);
    for (int slot = 0; slot < kRosterSlots; ++slot)
      team.players.push_back(player_card(loaded.data, loaded.number, slot));
    catalogue::Reports::for_each([&]<class R>() {
      if constexpr (catalogue::HasTeamModel<R>) team.reports.of<R>() = R::team_model(loaded.data, loaded.number);
    });
  }
  return season;
}

}  // namespace dw::models
