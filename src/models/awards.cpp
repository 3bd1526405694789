/*
 * Builds each league's three races in one pass over its batters and one over its pitchers, then
 * sorts and cuts each list. The figures supply the scores; the careers decide only who counts as a
 * newcomer. A newcomer is entered in two lists with the same WAR.
 */
#include "models/awards.h"

#include <algorithm>

namespace dw::models {

namespace {

bool named(const PlayerName& name) { return !name.first.empty() || !name.second.empty(); }

void keep_the_best(std::vector<AwardEntry>& race) {
  auto higher = [](const AwardEntry& x, const AwardEntry& y) { return x.score > y.score; };
  // Stability keeps equal scores in the order they were added, which also decides who stays when a
  // tie straddles the cut.
  std::stable_sort(race.begin(), race.end(), higher);
  // Without the size check, resize would pad a short race with blank entries.
  if (race.size() > kAwardRace) race.resize(kAwardRace);
}

// A player in a race played: he came to the plate, or pitched in a game.
bool played(const BatterSeason& b, const PitcherSeason* p) {
  return b.plate_appearances > 0 || (p != nullptr && p->row.games > 0);
}

bool first_season(const BatterSeason& b, const Careers& careers, std::size_t season) {
  if (b.has_history) return false;
  std::optional<std::size_t> career = careers.career_of(season, b.row.player);
  // The front season is the earliest, because careers() appends seasons in index order.
  return career && careers.careers[*career].seasons.front().season == season;
}

}  // namespace

std::array<AwardRaces, 2> award_races(const SeasonFigures& figures, const Careers& careers, std::size_t season) {
  std::array<AwardRaces, 2> races;
  for (std::size_t l = 0; l < 2; ++l) {
    const LeagueSeason& league = figures.leagues[l];
    AwardRaces& r = races[l];
    for (const BatterSeason& b : league.batters) {
      std::optional<double> war = figures.war(b.row.player);
      if (!war || !named(b.row.name) || !played(b, figures.pitcher(b.row.player))) continue;
      r.most_valuable.push_back({b.row.player, b.row.name, *war});
      if (first_season(b, careers, season)) r.newcomer.push_back({b.row.player, b.row.name, *war});
    }
    // No WAR is asked for here, so a pitcher without one still runs in this race.
    for (const PitcherSeason& p : league.pitchers)
      if (named(p.row.name) && p.row.games > 0) r.pitcher.push_back({p.row.player, p.row.name, p.cy_young});
    keep_the_best(r.most_valuable);
    keep_the_best(r.pitcher);
    keep_the_best(r.newcomer);
  }
  return races;
}

}  // namespace dw::models
