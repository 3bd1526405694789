// One game of the demo league, played plate appearance by plate appearance:
// every figure of the files is the sum of such games. The batters' hits,
// home runs, walks and strikeouts are the pitchers' allowed, every run is
// earned and charged to the pitcher who let its runner on, and each game has
// one starter a team, one winning and one losing pitcher, and a save when the
// one who finished a win came in to hold a lead of one to three runs.
#include <algorithm>
#include <cstdlib>

#include "data/stats.h"
#include "demo_parts.h"

namespace dw::demo {

namespace {

// A count that must stay within its signed byte: runs, runs batted in,
// stolen bases and times caught stealing.
constexpr int kByteMost = 127;
// A regular this close to the most his runs or runs batted in can reach
// sits out, so that no game can take him past it.
constexpr int kRestAt = 118;
bool near_most(const PlayerRecord& p) { return p.season_runs >= kRestAt || p.season_rbi >= kRestAt; }

enum class Play { strikeout, walk, single, double_, triple, homer, out };

// How a batter hits: his ratings as multipliers of the league's rates.
struct Hitter {
  int slot = -1;
  double k = 1, bb = 1, hr = 1, triple = 1, dbl = 1, single = 1;
  int speed = 0;
  int side = 1;  // 0 left, 1 right, 2 both
};

Hitter hitter_of(const PlayerRecord& p, int slot) {
  Hitter h;
  h.slot = slot;
  int power = static_cast<int>(high4(p.power_speed));
  h.speed = static_cast<int>(low4(p.power_speed));
  double contact = (high4(p.bunt_hitrun) + low4(p.clutch)) / 30.0;
  h.k = (1.25 - contact * 0.5) * (0.85 + power * 0.02);
  h.bb = 0.72 + power * 0.03 + low4(p.clutch) * 0.008;
  h.hr = 0.25 + power * 0.09;
  h.triple = h.speed / 8.0;
  h.dbl = 0.75 + contact * 0.47;
  h.single = 0.7 + contact * 0.57;
  if (slot < kPitchingRecords) {  // a pitcher at bat
    h.k *= 1.8;
    h.bb *= 0.45;
    h.hr *= 0.15;
    h.dbl *= 0.5;
    h.single *= 0.62;
    h.triple *= 0.3;
  }
  unsigned side = high4(p.bats);
  h.side = side == 0 ? 0 : side == 1 ? 1 : 2;
  return h;
}

// One pitcher's turn on the mound in this game.
struct Appearance {
  int slot = 0;
  double stuff = 0;
  int throws = 1;  // 0 left
  int limit = 0;   // batters he can face before he tires
  int faced = 0, outs = 0, runs = 0;
  int lead = 0;    // his team's lead when he came in
};

struct Runner {
  int slot = -1;     // no one on the base
  int speed = 0;
  int pitcher = 0;   // the appearance that let him on
};

struct Side {
  TeamData& team;
  Club& club;
  const std::vector<int>& ages;
  std::array<Hitter, 9> order{};
  int up = 0;
  std::array<int, 7> bench{};
  int bench_size = 0;
  std::array<bool, kRosterSlots> played{};
  std::array<Appearance, kPitchingRecords> pitchers{};
  int appearances = 0;
  int runs = 0;
  bool pitcher_batted_for = false;  // a new pitcher goes in when the team takes the field
  Appearance& pitching() { return pitchers[static_cast<std::size_t>(appearances - 1)]; }
};

class Game {
 public:
  Game(Rng& rng, GameTeam visitor, GameTeam home)
      : rng_(rng), sides_{Side{visitor.team, visitor.club, visitor.ages}, Side{home.team, home.club, home.ages}} {}

  bool play() {
    int starters[2] = {next_starter(sides_[0]), next_starter(sides_[1])};
    for (int s = 0; s < 2; ++s) {
      set_lineup(sides_[s], sides_[1 - s].team.players[starters[1 - s]].throws == 0 ? 0 : 1);
      enter(sides_[s], starters[s], true);
    }
    for (inning_ = 1;; ++inning_) {
      half_inning(0);
      if (inning_ >= 9 && sides_[1].runs > sides_[0].runs) break;
      half_inning(1);
      if (inning_ >= 9 && sides_[1].runs != sides_[0].runs) break;
    }
    bool visitor_won = sides_[0].runs > sides_[1].runs;
    credit_decisions(visitor_won ? 0 : 1);
    for (int s = 0; s < 2; ++s) finish(sides_[s], sides_[1 - s].runs);
    return visitor_won;
  }

