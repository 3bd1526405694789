// The manager's tables of a team as the rotation report and the team pages
// show them: the rotation, both lineups with their benches, the reserve list.
#pragma once

#include <optional>
#include <vector>

#include "data/team.h"
#include "models/names.h"

namespace dw::models {

// The player a table entry names, with what the tables show of him.
struct Listed {
  PlayerId player;
  PlayerName name;
  unsigned position1 = 0, position2 = 0;  // his position codes
  float vs_left = 0, vs_right = 0;        // historical averages against each hand
};

// What a table entry lists: a player, or nobody (std::nullopt), for an
// entry that is no roster slot.
using Listing = std::optional<Listed>;

// A turn of the rotation: a starter and a reliever. After an empty starter
// slot the relievers stand alone: those lines have no starter at all.
struct RotationLine {
  bool has_starter = true;
  Listing starter;  // nobody where the line has no starter
  Listing reliever;
};

// A batting slot of a lineup, against left- and right-handed pitchers, each
// with the position code the slot plays. Without a designated hitter the
// pitcher bats ninth: that slot is the pitcher's, and names nobody.
struct LineupLine {
  Listing left;
  unsigned left_position = 0;
  Listing right;
  unsigned right_position = 0;
  bool pitcher_slot = false;
};

// A row of a bench, against left- and right-handed pitchers.
struct BenchLine {
  Listing left, right;
};

// What the rotation report prints. Without a designated hitter the lineup
// has eight slots of the tables and the pitcher's (ninth), and the bench
// seven rows; with one, nine slots and six rows (the seventh bench entry is
// not shown).
struct ManagerTables {
  std::vector<RotationLine> rotation;
  std::vector<LineupLine> lineup_no_dh;
  std::vector<BenchLine> bench_no_dh;
  std::vector<LineupLine> lineup_dh;
  std::vector<BenchLine> bench_dh;
  std::vector<Listing> reserve;
};
ManagerTables manager_tables(const TeamData& data, int team);

}  // namespace dw::models
