// Every figure that puts a season against its league: the league-season's
// constants, each player's adjusted and run-value figures, each team's
// Pythagorean record. Computed once, in double precision and unrounded;
// whole_number() gives the whole numbers OPS+, ERA+ and wRC+ are shown as.
// The texts that say how each is made, and what the files lack for it, are
// in models/estimates.h.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "models/league_set.h"
#include "models/names.h"
#include "models/statistics.h"

namespace dw::models {

// ---- Batting events, BaseRuns and wOBA ---------------------------------------------

// The events of a batting line that BaseRuns and wOBA weigh. An out is an
// at-bat without a hit; the files keep no hit-by-pitch or sacrifices.
struct BattingEvents {
  double walks = 0, singles = 0, doubles = 0, triples = 0, homers = 0, outs = 0;
};
BattingEvents events_of(const BattingLine& line);

// BaseRuns (David Smyth): A = H + BB − HR, B = (1.4 TB − 0.6 H − 3 HR +
// 0.1 BB) × multiplier, C = AB − H, D = HR; A × B / (B + C) + D.
double base_runs(const BattingEvents& events, double multiplier);

// The weight of each event in wOBA. A line's wOBA is its weighted events
// per plate appearance.
struct WobaWeights {
  double walk = 0, single = 0, double_ = 0, triple = 0, home_run = 0;
};
double weighted_events(const WobaWeights& weights, const BattingEvents& events);

// ---- A league-season -----------------------------------------------------------------

// The counts of a league-season: the season batting line of every roster
// slot of its teams, and the season pitching line of every pitcher of them
// (each line season_pitching() gives, as his career has it), summed.
struct LeagueTotals {
  int teams = 0;
  long team_games = 0;  // its teams' games, each team's wins plus losses
  long ab = 0, h = 0, doubles = 0, triples = 0, hr = 0, bb = 0, k = 0, runs = 0;
  long outs = 0, earned = 0, hits_allowed = 0, walks_allowed = 0, strikeouts = 0, homers_allowed = 0;