 private:
  static int starters_of(const LineupTables& l, int (&out)[5]) {
    int n = 0;
    while (n < 5 && l.rotation[n] != kEmptyStarter) out[n] = l.rotation[n], ++n;
    return n;
  }

  int next_starter(Side& side) {
    int starters[5];
    int n = starters_of(side.team.lineup, starters);
    return starters[side.club.next_starter++ % n];
  }

  // The batting order the manager's tables give against a starter of
  // `hand`; a regular now and then rests, and one whose runs near the most
  // the file holds rests for good, a bench player who can field his place
  // taking it.
  void set_lineup(Side& side, int hand) {
    const LineupTables& l = side.team.lineup;
    bool dh = side.club.designated_hitter;
    const std::uint8_t* batters = dh ? (hand == 0 ? l.lineup_dh_vs_lhp : l.lineup_dh_vs_rhp)
                                     : (hand == 0 ? l.lineup_nodh_vs_lhp : l.lineup_nodh_vs_rhp);
    const std::uint8_t* positions = dh ? (hand == 0 ? l.fieldpos_dh_vs_lhp : l.fieldpos_dh_vs_rhp)
                                       : (hand == 0 ? l.fieldpos_nodh_vs_lhp : l.fieldpos_nodh_vs_rhp);
    const std::uint8_t* bench = dh ? (hand == 0 ? l.bench_dh_vs_lhp : l.bench_dh_vs_rhp)
                                   : (hand == 0 ? l.bench_nodh_vs_lhp : l.bench_nodh_vs_rhp);
    int turns = dh ? 9 : 8;
    side.bench_size = dh ? 6 : 7;
    for (int b = 0; b < side.bench_size; ++b) side.bench[static_cast<std::size_t>(b)] = bench[b];
    for (int s = 0; s < turns; ++s) {
      int slot = batters[s];
      bool rests = rng_.chance(0.05);
      if (rests || near_most(side.team.players[slot])) {
        int sub = take_from_bench(side, positions[s]);
        if (sub >= 0) slot = sub;
      }
      side.played[static_cast<std::size_t>(slot)] = true;
      side.order[static_cast<std::size_t>(s)] = hitter_of(side.team.players[slot], slot);
    }
  }

  // Of the bench not yet in the game, who can take `position` and has
  // batted least this season, so that the whole bench plays.
  int take_from_bench(Side& side, int position) {
    int best = -1, fewest = 0;
    for (int b = 0; b < side.bench_size; ++b) {
      int slot = side.bench[static_cast<std::size_t>(b)];
      const PlayerRecord& p = side.team.players[slot];
      if (side.played[static_cast<std::size_t>(slot)] || near_most(p) || !can_play(p, position)) continue;
      int batted = sum16(p.season_ab) + sum16(p.season_bb);
      if (best < 0 || batted < fewest) best = slot, fewest = batted;
    }
    if (best >= 0) side.played[static_cast<std::size_t>(best)] = true;
    return best;
  }

  void enter(Side& side, int slot, bool starter) {
    const PlayerRecord& p = side.team.players[slot];
    Appearance a;
    a.slot = slot;
    int age = side.ages[static_cast<std::size_t>(slot)];
    a.stuff = (low4(p.range_arm) + low4(p.clutch)) / 30.0 - std::abs(age - 28) / 45.0;
    a.throws = p.throws == 0 ? 0 : 1;
    int stamina = static_cast<int>(high4(side.team.pitchers[slot].endurance));
    a.limit = starter ? 13 + stamina + rng_.range(0, 6) : 4 + stamina / 2 + rng_.range(0, 4);
    a.lead = side.runs - sides_[&side == &sides_[0] ? 1 : 0].runs;
    side.pitchers[static_cast<std::size_t>(side.appearances++)] = a;
    side.played[static_cast<std::size_t>(slot)] = true;
    if (!side.club.designated_hitter) side.order[8] = hitter_of(p, slot);  // he bats in the pitcher's turn
  }

  bool used(const Side& side, int slot) const {
    for (int i = 0; i < side.appearances; ++i)
      if (side.pitchers[static_cast<std::size_t>(i)].slot == slot) return true;
    return false;
  }

