// The demo league's teams: their names, their players' names and ratings,
// the figures of the season before the first, and the manager's tables.
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/stats.h"
#include "demo_parts.h"

namespace dw::demo {

const TeamName kLeagueATeams[kTeamsA] = {
    {"Harbor City", "harborcity"}, {"Millbrook", "millbrook"},  {"Cedar Falls", "cedarfalls"},
    {"Port Ashby", "portashby"},   {"Granite Bay", "granitebay"}, {"Lakeshore", "lakeshore"},
    {"Kingsford", "kingsford"},    {"Red Mesa", "redmesa"},      {"Sierra Vista", "sierravista"},
    {"Dunmore", "dunmore"},        {"Copper Ridge", "copperridge"}, {"Salt Flats", "saltflats"},
    {"Bayview", "bayview"},        {"Tall Pines", "tallpines"},
};
const TeamName kLeagueBTeams[kTeamsB] = {
    {"Riverbend", "riverbend"},   {"Oak Hollow", "oakhollow"}, {"Stonegate", "stonegate"},
    {"Fairhaven", "fairhaven"},   {"Bridgeport", "bridgeport"}, {"Maple Grove", "maplegrove"},
    {"Dry Gulch", "drygulch"},    {"Eagle Pass", "eaglepass"}, {"Sun Valley", "sunvalley"},
    {"Ironwood", "ironwood"},     {"Cliffside", "cliffside"},  {"High Plains", "highplains"},
};

namespace {

constexpr const char* kSurnames[] = {
    "Abernathy", "Baxley",   "Calloway", "Dunleavy", "Easterby", "Fairweather", "Galbraith",
    "Hollister", "Ingersoll", "Jessup",  "Kettering", "Lindqvist", "Marchetti", "Nordgren",
    "Oakhurst",  "Pettibone", "Quarles", "Ravenscroft", "Stroud",  "Tillinghast", "Underhill",
    "Vandermeer", "Whitcomb", "Yarbrough", "Zeller",  "Ashgrove", "Brannigan", "Corliss",
    "Delacroix", "Ellery",   "Fenwick",  "Grisham",  "Halvorsen", "Iverly",    "Jorgensen",
    "Kilbride",  "Lockwood", "Merriman", "Northcutt", "Ostrander", "Pruett",   "Rutledge",
    "Sandoval",  "Thackeray", "Upshaw",  "Villareal", "Wexler",   "Youngblood", "Zamora",
    "Birchall",  "Crenshaw", "Dabney",   "Eckhart",  "Farquhar", "Gentry",    "Hargrove",
    "Kessler",   "Lattimore", "Mulcahy", "Penhallow",
};
constexpr const char* kGivenNames[] = {
    "Abe",  "Buck",  "Cal",   "Dex",   "Eli",   "Finn", "Gus",   "Hank",  "Ike",  "Jed",
    "Kip",  "Lou",   "Mack",  "Ned",   "Otis",  "Pete", "Quinn", "Rusty", "Sol",  "Ted",
    "Vern", "Walt",  "Zeke",  "Amos",  "Boyd",  "Clem", "Dale",  "Earl",  "Floyd", "Grady",
    "Hal",  "Jasper", "Lyle", "Merle", "Nate",  "Orv",  "Rollie", "Skip", "Toby", "Wes",
};

// Position codes of roster slots 12..29: eight regulars (C, 1B, 2B, 3B, SS,
// LF, CF, RF), a designated hitter, nine reserves. The lineups below put every
// batter at a position his first or second code allows.
constexpr std::array<int, 18> kFirstPositions = {1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                 1, 11, 11, 10, 10, 2, 13, 12, 5};
constexpr std::array<int, 18> kSecondPositions = {2, 10, 5, 5, 3, 8, 10, 6, 2,
                                                  2, 3, 4, 7, 6, 10, 1, 10, 4};

// A lineup entry that names no one.
constexpr std::uint8_t kNobody = 255;

// The fielding positions of a position code, a bit each (1 C ... 8 RF): OF
// (10) the outfield, IF (11) the infield, O/I (12) either, C/O (13) catcher
// or outfield, C/I (14) catcher or infield, C/3 (15) catcher or third base.
unsigned fields_of(unsigned code) {
  constexpr unsigned outfield = 0b111000000, infield = 0b000111100, catcher = 0b10;
  switch (code) {
    case 0: return 0;
    case 10: return outfield;
    case 11: return infield;
    case 12: return outfield | infield;
    case 13: return catcher | outfield;
    case 14: return catcher | infield;
    case 15: return catcher | 1u << 4;
    default: return 1u << code;
  }
}

// Last season's batting of `ab` at bats, made up for the first season's
// history.
struct Batting {
  int ab, h, doubles, triples, hr, bb, k, runs, rbi, sb, cs;
};
Batting batting_figures(Rng& rng, int ab, int power, int speed) {
  Batting b{};
  b.ab = ab;
  b.h = static_cast<int>(ab * (0.215 + rng.unit() * 0.095));
  b.hr = std::min(b.h / 4, static_cast<int>(ab * (0.004 + power * 0.0035) * (0.7 + rng.unit() * 0.6)));
  b.triples = std::min((b.h - b.hr) / 10, static_cast<int>(ab * speed * 0.0007 * rng.unit()));
  b.doubles = static_cast<int>((b.h - b.hr - b.triples) * (0.17 + rng.unit() * 0.08));
  b.bb = static_cast<int>(ab * (0.05 + rng.unit() * 0.08));
  b.k = static_cast<int>(ab * (0.10 + rng.unit() * 0.10 + power * 0.004));
  b.runs = static_cast<int>(b.h * 0.45 + b.bb * 0.3 + b.hr * 0.5);
  b.rbi = static_cast<int>(b.h * 0.35 + b.hr * 1.4);
  b.sb = static_cast<int>(ab * speed * 0.0012 * rng.unit());
  b.cs = b.sb / 3;
  return b;
}

// Splits a count into the halves against left- and right-handed pitchers.
void split(int total, std::int16_t (&pair)[2], double left_share) {
  pair[0] = static_cast<std::int16_t>(std::lround(total * left_share));
  pair[1] = static_cast<std::int16_t>(total - pair[0]);
}

// A field set to `value`, stopped at the largest value it holds.
template <typename Field>
void store(Field& field, int value) {
  field = static_cast<Field>(std::min<int>(value, std::numeric_limits<Field>::max()));
}

void store_history(const Batting& b, double left_share, PlayerRecord& p) {
  split(b.ab, p.hist_ab, left_share);
  split(b.h, p.hist_h, left_share);
  split(b.doubles, p.hist_2b, left_share);
  split(b.triples, p.hist_3b, left_share);
  split(b.hr, p.hist_hr, left_share);
  split(b.bb, p.hist_bb, left_share);
  split(b.k, p.hist_k, left_share);
  store(p.hist_runs, b.runs);
  store(p.hist_rbi, b.rbi);
  store(p.hist_sb, b.sb);
  store(p.hist_cs, b.cs);
}

// The at bats of a whole season for the player of a roster slot.
int full_season_at_bats(Rng& rng, int slot, bool designated_hitter) {
  bool pitcher = slot < kPitchingRecords;
  int regular = slot >= 12 && slot <= 20;
  return pitcher ? (designated_hitter ? rng.range(0, 6) : rng.range(40, 80))
                 : regular ? rng.range(430, 620) : rng.range(60, 280);
}

// Last season's pitching, made up for the first season's history.
void pitching_history(Rng& rng, bool starter, bool closer, PitcherRecord& q) {
  double era = 2.6 + rng.unit() * 2.4;
  int games = starter ? rng.range(30, 35) : rng.range(40, 72);
  int starts = starter ? games - rng.range(0, 2) : 0;
  int innings = (starter ? rng.range(1700, 2550) : rng.range(500, 1050)) / 10;
  int outs = innings * 3 + rng.range(0, 2);
  q.hist_ip_tenths = static_cast<std::uint16_t>(tenths_of(outs));
  q.hist_g = static_cast<std::uint8_t>(games);
  q.hist_gs = static_cast<std::uint8_t>(starts);
  int decisions = starter ? starts * 2 / 3 : games / 6;
  int wins = static_cast<int>(decisions * (0.62 - (era - 3.0) * 0.08 + rng.unit() * 0.1));
  wins = std::clamp(wins, 0, decisions);
  q.hist_w = static_cast<std::uint8_t>(wins);
  q.hist_l = static_cast<std::uint8_t>(decisions - wins);
  q.hist_cg = static_cast<std::uint8_t>(starter ? rng.range(0, starts / 6) : 0);
  q.hist_sho = static_cast<std::uint8_t>(starter ? rng.range(0, q.hist_cg) : 0);
  q.hist_sv = static_cast<std::uint8_t>(closer ? games / 2 + rng.range(0, 8) : starter ? 0 : rng.range(0, 4));
  split(static_cast<int>(innings * (0.85 + rng.unit() * 0.2)), q.hist_h, 0.3);
  split(static_cast<int>(innings * (0.28 + rng.unit() * 0.14)), q.hist_bb, 0.3);
  split(static_cast<int>(innings * (0.5 + rng.unit() * 0.35)), q.hist_k, 0.3);
  split(static_cast<int>(innings * (0.07 + rng.unit() * 0.05)), q.hist_hr, 0.3);
  q.hist_era_x100 = static_cast<std::uint16_t>(std::lround(era * 100));
}

// One turn of a batting order: the roster slot and the position he fields.
struct Batter {
  int slot;
  int position;
};

}  // namespace

bool can_play(const PlayerRecord& p, int position) {
  if (low4(p.positions) == 0) return false;  // a pitcher
  if (position == 9) return true;
  return ((fields_of(low4(p.positions)) | fields_of(high4(p.positions))) >> position & 1u) != 0;
}

void name_player(Rng& rng, PlayerRecord& p, std::vector<std::string>& used) {
  for (;;) {
    const char* surname = kSurnames[rng.range(0, std::size(kSurnames) - 1)];
    if (std::find(used.begin(), used.end(), surname) != used.end()) continue;
    used.emplace_back(surname);
    set_text(p.name1, surname);
    set_text(p.name2, kGivenNames[rng.range(0, std::size(kGivenNames) - 1)]);
    return;
  }
}

void rate_player(Rng& rng, PlayerRecord& p, int slot) {
  bool pitcher = slot < kPitchingRecords;
  int power = pitcher ? rng.range(0, 3) : rng.range(2, 15);
  int speed = pitcher ? rng.range(0, 4) : rng.range(2, 15);
  p.power_speed = nibbles(power, speed);
  // One draw a statement: the order of a call's arguments is the compiler's
  // to choose, and every compiler must write the same league.
  int bunting = rng.range(pitcher ? 5 : 1, 15);
  int hit_and_run = rng.range(1, 15);
  p.bunt_hitrun = nibbles(hit_and_run, bunting);
  int arm = rng.range(3, 15);
  int range = rng.range(3, 15);
  p.range_arm = nibbles(range, arm);
  int injury = rng.range(1, 15);
  int streak = rng.range(1, 12);
  p.injury_streak = nibbles(streak, injury);
  p.clutch = static_cast<std::uint8_t>(rng.range(1, 15));
  p.throws = rng.range(0, 3) == 0 ? 0 : 1;
  int side = rng.range(0, 9);
  p.bats = nibbles(side < 3 ? 0 : side < 9 ? 1 : 2, 0);
  if (pitcher)
    p.positions = 0;
  else
    p.positions = nibbles(kSecondPositions[slot - 12], kFirstPositions[slot - 12]);
}

std::uint8_t endurance(Rng& rng, bool starter) {
  return nibbles(starter ? rng.range(9, 15) : rng.range(2, 7), 0);
}

bool is_starter(int record, bool four_starters) { return record < (four_starters ? 4 : 5); }

// Fifteen hitters are active (slots 12..26): against right-handers the
// regulars play; against left-handers slot 24 (OF/LF) takes left field and
// slot 26 (1B/OF) first base. Each bench holds the active hitters the order
// leaves out; the designated hitter (20) sits last on the no-DH benches, so
// the DH benches are the same less him. The reserve list holds who is left:
// slots 27..29, the twelfth pitcher and the pitcher the rotation does not
// show (the fifth starter's slot on a team of four starters, reliever slot 10
// on a team of five).
void make_lineup(Rng& rng, bool four_starters, LineupTables& l) {
  for (int i = 0; i < 11; ++i) l.rotation[i] = static_cast<std::uint8_t>(i);
  if (four_starters) l.rotation[4] = kEmptyStarter;

  std::array<Batter, 8> vs_right = {
      {{19, 8}, {15, 4}, {16, 5}, {13, 2}, {14, 3}, {17, 6}, {12, 1}, {18, 7}}};
  if (rng.range(0, 1)) std::swap(vs_right[0], vs_right[1]);
  std::array<Batter, 8> vs_left = vs_right;
  for (Batter& b : vs_left) {
    if (b.slot == 17) b.slot = 24;
    if (b.slot == 13) b.slot = 26;
  }
  auto fill = [](const std::array<Batter, 8>& order, std::uint8_t (&nodh)[9],
                 std::uint8_t (&nodh_pos)[9], std::uint8_t (&dh)[9], std::uint8_t (&dh_pos)[9]) {
    for (int s = 0; s < 8; ++s) {
      nodh[s] = static_cast<std::uint8_t>(order[s].slot);
      nodh_pos[s] = static_cast<std::uint8_t>(order[s].position);
    }
    nodh[8] = nodh_pos[8] = 0;  // the pitcher's turn
    // With a designated hitter he bats fifth; the rest move down.
    for (int s = 0, from = 0; s < 9; ++s) {
      Batter b = s == 4 ? Batter{20, 9} : order[from++];
      dh[s] = static_cast<std::uint8_t>(b.slot);
      dh_pos[s] = static_cast<std::uint8_t>(b.position);
    }
  };
  fill(vs_left, l.lineup_nodh_vs_lhp, l.fieldpos_nodh_vs_lhp, l.lineup_dh_vs_lhp,
       l.fieldpos_dh_vs_lhp);
  fill(vs_right, l.lineup_nodh_vs_rhp, l.fieldpos_nodh_vs_rhp, l.lineup_dh_vs_rhp,
       l.fieldpos_dh_vs_rhp);

  const std::array<int, 7> bench_vs_lhp = {21, 17, 13, 22, 23, 25, 20};
  const std::array<int, 7> bench_vs_rhp = {21, 24, 26, 22, 23, 25, 20};
  for (int b = 0; b < 7; ++b) {
    l.bench_nodh_vs_lhp[b] = static_cast<std::uint8_t>(bench_vs_lhp[b]);
    l.bench_nodh_vs_rhp[b] = static_cast<std::uint8_t>(bench_vs_rhp[b]);
    l.bench_dh_vs_lhp[b] = b < 6 ? static_cast<std::uint8_t>(bench_vs_lhp[b]) : kNobody;
    l.bench_dh_vs_rhp[b] = b < 6 ? static_cast<std::uint8_t>(bench_vs_rhp[b]) : kNobody;
  }
  // With five starters the rotation shows five relievers (slots 5..9), and
  // the pitcher of slot 10 waits on the reserve list with the twelfth.
  const std::array<int, 5> reserve = {11, four_starters ? 4 : 10, 27, 28, 29};
  for (int r = 0; r < 5; ++r) l.reserve[r] = static_cast<std::uint8_t>(reserve[r]);
}

TeamData make_team(Rng& rng, const char* name, bool designated_hitter, bool four_starters) {
  TeamData t{};
  set_text(t.team_name, name);
  std::vector<std::string> used;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    PlayerRecord& p = t.players[slot];
    name_player(rng, p, used);
    rate_player(rng, p, slot);
    int ab = full_season_at_bats(rng, slot, designated_hitter);
    double left_share = 0.24 + rng.unit() * 0.12;
    store_history(batting_figures(rng, ab, high4(p.power_speed), low4(p.power_speed)), left_share, p);
  }
  for (int i = 0; i < kPitchingRecords; ++i) {
    bool starter = is_starter(i, four_starters);
    pitching_history(rng, starter, i == 5, t.pitchers[i]);
    t.pitchers[i].endurance = endurance(rng, starter);
  }
  return t;
}

std::vector<std::string> surnames(const TeamData& t) {
  std::vector<std::string> names;
  for (const PlayerRecord& p : t.players) names.emplace_back(p.name1);
  return names;
}

}  // namespace dw::demo
