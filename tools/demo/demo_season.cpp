// A made-up season of two leagues: names, schedules, results, rosters.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "data/stats.h"
#include "writer.h"

namespace dw {

namespace {

// A small fixed generator, so every build makes the same season.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int range(int low, int high) {  // inclusive
    return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1));
  }
  double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }

 private:
  std::uint32_t state_;
};

struct TeamName {
  const char* name;
  const char* file;
};

constexpr TeamName kLeagueATeams[] = {
    {"Harbor City", "harborcity"}, {"Millbrook", "millbrook"},  {"Cedar Falls", "cedarfalls"},
    {"Port Ashby", "portashby"},   {"Granite Bay", "granitebay"}, {"Lakeshore", "lakeshore"},
    {"Kingsford", "kingsford"},    {"Red Mesa", "redmesa"},      {"Sierra Vista", "sierravista"},
    {"Dunmore", "dunmore"},        {"Copper Ridge", "copperridge"}, {"Salt Flats", "saltflats"},
    {"Bayview", "bayview"},        {"Tall Pines", "tallpines"},
};
constexpr TeamName kLeagueBTeams[] = {
    {"Riverbend", "riverbend"},   {"Oak Hollow", "oakhollow"}, {"Stonegate", "stonegate"},
    {"Fairhaven", "fairhaven"},   {"Bridgeport", "bridgeport"}, {"Maple Grove", "maplegrove"},
    {"Dry Gulch", "drygulch"},    {"Eagle Pass", "eaglepass"}, {"Sun Valley", "sunvalley"},
    {"Ironwood", "ironwood"},     {"Cliffside", "cliffside"},  {"High Plains", "highplains"},
};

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

// Splits a count into the halves against left- and right-handed pitchers.
void split(int total, std::int16_t (&pair)[2], double left_share) {
  pair[0] = static_cast<std::int16_t>(std::lround(total * left_share));
  pair[1] = static_cast<std::int16_t>(total - pair[0]);
}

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

std::uint8_t nibbles(int high, int low) { return static_cast<std::uint8_t>((high << 4) | low); }

// A player's name, unique within the team.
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

// Position codes of roster slots 12..29: eight regulars (C, 1B, 2B, 3B, SS,
// LF, CF, RF), a designated hitter, nine reserves. The lineups below put every
// batter at a position his first or second code allows.
constexpr std::array<int, 18> kFirstPositions = {1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                 1, 11, 11, 10, 10, 2, 13, 12, 5};
constexpr std::array<int, 18> kSecondPositions = {2, 10, 5, 5, 3, 8, 10, 6, 2,
                                                  2, 3, 4, 7, 6, 10, 1, 10, 4};

// A lineup entry that names no one.
constexpr std::uint8_t kNobody = 255;

// One turn of a batting order: the roster slot and the position he fields.
struct Batter {
  int slot;
  int position;
};

// The manager's tables. Fifteen hitters are active (slots 12..26): against
// right-handers the regulars play; against left-handers slot 24 (OF/LF) takes
// left field and slot 26 (1B/OF) first base. Each bench holds the active
// hitters the order leaves out; the designated hitter (20) sits last on the
// no-DH benches, so the DH benches are the same less him. The reserve list
// holds who is left: slots 27..29, the twelfth pitcher and the pitcher the
// rotation does not show (the fifth starter's slot on a team of four
// starters, reliever slot 10 on a team of five).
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

// A player's ratings, hands and positions, as his roster slot has them;
// gives the power and speed his batting follows.
struct Build {
  int power;
  int speed;
};
Build rate_player(Rng& rng, PlayerRecord& p, int slot) {
  bool pitcher = slot < kPitchingRecords;
  int power = pitcher ? rng.range(0, 3) : rng.range(2, 15);
  int speed = pitcher ? rng.range(0, 4) : rng.range(2, 15);
  p.power_speed = nibbles(power, speed);
  // One draw a statement: the order of a call's arguments is the compiler's
  // to choose, and every compiler must write the same league. Each low
  // nibble is drawn before its high one, as the league has always been made.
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
  return {power, speed};
}

// The at bats of a whole season for the player of a roster slot.
int full_season_at_bats(Rng& rng, int slot, bool designated_hitter) {
  bool pitcher = slot < kPitchingRecords;
  int regular = slot >= 12 && slot <= 20;
  return pitcher ? (designated_hitter ? rng.range(0, 6) : rng.range(40, 80))
                 : regular ? rng.range(430, 620) : rng.range(60, 280);
}

