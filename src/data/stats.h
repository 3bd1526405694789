// Figures derived from team file fields, shared by the reports.
#pragma once

#include <cstdint>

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

BattingLine historical_batting_line(const PlayerRecord& player);
BattingLine season_batting_line(const PlayerRecord& player);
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

// The 4-bit halves of a byte.
inline unsigned high4(std::uint8_t b) { return b >> 4; }
inline unsigned low4(std::uint8_t b) { return b & 0x0Fu; }

}  // namespace dw
