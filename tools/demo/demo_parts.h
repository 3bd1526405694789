// The parts the demo league is made of, shared by the files that make it:
// its teams and rosters, one game, the moves of a season under way and the
// seasons after it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "demo_league.h"
#include "rng.h"
#include "writer.h"

namespace dw::demo {

constexpr std::uint32_t kDemoSeed = 1987;

// The season runs from April 8 to October 30.
constexpr int kFirstGameDay = kDemoFirstGameDay;
constexpr int kLastGameDay = kDemoLastGameDay;

struct TeamName {
  const char* name;
  const char* file;
};
// The Atlantic league (with a designated hitter) and the Frontier league
// (without), each team in its slot.
constexpr int kTeamsA = 14;
constexpr int kTeamsB = 12;
extern const TeamName kLeagueATeams[kTeamsA];
extern const TeamName kLeagueBTeams[kTeamsB];

inline std::uint8_t nibbles(int high, int low) { return static_cast<std::uint8_t>((high << 4) | low); }

// ---- The roster (demo_roster.cpp) ----

// Roster slots: 0..11 pitchers; 12..20 the eight fielders and the designated
// hitter; 21..26 the bench; 27..29 reserves, who wait on the reserve list
// with two pitchers.
constexpr int kFirstHitter = kPitchingRecords;
constexpr int kFirstReserveHitter = 27;

// A player's name, its surname new to the team (`used` holds the team's).
void name_player(Rng& rng, PlayerRecord& p, std::vector<std::string>& used);
// Ratings, hands and positions, as his roster slot has them.
void rate_player(Rng& rng, PlayerRecord& p, int slot);
std::uint8_t endurance(Rng& rng, bool starter);
bool is_starter(int record, bool four_starters);
// A team of four starters: every fifth team slot from the fourth.
inline bool has_four_starters(int team_index) { return team_index % 5 == 3; }
// The manager's tables with everyone fit.
void make_lineup(Rng& rng, bool four_starters, LineupTables& l);
// A new team: its roster with last season's figures as its history, and
// nothing played this season.
TeamData make_team(Rng& rng, const char* name, bool designated_hitter, bool four_starters);
std::vector<std::string> surnames(const TeamData& t);
// Whether a hitter can take fielding position 1 (C) to 8 (RF); any hitter
// can be the designated hitter (9).
bool can_play(const PlayerRecord& p, int position);
// Innings kept in tenths, as whole outs: a third is .3, two thirds .7.
inline int outs_of(std::uint16_t tenths) {
  return tenths / 10 * 3 + (tenths % 10 == 3 ? 1 : tenths % 10 == 7 ? 2 : 0);
}
inline int tenths_of(int outs) { return outs / 3 * 10 + (outs % 3 == 1 ? 3 : outs % 3 == 2 ? 7 : 0); }

// ---- A season under way ----

// A player on the disabled list and the reserve called up in his place.
struct Stint {
  int injured;
  int call_up;
};

// What a team's season holds beyond its file.
struct Club {
  LineupTables base;          // the manager's tables with everyone fit
  std::vector<Stint> stints;  // in the order the players went on the list
  std::array<int, kPitchingRecords> fatigue{};  // a reliever's work not yet rested
  int next_starter = 0;
  double form = 0;            // how much better or worse the team plays this season
  bool designated_hitter = false;
  bool four_starters = false;
  std::vector<int> hurt;      // roster slots hurt in the day's game
};

// ---- One game (demo_game.cpp) ----

struct GameTeam {
  TeamData& team;
  Club& club;
  const std::vector<int>& ages;
};
// Plays a game to its end, every figure into both teams' records; who got
// hurt goes into each club's `hurt`. True when the visitor won.
bool play_game(Rng& rng, GameTeam visitor, GameTeam home);

// ---- The moves of a season (demo_moves.cpp) ----

// The day's end for one team: the disabled list counts down, a player whose
// days are done returns, and who got hurt goes on the list while a reserve
// takes his place.
void disabled_list_day(Rng& rng, TeamData& team, Club& club);
// Two teams of a league (teams `first` to `first + count - 1` of `season`)
// trade the hitters of one roster slot. False when no trade was made.
bool trade_hitters(Rng& rng, DemoYear& year, int first, int count);
// A team lets a reserve who has not played this season go and signs a
// young player to his roster slot. False when none was signed.
bool sign_reserve(Rng& rng, DemoYear& year, const std::vector<Club>& clubs, int first, int count);

// ---- Between seasons (demo_offseason.cpp) ----

// Ages in the first season, drawn apart from the league itself.
std::vector<std::vector<int>> first_ages(std::size_t teams);
// Everything between the season just played and the next: its figures into
// history, everyone a year older, retirements and rookies, trades.
void offseason(Rng& rng, DemoYear& year);
// A rookie takes the roster slot: a new name on the team, no history.
void sign_rookie(Rng& rng, TeamData& t, int slot, bool four_starters, int& age);

}  // namespace dw::demo
