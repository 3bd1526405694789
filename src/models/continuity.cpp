/*
 * Decides which career or franchise of earlier seasons each record of a new season carries on, and
 * calls the caller's begin for a new one where none fits. Each rule keeps the latest record of
 * what it knows: known() enters one, and season() matches against them before it puts the new
 * records in their place. Seasons must therefore be given in order of time. Careers are matched by
 * identity and by arithmetic on their counts, franchises by file name and then by team name.
 */
#include "models/continuity.h"

#include <algorithm>
#include <limits>
#include <set>

#include "data/stats.h"

namespace dw::models {

// ---- Careers -----------------------------------------------------------------------

namespace {

// A count of a later season's history against the earlier one's history
// and season: summed as the files sum, held at the field's limits or
// wrapped around.
template <typename T>
bool continues(T later, long history, long season) {
  long sum = history + season;
  long held = std::clamp<long>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  // For an unsigned byte, a history of 200 and a season of 100 make 300, so both 255 (held) and 44
  // (wrapped) are accepted.
  return later == static_cast<T>(held) || later == static_cast<T>(sum);
}

template <typename T>
bool continues_pairs(const T (&later)[2], const T (&history)[2], const T (&season)[2]) {
  return continues(later[0], history[0], season[0]) && continues(later[1], history[1], season[1]);
}

}  // namespace

bool has_history(const CareerRecords& r) {
  const PlayerRecord& p = r.player;
  bool any = p.hist_runs || p.hist_rbi || p.hist_sb || p.hist_cs;
  for (const auto* pair : {&p.hist_ab, &p.hist_h, &p.hist_2b, &p.hist_3b, &p.hist_hr, &p.hist_bb, &p.hist_k})
    any = any || (*pair)[0] || (*pair)[1];
  if (const auto& q = r.pitcher) {
    any = any || q->hist_w || q->hist_l || q->hist_g || q->hist_cg || q->hist_gs || q->hist_sho || q->hist_sv ||
          q->hist_ip_tenths;
    for (const auto* pair : {&q->hist_h, &q->hist_bb, &q->hist_k, &q->hist_hr})
      any = any || (*pair)[0] || (*pair)[1];
  }
  return any;
}

namespace {

bool leads_to(const CareerRecords& earlier, const CareerRecords& later) {
  const PlayerRecord &e = earlier.player, &l = later.player;
  bool batting = continues(l.hist_runs, e.hist_runs, e.season_runs) && continues(l.hist_rbi, e.hist_rbi, e.season_rbi) &&
                 continues(l.hist_sb, e.hist_sb, e.season_sb) && continues(l.hist_cs, e.hist_cs, e.season_cs) &&
                 continues_pairs(l.hist_ab, e.hist_ab, e.season_ab) && continues_pairs(l.hist_h, e.hist_h, e.season_h) &&
                 continues_pairs(l.hist_2b, e.hist_2b, e.season_2b) &&
                 continues_pairs(l.hist_3b, e.hist_3b, e.season_3b) &&
                 continues_pairs(l.hist_hr, e.hist_hr, e.season_hr) &&
                 continues_pairs(l.hist_bb, e.hist_bb, e.season_bb) && continues_pairs(l.hist_k, e.hist_k, e.season_k);
  // Where either season lacks a pitching record there is nothing more to compare, and the batting
  // counts decide alone.
  if (!batting || !earlier.pitcher || !later.pitcher) return batting;
  const PitcherRecord &p = *earlier.pitcher, &q = *later.pitcher;
  return continues(q.hist_w, p.hist_w, p.season_w) && continues(q.hist_l, p.hist_l, p.season_l) &&
         continues(q.hist_g, p.hist_g, p.season_g) && continues(q.hist_cg, p.hist_cg, p.season_cg) &&
         continues(q.hist_gs, p.hist_gs, p.season_gs) && continues(q.hist_sho, p.hist_sho, p.season_sho) &&
         continues(q.hist_sv, p.hist_sv, p.season_sv) && continues_pairs(q.hist_h, p.hist_h, p.season_h) &&
         continues_pairs(q.hist_bb, p.hist_bb, p.season_bb) && continues_pairs(q.hist_k, p.hist_k, p.season_k) &&
         continues_pairs(q.hist_hr, p.hist_hr, p.season_hr);
}

}  // namespace

CareerRule::Identity CareerRule::identity_of(const PlayerRecord& p) {
  // Names are compared byte for byte, so a new spelling or another batting or throwing letter
  // makes another identity, under which the earlier careers are not found.
  return {std::string(FileText(p.name1).bytes()), std::string(FileText(p.name2).bytes()),
          std::string(1, bats_letter(p)), std::string(1, throws_letter(p))};
}

void CareerRule::known(Id career, const CareerRecords& latest) {
  std::vector<Id>& namesakes = by_identity_[identity_of(latest.player)];
  // A career listed twice would be counted twice in season() and so look like a tie with itself.
  if (std::find(namesakes.begin(), namesakes.end(), career) == namesakes.end()) namesakes.push_back(career);
  latest_[career] = latest;
}

std::vector<CareerRule::Outcome> CareerRule::season(const std::vector<CareerRecords>& players,
                                                    const std::function<Id(std::size_t, CareerStart)>& begin) {
  // Which known careers each record continues, and how many records
  // continue each career: all of it before any career of this season
  // begins, so that only the seasons before count.
  std::vector<Identity> identities;
  std::vector<std::vector<Id>> leads(players.size());
  std::map<Id, int> continued;
  std::set<Identity> had_namesakes;
  for (std::size_t r = 0; r < players.size(); ++r) {
    identities.push_back(identity_of(players[r].player));
    auto namesakes = by_identity_.find(identities[r]);
    if (namesakes == by_identity_.end() || namesakes->second.empty()) continue;
    had_namesakes.insert(identities[r]);
    // A history of zeros would otherwise continue a career whose counts were all 0 as well.
    if (!has_history(players[r])) continue;
    for (Id c : namesakes->second)
      if (leads_to(latest_.at(c), players[r])) {
        leads[r].push_back(c);
        ++continued[c];
      }
  }
  std::vector<Outcome> outcomes(players.size());
  for (std::size_t r = 0; r < players.size(); ++r) {
    Outcome& out = outcomes[r];
    // The match must be one to one. If two records both continue career 7, continued[7] is 2 and
    // neither gets it: each begins a career of its own, marked as a tie.
    if (leads[r].size() == 1 && continued[leads[r][0]] == 1) {
      out.career = leads[r][0];
    } else {
      out.began = true;
      // had_namesakes was filled before any career of this season began, so two newcomers who
      // share an identity both count as first.
      out.start = !had_namesakes.count(identities[r]) ? CareerStart::first
                  : !has_history(players[r])          ? CareerStart::no_history
                  : leads[r].empty()                   ? CareerStart::history_breaks
                                                       : CareerStart::tie;
      out.career = begin(r, out.start);
      by_identity_[identities[r]].push_back(out.career);
    }
  }
  // A career without a record this season keeps its old one, so a player who is away for a season
  // can still be matched against it later.
  for (std::size_t r = 0; r < players.size(); ++r) latest_[outcomes[r].career] = players[r];
  return outcomes;
}

// ---- Franchises --------------------------------------------------------------------

namespace {

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

void FranchiseRule::known(Id franchise, const FranchiseTeam& latest) { tips_.push_back({franchise, latest}); }

std::vector<FranchiseRule::Outcome> FranchiseRule::season(const std::vector<FranchiseTeam>& teams,
                                                          const std::function<Id(std::size_t)>& begin) {
  // Each team's franchise: by file first, for every team, so that a team
  // that kept its file is never taken from it by another's name.
  std::vector<std::optional<std::size_t>> tip_of(teams.size());
  std::vector<bool> taken(tips_.size(), false);
  // Gives team t the first free tip that passes the test, in the order the tips were added, and
  // closes that tip to the other teams.
  auto take = [&](std::size_t t, auto same) {
    for (std::size_t f = 0; f < tips_.size() && !tip_of[t]; ++f)
      if (!taken[f] && same(tips_[f].latest)) {
        tip_of[t] = f;
        taken[f] = true;
      }
  };
  for (std::size_t t = 0; t < teams.size(); ++t) {
    std::string base = lower(teams[t].base_name);
    take(t, [&](const FranchiseTeam& latest) { return lower(latest.base_name) == base; });
  }
  // An empty name is left out because it would match any tip whose name is empty too.
  for (std::size_t t = 0; t < teams.size(); ++t)
    if (!tip_of[t] && !teams[t].name.empty())
      take(t, [&](const FranchiseTeam& latest) { return latest.name == teams[t].name; });
  std::vector<Outcome> outcomes(teams.size());
  for (std::size_t t = 0; t < teams.size(); ++t) {
    if (tip_of[t]) {
      outcomes[t].franchise = tips_[*tip_of[t]].franchise;
      // A tip that no team took stays as it was, so a franchise that misses a season can be found
      // again.
      tips_[*tip_of[t]].latest = teams[t];
    } else {
      outcomes[t] = {begin(t), true};
      // Tips are added only once the matching is over, as taken has the length tips_ had before.
      // tip_of holds indices, which stay good when the vector grows.
      tips_.push_back({outcomes[t].franchise, teams[t]});
    }
  }
  return outcomes;
}

}  // namespace dw::models