  // The reliever to bring in: the closer when asked for and rested, else the
  // least tired of the others not yet in the game, the closer last; -1 when
  // none is left.
  int reliever(const Side& side, bool closer) {
    const LineupTables& l = side.team.lineup;
    int first = 5, end = l.rotation[4] == kEmptyStarter ? 11 : 10;
    if (closer) return !used(side, l.rotation[5]) && side.club.fatigue[l.rotation[5]] <= 3 ? l.rotation[5] : -1;
    int best = -1;
    for (int pass = 0; pass < 2 && best < 0; ++pass)
      for (int e = first; e < end; ++e) {
        int slot = l.rotation[e];
        if ((e == 5) != (pass == 1) || used(side, slot)) continue;
        if (best < 0 || side.club.fatigue[static_cast<std::size_t>(slot)] < side.club.fatigue[static_cast<std::size_t>(best)])
          best = slot;
      }
    return best;
  }

  void change_pitcher(Side& side, bool closer) {
    int slot = reliever(side, closer);
    if (slot >= 0) enter(side, slot, false);
  }

  void manage(Side& defence, int lead, bool inning_start) {
    Appearance& now = defence.pitching();
    bool starter = defence.appearances == 1;
    bool batted_for = defence.pitcher_batted_for;
    defence.pitcher_batted_for = false;
    const LineupTables& l = defence.team.lineup;
    if (inning_start && inning_ >= 9 && lead >= 1 && lead <= 3 && now.slot != l.rotation[5] &&
        !(starter && now.faced < now.limit - 6) && reliever(defence, true) >= 0) {
      change_pitcher(defence, true);
      return;
    }
    bool tired = inning_start ? now.faced >= now.limit - 2 : now.faced >= now.limit + 3;
    if (batted_for || tired || now.runs >= (starter ? 6 : 4)) change_pitcher(defence, false);
  }

  void half_inning(int batting) {
    Side& bat = sides_[batting];
    Side& def = sides_[1 - batting];
    outs_ = 0;
    bases_ = {};
    manage(def, def.runs - bat.runs, true);
    while (outs_ < 3) {
      steal(bat);
      if (outs_ == 3) break;
      if (def.appearances > 0) manage(def, def.runs - bat.runs, false);
      plate_appearance(bat, def);
      if (batting == 1 && inning_ >= 9 && bat.runs > def.runs) return;  // the home team has won
    }
  }

  void steal(Side& bat) {
    Runner& r = bases_[0];
    if (r.slot < 0 || bases_[1].slot >= 0 || outs_ >= 2 || r.speed < 7) return;
    PlayerRecord& p = bat.team.players[r.slot];
    if (p.season_sb >= kByteMost || p.season_cs >= kByteMost) return;
    if (!rng_.chance((r.speed - 6) * 0.035)) return;
    if (rng_.chance(0.55 + r.speed * 0.022)) {
      ++p.season_sb;
      bases_[1] = r;
    } else {
      ++p.season_cs;
      ++outs_;
      ++sides_[&bat == &sides_[0] ? 1 : 0].pitching().outs;
    }
    r = Runner{};
  }

  Play draw(const Hitter& h, const Appearance& a, const Side& bat, const Side& def, bool home) {
    double d = a.stuff - 0.47;
    int against = h.side == 2 ? 1 - a.throws : h.side;
    bool same = against == a.throws;
    bool tired = a.faced > a.limit;
    double hit = (1 - 0.5 * d) * (same ? 0.93 : 1.03) * (1 + bat.club.form) * (1 - def.club.form) *
                 (tired ? 1.12 : 1.0) * (home ? 1.02 : 1.0);
    double u = rng_.unit();
    if ((u -= 0.168 * h.k * (1 + 0.9 * d) * (same ? 1.08 : 1.0)) < 0) return Play::strikeout;
    if ((u -= 0.080 * h.bb * (1 - 0.6 * d) * (tired ? 1.1 : 1.0)) < 0) return Play::walk;
    if ((u -= 0.027 * h.hr * hit * (1 - 0.3 * d)) < 0) return Play::homer;
    if ((u -= 0.005 * h.triple * hit) < 0) return Play::triple;
    if ((u -= 0.046 * h.dbl * hit) < 0) return Play::double_;
    if ((u -= 0.148 * h.single * hit) < 0) return Play::single;
    return Play::out;
  }

