// The manager's tables of a team as the rotation report and the team pages
// show them: the rotation, both lineups with their benches, the reserve list.
#pragma once

#include <optional>
#include <vector>

#include "data/team.h"
#include "models/names.h"

namespace dw::models {

// The player a table entry names. An entry that is no roster slot names
// nobody: no player, an empty name, and averages of 0.
struct Listed {
  std::optional<PlayerId> player;
  PlayerName name;
  unsigned position1 = 0, position2 = 0;  // his position codes; 0 for nobody
  float vs_left = 0, vs_right = 0;        // historical averages against each hand
};

// A turn of the rotation: a starter and a reliever; after an empty starter
// slot the relievers stand alone.
struct RotationLine {
  std::optional<Listed> starter;
  Listed reliever;
};

// A batting slot of a lineup, against left- and right-handed pitchers, each
// with the position code the slot plays.
struct LineupLine {
  Listed left;
  unsigned left_position = 0;
  Listed right;
  unsigned right_position = 0;
};

// A row of a bench, against left- and right-handed pitchers.
struct BenchLine {
  Listed left, right;
};

// What the rotation report prints. Without a designated hitter the lineup
// has eight slots (the pitcher bats ninth) and the bench seven; with one,
// nine and six (the seventh bench entry is not shown).
struct ManagerTables {
  std::vector<RotationLine> rotation;
  std::vector<LineupLine> lineup_no_dh;
  std::vector<BenchLine> bench_no_dh;
  std::vector<LineupLine> lineup_dh;
  std::vector<BenchLine> bench_dh;
  std::vector<Listed> reserve;
};
ManagerTables manager_tables(const TeamData& data, int team);

}  // namespace dw::models