  long plate_appearances() const { return ab + bb; }
  long total_bases() const { return h + doubles + 2 * triples + 3 * hr; }
  double innings() const { return static_cast<double>(outs) / 3.0; }
  BattingEvents events() const;
};

// Share of a season's games a team of replacement players wins, and the
// shares of the wins above it credited to batting and to pitching.
inline constexpr double kReplacementPercentage = 0.294;
inline constexpr double kBattingShare = 0.57;
inline constexpr double kPitchingShare = 0.43;

// The constants of a league-season.
struct LeagueConstants {
  double on_base = 0;   // lgOBP = (H + BB) / PA
  double slugging = 0;  // lgSLG = TB / AB
  double era = 0;       // lgERA = 9 × ER / IP, which is also the league's FIP
  // cFIP = lgERA − (13 × HR + 3 × BB − 2 × K) / IP, of the league's pitching.
  double fip_constant = 0;
  // BaseRuns' multiplier of B, set so that the league's BaseRuns are its runs.
  double base_runs_multiplier = 0;
  // The weights are each event's marginal BaseRuns at the league's totals
  // less an out's, times the scale; the scale makes the league's wOBA its
  // on-base percentage.
  WobaWeights woba_weights;
  double woba_scale = 0;
  double woba = 0;                       // the league's wOBA: lgOBP
  double runs_per_plate_appearance = 0;  // lgR / lgPA
  double runs_per_win = 0;               // 9 × lgR / lgIP × 1.5 + 3
  // The wins above replacement: Σ of its teams' games × (0.500 − 0.294),
  // 57 % to batters and 43 % to pitchers.
  double pool = 0, batting_pool = 0, pitching_pool = 0;
  // Replacement level, in runs per plate appearance (r_b) and per inning
  // (r_p): set so that the batters' WAR sum to their pool, and the
  // pitchers' to theirs.
  double batting_replacement = 0, pitching_replacement = 0;
};

// The constants of these totals. None for a league that cannot set them:
// one without at-bats, outs or runs, or whose runs BaseRuns cannot reach.
// BaseRuns rises with the multiplier from D towards A + D, so the runs must
// be more than the home runs and fewer than the hits and walks.
std::optional<LeagueConstants> league_constants(const LeagueTotals& totals);

// ---- Players and teams -------------------------------------------------------------

// A roster slot's season at the plate, against his league.
struct BatterSeason {
  BattingRow row;
  int team_games = 0;
  bool has_history = false;           // his record holds figures of seasons before
  long plate_appearances = 0;         // AB + BB
  double on_base = 0, slugging = 0;   // 0 without PA and without AB, as the averages are
  std::optional<double> ops_plus;     // 100 × (OBP / lgOBP + SLG / lgSLG − 1)
  std::optional<double> woba;         // weighted events / PA
  std::optional<double> wraa;         // (wOBA − lgwOBA) / scale × PA; 0 without PA
  std::optional<double> wrc_plus;     // 100 × (wRAA / PA + lgR / lgPA) / (lgR / lgPA)
  std::optional<double> war;          // (wRAA + r_b × PA) / RPW
  // ops_plus, woba and wrc_plus are none without plate appearances; every
  // figure against the league is none where the league has no constants.
};

// A pitcher's season, against his league.
struct PitcherSeason {
  PitchingRow row;
  int team_games = 0;
  int outs = 0;                     // whole_outs of his innings
  double innings = 0;               // outs / 3
  std::optional<double> era;        // 9 × ER / IP; none without outs
  std::optional<double> era_plus;   // 100 × lgERA / ERA; none when ERA is none or 0
  std::optional<double> fip;        // (13 × HR + 3 × BB − 2 × K) / IP + cFIP; none without outs
  // ((lgFIP − FIP) / 9 × IP + r_p × IP) / RPW, worked as ((lgFIP − cFIP) ×
  // IP − (13 × HR + 3 × BB − 2 × K)) / 9 + r_p × IP, which is the same with
  // outs and also holds without them.
  std::optional<double> war;
  // Bill James' Cy Young Predictor: (5 × IP / 9 − ER) + K / 12 + 2.5 × SV +
  // SHO + 6 × W − 2 × L, + 12 for a pitcher of a division winner.
  double cy_young = 0;
};

// A team's Pythagorean record (PythagenPat): W = G × RS^x / (RS^x + RA^x),
// x = ((RS + RA) / G)^0.287. RS is its batters' runs, RA its pitchers'
// earned runs: the files keep no other runs allowed.
struct TeamSeason {
  int team = 0;  // its team number
  int games = 0;
  long runs_scored = 0, runs_allowed = 0;
  bool division_winner = false;  // first in its division's standing order
  // None without games, without a run scored or allowed, or with runs
  // below 0.
  std::optional<double> exponent, pythagorean_wins, pythagorean_losses;
};

// One league's season: its constants, teams, batters and pitchers.
struct LeagueSeason {
  int league = 0;  // 0 the first league, 1 the second
  LeagueTotals totals;
  std::optional<LeagueConstants> constants;
  std::vector<TeamSeason> teams;        // its counted teams, in the team list's order
  std::vector<BatterSeason> batters;    // every roster slot of them, team by team
  std::vector<PitcherSeason> pitchers;  // every pitcher of them, team by team
};

// A season's two leagues. A player's league is the one whose file names his
// team; the teams counted are those of season_teams().
struct SeasonFigures {
  std::array<LeagueSeason, 2> leagues;

  const BatterSeason* batter(PlayerId player) const;
  const PitcherSeason* pitcher(PlayerId player) const;
  const TeamSeason* team(int number) const;
  // His WAR at the plate and on the mound together; none where his league
  // has no constants or he has neither line.
  std::optional<double> war(PlayerId player) const;

 private:
  friend SeasonFigures season_figures(const LeagueSet& set);
  // Where each row stands in its league's list, by team number (and roster
  // slot): its index plus one, 0 for none.
  using Places = std::array<std::array<std::size_t, kRosterSlots>, kTeamNumbers + 1>;
  Places batter_at_{}, pitcher_at_{};
  std::array<std::size_t, kTeamNumbers + 1> team_at_{};
};
SeasonFigures season_figures(const LeagueSet& set);

// The whole number a figure is shown as (OPS+, ERA+, wRC+): the nearest,
// halves away from zero.
long whole_number(double figure);

}  // namespace dw::models
