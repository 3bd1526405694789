#include "models/history.h"

#include <algorithm>
#include <limits>
#include <set>

#include "data/stats.h"
#include "models/player.h"
#include "models/standings.h"

namespace dw::models {

std::vector<std::size_t> season_teams(const LeagueSet& set) {
  std::vector<std::size_t> counted;
  std::set<int> seen;
  for (std::size_t i = 0; i < set.teams.size(); ++i) {
    int number = set.teams[i].number;
    if (base_name_of(set, number).empty() || !seen.insert(number).second) continue;
    counted.push_back(i);
  }
  return counted;
}

// ---- Franchises --------------------------------------------------------------------

namespace {

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Where a team stands in its league's divisions.
void place_in_standings(const std::array<LeagueStandings, 2>& both, FranchiseSeason& at) {
  const LeagueStandings& league = both.at(static_cast<std::size_t>(at.league));
  for (bool east : {true, false}) {
    int place = 0;
    for (const std::optional<Standing>& s : east ? league.east : league.west) {
      if (!s) continue;
      ++place;
      if (s->team != at.team) continue;
      at.east = east;
      at.place = place;
      at.games_behind = s->games_behind;
      return;
    }
  }
}

}  // namespace

std::vector<Franchise> franchises(const std::vector<LabelledSeason>& seasons) {
  std::vector<Franchise> found;
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    const LeagueSet& set = seasons[k].set;
    std::vector<std::size_t> teams = season_teams(set);
    std::array<LeagueStandings, 2> table = standings(set.a, set.b);
    // Each team's franchise: by file first, for every team, so that a team
    // that kept its file is never taken from it by another's name.
    std::vector<std::optional<std::size_t>> of_team(teams.size());
    std::set<std::size_t> taken;
    auto latest = [&](std::size_t f) -> const FranchiseSeason& { return found[f].seasons.back(); };
    auto take = [&](std::size_t t, auto same) {
      for (std::size_t f = 0; f < found.size() && !of_team[t]; ++f)
        if (!taken.count(f) && latest(f).season < k && same(f)) {
          of_team[t] = f;
          taken.insert(f);
        }
    };
    for (std::size_t t = 0; t < teams.size(); ++t) {
      std::string base = lower(base_name_of(set, set.teams[teams[t]].number));
      take(t, [&](std::size_t f) {
        const FranchiseSeason& last = latest(f);
        return lower(base_name_of(seasons[last.season].set, last.team)) == base;
      });
    }
    for (std::size_t t = 0; t < teams.size(); ++t) {
      if (of_team[t]) continue;
      int number = set.teams[teams[t]].number;
      FileText name(league_of(set, number)->team_name[slot_of(number)]);
      if (!name.empty()) take(t, [&](std::size_t f) { return latest(f).name == name; });
    }
    for (std::size_t t = 0; t < teams.size(); ++t) {
      int number = set.teams[teams[t]].number;
      if (!of_team[t]) {
        of_team[t] = found.size();
        found.push_back({base_name_of(set, number), {}});
      }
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
      found[*of_team[t]].seasons.push_back(std::move(at));
    }
  }
  return found;
}

// ---- Careers -----------------------------------------------------------------------

