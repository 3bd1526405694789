/*
 * Builds each division's table in the order the league's data lists its teams, without sorting by
 * record, and finds a team's place in the finished tables. place_of relies on the team numbers
 * that division stored.
 */
#include "models/standings.h"

#include "data/stats.h"

namespace dw::models {

namespace {

std::vector<std::optional<Standing>> division(const LeagueData& league, int league_index,
                                              const std::int8_t (&order)[8], int rows) {
  std::vector<std::optional<Standing>> places;
  int leader = order[0];
  for (int row = 0; row < rows; ++row) {
    std::optional<Standing>& place = places.emplace_back();
    int slot = order[row];
    // The empty place is already in the vector, so later teams keep their rows.
    if (!is_team_index(slot)) continue;
    const WonLost& record = league.won_lost[slot];
    Standing& s = place.emplace();
    s.team = team_number(league_index, slot);
    s.name = FileText(league.team_name[slot]);
    s.wins = record.wins;
    s.losses = record.losses;
    s.percentage = winning_percentage(record);
    s.leader = row == 0;
    if (!s.leader && is_team_index(leader)) s.games_behind = games_behind(league.won_lost[leader], record);
  }
  return places;
}

LeagueStandings league_standings(const LeagueData& league, int league_index, int rows) {
  return {FileText(league.name), division(league, league_index, league.east_order, rows),
          division(league, league_index, league.west_order, rows)};
}

}  // namespace

std::array<LeagueStandings, 2> standings(const LeagueData& league_a, const LeagueData& league_b) {
  // The index must fit the league, since the team numbers are made from it; both row counts stay
  // within the eight entries of an order.
  return {league_standings(league_a, 0, 7), league_standings(league_b, 1, 6)};
}

std::optional<DivisionPlace> place_of(const std::array<LeagueStandings, 2>& both, int team) {
  if (!is_team_number(team)) return std::nullopt;
  const LeagueStandings& league = both.at(static_cast<std::size_t>(league_index_of(team)));
  for (bool east : {true, false}) {
    const std::vector<std::optional<Standing>>& division = east ? league.east : league.west;
    std::optional<DivisionPlace> found;
    int teams = 0;
    for (const std::optional<Standing>& s : division) {
      if (!s) continue;
      ++teams;
      // The place is the count of teams met so far, without empty rows, and the loop runs on to
      // count the rest. In a division of team, empty row, wanted team, team, the place is 2 of 3.
      if (s->team == team && !found) found = DivisionPlace{east, teams, 0, *s};
    }
    if (found) {
      found->teams = teams;
      return found;
    }
  }
  return std::nullopt;
}

}  // namespace dw::models