// One block of a player record, historical or season: `Count` is the type
// of its runs and runs batted in, unsigned in one and signed in the other.
template <typename Count>
struct BattingFields {
  std::int16_t (&ab)[2];
  std::int16_t (&h)[2];
  std::int16_t (&doubles)[2];
  std::int16_t (&triples)[2];
  std::int16_t (&hr)[2];
  std::int16_t (&bb)[2];
  std::int16_t (&k)[2];
  Count &runs, &rbi;
  std::int8_t &sb, &cs;
};

// Figures into a block, split against left- and right-handers, each count
// stopped at the largest its byte holds.
template <typename Count>
void store_batting(const Batting& b, double left_share, const BattingFields<Count>& f) {
  split(b.ab, f.ab, left_share);
  split(b.h, f.h, left_share);
  split(b.doubles, f.doubles, left_share);
  split(b.triples, f.triples, left_share);
  split(b.hr, f.hr, left_share);
  split(b.bb, f.bb, left_share);
  split(b.k, f.k, left_share);
  auto byte = [](auto& field, int value) {
    using Field = std::remove_reference_t<decltype(field)>;
    field = static_cast<Field>(std::min<int>(value, std::numeric_limits<Field>::max()));
  };
  byte(f.runs, b.runs);
  byte(f.rbi, b.rbi);
  byte(f.sb, b.sb);
  byte(f.cs, b.cs);
}

// This season's batting of `ab` at bats.
void season_batting(Rng& rng, PlayerRecord& p, int ab, Build build, double left_share) {
  BattingFields<std::int8_t> season{p.season_ab, p.season_h, p.season_2b, p.season_3b, p.season_hr,
                                    p.season_bb, p.season_k, p.season_runs, p.season_rbi, p.season_sb,
                                    p.season_cs};
  store_batting(batting_figures(rng, ab, build.power, build.speed), left_share, season);
}

// One block of a pitching record, historical or season.
struct PitchingFields {
  std::uint8_t &w, &l, &games, &cg, &gs, &sho, &sv;
  std::uint16_t& tenths;
  std::int16_t (&hits)[2];
  std::int16_t (&walks)[2];
  std::int16_t (&ks)[2];
  std::int16_t (&homers)[2];
};
PitchingFields historical_fields(PitcherRecord& q) {
  return {q.hist_w, q.hist_l, q.hist_g, q.hist_cg, q.hist_gs, q.hist_sho, q.hist_sv,
          q.hist_ip_tenths, q.hist_h, q.hist_bb, q.hist_k, q.hist_hr};
}
PitchingFields season_fields(PitcherRecord& q) {
  return {q.season_w, q.season_l, q.season_g, q.season_cg, q.season_gs, q.season_sho, q.season_sv,
          q.season_ip_tenths, q.season_h, q.season_bb, q.season_k, q.season_hr};
}

void pitching(Rng& rng, bool starter, bool closer, int g, int gs, int tenths_base, double era,
              const PitchingFields& f) {
  // Innings are kept in tenths; a pitcher works whole outs, so a third of
  // an inning is stored as .3 and two thirds as .7.
  int innings = tenths_base / 10;
  int outs = innings * 3 + rng.range(0, 2);
  f.tenths = static_cast<std::uint16_t>(std::lround(outs * 10 / 3.0));
  f.games = static_cast<std::uint8_t>(g);
  f.gs = static_cast<std::uint8_t>(gs);
  int decisions = starter ? gs * 2 / 3 : g / 6;
  int wins = static_cast<int>(decisions * (0.62 - (era - 3.0) * 0.08 + rng.unit() * 0.1));
  wins = std::clamp(wins, 0, decisions);
  f.w = static_cast<std::uint8_t>(wins);
  f.l = static_cast<std::uint8_t>(decisions - wins);
  f.cg = static_cast<std::uint8_t>(starter ? rng.range(0, gs / 6) : 0);
  f.sho = static_cast<std::uint8_t>(starter ? rng.range(0, f.cg) : 0);
  f.sv = static_cast<std::uint8_t>(closer ? g / 2 + rng.range(0, 8) : starter ? 0 : rng.range(0, 4));
  split(static_cast<int>(innings * (0.85 + rng.unit() * 0.2)), f.hits, 0.3);
  split(static_cast<int>(innings * (0.28 + rng.unit() * 0.14)), f.walks, 0.3);
  split(static_cast<int>(innings * (0.5 + rng.unit() * 0.35)), f.ks, 0.3);
  split(static_cast<int>(innings * (0.07 + rng.unit() * 0.05)), f.homers, 0.3);
}

