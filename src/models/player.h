// One player, every figure his team file holds of him: the site's player
// pages and its data.
#pragma once

#include <cstdint>
#include <optional>

#include "data/stats.h"
#include "data/team.h"
#include "models/names.h"
#include "models/statistics.h"

namespace dw::models {

// The on-base figures of a batting line. The files keep no hit-by-pitch or
// sacrifice flies, so the on-base percentage is (H + BB) / (AB + BB); OPS
// adds the slugging average to it. The counts are added as integers, so a
// sum past 16 bits does not wrap; a zero divisor gives 0.
struct OnBase {
  float on_base = 0;
  float plus_slugging = 0;
};
OnBase on_base(const BattingLine& line);
// The same of counts summed over seasons, such as a career's, with the
// slugging average worked from them.
OnBase on_base(long at_bats, long hits, long walks, float slugging);

// The pitching rates the reports do not print: walks and hits per inning
// (WHIP) and strikeouts per nine innings, both per inning as the files keep
// innings, in tenths whose digit after the point is a decimal tenth: the
// same innings the earned run average is worked from. No innings give 0.
struct PitchingRates {
  float whip = 0;
  float strikeouts_per_nine = 0;
};
PitchingRates pitching_rates(const PitchingRow& row);
// The same of counts summed over seasons, over their innings summed.
PitchingRates pitching_rates(long hits, long walks, long strikeouts, double innings);

// Innings in tenths as whole outs: the innings times three, to the nearest
// out, halves up. A third of an inning written as .3 and two thirds as .7
// are one out and two; a decimal .5 is two outs.
int whole_outs(std::uint16_t ip_tenths);

// Every figure of one roster slot.
struct PlayerCard {
  PlayerId player;
  PlayerName name;
  FileText team_name;  // as his team's own file names it
  unsigned position1 = 0, position2 = 0;
  char bats = 'L', throws = 'L';
  Ratings ratings;
  std::optional<int> disabled_days;  // days left, on the disabled list

  // His batting of both periods, as his team's tables show it. The files
  // split the historical counts by the hand of the pitcher (the rows'
  // vs_left and vs_right) but keep the season's as totals only: the
  // season row's vs_left and vs_right mean nothing.
  BattingRow season, historical;
  OnBase season_on_base, historical_on_base, vs_left_on_base, vs_right_on_base;

  // His pitching record's lines: roster slots 0..11 have one, whatever
  // their positions.
  struct Pitching {
    PitchingRow season, historical;
    PitchingRates season_rates, historical_rates;
  };
  std::optional<Pitching> pitching;
};
PlayerCard player_card(const TeamData& data, int team, int slot);

}  // namespace dw::models
