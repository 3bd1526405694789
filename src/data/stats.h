// Figures derived from team file fields, shared by the reports.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/league.h"
#include "data/team.h"

namespace dw {

// One player's (or a whole team's) batting figures. Counts are 16-bit and
// wrap around as the stored fields do.
struct BattingLine {
  std::int16_t ab = 0;
  std::int16_t h = 0;
  std::int16_t doubles = 0;
  std::int16_t triples = 0;
  std::int16_t hr = 0;
  std::int16_t bb = 0;
  std::int16_t k = 0;
  std::int16_t singles = 0;
  float bavg = 0;
  float savg = 0;
};

// 16-bit two's-complement arithmetic.
inline std::int16_t add16(int a, int b) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(a + b));
}
inline std::int16_t sum16(const std::int16_t (&pair)[2]) { return add16(pair[0], pair[1]); }

// A quotient divided in double precision, kept in single; 0 for a zero divisor.
inline float quotient(double dividend, double divisor) {
  return divisor == 0 ? 0.0f : static_cast<float>(dividend / divisor);
}

// A player's line of both hands of pitcher together (`side` -1), or against
// left-handed (`side` 0) or right-handed (1) pitchers alone.
BattingLine historical_batting_line(const PlayerRecord& player, int side = -1);
BattingLine season_batting_line(const PlayerRecord& player, int side = -1);
// Sets `bavg` and `savg` from the counts.
void batting_averages(BattingLine& line);

// The historical average against left-handed ('L') or right-handed pitchers.
float average_vs_hand(const TeamData& team, int roster_slot, char hand);

// The 3-character name of a position code, with its terminating zero.
void position_name(unsigned code, char (&name_out)[4]);

char bats_letter(const PlayerRecord& player);
char throws_letter(const PlayerRecord& player);

double innings_from_tenths(std::uint16_t tenths);
float era_from_hundredths(std::uint16_t hundredths);
float season_era(double earned_runs, double ip_tenths);

// A player the disabled list shows: 1 to 127 days to go.
inline bool on_disabled_list(const PlayerRecord& player) {
  return player.dl_days >= 1 && player.dl_days <= 127;
}

// A roster slot whose player has a pitching record and is listed as a
// pitcher: only slots 0..11 have a record, so a pitcher elsewhere has none.
inline bool has_pitching_line(const TeamData& team, int roster_slot) {
  return roster_slot >= 0 && roster_slot < kPitchingRecords &&
         (team.players[roster_slot].positions & 0x0Fu) == 0;
}

// A team's season batting with the team totals: counts summed in 16 bits over
// every roster slot, averages from the summed counts.
struct SeasonBattingTotals {
  BattingLine line;
  std::int16_t runs = 0;
  std::int16_t rbi = 0;
  std::int16_t sb = 0;
  std::int16_t cs = 0;
};
SeasonBattingTotals season_batting_totals(const TeamData& team);

// One pitching record's season figures.
struct SeasonPitchingLine {
  std::int16_t h = 0;
  std::int16_t bb = 0;
  std::int16_t k = 0;
  std::int16_t hr = 0;
  float era = 0;
};
SeasonPitchingLine season_pitching_line(const PitcherRecord& pitcher);

// The team totals of every pitching record. Innings and earned runs are also
// summed in single precision, and the team's earned run average comes from
// those sums.
struct SeasonPitchingTotals {
  std::int16_t wins = 0, losses = 0, complete = 0, saves = 0, shutouts = 0;
  std::int16_t hits = 0, homers = 0, walks = 0, strikeouts = 0, earned = 0;
  float ip_tenths = 0;
  float earned_real = 0;
  double innings = 0;
  float era = 0;
};
SeasonPitchingTotals season_pitching_totals(const TeamData& team);

// Games behind a division leader, half a game per win and per loss.
float games_behind(const WonLost& leader, const WonLost& team);
// The games a team has played: its wins plus its losses.
int games_played(const WonLost& record);
// Wins per game played; 0 before the first game.
float winning_percentage(const WonLost& record);

// Who qualifies for the rate leaders: a batter with at least 3.1 plate
// appearances (at-bats plus walks) per team game and at least one at-bat; a
// pitcher with at least one inning per team game and at least one out.
bool qualifies_for_batting_average(const BattingLine& season_line, int team_games);
bool qualifies_for_earned_run_average(std::uint16_t ip_tenths, int team_games);

// The rows of the pitching rotation: a starter and a reliever entry each.
// The five starter slots pair with relievers 5..9; an empty starter slot
// ends the starters, and the relievers from its partner on (up to entry 10)
// follow without a starter.
struct RotationRow {
  std::optional<std::uint8_t> starter;
  std::uint8_t reliever = 0;
};
std::vector<RotationRow> rotation_rows(const LineupTables& tables);

// The 4-bit halves of a byte.
inline unsigned high4(std::uint8_t b) { return b >> 4; }
inline unsigned low4(std::uint8_t b) { return b & 0x0Fu; }

}  // namespace dw