// A whole season's work for a starter or a reliever.
struct Workload {
  int games, starts, tenths;
};
Workload workload(Rng& rng, bool starter) {
  Workload w{};
  w.games = starter ? rng.range(30, 35) : rng.range(40, 72);
  w.starts = starter ? w.games - rng.range(0, 2) : 0;
  w.tenths = starter ? rng.range(1700, 2550) : rng.range(500, 1050);
  return w;
}

// This season's pitching, `games` of the team's played; `era_shift` is
// added to the earned run average the pitcher's figures follow.
void season_pitching(Rng& rng, PitcherRecord& q, bool starter, bool closer, Workload full, int games,
                     double era_shift) {
  double era = 2.5 + rng.unit() * 2.8 + era_shift;
  int season_g = full.games * games / 162;
  int season_gs = starter ? full.starts * games / 162 : 0;
  int season_tenths = full.tenths * games / 162;
  pitching(rng, starter, closer, season_g, season_gs, season_tenths, era, season_fields(q));
  q.season_er = static_cast<std::uint16_t>(std::lround(era * (q.season_ip_tenths / 10) / 9.0));
}

bool is_starter(int record, bool four_starters) { return record < (four_starters ? 4 : 5); }

std::uint8_t endurance(Rng& rng, bool starter) {
  return nibbles(starter ? rng.range(9, 15) : rng.range(2, 7), 0);
}

// A few players on the disabled list.
void injuries(Rng& rng, TeamData& t) {
  int injured = rng.range(0, 9) < 3 ? 1 + rng.range(0, 9) / 8 : 0;
  for (int n = 0; n < injured; ++n) t.players[rng.range(0, kRosterSlots - 1)].dl_days =
      static_cast<std::uint8_t>(rng.range(1, 60));
}

TeamData make_team(Rng& rng, const char* name, bool designated_hitter, bool four_starters,
                   int games) {
  TeamData t{};
  set_text(t.team_name, name);
  std::vector<std::string> used;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    PlayerRecord& p = t.players[slot];
    name_player(rng, p, used);
    Build build = rate_player(rng, p, slot);

    // Last season's figures, then this season's so far.
    int hist_ab = full_season_at_bats(rng, slot, designated_hitter);
    double left_share = 0.24 + rng.unit() * 0.12;
    BattingFields<std::uint8_t> history{p.hist_ab, p.hist_h, p.hist_2b, p.hist_3b, p.hist_hr, p.hist_bb,
                                        p.hist_k, p.hist_runs, p.hist_rbi, p.hist_sb, p.hist_cs};
    store_batting(batting_figures(rng, hist_ab, build.power, build.speed), left_share, history);

    season_batting(rng, p, hist_ab * games / 162, build, left_share);
  }

  for (int i = 0; i < kPitchingRecords; ++i) {
    PitcherRecord& q = t.pitchers[i];
    bool starter = is_starter(i, four_starters);
    bool closer = i == 5;
    double hist_era = 2.6 + rng.unit() * 2.4;
    Workload last = workload(rng, starter);
    pitching(rng, starter, closer, last.games, last.starts, last.tenths, hist_era, historical_fields(q));
    q.hist_era_x100 = static_cast<std::uint16_t>(std::lround(hist_era * 100));
    season_pitching(rng, q, starter, closer, last, games, 0.0);
    q.endurance = endurance(rng, starter);
  }

  injuries(rng, t);
  make_lineup(rng, four_starters, t.lineup);
  return t;
}