  void plate_appearance(Side& bat, Side& def) {
    // Late in a game his team does not lead, a hitter bats for the pitcher.
    if (!bat.club.designated_hitter && bat.up == 8 && inning_ >= 7 && bat.runs <= def.runs) {
      int sub = take_from_bench(bat, 9);
      if (sub >= 0) {
        bat.order[8] = hitter_of(bat.team.players[sub], sub);
        bat.pitcher_batted_for = true;
      }
    }
    Hitter& h = bat.order[static_cast<std::size_t>(bat.up)];
    bat.up = (bat.up + 1) % 9;
    // A batter whose runs have reached the most his field holds must not
    // score again: a hitter from the bench bats for him.
    if (bat.team.players[h.slot].season_runs >= kByteMost) {
      int sub = take_from_bench(bat, 9);
      if (sub >= 0) h = hitter_of(bat.team.players[sub], sub);
    }
    Appearance& a = def.pitching();
    Play play = bat.team.players[h.slot].season_runs >= kByteMost ? Play::out : draw(h, a, bat, def, &bat == &sides_[1]);
    ++a.faced;

    PlayerRecord& p = bat.team.players[h.slot];
    PitcherRecord& q = def.team.pitchers[a.slot];
    int vs = a.throws;                                     // the batter's half: against this hand
    int against = h.side == 2 ? 1 - a.throws : h.side;     // the pitcher's half: batters of this side
    if (play != Play::walk) ++p.season_ab[vs];
    Runner batter{h.slot, h.speed, def.appearances - 1};
    switch (play) {
      case Play::strikeout:
        ++p.season_k[vs];
        ++q.season_k[against];
        out(def);
        break;
      case Play::walk:
        ++p.season_bb[vs];
        ++q.season_bb[against];
        if (bases_[0].slot >= 0) {
          if (bases_[1].slot >= 0) {
            if (bases_[2].slot >= 0) score(bat, def, bases_[2], &p);
            bases_[2] = bases_[1];
          }
          bases_[1] = bases_[0];
        }
        bases_[0] = batter;
        break;
      case Play::out:
        in_play_out(bat, def, p);
        break;
      default:
        ++p.season_h[vs];
        ++q.season_h[against];
        hit(bat, def, play, batter, p, q, vs, against);
    }
  }

  void hit(Side& bat, Side& def, Play play, const Runner& batter, PlayerRecord& p, PitcherRecord& q, int vs,
           int against) {
    double two_outs = outs_ == 2 ? 0.2 : 0.0;
    auto home_from = [&](int base, double chance) {
      Runner r = bases_[static_cast<std::size_t>(base)];
      bases_[static_cast<std::size_t>(base)] = Runner{};
      if (r.slot < 0) return;
      if (rng_.chance(chance + two_outs + r.speed * 0.02))
        score(bat, def, r, &p);
      else
        bases_[static_cast<std::size_t>(base + 1)] = r;
    };
    switch (play) {
      case Play::single:
        if (bases_[2].slot >= 0) score(bat, def, bases_[2], &p);
        bases_[2] = Runner{};
        home_from(1, 0.3);
        if (bases_[0].slot >= 0) {
          Runner r = bases_[0];
          bool third = bases_[2].slot < 0 && rng_.chance(0.15 + r.speed * 0.015);
          bases_[third ? 2 : 1] = r;
        }
        bases_[0] = batter;
        break;
      case Play::double_:
        for (int b : {2, 1})
          if (bases_[static_cast<std::size_t>(b)].slot >= 0) score(bat, def, bases_[static_cast<std::size_t>(b)], &p);
        bases_[2] = bases_[1] = Runner{};
        home_from(0, 0.2);  // he scores or stops at third
        if (bases_[1].slot >= 0) std::swap(bases_[1], bases_[2]);
        bases_[1] = batter;
        break;
      case Play::triple:
      case Play::homer:
        for (int b : {2, 1, 0})
          if (bases_[static_cast<std::size_t>(b)].slot >= 0) score(bat, def, bases_[static_cast<std::size_t>(b)], &p);
        bases_ = {};
        if (play == Play::triple) {
          ++p.season_3b[vs];
          bases_[2] = batter;
        } else {
          ++p.season_hr[vs];
          ++q.season_hr[against];
          score(bat, def, batter, &p);
        }
        break;
      default:
        break;
    }
    if (play == Play::double_) ++p.season_2b[vs];
  }

