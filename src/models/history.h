// A league's history: its seasons side by side, each franchise's record
// season by season, each player's career, and the leaders over all of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/continuity.h"
#include "models/leaders.h"
#include "models/league_set.h"
#include "models/names.h"
#include "models/statistics.h"

namespace dw::models {

// A season of the history under its label, in season order.
struct LabelledSeason {
  std::string label;
  LeagueSet set;
};

// The teams of a season that count: a team number's first team in the
// team list whose slot names a team file, as the season's site has them.
std::vector<std::size_t> season_teams(const LeagueSet& set);

// ---- Franchises --------------------------------------------------------------------

// A franchise in one season: its team, its record and where it finished.
struct FranchiseSeason {
  std::size_t season = 0;  // index into the seasons
  int team = 0;            // the team number
  FileText name;           // as its league file names it
  int wins = 0, losses = 0;
  int league = 0;  // 0 the first league, 1 the second
  // Its division and its place there: 1 + the teams above it in the
  // division's order, as the standings show them; no place when neither of
  // its league's division orders shows it.
  std::optional<bool> east;
  int place = 0;
  std::optional<float> games_behind;
};

// One team across the seasons, as the franchise rule (continuity.h)
// follows it.
struct Franchise {
  std::string base_name;  // of its first team file, as the league file has it
  std::vector<FranchiseSeason> seasons;
};

// ---- Careers -----------------------------------------------------------------------

// A player in one season: where he was, and his season's lines.
struct CareerSeason {
  std::size_t season = 0;
  PlayerId player;     // his team's number and his roster slot that season
  int team_games = 0;  // the games his team played
  BattingRow batting;
  // His season's pitching line, where season_pitching() gives one: the
  // first twelve roster slots, listed as a pitcher or with games.
  std::optional<PitchingRow> pitching;
};

// The other careers of a career's name and hands, in the order the careers
// began. Every career of a name shares one list of them all, itself among
// them, which this skips: a name a thousand careers share is kept once,
// not a thousand times.
class Namesakes {
 public:
  Namesakes() = default;
  Namesakes(std::shared_ptr<const std::vector<std::size_t>> all, std::size_t self)
      : all_(std::move(all)), self_(self) {}

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::size_t*;
    using reference = std::size_t;
    iterator() = default;
    iterator(const std::size_t* at, const std::size_t* end, std::size_t self) : at_(at), end_(end), self_(self) {
      skip();
    }
    std::size_t operator*() const { return *at_; }
    iterator& operator++() {
      ++at_;
      skip();
      return *this;
    }
    iterator operator++(int) {
      iterator was = *this;
      ++*this;
      return was;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    void skip() {
      while (at_ != end_ && *at_ == self_) ++at_;
    }
    const std::size_t* at_ = nullptr;
    const std::size_t* end_ = nullptr;
    std::size_t self_ = 0;
  };

  iterator begin() const { return all_ ? iterator(all_->data(), all_->data() + all_->size(), self_) : iterator(); }
  iterator end() const {
    return all_ ? iterator(all_->data() + all_->size(), all_->data() + all_->size(), self_) : iterator();
  }
  std::size_t size() const { return all_ && !all_->empty() ? all_->size() - 1 : 0; }
  bool empty() const { return size() == 0; }

