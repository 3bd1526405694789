#include "data/stats.h"

#include <cstring>

namespace dw {

namespace {

struct Pairs {
  const std::int16_t (&ab)[2];
  const std::int16_t (&h)[2];
  const std::int16_t (&doubles)[2];
  const std::int16_t (&triples)[2];
  const std::int16_t (&hr)[2];
  const std::int16_t (&bb)[2];
  const std::int16_t (&k)[2];
};

BattingLine line_from(const Pairs& p) {
  BattingLine line;
  line.ab = sum16(p.ab);
  line.h = sum16(p.h);
  line.doubles = sum16(p.doubles);
  line.triples = sum16(p.triples);
  line.hr = sum16(p.hr);
  line.bb = sum16(p.bb);
  line.k = sum16(p.k);
  line.singles = add16(add16(add16(line.h, -line.doubles), -line.triples), -line.hr);
  batting_averages(line);
  return line;
}

constexpr char kPositionNames[16][4] = {" P ", " C ", "1B ", "2B ", "3B ", "SS ", "LF ", "CF ",
                                        "RF ", "DH ", "OF ", "IF ", "O/I", "C/O", "C/I", "C/3"};

}  // namespace

BattingLine historical_batting_line(const PlayerRecord& p) {
  return line_from({p.hist_ab, p.hist_h, p.hist_2b, p.hist_3b, p.hist_hr, p.hist_bb, p.hist_k});
}

BattingLine season_batting_line(const PlayerRecord& p) {
  return line_from(
      {p.season_ab, p.season_h, p.season_2b, p.season_3b, p.season_hr, p.season_bb, p.season_k});
}

void batting_averages(BattingLine& line) {
  line.bavg = 0;
  line.savg = 0;
  if (line.ab == 0) return;
  line.bavg = quotient(line.h, line.ab);
  std::int16_t total_bases =
      add16(add16(add16(line.singles, 2 * line.doubles), 3 * line.triples), 4 * line.hr);
  line.savg = quotient(total_bases, line.ab);
}

float average_vs_hand(const TeamData& team, int roster_slot, char hand) {
  const PlayerRecord& p = team.players[roster_slot];
  int side = hand == 'L' ? 0 : 1;
  return quotient(p.hist_h[side], p.hist_ab[side]);
}

void position_name(unsigned code, char (&name_out)[4]) {
  std::memcpy(name_out, kPositionNames[code > 15 ? 15 : code], 4);
}

char bats_letter(const PlayerRecord& player) {
  switch (high4(player.bats)) {
    case 0: return 'L';
    case 1: return 'R';
    default: return 'S';
  }
}

char throws_letter(const PlayerRecord& player) { return player.throws == 0 ? 'L' : 'R'; }

double innings_from_tenths(std::uint16_t tenths) { return tenths / 10.0; }

float era_from_hundredths(std::uint16_t hundredths) {
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

float season_era(double earned_runs, double ip_tenths) {
  if (ip_tenths == 0) return 0.0f;
  return static_cast<float>(earned_runs * 9.0 / (ip_tenths / 10.0));
}

}  // namespace dw
