// The team file: a team's roster, pitching records and manager's tables.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/files.h"

namespace dw {

constexpr int kRosterSlots = 30;
constexpr int kPitchingRecords = 12;
constexpr int kPlayerRecordSize = 120;
constexpr int kPitcherRecordSize = 74;
constexpr int kLineupTablesSize = 116;
constexpr long kTeamNameSize = 20;
constexpr long kPlayersOffset = kTeamNameSize;
constexpr long kPitchersOffset = kPlayersOffset + kRosterSlots * kPlayerRecordSize;      // 3620
constexpr long kLineupOffset = kPitchersOffset + kPitchingRecords * kPitcherRecordSize;  // 4508
constexpr long kTeamFileSize = kLineupOffset + kLineupTablesSize;                        // 4624

// A rotation entry that marks an empty starter slot.
constexpr std::uint8_t kEmptyStarter = 255;

struct PlayerRecord {
  char name1[13];
  char name2[12];
  std::uint8_t dl_days;
  std::uint8_t hist_runs;
  std::uint8_t hist_rbi;
  std::int8_t hist_sb;
  std::int8_t hist_cs;
  std::int16_t hist_ab[2];  // [0] against left-handed pitchers, [1] right-handed
  std::int16_t hist_h[2];
  std::int16_t hist_2b[2];
  std::int16_t hist_3b[2];
  std::int16_t hist_hr[2];
  std::int16_t hist_bb[2];
  std::int16_t hist_k[2];
  std::int8_t season_runs;
  std::int8_t season_rbi;
  std::int8_t season_sb;
  std::int8_t season_cs;
  std::int16_t season_ab[2];
  std::int16_t season_h[2];
  std::int16_t season_2b[2];
  std::int16_t season_3b[2];
  std::int16_t season_hr[2];
  std::int16_t season_bb[2];
  std::int16_t season_k[2];
  std::uint8_t power_speed;    // power high 4 bits, speed low 4
  std::uint8_t bunt_hitrun;    // bunting low 4, hit-and-run high 4
  std::uint8_t range_arm;      // range high 4, arm low 4
  std::uint8_t injury_streak;  // injury low 4, streak high 4
  std::uint8_t clutch;         // clutch low 4
  std::uint8_t throws;         // 0 left, else right
  std::uint8_t bats;           // high 4: 0 left, 1 right, else switch
  std::uint8_t positions;      // P1 low 4, P2 high 4
};

struct PitcherRecord {
  std::uint8_t hist_w, hist_l, hist_g, hist_cg, hist_gs, hist_sho, hist_sv;
  std::uint16_t hist_ip_tenths;
  std::uint16_t hist_era_x100;
  std::int16_t hist_h[2];
  std::int16_t hist_bb[2];
  std::int16_t hist_k[2];
  std::int16_t hist_hr[2];
  std::uint8_t season_w, season_l, season_g, season_cg, season_gs, season_sho, season_sv;
  std::uint16_t season_ip_tenths;
  std::uint16_t season_er;
  std::int16_t season_h[2];
  std::int16_t season_bb[2];
  std::int16_t season_k[2];
  std::int16_t season_hr[2];
  std::uint8_t endurance;  // high 4 bits
};

// The manager's tables, in file order: each a list of one-byte entries (a
// roster slot, or a position code), by its name and its number of entries.
// This list is the one place they are named: the record below, the file's
// layout (data/layout.h) and the archive's lists are made from it.
#define DW_MANAGER_TABLES(X)  \
  X(rotation, 11)             \
  X(lineup_nodh_vs_lhp, 9)    \
  X(lineup_nodh_vs_rhp, 9)    \
  X(lineup_dh_vs_lhp, 9)      \
  X(lineup_dh_vs_rhp, 9)      \
  X(fieldpos_nodh_vs_lhp, 9)  \
  X(fieldpos_nodh_vs_rhp, 9)  \
  X(fieldpos_dh_vs_lhp, 9)    \
  X(fieldpos_dh_vs_rhp, 9)    \
  X(bench_nodh_vs_lhp, 7)     \
  X(bench_nodh_vs_rhp, 7)     \
  X(bench_dh_vs_lhp, 7)       \
  X(bench_dh_vs_rhp, 7)       \
  X(reserve, 5)

struct LineupTables {
#define DW_TABLE_MEMBER(name, entries) std::uint8_t name[entries];
  DW_MANAGER_TABLES(DW_TABLE_MEMBER)
#undef DW_TABLE_MEMBER
};
static_assert(sizeof(LineupTables) == kLineupTablesSize);

struct TeamData {
  char team_name[21];
  PlayerRecord players[kRosterSlots];
  PitcherRecord pitchers[kPitchingRecords];
  LineupTables lineup;
};

// A roster slot of the lineup tables that names a player.
inline bool is_roster_slot(int entry) { return entry >= 0 && entry < kRosterSlots; }

// Reads a team file from `file` into `team`, over the previous team. The
// load ends early when a player or pitching record is cut short by the end
// of the file; `file_name` names the file in what is reported.
LoadResult read_team(std::FILE* file, TeamData& team, const std::string& file_name = "");

// The name of the team file of a base name: the base name and ".tms".
inline std::string team_file_name_of(const std::string& base_name) { return base_name + ".tms"; }

// Loads the team file of `base_name` into `team`.
LoadResult load_team_file(const std::string& base_name, const FileOpener& open, TeamData& team);

// The message standard output shows for a read failure of a team file.
inline constexpr char kTeamReadErrorMessage[] = "file read error";

}  // namespace dw