 private:
  std::shared_ptr<const std::vector<std::size_t>> all_;
  std::size_t self_ = 0;
};

// One player across the seasons, as the career rule (continuity.h) follows
// him.
struct Career {
  PlayerName name;
  char bats = 'L', throws = 'L';
  CareerStart start = CareerStart::first;
  std::vector<CareerSeason> seasons;  // in season order, one a season
  // The other careers of the same name and hands, which the rule kept apart
  // from this one, in the order the careers began.
  Namesakes namesakes;
};

// A career's figures summed over its seasons.
struct CareerTotals {
  long ab = 0, h = 0, doubles = 0, triples = 0, hr = 0, bb = 0, k = 0;
  long runs = 0, rbi = 0, sb = 0, cs = 0;
  float bavg = 0, savg = 0;  // from the summed counts, as a season's are
  long team_games = 0;       // his teams' games in the seasons he played
  bool pitched = false;      // a season has a pitching line
  long wins = 0, losses = 0, games = 0, started = 0, complete = 0, shutouts = 0, saves = 0;
  long ip_tenths = 0, hits = 0, homers = 0, walks = 0, strikeouts = 0, earned = 0;
  long outs = 0;                 // each season's innings as whole outs, summed
  float era = 0;                 // from the summed earned runs and innings
  long pitching_team_games = 0;  // his teams' games in the seasons he pitched
  std::size_t pitching_seasons = 0;
};
CareerTotals career_totals(const Career& career);

// Whether a roster slot's records hold historical figures (any of those the
// career rule compares): a player without them has played no season before.
bool has_history(const TeamData& data, int slot);

struct Careers {
  std::vector<Career> careers;  // in the order they began
  // The career of a season's player: by season index, team number and slot.
  std::map<std::array<int, 3>, std::size_t> of_player;
  std::optional<std::size_t> career_of(std::size_t season, PlayerId player) const;
};

// ---- Who is who ---------------------------------------------------------------------

// Who each player and each team of one season is: his career's id, by team
// number and roster slot, and each counted team's franchise's, by number.
struct SeasonIds {
  std::map<std::pair<int, int>, std::int64_t> careers;
  std::map<int, std::int64_t> franchises;
};
// The ids of a history, a season's a season, and why each career began.
struct HistoryIds {
  std::vector<SeasonIds> seasons;
  std::map<std::int64_t, CareerStart> starts;
};
// A history with its ids, as an archive keeps it.
struct StoredHistory {
  std::vector<LabelledSeason> seasons;
  HistoryIds ids;
};

// A season's players as the career rule takes them: those of the counted
// teams with a name, in the team list's order, then the roster's.
struct SeasonPlayer {
  std::size_t team;  // index into the season's teams
  int slot;
  CareerRecords records;
};
std::vector<SeasonPlayer> season_players(const LeagueSet& set);
// A season's counted teams as the franchise rule takes them, in order.
std::vector<FranchiseTeam> franchise_teams(const LeagueSet& set);

// The ids the rules give the seasons: careers and franchises numbered from
// 0 in the order they began.
HistoryIds rule_ids(const std::vector<LabelledSeason>& seasons);

// The franchises the ids name, in the order they began; a counted team
// without an id is in none.
std::vector<Franchise> franchises(const std::vector<LabelledSeason>& seasons, const HistoryIds& ids);
inline std::vector<Franchise> franchises(const std::vector<LabelledSeason>& seasons) {
  return franchises(seasons, rule_ids(seasons));
}

// The careers the ids name, of every player of every counted team with a
// name, in the order they began (season order, then the team list's order,
// then the roster's); a player without an id is in none.
Careers careers(const std::vector<LabelledSeason>& seasons, const HistoryIds& ids);
inline Careers careers(const std::vector<LabelledSeason>& seasons) { return careers(seasons, rule_ids(seasons)); }

// ---- Leaders -----------------------------------------------------------------------

// A leader over all the seasons: a career, or one season of one.
struct HistoryLeader {
  std::size_t career = 0;
  std::optional<std::size_t> season;  // the season index, for one season's figure
  int team = 0;                       // his team that season
  long count = 0;  // a counting category's figure
  float rate = 0;  // the batting or earned run average
  long at_bats = 0, hits = 0;
  double innings = 0;
  long earned = 0;
};
using HistoryLeaders = std::array<std::vector<HistoryLeader>, kCategories>;

// The top ten careers in each category of the season's leaders, of an
// archive of `season_count` seasons. A career qualifies for the batting
// average with the qualifiers' plate appearances (3.1) a game of his teams'
// seasons, and for the earned run average with their innings (1) a game of
// the seasons he pitched, each over at least career_seasons_to_qualify
// seasons; the counting categories list those with some. Ties stay in the
// order the careers began.
HistoryLeaders career_leaders(const Careers& careers, std::size_t season_count,
                              const Qualifiers& qualifiers = Qualifiers{});
// The seasons a career needs for the averages: five, or half the archive's
// seasons (rounded up) when it holds fewer than ten. A short career's
// average is a season's, not a career's.
inline std::size_t career_seasons_to_qualify(std::size_t season_count) {
  return season_count >= 10 ? 5 : (season_count + 1) / 2;
}

// The top ten single seasons in each category, of both leagues, qualified as
// each season's leaders are (league_leaders with the qualifiers and the
// batting title's rule). Ties are in season order, then as each season's
// leaders have them.
HistoryLeaders season_leaders(const std::vector<LabelledSeason>& seasons, const Careers& careers,
                              const Qualifiers& qualifiers = Qualifiers{});

}  // namespace dw::models
