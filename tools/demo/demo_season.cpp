// A made-up season of two leagues: names, schedules, results, rosters.
#include <algorithm>
#include <array>
#include <cmath>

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

TeamData make_team(Rng& rng, const char* name, bool designated_hitter, bool four_starters,
                   int games) {
  TeamData t{};
  set_text(t.team_name, name);
  std::vector<std::string> used;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    PlayerRecord& p = t.players[slot];
    name_player(rng, p, used);
    bool pitcher = slot < kPitchingRecords;
    int power = pitcher ? rng.range(0, 3) : rng.range(2, 15);
    int speed = pitcher ? rng.range(0, 4) : rng.range(2, 15);
    p.power_speed = nibbles(power, speed);
    p.bunt_hitrun = nibbles(rng.range(1, 15), rng.range(pitcher ? 5 : 1, 15));
    p.range_arm = nibbles(rng.range(3, 15), rng.range(3, 15));
    p.injury_streak = nibbles(rng.range(1, 12), rng.range(1, 15));
    p.clutch = static_cast<std::uint8_t>(rng.range(1, 15));
    p.throws = rng.range(0, 3) == 0 ? 0 : 1;
    int side = rng.range(0, 9);
    p.bats = nibbles(side < 3 ? 0 : side < 9 ? 1 : 2, 0);
    if (pitcher)
      p.positions = 0;
    else
      p.positions = nibbles(kSecondPositions[slot - 12], kFirstPositions[slot - 12]);

    // Last season's figures, then this season's so far.
    int regular = slot >= 12 && slot <= 20;
    int hist_ab = pitcher ? (designated_hitter ? rng.range(0, 6) : rng.range(40, 80))
                          : regular ? rng.range(430, 620) : rng.range(60, 280);
    double left_share = 0.24 + rng.unit() * 0.12;
    Batting h = batting_figures(rng, hist_ab, power, speed);
    split(h.ab, p.hist_ab, left_share);
    split(h.h, p.hist_h, left_share);
    split(h.doubles, p.hist_2b, left_share);
    split(h.triples, p.hist_3b, left_share);
    split(h.hr, p.hist_hr, left_share);
    split(h.bb, p.hist_bb, left_share);
    split(h.k, p.hist_k, left_share);
    p.hist_runs = static_cast<std::uint8_t>(std::min(h.runs, 255));
    p.hist_rbi = static_cast<std::uint8_t>(std::min(h.rbi, 255));
    p.hist_sb = static_cast<std::int8_t>(std::min(h.sb, 127));
    p.hist_cs = static_cast<std::int8_t>(std::min(h.cs, 127));

    int season_ab = hist_ab * games / 162;
    Batting s = batting_figures(rng, season_ab, power, speed);
    split(s.ab, p.season_ab, left_share);
    split(s.h, p.season_h, left_share);
    split(s.doubles, p.season_2b, left_share);
    split(s.triples, p.season_3b, left_share);
    split(s.hr, p.season_hr, left_share);
    split(s.bb, p.season_bb, left_share);
    split(s.k, p.season_k, left_share);
    p.season_runs = static_cast<std::int8_t>(std::min(s.runs, 127));
    p.season_rbi = static_cast<std::int8_t>(std::min(s.rbi, 127));
    p.season_sb = static_cast<std::int8_t>(std::min(s.sb, 127));
    p.season_cs = static_cast<std::int8_t>(std::min(s.cs, 127));
  }

  for (int i = 0; i < kPitchingRecords; ++i) {
    PitcherRecord& q = t.pitchers[i];
    bool starter = i < (four_starters ? 4 : 5);
    bool closer = i == 5;
    auto pitching = [&](int g, int gs, int tenths_base, double era, std::uint8_t& w, std::uint8_t& l,
                        std::uint8_t& games_out, std::uint8_t& cg, std::uint8_t& gs_out,
                        std::uint8_t& sho, std::uint8_t& sv, std::uint16_t& tenths,
                        std::int16_t (&hits)[2], std::int16_t (&walks)[2], std::int16_t (&ks)[2],
                        std::int16_t (&homers)[2]) {
      // Innings are kept in tenths; a pitcher works whole outs, so a third of
      // an inning is stored as .3 and two thirds as .7.
      int innings = tenths_base / 10;
      int outs = innings * 3 + rng.range(0, 2);
      tenths = static_cast<std::uint16_t>(std::lround(outs * 10 / 3.0));
      games_out = static_cast<std::uint8_t>(g);
      gs_out = static_cast<std::uint8_t>(gs);
      int decisions = starter ? gs * 2 / 3 : g / 6;
      int wins = static_cast<int>(decisions * (0.62 - (era - 3.0) * 0.08 + rng.unit() * 0.1));
      wins = std::clamp(wins, 0, decisions);
      w = static_cast<std::uint8_t>(wins);
      l = static_cast<std::uint8_t>(decisions - wins);
      cg = static_cast<std::uint8_t>(starter ? rng.range(0, gs / 6) : 0);
      sho = static_cast<std::uint8_t>(starter ? rng.range(0, cg) : 0);
      sv = static_cast<std::uint8_t>(closer ? g / 2 + rng.range(0, 8) : starter ? 0 : rng.range(0, 4));
      split(static_cast<int>(innings * (0.85 + rng.unit() * 0.2)), hits, 0.3);
      split(static_cast<int>(innings * (0.28 + rng.unit() * 0.14)), walks, 0.3);
      split(static_cast<int>(innings * (0.5 + rng.unit() * 0.35)), ks, 0.3);
      split(static_cast<int>(innings * (0.07 + rng.unit() * 0.05)), homers, 0.3);
    };
    double hist_era = 2.6 + rng.unit() * 2.4;
    int hist_g = starter ? rng.range(30, 35) : rng.range(40, 72);
    int hist_gs = starter ? hist_g - rng.range(0, 2) : 0;
    int hist_tenths = starter ? rng.range(1700, 2550) : rng.range(500, 1050);
    pitching(hist_g, hist_gs, hist_tenths, hist_era, q.hist_w, q.hist_l, q.hist_g, q.hist_cg,
             q.hist_gs, q.hist_sho, q.hist_sv, q.hist_ip_tenths, q.hist_h, q.hist_bb, q.hist_k,
             q.hist_hr);
    q.hist_era_x100 = static_cast<std::uint16_t>(std::lround(hist_era * 100));

    double season_era_value = 2.5 + rng.unit() * 2.8;
    int season_g = hist_g * games / 162;
    int season_gs = starter ? hist_gs * games / 162 : 0;
    int season_tenths = hist_tenths * games / 162;
    pitching(season_g, season_gs, season_tenths, season_era_value, q.season_w, q.season_l,
             q.season_g, q.season_cg, q.season_gs, q.season_sho, q.season_sv, q.season_ip_tenths,
             q.season_h, q.season_bb, q.season_k, q.season_hr);
    q.season_er = static_cast<std::uint16_t>(std::lround(season_era_value * (q.season_ip_tenths / 10) / 9.0));
    q.endurance = nibbles(starter ? rng.range(9, 15) : rng.range(2, 7), 0);
  }

  // A few players on the disabled list.
  int injured = rng.range(0, 9) < 3 ? 1 + rng.range(0, 9) / 8 : 0;
  for (int n = 0; n < injured; ++n) t.players[rng.range(0, kRosterSlots - 1)].dl_days =
      static_cast<std::uint8_t>(rng.range(1, 60));

  make_lineup(rng, four_starters, t.lineup);
  return t;
}

// Fills a league: teams in slots 0..count-1, East the first half, West the
// second; a schedule of 162 games a team from April 8 to October 30; wins and
// losses from the games; division orders by record.
template <std::size_t N>
void make_league(Rng& rng, LeagueData& league, const char* name, const TeamName (&teams)[N],
                 bool designated_hitter, DemoSeason& season) {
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

  for (int t = 0; t < count; ++t) {
    bool four_starters = t % 5 == 3;
    season.teams.push_back(
        {teams[t].file, make_team(rng, teams[t].name, designated_hitter, four_starters,
                                  wins[t] + losses[t])});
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

}  // namespace dw
