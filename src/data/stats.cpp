/*
 * Derives batting, pitching and standings figures from the raw records. Both kinds of batting line
 * go through one builder, which sums or picks the halves, derives singles and then sets the
 * averages; the team totals reuse the per-player and per-pitcher lines. Counts go through 16-bit
 * additions that wrap, while rates are divided in double precision and kept in single. Zero
 * divisors give 0 rather than an error.
 */
#include "data/stats.h"

#include <cstring>

namespace dw {

namespace {

// Refers to the record's own arrays, so it must not outlive the record. Callers fill it by
// position: a new member has to be added at the same place in both initialisers.
struct Pairs {
  const std::int16_t (&ab)[2];
  const std::int16_t (&h)[2];
  const std::int16_t (&doubles)[2];
  const std::int16_t (&triples)[2];
  const std::int16_t (&hr)[2];
  const std::int16_t (&bb)[2];
  const std::int16_t (&k)[2];
};

// The line of both halves of every pair (side -1), or of one half alone.
BattingLine line_from(const Pairs& p, int side = -1) {
  auto count = [side](const std::int16_t(&pair)[2]) { return side < 0 ? sum16(pair) : pair[side]; };
  BattingLine line;
  line.ab = count(p.ab);
  line.h = count(p.h);
  line.doubles = count(p.doubles);
  line.triples = count(p.triples);
  line.hr = count(p.hr);
  line.bb = count(p.bb);
  line.k = count(p.k);
  // Singles are the hits left after the extra-base hits: 10 hits with 2 doubles, 1 triple and 3
  // home runs leave 4. They must be set before the averages, which count total bases from them.
  line.singles = add16(add16(add16(line.h, -line.doubles), -line.triples), -line.hr);
  batting_averages(line);
  return line;
}

constexpr char kPositionNames[16][4] = {" P ", " C ", "1B ", "2B ", "3B ", "SS ", "LF ", "CF ",
                                        "RF ", "DH ", "OF ", "IF ", "O/I", "C/O", "C/I", "C/3"};

}  // namespace

BattingLine historical_batting_line(const PlayerRecord& p, int side) {
  return line_from({p.hist_ab, p.hist_h, p.hist_2b, p.hist_3b, p.hist_hr, p.hist_bb, p.hist_k},
                   side);
}

BattingLine season_batting_line(const PlayerRecord& p, int side) {
  return line_from(
      {p.season_ab, p.season_h, p.season_2b, p.season_3b, p.season_hr, p.season_bb, p.season_k},
      side);
}

void batting_averages(BattingLine& line) {
  line.bavg = 0;
  line.savg = 0;
  // The averages are cleared first, so a line without at-bats ends with 0 and not with values from
  // an earlier call.
  if (line.ab == 0) return;
  line.bavg = quotient(line.h, line.ab);
  // With 4 singles, 2 doubles, 1 triple and 3 home runs this is 4 + 4 + 3 + 12 = 23. The sum wraps
  // at 16 bits like the counts.
  std::int16_t total_bases =
      add16(add16(add16(line.singles, 2 * line.doubles), 3 * line.triples), 4 * line.hr);
  line.savg = quotient(total_bases, line.ab);
}

float average_vs_hand(const TeamData& team, int roster_slot, char hand) {
  const PlayerRecord& p = team.players[roster_slot];
  // Every letter other than 'L' selects the right-handed half.
  int side = hand == 'L' ? 0 : 1;
  return quotient(p.hist_h[side], p.hist_ab[side]);
}

void position_name(unsigned code, char (&name_out)[4]) {
  // Codes above 15 share the last name, which keeps the index inside the table.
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
  // Tenths become innings before the division: 20 earned runs in 600 tenths give 180 / 60 = 3.00.
  return static_cast<float>(earned_runs * 9.0 / (ip_tenths / 10.0));
}

SeasonBattingTotals season_batting_totals(const TeamData& team) {
  SeasonBattingTotals totals;
  BattingLine& sum = totals.line;
  for (const PlayerRecord& p : team.players) {
    BattingLine line = season_batting_line(p);
    sum.ab = add16(sum.ab, line.ab);
    sum.h = add16(sum.h, line.h);
    sum.singles = add16(sum.singles, line.singles);
    sum.doubles = add16(sum.doubles, line.doubles);
    sum.triples = add16(sum.triples, line.triples);
    sum.hr = add16(sum.hr, line.hr);
    totals.runs = add16(totals.runs, p.season_runs);
    totals.rbi = add16(totals.rbi, p.season_rbi);
    sum.bb = add16(sum.bb, line.bb);
    sum.k = add16(sum.k, line.k);
    totals.sb = add16(totals.sb, p.season_sb);
    totals.cs = add16(totals.cs, p.season_cs);
  }
  // The averages of the sums, singles included: not the averages' average.
  batting_averages(sum);
  return totals;
}

SeasonPitchingLine season_pitching_line(const PitcherRecord& q) {
  SeasonPitchingLine line;
  line.h = sum16(q.season_h);
  line.bb = sum16(q.season_bb);
  line.k = sum16(q.season_k);
  line.hr = sum16(q.season_hr);
  line.era = season_era(static_cast<float>(q.season_er), static_cast<float>(q.season_ip_tenths));
  return line;
}

SeasonPitchingTotals season_pitching_totals(const TeamData& team) {
  SeasonPitchingTotals t;
  for (const PitcherRecord& q : team.pitchers) {
    SeasonPitchingLine line = season_pitching_line(q);
    t.hits = add16(t.hits, line.h);
    t.walks = add16(t.walks, line.bb);
    t.ip_tenths += static_cast<float>(q.season_ip_tenths);
    t.earned = add16(t.earned, q.season_er);
    t.earned_real += static_cast<float>(q.season_er);
    t.homers = add16(t.homers, line.hr);
    t.strikeouts = add16(t.strikeouts, line.k);
    t.wins = add16(t.wins, q.season_w);
    t.losses = add16(t.losses, q.season_l);
    t.complete = add16(t.complete, q.season_cg);
    t.saves = add16(t.saves, q.season_sv);
    t.shutouts = add16(t.shutouts, q.season_sho);
  }
  t.innings = static_cast<double>(t.ip_tenths) / 10.0;
  t.era = season_era(t.earned_real, t.ip_tenths);
  return t;
}

float games_behind(const WonLost& leader, const WonLost& team) {
  // A leader at 10-5 and a team at 8-7 give 1 + 1 = 2 games. The result is negative when the team
  // has the better record.
  return static_cast<float>((leader.wins - team.wins) * 0.5 + (team.losses - leader.losses) * 0.5);
}

int games_played(const WonLost& record) { return record.wins + record.losses; }

float winning_percentage(const WonLost& record) {
  return quotient(record.wins, games_played(record));
}

bool qualifies_for_batting_average(const BattingLine& line, int team_games) {
  // 3.1 a game in whole numbers: ten times the appearances against 31 a game.
  long appearances = static_cast<long>(line.ab) + line.bb;
  // After 10 team games the bar is 310, so 31 appearances qualify and 30 do not.
  return line.ab > 0 && appearances * 10 >= 31L * team_games;
}

bool qualifies_for_earned_run_average(std::uint16_t ip_tenths, int team_games) {
  // Innings are in tenths, hence 10 a game: 10 team games ask for 100 tenths.
  return ip_tenths > 0 && static_cast<long>(ip_tenths) >= 10L * team_games;
}

std::vector<RotationRow> rotation_rows(const LineupTables& tables) {
  const std::uint8_t* rotation = tables.rotation;
  std::vector<RotationRow> rows;
  for (int k = 0; k <= 4; ++k) {
    if (rotation[k] == kEmptyStarter) {
      // With starter slot 2 empty, two full rows are followed by entries 7 to 10 alone, six rows
      // in all. Starter slots after the empty one are not looked at.
      for (int j = k + 5; j <= 10; ++j) rows.push_back({std::nullopt, rotation[j]});
      return rows;
    }
    rows.push_back({rotation[k], rotation[k + 5]});
  }
  return rows;
}

}  // namespace dw
