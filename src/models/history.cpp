/*
 * Follows each franchise through the seasons and picks the leaders over them all, by career and by
 * single season. franchises() takes the counted teams from season_teams(), looks up each one's id
 * and gathers its records under it, with its place from the standings. The two leader functions
 * fill a list per category, from summed careers or from each league's own leaders, and
 * keep_the_best() sorts and cuts them. A season is known by its index, which must mean the same in
 * the seasons, the ids and the careers given.
 */
#include "models/history.h"

#include <algorithm>
#include <set>

#include "data/stats.h"
#include "models/standings.h"

namespace dw::models {

std::vector<std::size_t> season_teams(const LeagueSet& set) {
  std::vector<std::size_t> counted;
  std::set<int> seen;
  for (std::size_t i = 0; i < set.teams.size(); ++i) {
    // What is returned is the index into set.teams, not this number. insert() reports false for a
    // number already seen, so named teams numbered 3, 5, 3 give the indexes 0 and 1.
    int number = set.teams[i].number;
    if (base_name_of(set, number).empty() || !seen.insert(number).second) continue;
    counted.push_back(i);
  }
  return counted;
}

// ---- Franchises --------------------------------------------------------------------

namespace {

// Where a team stands in its league's divisions, as its season's page says.
void place_in_standings(const std::array<LeagueStandings, 2>& both, FranchiseSeason& at) {
  // Reads at.team, which must be set before the call. When no place is found, the defaults stay:
  // no division, place 0 and no games behind.
  if (std::optional<DivisionPlace> found = place_of(both, at.team)) {
    at.east = found->east;
    at.place = found->place;
    at.games_behind = found->standing.games_behind;
  }
}

}  // namespace

std::vector<Franchise> franchises(const std::vector<LabelledSeason>& seasons, const HistoryIds& ids) {
  std::vector<Franchise> found;
  std::map<std::int64_t, std::size_t> index_of;
  for (std::size_t k = 0; k < seasons.size() && k < ids.seasons.size(); ++k) {
    const LeagueSet& set = seasons[k].set;
    std::array<LeagueStandings, 2> table = standings(set.a, set.b);
    for (std::size_t t : season_teams(set)) {
      int number = set.teams[t].number;
      auto id = ids.seasons[k].franchises.find(number);
      if (id == ids.seasons[k].franchises.end()) continue;
      // found.size() is where a new franchise will land, so it is taken before the push_back
      // below. Ids 7, 4, 7 give positions 0, 1 and 0 again: the third adds a season to the first
      // franchise, which keeps the base name it began with.
      auto [at_index, began] = index_of.try_emplace(id->second, found.size());
      if (began) found.push_back({base_name_of(set, number), {}});
      const LeagueData& league = *league_of(set, number);
      const WonLost& record = league.won_lost[slot_of(number)];
      FranchiseSeason at;
      at.season = k;
      at.team = number;
      at.name = FileText(league.team_name[slot_of(number)]);
      at.wins = record.wins;
      at.losses = record.losses;
      at.league = league_index_of(number);
      place_in_standings(table, at);
      found[at_index->second].seasons.push_back(std::move(at));
    }
  }
  return found;
}

// ---- Leaders -----------------------------------------------------------------------

namespace {

// Tells which member of HistoryLeader holds the figure: rate for these two, count for the others.
bool rate_category(Category c) { return c == Category::batting_average || c == Category::earned_run_average; }

// The ten best of each category, a stable sort keeping the order given.
void keep_the_best(HistoryLeaders& leaders) {
  for (std::size_t c = 0; c < kCategories; ++c) {
    auto category = static_cast<Category>(c);
    auto figure = [&](const HistoryLeader& l) {
      return rate_category(category) ? static_cast<double>(l.rate) : static_cast<double>(l.count);
    };
    std::vector<HistoryLeader>& list = leaders[c];
    std::stable_sort(list.begin(), list.end(), [&](const HistoryLeader& x, const HistoryLeader& y) {
      // The earned run average alone is best when lowest: 2.10 goes before 2.45, while 41 home
      // runs go before 38.
      return category == Category::earned_run_average ? figure(x) < figure(y) : figure(x) > figure(y);
    });
    if (list.size() > kLeaders) list.resize(kLeaders);
  }
}

}  // namespace

HistoryLeaders career_leaders(const Careers& careers, std::size_t season_count, const Qualifiers& q) {
  HistoryLeaders found;
  const std::size_t long_enough = career_seasons_to_qualify(season_count);
  for (std::size_t i = 0; i < careers.careers.size(); ++i) {
    CareerTotals t = career_totals(careers.careers[i]);
    std::size_t seasons = careers.careers[i].seasons.size();
    // The reference holds until the next add() to the same category, which may move the list, so
    // each leader is filled in at once.
    auto add = [&](Category c) -> HistoryLeader& {
      HistoryLeader& l = found[static_cast<std::size_t>(c)].emplace_back();
      l.career = i;
      return l;
    };
    // A total of zero is not listed, so a category can end up short or empty.
    auto count = [&](Category c, long value) {
      if (value > 0) add(c).count = value;
    };
    // The season's qualifiers, over the seasons summed.
    if (seasons >= long_enough && t.ab > 0 && qualifies_as_batter(t.ab + t.bb, t.team_games, q)) {
      // At-bats are asked for besides plate appearances, since walks alone could meet the
      // qualifier and leave no average to rank.
      HistoryLeader& l = add(Category::batting_average);
      l.rate = t.bavg;
      l.at_bats = t.ab;
      l.hits = t.h;
    }
    count(Category::home_runs, t.hr);
    count(Category::runs_batted_in, t.rbi);
    count(Category::stolen_bases, t.sb);
    // Counts the seasons with a pitching line, not the career's length, so a long career at bat
    // does not help a man who pitched briefly.
    if (t.pitching_seasons >= long_enough && qualifies_as_pitcher(t.ip_tenths, t.pitching_team_games, q)) {
      HistoryLeader& l = add(Category::earned_run_average);
      l.rate = t.era;
      // 1805 tenths become 180.5.
      l.innings = static_cast<double>(t.ip_tenths) / 10.0;
      l.earned = t.earned;
    }
    count(Category::wins, t.wins);
    count(Category::saves, t.saves);
    count(Category::strikeouts, t.strikeouts);
  }
  keep_the_best(found);
  return found;
}

HistoryLeaders season_leaders(const std::vector<LabelledSeason>& seasons, const Careers& careers,
                              const Qualifiers& qualifiers) {
  // The best of all seasons are among the best of their own season and
  // league: each league's top ten, in season order, then sorted once more.
  HistoryLeaders found;
  for (std::size_t k = 0; k < seasons.size(); ++k)
    for (int league = 0; league < 2; ++league) {
      // The qualifiers are applied here, within one league's season, and not again over the
      // archive.
      LeagueLeaders leaders = league_leaders(seasons[k].set, league, qualifiers);
      for (std::size_t c = 0; c < kCategories; ++c)
        for (const Leader& l : leaders[c]) {
          // A line of a roster slot without a name has no career.
          std::optional<std::size_t> career = careers.career_of(k, l.player);
          if (!career) continue;
          // Filled by position, so the values must keep HistoryLeader's member order. Both count
          // and rate are passed on; keep_the_best() reads the one its category uses.
          found[c].push_back({*career, k, l.player.team, l.count, l.rate, l.at_bats, l.hits, l.innings, l.earned});
        }
    }
  keep_the_best(found);
  return found;
}

}  // namespace dw::models