// Fills a league's names, schedule and results: teams in slots
// 0..count-1, East the first half, West the second; a schedule of 162
// games a team from April 8 to October 30; wins and losses from the games;
// division orders by record. Gives each team's games played.
template <std::size_t N>
std::array<int, kTeamSlots> play_league(Rng& rng, LeagueData& league, const char* name,
                                        const TeamName (&teams)[N]) {
  constexpr int count = static_cast<int>(N);
  set_text(league.name, name);
  std::array<double, kTeamSlots> strength{};
  for (int t = 0; t < count; ++t) {
    set_text(league.team_file[t], teams[t].file);
    set_text(league.team_name[t], teams[t].name);
    strength[t] = rng.unit() * 0.16 - 0.08;
  }
  for (int d = 0; d < kScheduleDays; ++d) set_calendar_day(d, league.schedule[d]);

  std::array<int, kTeamSlots> wins{}, losses{};
  constexpr int first_day = 7, last_day = 212, game_days = 162;
  constexpr int span = last_day - first_day + 1;
  // 162 game days spread over the span, opening day and the last day among them.
  auto played = [](int days) { return (2 * days * game_days + span) / (2 * span); };
  for (int i = 0; i < span; ++i) {
    if (played(i + 1) == played(i)) continue;  // a day off
    ScheduleDay& day = league.schedule[first_day + i];
    std::array<int, kTeamSlots> shuffled{};
    for (int t = 0; t < count; ++t) shuffled[t] = t;
    for (int t = count - 1; t > 0; --t) std::swap(shuffled[t], shuffled[rng.range(0, t)]);
    for (int g = 0; g < count / 2; ++g) {
      int home = shuffled[2 * g], visitor = shuffled[2 * g + 1];
      day.games[g] = nibbles(visitor, home);
      bool visitor_wins = rng.unit() < 0.47 + strength[visitor] - strength[home];
      ++wins[visitor_wins ? visitor : home];
      ++losses[visitor_wins ? home : visitor];
    }
  }
  for (int t = 0; t < count; ++t) {
    league.won_lost[t].wins = static_cast<std::int8_t>(std::min(wins[t], 127));
    league.won_lost[t].losses = static_cast<std::int8_t>(std::min(losses[t], 127));
  }
  auto order_division = [&](std::int8_t (&order)[8], int first, int size) {
    std::vector<int> division;
    for (int t = first; t < first + size; ++t) division.push_back(t);
    std::stable_sort(division.begin(), division.end(), [&](int a, int b) {
      return wins[a] - losses[a] > wins[b] - losses[b];
    });
    for (int i = 0; i < 8; ++i)
      order[i] = static_cast<std::int8_t>(i < size ? division[static_cast<std::size_t>(i)] : -1);
  };
  order_division(league.east_order, 0, count / 2);
  order_division(league.west_order, count / 2, count / 2);

  std::array<int, kTeamSlots> games{};
  for (int t = 0; t < count; ++t) games[t] = wins[t] + losses[t];
  return games;
}

// A team of four starters: every fifth slot from the fourth.
bool has_four_starters(int slot) { return slot % 5 == 3; }

template <std::size_t N>
void make_league(Rng& rng, LeagueData& league, const char* name, const TeamName (&teams)[N],
                 bool designated_hitter, DemoSeason& season) {
  std::array<int, kTeamSlots> games = play_league(rng, league, name, teams);
  for (int t = 0; t < static_cast<int>(N); ++t)
    season.teams.push_back({teams[t].file, make_team(rng, teams[t].name, designated_hitter,
                                                     has_four_starters(t), games[t])});
}

constexpr std::uint32_t kDemoSeed = 1987;

// ---- Season after season ----

