/*
 * Sums the season lines of a league set into totals for each league, derives the league's
 * constants from them and sets its batters and pitchers against those constants. season_figures()
 * works in two passes: the first builds the rows and totals and stores where each row stands, the
 * second fills in the figures that need the constants. It has to wait for the last team, since
 * each team's lines change the totals. Lookups by player or team go through the stored places.
 */
#include "models/context.h"

#include <algorithm>
#include <cmath>

#include "data/stats.h"
#include "models/history.h"
#include "models/player.h"
#include "models/standings.h"

namespace dw::models {

// ---- Batting events, BaseRuns and wOBA ---------------------------------------------

namespace {

// BaseRuns' four parts, with B before its multiplier.
struct BaseRunsParts {
  double a = 0, b = 0, c = 0, d = 0;
};

// The parts are linear in the counts, so each EventParts constant below must equal the parts of a
// line with that one event: for a home run A is 1 − 1 = 0, B is 1.4 × 4 − 0.6 − 3 = 2 and D is 1.
// A coefficient changed here has to change there too.
BaseRunsParts parts_of(const BattingEvents& e) {
  double hits = e.singles + e.doubles + e.triples + e.homers;
  double total_bases = e.singles + 2 * e.doubles + 3 * e.triples + 4 * e.homers;
  return {hits + e.walks - e.homers, 1.4 * total_bases - 0.6 * hits - 3 * e.homers + 0.1 * e.walks, e.outs,
          e.homers};
}

// What one more of each event adds to A, to B before its multiplier, to C
// and to D: a single is a hit and a total base, a home run a hit, four
// total bases and a home run (and no more of A, which takes it away again).
struct EventParts {
  double a, b, c, d;
};
constexpr EventParts kWalk{1, 0.1, 0, 0};
constexpr EventParts kSingle{1, 1.4 - 0.6, 0, 0};
constexpr EventParts kDouble{1, 2.8 - 0.6, 0, 0};
constexpr EventParts kTriple{1, 4.2 - 0.6, 0, 0};
constexpr EventParts kHomeRun{0, 5.6 - 0.6 - 3, 0, 1};
constexpr EventParts kOut{0, 0, 1, 0};

// The partial derivative of A × B / (B + C) + D along one event, at `at`.
double marginal(const BaseRunsParts& at, double multiplier, const EventParts& event) {
  double b = at.b * multiplier, db = event.b * multiplier;
  double sum = b + at.c;
  // The quotient rule on A × b / (b + C), in which the b × db terms cancel, plus the event's own
  // share of D. The sum must not be 0: league_constants() calls this only once B, C and the
  // multiplier are above 0.
  return event.a * b / sum + at.a * (db * at.c - event.c * b) / (sum * sum) + event.d;
}

}  // namespace

BattingEvents events_of(const BattingLine& line) {
  long h = line.h, doubles = line.doubles, triples = line.triples, hr = line.hr;
  BattingEvents e;
  e.walks = line.bb;
  e.singles = static_cast<double>(h - doubles - triples - hr);
  e.doubles = static_cast<double>(doubles);
  e.triples = static_cast<double>(triples);
  e.homers = static_cast<double>(hr);
  e.outs = static_cast<double>(long{line.ab} - h);
  return e;
}

double base_runs(const BattingEvents& events, double multiplier) {
  BaseRunsParts p = parts_of(events);
  double b = p.b * multiplier;
  // An empty line has neither B nor C and would divide 0 by 0, so it gets D alone, which is 0 for
  // it.
  return b + p.c == 0 ? p.d : p.a * b / (b + p.c) + p.d;
}

double weighted_events(const WobaWeights& w, const BattingEvents& e) {
  return w.walk * e.walks + w.single * e.singles + w.double_ * e.doubles + w.triple * e.triples +
         w.home_run * e.homers;
}

// ---- A league-season -----------------------------------------------------------------

BattingEvents LeagueTotals::events() const {
  BattingEvents e;
  e.walks = static_cast<double>(bb);
  e.singles = static_cast<double>(h - doubles - triples - hr);
  e.doubles = static_cast<double>(doubles);
  e.triples = static_cast<double>(triples);
  e.homers = static_cast<double>(hr);
  e.outs = static_cast<double>(ab - h);
  return e;
}

std::optional<LeagueConstants> league_constants(const LeagueTotals& t) {
  const double pa = static_cast<double>(t.plate_appearances()), ip = t.innings();
  const double runs = static_cast<double>(t.runs);
  // Checked before the first division by any of these; innings above are only the outs divided by
  // 3.
  if (t.ab <= 0 || pa <= 0 || t.outs <= 0 || t.runs <= 0) return std::nullopt;
  LeagueConstants c;
  c.on_base = static_cast<double>(t.h + t.bb) / pa;
  c.slugging = static_cast<double>(t.total_bases()) / static_cast<double>(t.ab);
  if (c.on_base <= 0 || c.slugging <= 0) return std::nullopt;
  c.era = 9.0 * static_cast<double>(t.earned) / ip;
  c.fip_constant =
      c.era - static_cast<double>(13 * t.homers_allowed + 3 * t.walks_allowed - 2 * t.strikeouts) / ip;

  // A × m b / (m b + C) + D = R has its one root at m = (R − D) C / (b (A − (R − D))).
  const BattingEvents events = t.events();
  const BaseRunsParts p = parts_of(events);
  const double scored = runs - p.d;  // the runs BaseRuns' first term must make
  // Outside this range the multiplier would be zero, negative or infinite. The test is negated so
  // that a NaN is turned away too.
  if (!(scored > 0 && scored < p.a && p.b > 0 && p.c > 0)) return std::nullopt;
  // With A = 2000, B = 1500, C = 4000 and 500 runs to make, the multiplier is 500 × 4000 / (1500 ×
  // 1500) = 0.889. B then becomes 1333.3, and 2000 × 1333.3 / 5333.3 gives the 500 back.
  c.base_runs_multiplier = scored * p.c / (p.b * (p.a - scored));
  const double m = c.base_runs_multiplier;

  // An out only enlarges the denominator, so its marginal value is negative, about −0.094 runs in
  // the example above. Subtracting it makes each weight the event's gain over an out: a walk adds
  // 0.275 there and weighs 0.369 before scaling.
  const double out = marginal(p, m, kOut);
  WobaWeights w{marginal(p, m, kWalk) - out, marginal(p, m, kSingle) - out, marginal(p, m, kDouble) - out,
                marginal(p, m, kTriple) - out, marginal(p, m, kHomeRun) - out};
  const double unscaled = weighted_events(w, events) / pa;
  if (!(unscaled > 0)) return std::nullopt;
  // An on-base percentage of 0.330 against an unscaled average of 0.275 gives a scale of 1.2. It
  // is kept because against_league() divides by it to turn weighted events back into runs.
  c.woba_scale = c.on_base / unscaled;
  for (double* weight : {&w.walk, &w.single, &w.double_, &w.triple, &w.home_run}) *weight *= c.woba_scale;
  c.woba_weights = w;
  c.woba = c.on_base;
  c.runs_per_plate_appearance = runs / pa;
  c.runs_per_win = 9.0 * runs / ip * 1.5 + 3.0;

  // The batters' runs above average sum to none, and so do the pitchers'
  // runs saved against the league's FIP: replacement level is all of each
  // group's share.
  c.pool = static_cast<double>(t.team_games) * (0.500 - kReplacementPercentage);
  // Ten teams of 162 games have a pool of 1620 × 0.206 = 333.72 wins, of which about 190.2 go to
  // batting.
  c.batting_pool = kBattingShare * c.pool;
  c.pitching_pool = kPitchingShare * c.pool;
  // The pool is turned from wins into runs and spread over the plate appearances; against_league()
  // multiplies by a player's own and divides by runs per win again, so the shares add up to the
  // pool.
  c.batting_replacement = c.batting_pool * c.runs_per_win / pa;
  c.pitching_replacement = c.pitching_pool * c.runs_per_win / ip;
  return c;
}

// ---- Players and teams -------------------------------------------------------------

namespace {

BatterSeason batter_season(const TeamData& data, int team, int slot, int games) {
  BatterSeason s;
  s.row = batting_row(data, team, slot, Period::season);
  s.team_games = games;
  s.has_history = has_history(data, slot);
  const BattingLine& line = s.row.line;
  s.plate_appearances = long{line.ab} + line.bb;
  const double pa = static_cast<double>(s.plate_appearances);
  if (s.plate_appearances > 0) s.on_base = static_cast<double>(long{line.h} + line.bb) / pa;
  long total_bases = long{line.h} + line.doubles + 2L * line.triples + 3L * line.hr;
  if (line.ab > 0) s.slugging = static_cast<double>(total_bases) / line.ab;
  return s;
}

void against_league(BatterSeason& s, const LeagueConstants& c) {
  const double pa = static_cast<double>(s.plate_appearances);
  const double weighted = weighted_events(c.woba_weights, events_of(s.row.line));
  // Worked from the weighted events and not from wOBA, so that nothing divides by plate
  // appearances: a slot that never batted gets 0 here and a WAR of 0, not none.
  s.wraa = (weighted - c.woba * pa) / c.woba_scale;
  s.war = (*s.wraa + c.batting_replacement * pa) / c.runs_per_win;
  if (s.plate_appearances <= 0) return;
  s.ops_plus = 100.0 * (s.on_base / c.on_base + s.slugging / c.slugging - 1.0);
  s.woba = weighted / pa;
  // 20 runs above average in 500 plate appearances are 0.04 each; where the league scores 0.12
  // each, that makes 100 × 0.16 / 0.12 = 133.3.
  s.wrc_plus = 100.0 * (*s.wraa / pa + c.runs_per_plate_appearance) / c.runs_per_plate_appearance;
}

// The part of FIP before its constant, times the innings.
double fip_events(const PitchingRow& row) { return 13.0 * row.homers + 3.0 * row.walks - 2.0 * row.strikeouts; }

PitcherSeason pitcher_season(PitchingRow row, int games, bool division_winner) {
  PitcherSeason s;
  s.row = std::move(row);
  s.team_games = games;
  s.outs = whole_outs(s.row.ip_tenths);
  s.innings = s.outs / 3.0;
  const PitchingRow& r = s.row;
  if (s.outs > 0) s.era = 9.0 * r.earned / s.innings;
  s.cy_young = (5.0 * s.innings / 9.0 - r.earned) + r.strikeouts / 12.0 + 2.5 * r.saves + r.shutouts +
               6.0 * r.wins - 2.0 * r.losses + (division_winner ? 12.0 : 0.0);
  return s;
}

void against_league(PitcherSeason& s, const LeagueConstants& c) {
  if (s.era && *s.era > 0) s.era_plus = 100.0 * c.era / *s.era;
  if (s.outs > 0) s.fip = fip_events(s.row) / s.innings + c.fip_constant;
  // The league's ERA less its constant is its FIP events per inning, so this is what an average
  // pitcher would have in these innings less what this one has. Without outs the events still
  // count: two walks alone give −6 / 9 = −0.67 runs.
  double saved = ((c.era - c.fip_constant) * s.innings - fip_events(s.row)) / 9.0;
  s.war = (saved + c.pitching_replacement * s.innings) / c.runs_per_win;
}

void pythagorean(TeamSeason& t) {
  // Either side may be 0 alone: its power is then 0, and the team is given all of its games or
  // none.
  if (t.games <= 0 || t.runs_scored < 0 || t.runs_allowed < 0 || t.runs_scored + t.runs_allowed == 0) return;
  const double rs = static_cast<double>(t.runs_scored), ra = static_cast<double>(t.runs_allowed);
  const double x = std::pow((rs + ra) / t.games, 0.287);
  // 800 runs scored and 700 allowed in 162 games are 9.26 a game, which gives an exponent of about
  // 1.89 and about 91.2 wins.
  const double share = std::pow(rs, x) / (std::pow(rs, x) + std::pow(ra, x));
  t.exponent = x;
  t.pythagorean_wins = t.games * share;
  t.pythagorean_losses = t.games - *t.pythagorean_wins;
}

// The division leaders of both leagues, by team number.
std::vector<int> division_winners(const LeagueSet& set) {
  std::vector<int> winners;
  for (const LeagueStandings& league : standings(set.a, set.b))
    for (const auto* division : {&league.east, &league.west})
      if (!division->empty() && division->front()) winners.push_back(division->front()->team);
  return winners;
}

}  // namespace

SeasonFigures season_figures(const LeagueSet& set) {
  SeasonFigures f;
  f.leagues[0].league = 0;
  f.leagues[1].league = 1;
  const std::vector<int> winners = division_winners(set);
  for (std::size_t i : season_teams(set)) {
    const SeasonTeam& team = set.teams[i];
    LeagueSeason& league = f.leagues[static_cast<std::size_t>(league_index_of(team.number))];
    LeagueTotals& t = league.totals;
    // size() is read before the row is added, so the place is the row's index plus one and 0 is
    // left to mean no row. The batters and pitchers below keep the same order of steps.
    f.team_at_[static_cast<std::size_t>(team.number)] = league.teams.size() + 1;
    TeamSeason& ts = league.teams.emplace_back();
    ts.team = team.number;
    ts.games = games_played(league_of(set, team.number)->won_lost[slot_of(team.number)]);
    ts.division_winner = std::find(winners.begin(), winners.end(), team.number) != winners.end();
    ++t.teams;
    t.team_games += ts.games;
    auto& batter_at = f.batter_at_[static_cast<std::size_t>(team.number)];
    auto& pitcher_at = f.pitcher_at_[static_cast<std::size_t>(team.number)];
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      batter_at[static_cast<std::size_t>(slot)] = league.batters.size() + 1;
      BatterSeason& b = league.batters.emplace_back(batter_season(team.data, team.number, slot, ts.games));
      const BattingLine& line = b.row.line;
      t.ab += line.ab, t.h += line.h, t.doubles += line.doubles, t.triples += line.triples;
      t.hr += line.hr, t.bb += line.bb, t.k += line.k, t.runs += b.row.runs;
      ts.runs_scored += b.row.runs;
    }
    for (int record = 0; record < kPitchingRecords; ++record) {
      std::optional<PitchingRow> row = season_pitching(team.data, team.number, record);
      // A record without a season line adds no row and leaves its place at 0, for which at() gives
      // null.
      if (!row) continue;
      pitcher_at[static_cast<std::size_t>(record)] = league.pitchers.size() + 1;
      PitcherSeason& p = league.pitchers.emplace_back(pitcher_season(std::move(*row), ts.games, ts.division_winner));
      t.outs += p.outs, t.earned += p.row.earned, t.hits_allowed += p.row.hits;
      t.walks_allowed += p.row.walks, t.strikeouts += p.row.strikeouts, t.homers_allowed += p.row.homers;
      ts.runs_allowed += p.row.earned;
    }
    pythagorean(ts);
  }
  for (LeagueSeason& league : f.leagues) {
    league.constants = league_constants(league.totals);
    // Such a league keeps its rows, with the figures that need constants left none; the other
    // league is not affected.
    if (!league.constants) continue;
    for (BatterSeason& b : league.batters) against_league(b, *league.constants);
    for (PitcherSeason& p : league.pitchers) against_league(p, *league.constants);
  }
  return f;
}

