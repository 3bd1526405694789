// What the parts of a season's course share: each state's players with
// their season figures, and who of one state is who of the next.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/team.h"
#include "models/course.h"

namespace dw::models {

// Both name parts of a player, each to its first zero byte and the rest
// zeros, then his batting side and throwing hand.
inline constexpr std::size_t kIdentitySize = sizeof(PlayerRecord::name1) + sizeof(PlayerRecord::name2) + 2;

// A player of a state: a roster slot with a name, of a counted team.
struct Man {
  PlayerId at;
  const PlayerRecord* record = nullptr;
  const PitcherRecord* pitcher = nullptr;  // his slot's pitching record: slots 0..11 have one
  BattingCounts batting;
  std::optional<PitchingCounts> pitching;
  // What tells him from another: both name parts and his hands; and his
  // history, batting's and (with a pitching record) pitching's, which no
  // day of a season changes.
  std::array<char, kIdentitySize> identity{};
  std::array<long, 18> history{};
  std::array<long, 17> pitching_history{};
};

struct Roster {
  std::vector<Man> men;  // in team list order, then roster order
  // The counted teams: their numbers, in team list order.
  std::vector<int> teams;
};
Roster roster_of(const LeagueSet& set);

// Who of `earlier` each man of `later` is. Within a season a player keeps
// his name, his hands and his history, and his season figures only grow;
// he is the man of the same team and slot who does, else the one man
// anywhere who does, where no other man of either state claims the same.
std::vector<std::optional<std::size_t>> match_men(const Roster& earlier, const Roster& later);

// Whether two men have the same name and hands; whether a man's records
// hold figures of seasons before.
bool same_name(const Man& a, const Man& b);
bool has_history(const Man& man);

// The change in a man's figures from `before` (none: nothing yet).
BattingCounts batting_change(const Man& later, const Man* before);
std::optional<PitchingCounts> pitching_change(const Man& later, const Man* before);
bool any(const BattingCounts& c);
bool any(const PitchingCounts& c);

// A team's won and lost in a state; 0 and 0 for a number that is none.
WonLost record_of(const LeagueSet& set, int number);
FileText team_name_of(const LeagueSet& set, int number);

// The name and hands of a man, and where the newest state has him.
CourseName course_name(const Man& man, std::optional<PlayerId> newest);

// The milestones a man passed from `before` (none: the season's start) to
// `later`, on his team in `set`. `complete` is whether `set` is a whole
// season played and the state before it was not.
void add_milestones(const Man& later, const Man* before, const LeagueSet& set, bool complete,
                    std::optional<PlayerId> newest, std::optional<int> day, std::vector<Milestone>& out);

// Who joined, left, moved, went on the disabled list and came back from
// one state to the next.
void add_transactions(const LeagueSet& earlier_set, const Roster& earlier, const LeagueSet& later_set,
                      const Roster& later, const std::vector<std::optional<std::size_t>>& matched,
                      const std::vector<std::optional<PlayerId>>& newest, std::optional<int> day,
                      std::vector<Transaction>& out);

// Who joined, moved, left and retired between the season before (its
// newest state) and this season's first state.
void add_season_change(const LeagueSet& before, const LeagueSet& first, const Roster& first_roster,
                       const std::vector<std::optional<PlayerId>>& newest, const CareerGoesOn& goes_on,
                       std::vector<Transaction>& out);

// The teams whose place in their division changed.
std::vector<StandingMove> standing_moves(const LeagueSet& earlier, const LeagueSet& later);

}  // namespace dw::models