// `value` plus `more`, stopped at the largest value its field holds.
template <typename T>
T capped_sum(T value, long more) {
  long sum = static_cast<long>(value) + more;
  return static_cast<T>(std::clamp<long>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

void add_pairs(std::int16_t (&history)[2], const std::int16_t (&season)[2]) {
  for (int i = 0; i < 2; ++i) history[i] = capped_sum(history[i], season[i]);
}

int outs_of(std::uint16_t tenths) { return tenths / 10 * 3 + (tenths % 10 == 3 ? 1 : tenths % 10 == 7 ? 2 : 0); }

// The historical figures grow by the season just played.
void add_season_to_history(PlayerRecord& p) {
  p.hist_runs = capped_sum(p.hist_runs, p.season_runs);
  p.hist_rbi = capped_sum(p.hist_rbi, p.season_rbi);
  p.hist_sb = capped_sum(p.hist_sb, p.season_sb);
  p.hist_cs = capped_sum(p.hist_cs, p.season_cs);
  add_pairs(p.hist_ab, p.season_ab);
  add_pairs(p.hist_h, p.season_h);
  add_pairs(p.hist_2b, p.season_2b);
  add_pairs(p.hist_3b, p.season_3b);
  add_pairs(p.hist_hr, p.season_hr);
  add_pairs(p.hist_bb, p.season_bb);
  add_pairs(p.hist_k, p.season_k);
}

void add_season_to_history(PitcherRecord& q) {
  for (auto [history, season] : {std::pair{&q.hist_w, &q.season_w}, {&q.hist_l, &q.season_l},
                                 {&q.hist_g, &q.season_g}, {&q.hist_cg, &q.season_cg},
                                 {&q.hist_gs, &q.season_gs}, {&q.hist_sho, &q.season_sho},
                                 {&q.hist_sv, &q.season_sv}})
    *history = capped_sum(*history, *season);
  int outs_before = outs_of(q.hist_ip_tenths);
  double earned = q.hist_era_x100 / 100.0 * (outs_before / 3.0) / 9.0 + q.season_er;
  int outs = outs_before + outs_of(q.season_ip_tenths);
  q.hist_ip_tenths = capped_sum(std::uint16_t{0}, std::lround(outs * 10 / 3.0));
  q.hist_era_x100 = capped_sum(std::uint16_t{0}, outs == 0 ? 0 : std::lround(earned * 9 / (outs / 3.0) * 100));
  add_pairs(q.hist_h, q.season_h);
  add_pairs(q.hist_bb, q.season_bb);
  add_pairs(q.hist_k, q.season_k);
  add_pairs(q.hist_hr, q.season_hr);
}

// Ages in the first season, from a generator of their own so that the
// season's files stay what they were: regulars 24 to 33, the rest 21 to 35.
std::vector<std::vector<int>> first_ages(const DemoSeason& season) {
  Rng rng(kDemoSeed + 1);
  std::vector<std::vector<int>> ages;
  for (std::size_t t = 0; t < season.teams.size(); ++t) {
    std::vector<int>& team = ages.emplace_back();
    for (int slot = 0; slot < kRosterSlots; ++slot)
      team.push_back(slot >= 12 && slot <= 20 ? 24 + rng.range(0, 9) : 21 + rng.range(0, 14));
  }
  return ages;
}

// -1, 0 or +1 to a rating of a player of `age`: the young get better, the
// old worse.
int trend(Rng& rng, int age) {
  double roll = rng.unit();
  if (age <= 24) return roll < 0.6 ? 1 : 0;
  if (age <= 27) return roll < 0.35 ? 1 : roll > 0.9 ? -1 : 0;
  if (age <= 30) return roll < 0.15 ? 1 : roll > 0.85 ? -1 : 0;
  if (age <= 33) return roll < 0.45 ? -1 : 0;
  return roll < 0.75 ? -1 : 0;
}

std::uint8_t develop_pair(Rng& rng, std::uint8_t byte, int age, int high_most, int low_most) {
  int high = std::clamp(static_cast<int>(high4(byte)) + trend(rng, age), 0, high_most);
  int low = std::clamp(static_cast<int>(low4(byte)) + trend(rng, age), 0, low_most);
  return nibbles(high, low);
}

// A year older: every rating moves as his age would have it; a pitcher
// bats no better than a pitcher does.
void develop(Rng& rng, TeamData& t, int slot, int age) {
  PlayerRecord& p = t.players[slot];
  bool pitcher = slot < kPitchingRecords;
  p.power_speed = develop_pair(rng, p.power_speed, age, pitcher ? 3 : 15, pitcher ? 4 : 15);
  p.bunt_hitrun = develop_pair(rng, p.bunt_hitrun, age, 15, 15);
  p.range_arm = develop_pair(rng, p.range_arm, age, 15, 15);
  p.clutch = static_cast<std::uint8_t>(std::clamp(static_cast<int>(low4(p.clutch)) + trend(rng, age), 0, 15));
  if (pitcher) t.pitchers[slot].endurance = develop_pair(rng, t.pitchers[slot].endurance, age, 15, 0);
}

bool retires(Rng& rng, int age) { return age >= 40 || (age >= 33 && rng.unit() < (age - 32) * 0.15); }

std::vector<std::string> surnames(const TeamData& t) {
  std::vector<std::string> names;
  for (const PlayerRecord& p : t.players) names.emplace_back(p.name1);
  return names;
}

// A rookie takes the roster slot: a new name on the team, no history.
void sign_rookie(Rng& rng, TeamData& t, int slot, bool four_starters, int& age) {
  std::vector<std::string> used = surnames(t);
  PlayerRecord rookie{};
  name_player(rng, rookie, used);
  rate_player(rng, rookie, slot);
  t.players[slot] = rookie;
  if (slot < kPitchingRecords) {
    t.pitchers[slot] = PitcherRecord{};
    t.pitchers[slot].endurance = endurance(rng, is_starter(slot, four_starters));
  }
  age = 21 + rng.range(0, 3);
}

// Two teams trade the players of one roster slot, so each fills the place
// the other left; none where either name is on the other team already.
void trade(Rng& rng, DemoSeason& season, std::vector<std::vector<int>>& ages) {
  int teams = static_cast<int>(season.teams.size());
  int a = rng.range(0, teams - 1), b = rng.range(0, teams - 1), slot = rng.range(0, kRosterSlots - 1);
  TeamData& x = season.teams[a].data;
  TeamData& y = season.teams[b].data;
  std::vector<std::string> on_x = surnames(x), on_y = surnames(y);
  if (a == b || std::count(on_x.begin(), on_x.end(), y.players[slot].name1) != 0 ||
      std::count(on_y.begin(), on_y.end(), x.players[slot].name1) != 0)
    return;
  std::swap(x.players[slot], y.players[slot]);
  if (slot < kPitchingRecords) std::swap(x.pitchers[slot], y.pitchers[slot]);
  std::swap(ages[a][slot], ages[b][slot]);
}

// The season just begun, for the players a team has now.
void play_team_season(Rng& rng, TeamData& t, bool designated_hitter, bool four_starters, int games,
                      const std::vector<int>& ages) {
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    PlayerRecord& p = t.players[slot];
    p.dl_days = 0;
    double left_share = 0.24 + rng.unit() * 0.12;
    int ab = full_season_at_bats(rng, slot, designated_hitter) * games / 162;
    season_batting(rng, p, ab, {static_cast<int>(high4(p.power_speed)), static_cast<int>(low4(p.power_speed))},
                   left_share);
  }
  for (int i = 0; i < kPitchingRecords; ++i) {
    bool starter = is_starter(i, four_starters);
    // At his best at 28; a run a game worse twelve years either side.
    double era_shift = std::abs(ages[i] - 28) / 12.0;
    Workload full = workload(rng, starter);
    season_pitching(rng, t.pitchers[i], starter, i == 5, full, games, era_shift);
  }
  injuries(rng, t);
  make_lineup(rng, four_starters, t.lineup);
}

// Season `number` from the one before it.
void next_season(DemoYear& year, int number) {
  Rng rng(kDemoSeed + 7919u * static_cast<std::uint32_t>(number));
  DemoSeason& season = year.season;
  for (DemoTeam& team : season.teams) {
    for (PlayerRecord& p : team.data.players) add_season_to_history(p);
    for (PitcherRecord& q : team.data.pitchers) add_season_to_history(q);
  }
  constexpr int kTeamsA = static_cast<int>(std::size(kLeagueATeams));
  for (std::size_t t = 0; t < season.teams.size(); ++t) {
    int in_league = static_cast<int>(t) < kTeamsA ? static_cast<int>(t) : static_cast<int>(t) - kTeamsA;
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      int& age = year.ages[t][slot];
      ++age;
      if (retires(rng, age))
        sign_rookie(rng, season.teams[t].data, slot, has_four_starters(in_league), age);
      else
        develop(rng, season.teams[t].data, slot, age);
    }
  }
  for (int n = rng.range(3, 6); n > 0; --n) trade(rng, season, year.ages);

  season.league_a = LeagueData{};
  season.league_b = LeagueData{};
  std::array<int, kTeamSlots> games_a = play_league(rng, season.league_a, "Atlantic", kLeagueATeams);
  std::array<int, kTeamSlots> games_b = play_league(rng, season.league_b, "Frontier", kLeagueBTeams);
  for (std::size_t t = 0; t < season.teams.size(); ++t) {
    bool in_a = static_cast<int>(t) < kTeamsA;
    int slot = in_a ? static_cast<int>(t) : static_cast<int>(t) - kTeamsA;
    play_team_season(rng, season.teams[t].data, in_a, has_four_starters(slot),
                     (in_a ? games_a : games_b)[static_cast<std::size_t>(slot)], year.ages[t]);
  }
}

}  // namespace

DemoSeason make_demo_season(std::uint32_t seed) {
  Rng rng(seed);
  DemoSeason season;
  make_league(rng, season.league_a, "Atlantic", kLeagueATeams, true, season);
  make_league(rng, season.league_b, "Frontier", kLeagueBTeams, false, season);
  return season;
}

DemoYear make_demo_year(int number) {
  DemoYear year;
  year.season = make_demo_season(kDemoSeed);
  year.ages = first_ages(year.season);
  for (int k = 2; k <= number; ++k) next_season(year, k);
  return year;
}

}  // namespace dw