namespace {

// The row a place gives, of a player or team known by these numbers.
template <typename Row>
const Row* at(const std::vector<Row>& rows, std::size_t place) {
  return place == 0 ? nullptr : &rows[place - 1];
}

bool is_slot(int slot) { return slot >= 0 && slot < kRosterSlots; }

}  // namespace

const BatterSeason* SeasonFigures::batter(PlayerId player) const {
  // Checked before any indexing, since a negative number cast to size_t would reach far outside
  // the arrays. The pointer returned leads into this object's own lists and lasts only while they
  // stay unchanged.
  if (!is_team_number(player.team) || !is_slot(player.slot)) return nullptr;
  const LeagueSeason& league = leagues[static_cast<std::size_t>(league_index_of(player.team))];
  return at(league.batters, batter_at_[static_cast<std::size_t>(player.team)][static_cast<std::size_t>(player.slot)]);
}

const PitcherSeason* SeasonFigures::pitcher(PlayerId player) const {
  if (!is_team_number(player.team) || !is_slot(player.slot)) return nullptr;
  const LeagueSeason& league = leagues[static_cast<std::size_t>(league_index_of(player.team))];
  return at(league.pitchers, pitcher_at_[static_cast<std::size_t>(player.team)][static_cast<std::size_t>(player.slot)]);
}

const TeamSeason* SeasonFigures::team(int number) const {
  if (!is_team_number(number)) return nullptr;
  const LeagueSeason& league = leagues[static_cast<std::size_t>(league_index_of(number))];
  return at(league.teams, team_at_[static_cast<std::size_t>(number)]);
}

std::optional<double> SeasonFigures::war(PlayerId player) const {
  const BatterSeason* b = batter(player);
  const PitcherSeason* p = pitcher(player);
  // One missing side counts as 0, and only both missing give none: −0.3 at the plate with 4.1 on
  // the mound makes 3.8.
  if ((b == nullptr || !b->war) && (p == nullptr || !p->war)) return std::nullopt;
  return (b != nullptr && b->war ? *b->war : 0.0) + (p != nullptr && p->war ? *p->war : 0.0);
}

long whole_number(double figure) { return std::lround(figure); }

}  // namespace dw::models
