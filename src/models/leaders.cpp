/*
 * Ranks one league's players in each category. A pass over the teams makes a batting line of each
 * roster slot and a pitching line of each pitching record, and files a leader under every category
 * the line earns a place in. The lists are sorted and cut only after that pass, so the cut falls
 * on the full field.
 */
#include "models/leaders.h"

#include <algorithm>
#include <set>

#include "models/statistics.h"

namespace dw::models {

namespace {

bool lowest_first(Category category) { return category == Category::earned_run_average; }

double ranked_by(Category category, const Leader& leader) {
  bool rate = category == Category::batting_average || category == Category::earned_run_average;
  return rate ? static_cast<double>(leader.rate) : static_cast<double>(leader.count);
}

}  // namespace

LeagueLeaders league_leaders(const LeagueSet& set, int league_index) {
  const LeagueData& league = league_index == 0 ? set.a : set.b;
  LeagueLeaders found;
  auto add = [&found](Category category, Leader leader) {
    found[static_cast<std::size_t>(category)].push_back(std::move(leader));
  };
  // Counting leaders list those with some.
  auto count = [&add](Category category, const PlayerId& player, const PlayerName& name, long value) {
    if (value > 0) add(category, {player, name, value});
  };
  std::set<int> seen;
  for (const SeasonTeam& team : set.teams) {
    // The league test comes first, so the set holds this league's numbers only; a number that
    // belongs to no league fails it too.
    if (league_of(set, team.number) != &league || !seen.insert(team.number).second) continue;
    // The team's games set the bar for both averages: after 100 games a batter needs 310 plate
    // appearances and a pitcher 100 innings.
    int games = games_played(league.won_lost[slot_of(team.number)]);
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      BattingRow b = batting_row(team.data, team.number, slot, Period::season);
      if (qualifies_for_batting_average(b.line, games)) {
        Leader leader{b.player, b.name};
        leader.rate = b.line.bavg;
        leader.at_bats = b.line.ab;
        leader.hits = b.line.h;
        add(Category::batting_average, leader);
      }
      count(Category::home_runs, b.player, b.name, b.line.hr);
      count(Category::runs_batted_in, b.player, b.name, b.rbi);
      count(Category::stolen_bases, b.player, b.name, b.sb);
    }
    for (int record = 0; record < kPitchingRecords; ++record) {
      PitchingRow p = pitching_row(team.data, team.number, record, Period::season);
      if (qualifies_for_earned_run_average(p.ip_tenths, games)) {
        Leader leader{p.player, p.name};
        leader.rate = p.era;
        leader.innings = p.innings;
        leader.earned = p.earned;
        add(Category::earned_run_average, leader);
      }
      count(Category::wins, p.player, p.name, p.wins);
      count(Category::saves, p.player, p.name, p.saves);
      count(Category::strikeouts, p.player, p.name, p.strikeouts);
    }
  }
  // The cast needs the enumerators of Category to run from 0 without gaps, in step with the array.
  for (std::size_t c = 0; c < kCategories; ++c) {
    auto category = static_cast<Category>(c);
    std::vector<Leader>& leaders = found[c];
    // A stable sort: equal figures stay in slot and roster order.
    std::stable_sort(leaders.begin(), leaders.end(), [category](const Leader& x, const Leader& y) {
      double a = ranked_by(category, x), b = ranked_by(category, y);
      return lowest_first(category) ? a < b : a > b;
    });
    // Players level at the cut are not all kept: of two tied for tenth place, the later one met is
    // dropped.
    if (leaders.size() > kLeaders) leaders.resize(kLeaders);
  }
  return found;
}

}  // namespace dw::models