namespace {

// A count of a later season's history against the earlier one's history
// and season: summed as the files sum, held at the field's limits or
// wrapped around.
template <typename T>
bool continues(T later, long history, long season) {
  long sum = history + season;
  long held = std::clamp<long>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  return later == static_cast<T>(held) || later == static_cast<T>(sum);
}

template <typename T>
bool continues_pairs(const T (&later)[2], const T (&history)[2], const T (&season)[2]) {
  return continues(later[0], history[0], season[0]) && continues(later[1], history[1], season[1]);
}

// A player's records of a season: his batting record, and his pitching
// record when his roster slot has one.
struct Record {
  const PlayerRecord* player;
  const PitcherRecord* pitcher;  // or nullptr
};

bool has_history(const Record& r) {
  const PlayerRecord& p = *r.player;
  bool any = p.hist_runs || p.hist_rbi || p.hist_sb || p.hist_cs;
  for (const auto* pair : {&p.hist_ab, &p.hist_h, &p.hist_2b, &p.hist_3b, &p.hist_hr, &p.hist_bb, &p.hist_k})
    any = any || (*pair)[0] || (*pair)[1];
  if (const PitcherRecord* q = r.pitcher) {
    any = any || q->hist_w || q->hist_l || q->hist_g || q->hist_cg || q->hist_gs || q->hist_sho || q->hist_sv ||
          q->hist_ip_tenths;
    for (const auto* pair : {&q->hist_h, &q->hist_bb, &q->hist_k, &q->hist_hr})
      any = any || (*pair)[0] || (*pair)[1];
  }
  return any;
}

bool leads_to(const Record& earlier, const Record& later) {
  const PlayerRecord &e = *earlier.player, &l = *later.player;
  bool batting = continues(l.hist_runs, e.hist_runs, e.season_runs) && continues(l.hist_rbi, e.hist_rbi, e.season_rbi) &&
                 continues(l.hist_sb, e.hist_sb, e.season_sb) && continues(l.hist_cs, e.hist_cs, e.season_cs) &&
                 continues_pairs(l.hist_ab, e.hist_ab, e.season_ab) && continues_pairs(l.hist_h, e.hist_h, e.season_h) &&
                 continues_pairs(l.hist_2b, e.hist_2b, e.season_2b) &&
                 continues_pairs(l.hist_3b, e.hist_3b, e.season_3b) &&
                 continues_pairs(l.hist_hr, e.hist_hr, e.season_hr) &&
                 continues_pairs(l.hist_bb, e.hist_bb, e.season_bb) && continues_pairs(l.hist_k, e.hist_k, e.season_k);
  if (!batting || earlier.pitcher == nullptr || later.pitcher == nullptr) return batting;
  const PitcherRecord &p = *earlier.pitcher, &q = *later.pitcher;
  return continues(q.hist_w, p.hist_w, p.season_w) && continues(q.hist_l, p.hist_l, p.season_l) &&
         continues(q.hist_g, p.hist_g, p.season_g) && continues(q.hist_cg, p.hist_cg, p.season_cg) &&
         continues(q.hist_gs, p.hist_gs, p.season_gs) && continues(q.hist_sho, p.hist_sho, p.season_sho) &&
         continues(q.hist_sv, p.hist_sv, p.season_sv) && continues_pairs(q.hist_h, p.hist_h, p.season_h) &&
         continues_pairs(q.hist_bb, p.hist_bb, p.season_bb) && continues_pairs(q.hist_k, p.hist_k, p.season_k) &&
         continues_pairs(q.hist_hr, p.hist_hr, p.season_hr);
}

// What tells namesakes from other players: both name parts, batting side,
// throwing hand.
using Identity = std::array<std::string, 4>;
Identity identity_of(const PlayerRecord& p) {
  return {std::string(FileText(p.name1).bytes()), std::string(FileText(p.name2).bytes()),
          std::string(1, bats_letter(p)), std::string(1, throws_letter(p))};
}

// A record of a season in the careers being made.
struct Candidate {
  Record record;
  std::size_t team;  // index into the season's teams
  int slot;
  Identity identity;
};

}  // namespace

bool has_history(const TeamData& data, int slot) {
  return has_history(Record{&data.players[slot], slot < kPitchingRecords ? &data.pitchers[slot] : nullptr});
}

std::optional<std::size_t> Careers::career_of(std::size_t season, PlayerId player) const {
  auto it = of_player.find({static_cast<int>(season), player.team, player.slot});
  if (it == of_player.end()) return std::nullopt;
  return it->second;
}

Careers careers(const std::vector<LabelledSeason>& seasons) {
  Careers made;
  // The latest record of each career, and the careers of each identity.
  std::vector<Record> latest;
  std::map<Identity, std::vector<std::size_t>> by_identity;
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    const LeagueSet& set = seasons[k].set;
    std::vector<Candidate> found;
    for (std::size_t t : season_teams(set)) {
      const TeamData& data = set.teams[t].data;
      for (int slot = 0; slot < kRosterSlots; ++slot) {
        const PlayerRecord& p = data.players[slot];
        if (p.name1[0] == '\0' && p.name2[0] == '\0') continue;  // an empty roster slot
        found.push_back({{&p, slot < kPitchingRecords ? &data.pitchers[slot] : nullptr}, t, slot, identity_of(p)});
      }
    }
    // Which earlier careers each record continues, and how many records
    // continue each career.
    std::vector<std::vector<std::size_t>> leads(found.size());
    std::map<std::size_t, int> continued;
    for (std::size_t r = 0; r < found.size(); ++r) {
      auto namesakes = by_identity.find(found[r].identity);
      if (namesakes == by_identity.end() || !has_history(found[r].record)) continue;
      for (std::size_t c : namesakes->second)
        if (made.careers[c].seasons.back().season < k && leads_to(latest[c], found[r].record)) {
          leads[r].push_back(c);
          ++continued[c];
        }
    }
    for (std::size_t r = 0; r < found.size(); ++r) {
      const Candidate& candidate = found[r];
      const SeasonTeam& team = set.teams[candidate.team];
      std::optional<std::size_t> career;
      if (leads[r].size() == 1 && continued[leads[r][0]] == 1) career = leads[r][0];
      std::vector<std::size_t>& namesakes = by_identity[candidate.identity];
      if (!career) {
        Career fresh;
        fresh.name = {FileText(candidate.record.player->name1), FileText(candidate.record.player->name2)};
        fresh.bats = bats_letter(*candidate.record.player);
        fresh.throws = throws_letter(*candidate.record.player);
        bool earlier = std::any_of(namesakes.begin(), namesakes.end(),
                                   [&](std::size_t c) { return made.careers[c].seasons.front().season < k; });
        fresh.start = !earlier                          ? CareerStart::first
                      : !has_history(candidate.record) ? CareerStart::no_history
                      : leads[r].empty()                ? CareerStart::history_breaks
                                                        : CareerStart::tie;
        career = made.careers.size();
        for (std::size_t other : namesakes) {
          made.careers[other].namesakes.push_back(*career);
          fresh.namesakes.push_back(other);
        }
        namesakes.push_back(*career);
        made.careers.push_back(std::move(fresh));
        latest.push_back(candidate.record);
      }
      CareerSeason at;
      at.season = k;
      at.player = {team.number, candidate.slot};
      at.team_games = games_played(league_of(set, team.number)->won_lost[slot_of(team.number)]);
      at.batting = batting_row(team.data, team.number, candidate.slot, Period::season);
      if (candidate.record.pitcher != nullptr) {
        PitchingRow pitching = pitching_row(team.data, team.number, candidate.slot, Period::season);
        if (has_pitching_line(team.data, candidate.slot) || pitching.games > 0) at.pitching = pitching;
      }
      made.careers[*career].seasons.push_back(std::move(at));
      latest[*career] = candidate.record;
      made.of_player[{static_cast<int>(k), team.number, candidate.slot}] = *career;
    }
  }
  return made;
}

