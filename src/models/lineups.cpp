/*
 * Turns the byte entries of a team's lineup tables into rows with names, positions and averages.
 * manager_tables drives it: lineup and bench pair the tables against left- and right-handed
 * pitchers row by row, and every entry passes through listed, which looks the player up in the
 * roster.
 */
#include "models/lineups.h"

#include "data/stats.h"

namespace dw::models {

namespace {

// The entry is checked before it indexes the roster, so an entry outside it becomes nobody. The
// positions byte holds two codes: 0x52 gives position1 2 and position2 5.
Listing listed(const TeamData& data, int team, std::uint8_t entry) {
  if (!is_roster_slot(entry)) return std::nullopt;
  const PlayerRecord& p = data.players[entry];
  return Listed{PlayerId{team, entry},
                {FileText(p.name1), FileText(p.name2)},
                low4(p.positions),
                high4(p.positions),
                average_vs_hand(data, entry, 'L'),
                average_vs_hand(data, entry, 'R')};
}

std::vector<LineupLine> lineup(const TeamData& data, int team, const std::uint8_t* left,
                               const std::uint8_t* left_positions, const std::uint8_t* right,
                               const std::uint8_t* right_positions, int slots) {
  std::vector<LineupLine> lines;
  // One more than the table's slots, which leaves room for the pitcher's line that manager_tables
  // appends to the lineup without a designated hitter.
  lines.reserve(static_cast<std::size_t>(slots) + 1);
  for (int s = 0; s < slots; ++s)
    lines.push_back({listed(data, team, left[s]), left_positions[s], listed(data, team, right[s]),
                     right_positions[s]});
  return lines;
}

std::vector<BenchLine> bench(const TeamData& data, int team, const std::uint8_t* left,
                             const std::uint8_t* right, int rows) {
  std::vector<BenchLine> lines;
  lines.reserve(static_cast<std::size_t>(rows));
  for (int b = 0; b < rows; ++b) lines.push_back({listed(data, team, left[b]), listed(data, team, right[b])});
  return lines;
}

// The position code of a pitcher.
constexpr unsigned kPitcher = 0;

}  // namespace

ManagerTables manager_tables(const TeamData& data, int team) {
  const LineupTables& t = data.lineup;
  ManagerTables m;
  for (const RotationRow& row : rotation_rows(t)) {
    RotationLine& line = m.rotation.emplace_back();
    // Taken from the row and not from the listing: a starter entry that is no roster slot still
    // makes a line with a starter, though it lists nobody.
    line.has_starter = row.starter.has_value();
    if (row.starter) line.starter = listed(data, team, *row.starter);
    line.reliever = listed(data, team, row.reliever);
  }
  m.lineup_no_dh = lineup(data, team, t.lineup_nodh_vs_lhp, t.fieldpos_nodh_vs_lhp,
                          t.lineup_nodh_vs_rhp, t.fieldpos_nodh_vs_rhp, 8);
  // The tables hold no entry for the pitcher's turn, so the ninth line is made here, after the
  // eight read from them.
  m.lineup_no_dh.push_back({std::nullopt, kPitcher, std::nullopt, kPitcher, true});
  m.bench_no_dh = bench(data, team, t.bench_nodh_vs_lhp, t.bench_nodh_vs_rhp, 7);
  m.lineup_dh = lineup(data, team, t.lineup_dh_vs_lhp, t.fieldpos_dh_vs_lhp, t.lineup_dh_vs_rhp,
                       t.fieldpos_dh_vs_rhp, 9);
  m.bench_dh = bench(data, team, t.bench_dh_vs_lhp, t.bench_dh_vs_rhp, 6);
  for (std::uint8_t entry : t.reserve) m.reserve.push_back(listed(data, team, entry));
  return m;
}

}  // namespace dw::models