  void in_play_out(Side& bat, Side& def, PlayerRecord& p) {
    int before = outs_;
    out(def);
    if (outs_ == 3) return;
    if (bases_[0].slot >= 0 && before < 2 && rng_.chance(0.12)) {  // a double play
      bases_[0] = Runner{};
      out(def);
      return;
    }
    if (bases_[2].slot >= 0 && rng_.chance(0.4)) {
      score(bat, def, bases_[2], &p);
      bases_[2] = Runner{};
    }
    if (bases_[1].slot >= 0 && bases_[2].slot < 0 && rng_.chance(0.35)) std::swap(bases_[1], bases_[2]);
    if (bases_[0].slot >= 0 && bases_[1].slot < 0 && rng_.chance(0.2)) std::swap(bases_[0], bases_[1]);
  }

  void out(Side& def) {
    ++outs_;
    ++def.pitching().outs;
  }

  // A run: the runner's, charged to the pitcher who let him on, batted in by
  // `batter` (none on a double play). The lead it gives decides the game
  // unless it is lost again.
  void score(Side& bat, Side& def, const Runner& r, PlayerRecord* batter) {
    ++bat.team.players[r.slot].season_runs;
    Appearance& charged = def.pitchers[static_cast<std::size_t>(r.pitcher)];
    ++charged.runs;
    ++def.team.pitchers[charged.slot].season_er;
    if (batter != nullptr && batter->season_rbi < kByteMost) ++batter->season_rbi;
    ++bat.runs;
    if (bat.runs == def.runs + 1) {
      winning_pitcher_ = bat.appearances - 1;
      losing_pitcher_ = r.pitcher;
    }
  }

  // The winning pitcher: who pitched for the winners when they took the
  // lead for good, unless that was a starter out before five innings, when
  // the pitcher after him takes it. The losing pitcher let the runner of
  // that run on. The one who finished a win came in to hold a lead of one
  // to three runs and was not its winner: a save.
  void credit_decisions(int winner) {
    Side& won = sides_[winner];
    Side& lost = sides_[1 - winner];
    int w = winning_pitcher_;
    if (w == 0 && won.pitchers[0].outs < 15 && won.appearances > 1) w = 1;
    ++won.team.pitchers[won.pitchers[static_cast<std::size_t>(w)].slot].season_w;
    ++lost.team.pitchers[lost.pitchers[static_cast<std::size_t>(losing_pitcher_)].slot].season_l;
    int last = won.appearances - 1;
    const Appearance& closer = won.pitchers[static_cast<std::size_t>(last)];
    if (last != w && closer.lead >= 1 && closer.lead <= 3) ++won.team.pitchers[closer.slot].season_sv;
  }

  void finish(Side& side, int allowed) {
    for (int i = 0; i < side.appearances; ++i) {
      const Appearance& a = side.pitchers[static_cast<std::size_t>(i)];
      PitcherRecord& q = side.team.pitchers[a.slot];
      ++q.season_g;
      q.season_ip_tenths = static_cast<std::uint16_t>(tenths_of(outs_of(q.season_ip_tenths) + a.outs));
      if (i == 0) ++q.season_gs;
      if (i > 0) side.club.fatigue[static_cast<std::size_t>(a.slot)] += a.faced;
    }
    if (side.appearances == 1) {
      PitcherRecord& q = side.team.pitchers[side.pitchers[0].slot];
      ++q.season_cg;
      if (allowed == 0) ++q.season_sho;
    }
    // Everyone who played may have got hurt, the more often the higher his
    // injury rating.
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      if (!side.played[static_cast<std::size_t>(slot)]) continue;
      double chance = low4(side.team.players[slot].injury_streak) * (slot < kPitchingRecords ? 0.0003 : 0.00018);
      if (rng_.chance(chance)) side.club.hurt.push_back(slot);
    }
  }

  Rng& rng_;
  std::array<Side, 2> sides_;  // the visitor, then the home team
  int inning_ = 1;
  int outs_ = 0;
  std::array<Runner, 3> bases_{};
  int winning_pitcher_ = 0, losing_pitcher_ = 0;
};

}  // namespace

bool play_game(Rng& rng, GameTeam visitor, GameTeam home) { return Game(rng, visitor, home).play(); }

}  // namespace dw::demo