CareerTotals career_totals(const Career& career) {
  CareerTotals t;
  for (const CareerSeason& s : career.seasons) {
    const BattingRow& b = s.batting;
    t.ab += b.line.ab, t.h += b.line.h, t.doubles += b.line.doubles, t.triples += b.line.triples;
    t.hr += b.line.hr, t.bb += b.line.bb, t.k += b.line.k;
    t.runs += b.runs, t.rbi += b.rbi, t.sb += b.sb, t.cs += b.cs;
    t.team_games += s.team_games;
    if (!s.pitching) continue;
    const PitchingRow& p = *s.pitching;
    t.pitched = true;
    t.wins += p.wins, t.losses += p.losses, t.games += p.games, t.started += p.started;
    t.complete += p.complete, t.shutouts += p.shutouts, t.saves += p.saves;
    t.ip_tenths += p.ip_tenths, t.outs += whole_outs(p.ip_tenths), t.hits += p.hits, t.homers += p.homers, t.walks += p.walks;
    t.strikeouts += p.strikeouts, t.earned += p.earned;
    t.pitching_team_games += s.team_games;
    ++t.pitching_seasons;
  }
  long singles = t.h - t.doubles - t.triples - t.hr;
  t.bavg = quotient(static_cast<double>(t.h), static_cast<double>(t.ab));
  t.savg = quotient(static_cast<double>(singles + 2 * t.doubles + 3 * t.triples + 4 * t.hr),
                    static_cast<double>(t.ab));
  t.era = season_era(static_cast<double>(t.earned), static_cast<double>(t.ip_tenths));
  return t;
}

// ---- Leaders -----------------------------------------------------------------------

namespace {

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
      return category == Category::earned_run_average ? figure(x) < figure(y) : figure(x) > figure(y);
    });
    if (list.size() > kLeaders) list.resize(kLeaders);
  }
}

}  // namespace

HistoryLeaders career_leaders(const Careers& careers, std::size_t season_count) {
  HistoryLeaders found;
  const std::size_t long_enough = career_seasons_to_qualify(season_count);
  for (std::size_t i = 0; i < careers.careers.size(); ++i) {
    CareerTotals t = career_totals(careers.careers[i]);
    std::size_t seasons = careers.careers[i].seasons.size();
    auto add = [&](Category c) -> HistoryLeader& {
      HistoryLeader& l = found[static_cast<std::size_t>(c)].emplace_back();
      l.career = i;
      return l;
    };
    auto count = [&](Category c, long value) {
      if (value > 0) add(c).count = value;
    };
    // The season's qualifiers, over the seasons summed: 3.1 appearances and
    // an inning a team game, in whole numbers.
    if (seasons >= long_enough && t.ab > 0 && (t.ab + t.bb) * 10 >= 31 * t.team_games) {
      HistoryLeader& l = add(Category::batting_average);
      l.rate = t.bavg;
      l.at_bats = t.ab;
      l.hits = t.h;
    }
    count(Category::home_runs, t.hr);
    count(Category::runs_batted_in, t.rbi);
    count(Category::stolen_bases, t.sb);
    if (t.pitching_seasons >= long_enough && t.ip_tenths > 0 && t.ip_tenths >= 10 * t.pitching_team_games) {
      HistoryLeader& l = add(Category::earned_run_average);
      l.rate = t.era;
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

HistoryLeaders season_leaders(const std::vector<LabelledSeason>& seasons, const Careers& careers) {
  // The best of all seasons are among the best of their own season and
  // league: each league's top ten, in season order, then sorted once more.
  HistoryLeaders found;
  for (std::size_t k = 0; k < seasons.size(); ++k)
    for (int league = 0; league < 2; ++league) {
      LeagueLeaders leaders = league_leaders(seasons[k].set, league);
      for (std::size_t c = 0; c < kCategories; ++c)
        for (const Leader& l : leaders[c]) {
          // A line of a roster slot without a name has no career.
          std::optional<std::size_t> career = careers.career_of(k, l.player);
          if (!career) continue;
          found[c].push_back({*career, k, l.player.team, l.count, l.rate, l.at_bats, l.hits, l.innings, l.earned});
        }
    }
  keep_the_best(found);
  return found;
}

}  // namespace dw::models
