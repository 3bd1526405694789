#include "models/leaders.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "models/statistics.h"

namespace dw::models {

namespace {

// How far short of a qualifying mark a figure may fall and still meet it:
// the marks are products of decimal fractions, which doubles hold nearly.
constexpr double kSlack = 1e-6;

bool lowest_first(Category category) { return category == Category::earned_run_average; }

double ranked_by(Category category, const Leader& leader) {
  bool rate = category == Category::batting_average || category == Category::earned_run_average;
  return rate ? static_cast<double>(leader.rate) : static_cast<double>(leader.count);
}

// A batter listed for the average, or one short of the appearances with the
// average he would have with them as hitless at-bats.
struct AverageCandidate {
  Leader leader;
  std::optional<float> charged;  // none for a batter who qualifies
};

// Every player of the league listed in each category, best first, ties in
// the order of the teams' slots, then of the roster. Without the title
// rule, a batter short of the appearances is never listed for the average.
LeagueLeaders ranked(const LeagueSet& set, int league_index, const Qualifiers& q, bool title_rule) {
  const LeagueData& league = league_index == 0 ? set.a : set.b;
  LeagueLeaders found;
  auto add = [&found](Category category, Leader leader) {
    found[static_cast<std::size_t>(category)].push_back(std::move(leader));
  };
  // Counting leaders list those with some.
  auto count = [&add](Category category, const PlayerId& player, const PlayerName& name, long value) {
    if (value > 0) add(category, {player, name, value});
  };
  std::vector<AverageCandidate> average;
  std::set<int> seen;
  for (const SeasonTeam& team : set.teams) {
    if (league_of(set, team.number) != &league || !seen.insert(team.number).second) continue;
    int games = games_played(league.won_lost[slot_of(team.number)]);
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      BattingRow b = batting_row(team.data, team.number, slot, Period::season);
      long appearances = long{b.line.ab} + b.line.bb;
      if (b.line.ab > 0) {
        AverageCandidate candidate{{b.player, b.name}, std::nullopt};
        Leader& leader = candidate.leader;
        leader.rate = b.line.bavg;
        leader.at_bats = b.line.ab;
        leader.hits = b.line.h;
        if (!qualifies_as_batter(appearances, games, q)) {
          leader.missing_appearances = static_cast<int>(appearances_to_qualify(games, q) - appearances);
          candidate.charged = quotient(b.line.h, static_cast<double>(b.line.ab) + leader.missing_appearances);
        }
        if (!candidate.charged || title_rule) average.push_back(std::move(candidate));
      }
      count(Category::home_runs, b.player, b.name, b.line.hr);
      count(Category::runs_batted_in, b.player, b.name, b.rbi);
      count(Category::stolen_bases, b.player, b.name, b.sb);
    }
    for (int record = 0; record < kPitchingRecords; ++record) {
      PitchingRow p = pitching_row(team.data, team.number, record, Period::season);
      if (qualifies_as_pitcher(p.ip_tenths, games, q)) {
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
  std::optional<float> best;
  for (const AverageCandidate& c : average)
    if (!c.charged && (!best || c.leader.rate > *best)) best = c.leader.rate;
  for (AverageCandidate& c : average)
    if (!c.charged || (best && *c.charged >= *best)) add(Category::batting_average, std::move(c.leader));
  for (std::size_t c = 0; c < kCategories; ++c) {
    auto category = static_cast<Category>(c);
    // A stable sort: equal figures stay in slot and roster order.
    std::stable_sort(found[c].begin(), found[c].end(), [category](const Leader& x, const Leader& y) {
      double a = ranked_by(category, x), b = ranked_by(category, y);
      return lowest_first(category) ? a < b : a > b;
    });
  }
  return found;
}

LeagueLeaders top_ten(LeagueLeaders leaders) {
  for (std::vector<Leader>& list : leaders)
    if (list.size() > kLeaders) list.resize(kLeaders);
  return leaders;
}

}  // namespace

bool qualifies_as_batter(long plate_appearances, long team_games, const Qualifiers& q) {
  return static_cast<double>(plate_appearances) >=
         q.plate_appearances_per_game * static_cast<double>(team_games) - kSlack;
}

bool qualifies_as_pitcher(long ip_tenths, long team_games, const Qualifiers& q) {
  return ip_tenths > 0 &&
         static_cast<double>(ip_tenths) >= 10.0 * q.innings_per_game * static_cast<double>(team_games) - kSlack;
}

long appearances_to_qualify(int team_games, const Qualifiers& q) {
  double mark = std::ceil(q.plate_appearances_per_game * team_games - kSlack);
  return mark > 0 ? static_cast<long>(mark) : 0;
}

LeagueLeaders league_leaders(const LeagueSet& set, int league_index) {
  return top_ten(ranked(set, league_index, Qualifiers{}, false));
}

LeagueLeaders league_leaders(const LeagueSet& set, int league_index, const Qualifiers& qualifiers) {
  return top_ten(ranked(set, league_index, qualifiers, true));
}

LeagueLeaders league_leads(const LeagueSet& set, int league_index, const Qualifiers& qualifiers) {
  LeagueLeaders leads = ranked(set, league_index, qualifiers, true);
  for (std::size_t c = 0; c < kCategories; ++c) {
    std::vector<Leader>& list = leads[c];
    auto category = static_cast<Category>(c);
    auto level = std::find_if(list.begin(), list.end(), [&](const Leader& l) {
      return ranked_by(category, l) != ranked_by(category, list.front());
    });
    list.erase(level, list.end());
  }
  return leads;
}

}  // namespace dw::models
