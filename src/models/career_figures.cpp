/*
 * Sums a career season by season into running totals, then turns the totals into rates once the
 * loop is done. League rates are summed multiplied by the player's own plate appearances or
 * innings, so dividing by his total gives a weighted mean. The season entries point into the
 * SeasonFigures passed in, which must outlive the result.
 */
#include "models/career_figures.h"

#include "models/player.h"

namespace dw::models {

namespace {

// Gives null where the team's league has no constants; otherwise the pointer leads into `figures`.
const LeagueConstants* constants_of(const SeasonFigures& figures, int team) {
  const std::optional<LeagueConstants>& c = figures.leagues[static_cast<std::size_t>(league_index_of(team))].constants;
  return c ? &*c : nullptr;
}

}  // namespace

CareerFigures career_figures(const Career& career, const FiguresBySeason& figures) {
  CareerFigures f;
  // At the plate: the counts, his leagues' rates weighted by his plate
  // appearances, and the sums of his runs.
  long h = 0, bb = 0, ab = 0, total_bases = 0;
  double league_on_base = 0, league_slugging = 0, weighted = 0, wraa = 0, average_runs = 0, batting_war = 0;
  bool batted = false;
  // On the mound.
  long earned = 0;
  double league_era = 0, fip_innings = 0, pitching_war = 0;
  bool pitched = false;
  for (const CareerSeason& s : career.seasons) {
    // Added before the checks that may skip the season, so f.seasons stays parallel to
    // career.seasons, with null pointers where nothing was found.
    CareerSeasonFigures& at = f.seasons.emplace_back();
    if (s.season >= figures.size() || figures[s.season] == nullptr) continue;
    const SeasonFigures& season = *figures[s.season];
    const LeagueConstants* c = constants_of(season, s.player.team);
    if (c == nullptr) continue;
    if (const BatterSeason* b = season.batter(s.player); b != nullptr && b->war) {
      at.batting = b;
      batted = true;
      const BattingLine& line = b->row.line;
      const double pa = static_cast<double>(b->plate_appearances);
      f.plate_appearances += b->plate_appearances;
      h += line.h, bb += line.bb, ab += line.ab;
      // Hits already count one base each, so a double adds 1, a triple 2 and a homer 3: 10 hits
      // with 2 doubles, 1 triple and 1 homer make 10 + 2 + 2 + 3 = 17.
      total_bases += long{line.h} + line.doubles + 2L * line.triples + 3L * line.hr;
      // 600 appearances in a .320 league and 200 in a .340 one sum to 260, which over 800 gives
      // .325.
      league_on_base += c->on_base * pa;
      league_slugging += c->slugging * pa;
      weighted += weighted_events(c->woba_weights, events_of(line));
      wraa += *b->wraa;
      average_runs += c->runs_per_plate_appearance * pa;
      batting_war += *b->war;
    }
    if (!s.pitching) continue;
    if (const PitcherSeason* p = season.pitcher(s.player); p != nullptr && p->war) {
      at.pitching = p;
      pitched = true;
      f.outs += p->outs;
      earned += p->row.earned;
      league_era += c->era * p->innings;
      if (p->fip) fip_innings += *p->fip * p->innings;
      pitching_war += *p->war;
    }
  }
  if (batted) {
    f.batting_war = batting_war;
    if (f.plate_appearances > 0) {
      const double pa = static_cast<double>(f.plate_appearances);
      const double on_base = static_cast<double>(h + bb) / pa;
      const double slugging = ab > 0 ? static_cast<double>(total_bases) / static_cast<double>(ab) : 0.0;
      // .360 against .320 and .450 against .400 are both 1.125, so 100 × (1.125 + 1.125 − 1) =
      // 125.
      f.ops_plus = 100.0 * (on_base / (league_on_base / pa) + slugging / (league_slugging / pa) - 1.0);
      f.woba = weighted / pa;
      f.wrc_plus = 100.0 * (wraa + average_runs) / average_runs;
    }
  }
  if (pitched) {
    f.pitching_war = pitching_war;
    if (f.outs > 0) {
      const double innings = static_cast<double>(f.outs) / 3.0;
      f.era = 9.0 * static_cast<double>(earned) / innings;
      // With no earned runs the ERA is 0 and would be the divisor, so ERA+ stays none.
      if (earned > 0) f.era_plus = 100.0 * (league_era / innings) / *f.era;
      f.fip = fip_innings / innings;
    }
  }
  // A side he has no figures for adds 0.
  if (batted || pitched) f.war = batting_war + pitching_war;
  return f;
}

std::vector<SeasonFigures> history_figures(const std::vector<LabelledSeason>& seasons) {
  std::vector<SeasonFigures> figures;
  figures.reserve(seasons.size());
  for (const LabelledSeason& season : seasons) figures.push_back(season_figures(season.set));
  return figures;
}

// Holds addresses of the vector's elements, so `figures` must neither be destroyed nor reallocate
// while the result is in use.
FiguresBySeason by_season(const std::vector<SeasonFigures>& figures) {
  FiguresBySeason at;
  at.reserve(figures.size());
  for (const SeasonFigures& f : figures) at.push_back(&f);
  return at;
}

}  // namespace dw::models
