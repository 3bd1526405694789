// Small leagues built in code, for the figures against the league: teams of
// one league or the other with the season lines a test gives them.
#pragma once

#include <string>
#include <vector>

#include "demo_league.h"
#include "models/history.h"
#include "models/league_set.h"
#include "reports/fixture_team.h"
#include "support/session_run.h"
#include "writer.h"

namespace dw::test {

// A season line at the plate: AB, H, 2B, 3B, HR, BB, K, R.
struct Batting {
  int ab = 0, h = 0, doubles = 0, triples = 0, hr = 0, bb = 0, k = 0, runs = 0;
};
// A season line on the mound; innings in tenths, as stored.
struct Pitching {
  int ip_tenths = 0, earned = 0, hits = 0, walks = 0, strikeouts = 0, homers = 0;
  int wins = 0, losses = 0, saves = 0, shutouts = 0, games = 0;
};

class LeagueBuilder {
 public:
  LeagueBuilder() {
    for (LeagueData* league : {&set_.a, &set_.b})
      for (int i = 0; i < 8; ++i) league->east_order[i] = league->west_order[i] = -1;
  }

  // A team in slot `slot` of the first (league 0) or second league, with
  // its record; `leads` puts it first in its East division.
  LeagueBuilder& team(int league, int slot, int wins, int losses, bool leads = false) {
    LeagueData& data = league == 0 ? set_.a : set_.b;
    std::string name = "team" + std::to_string(league) + std::to_string(slot);
    set_text(data.team_file[slot], name);
    set_text(data.team_name[slot], name);
    data.won_lost[slot] = {static_cast<std::int8_t>(wins), static_cast<std::int8_t>(losses)};
    if (leads) data.east_order[0] = static_cast<std::int8_t>(slot);
    set_.teams.push_back({models::team_number(league, slot), {}});
    return *this;
  }

  // A player of the last team added, named `name` (none for an empty
  // name); one in slots 0..11 has
  // a pitching record, and is listed as a pitcher unless `fielder`.
  PlayerRecord& player(int slot, const std::string& name, bool fielder = false) {
    PlayerRecord& p = set_.teams.back().data.players[slot];
    set_text(p.name1, name);
    set_text(p.name2, name.empty() ? "" : "X");
    p.positions = fielder ? 0x77 : 0x00;
    return p;
  }
  LeagueBuilder& batter(int slot, const std::string& name, const Batting& b) {
    PlayerRecord& p = player(slot, name, true);
    set_pair(p.season_ab, b.ab, 0);
    set_pair(p.season_h, b.h, 0);
    set_pair(p.season_2b, b.doubles, 0);
    set_pair(p.season_3b, b.triples, 0);
    set_pair(p.season_hr, b.hr, 0);
    set_pair(p.season_bb, b.bb, 0);
    set_pair(p.season_k, b.k, 0);
    p.season_runs = static_cast<std::int8_t>(b.runs);
    return *this;
  }
  LeagueBuilder& pitcher(int slot, const std::string& name, const Pitching& q) {
    player(slot, name);
    PitcherRecord& r = set_.teams.back().data.pitchers[slot];
    r.season_ip_tenths = static_cast<std::uint16_t>(q.ip_tenths);
    r.season_er = static_cast<std::uint16_t>(q.earned);
    set_pair(r.season_h, q.hits, 0);
    set_pair(r.season_bb, q.walks, 0);
    set_pair(r.season_k, q.strikeouts, 0);
    set_pair(r.season_hr, q.homers, 0);
    r.season_w = static_cast<std::uint8_t>(q.wins);
    r.season_l = static_cast<std::uint8_t>(q.losses);
    r.season_sv = static_cast<std::uint8_t>(q.saves);
    r.season_sho = static_cast<std::uint8_t>(q.shutouts);
    r.season_g = static_cast<std::uint8_t>(q.games);
    return *this;
  }

  models::LeagueSet& set() { return set_; }

 private:
  models::LeagueSet set_;
};

// The demo league's first `count` seasons, as the archive would read them.
inline std::vector<models::LabelledSeason> demo_seasons(int count) {
  std::vector<models::LabelledSeason> seasons;
  play_demo_years(count, [&](int k, const DemoYear& year) {
    MemoryFiles files = demo_files(year.season);
    models::LabelledSeason& season = seasons.emplace_back();
    season.label = std::to_string(1986 + k);
    if (!models::load_league_set(files.opener(), season.set)) seasons.pop_back();
  });
  return seasons;
}

}  // namespace dw::test
