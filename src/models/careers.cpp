// Careers as ids name them: each player's seasons gathered under his
// career, and the sums over them.
#include <algorithm>

#include "data/stats.h"
#include "models/history.h"
#include "models/player.h"

namespace dw::models {

namespace {

// His season's lines, as his career shows them.
CareerSeason career_season(const LeagueSet& set, std::size_t k, const SeasonPlayer& player) {
  // player.team is an index into set.teams, while team.number is the number that ids, PlayerId and
  // the league lookup go by; the two must not be swapped.
  const SeasonTeam& team = set.teams[player.team];
  CareerSeason at;
  at.season = k;
  at.player = {team.number, player.slot};
  at.team_games = games_played(league_of(set, team.number)->won_lost[slot_of(team.number)]);
  at.batting = batting_row(team.data, team.number, player.slot, Period::season);
  at.pitching = season_pitching(team.data, team.number, player.slot);
  return at;
}

}  // namespace

bool has_history(const TeamData& data, int slot) {
  CareerRecords records{data.players[slot], std::nullopt};
  // Slots from kPitchingRecords on have no pitching record, so the test keeps the index within
  // data.pitchers and leaves the pitcher none.
  if (slot < kPitchingRecords) records.pitcher = data.pitchers[slot];
  return has_history(records);
}

std::optional<std::size_t> Careers::career_of(std::size_t season, PlayerId player) const {
  auto it = of_player.find({static_cast<int>(season), player.team, player.slot});
  // None for a player whom careers() left out because he had no id.
  if (it == of_player.end()) return std::nullopt;
  return it->second;
}

// Walks the seasons in index order, opening a career when an id first appears and appending to it
// afterwards, so each career holds at least one season and its seasons ascend. Namesakes are
// linked in a second pass, once all careers exist and their indexes are final.
Careers careers(const std::vector<LabelledSeason>& seasons, const HistoryIds& ids) {
  Careers made;
  std::map<std::int64_t, std::size_t> index_of;
  // Stops at the shorter of the two lists, so a season without ids adds nothing.
  for (std::size_t k = 0; k < seasons.size() && k < ids.seasons.size(); ++k) {
    const LeagueSet& set = seasons[k].set;
    for (const SeasonPlayer& player : season_players(set)) {
      int number = set.teams[player.team].number;
      auto id = ids.seasons[k].careers.find({number, player.slot});
      if (id == ids.seasons[k].careers.end()) continue;
      // The current size is the index the new career will take, so it has to be read before
      // emplace_back below. For an id already known, try_emplace leaves the stored index alone and
      // `began` is false.
      auto [at, began] = index_of.try_emplace(id->second, made.careers.size());
      if (began) {
        const PlayerRecord& p = player.records.player;
        Career& fresh = made.careers.emplace_back();
        // Name and hands come from the first season seen under the id; later seasons do not change
        // them.
        fresh.name = {FileText(p.name1), FileText(p.name2)};
        fresh.bats = bats_letter(p);
        fresh.throws = throws_letter(p);
        auto start = ids.starts.find(id->second);
        if (start != ids.starts.end()) fresh.start = start->second;
      }
      made.careers[at->second].seasons.push_back(career_season(set, k, player));
      made.of_player[{static_cast<int>(k), number, player.slot}] = at->second;
    }
  }
  // Each career's namesakes: the others of his name and hands, in the order
  // they began.
  std::map<CareerRule::Identity, std::vector<std::size_t>> by_identity;
  for (std::size_t c = 0; c < made.careers.size(); ++c) {
    const Career& career = made.careers[c];
    // Both name parts and both hands must match exactly, so two players of one name who bat from
    // different sides are not namesakes.
    by_identity[{std::string(career.name.first.bytes()), std::string(career.name.second.bytes()),
                 std::string(1, career.bats), std::string(1, career.throws)}]
        .push_back(c);
  }
  for (auto& [identity, group] : by_identity) {
    if (group.size() < 2) continue;
    // The group shares one list, moved out of the map, and each member also gets his own index to
    // tell himself from the others.
    auto all = std::make_shared<const std::vector<std::size_t>>(std::move(group));
    for (std::size_t c : *all) made.careers[c].namesakes = Namesakes(all, c);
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
    // Outs are converted from each season's innings before summing, not from the summed tenths.
    t.ip_tenths += p.ip_tenths, t.outs += whole_outs(p.ip_tenths), t.hits += p.hits, t.homers += p.homers, t.walks += p.walks;
    t.strikeouts += p.strikeouts, t.earned += p.earned;
    // Counts team games only of seasons with a pitching line, unlike team_games above, which takes
    // in all his seasons.
    t.pitching_team_games += s.team_games;
    ++t.pitching_seasons;
  }
  long singles = t.h - t.doubles - t.triples - t.hr;
  // Rates come from the summed counts, not from averaging seasons: 1 for 2 and 30 for 100 make 31
  // / 102, about .304, not .400.
  t.bavg = quotient(static_cast<double>(t.h), static_cast<double>(t.ab));
  // 150 hits with 30 doubles, 5 triples and 20 homers leave 95 singles, so 95 + 60 + 15 + 80 = 250
  // bases, or .500 over 500 at bats.
  t.savg = quotient(static_cast<double>(singles + 2 * t.doubles + 3 * t.triples + 4 * t.hr),
                    static_cast<double>(t.ab));
  t.era = season_era(static_cast<double>(t.earned), static_cast<double>(t.ip_tenths));
  return t;
}

}  // namespace dw::models
