// The course of a season, from its states as they were kept one after the
// other: the files hold no game results, but each day's files hold every
// team's won and lost and every player's season figures, so the difference
// between two states is what was played between them. Where two states are
// one schedule day apart, that is the day's games with both sides' lines;
// further apart, each team's won, lost and runs over the span.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/history.h"
#include "models/league_set.h"
#include "models/names.h"

namespace dw::models {

// ---- States ------------------------------------------------------------------------

// The schedule day (a day index, 0 April 1) through which a season's files
// stand: the first day through which each team's scheduled games are its
// wins and losses. None when the teams disagree, as files of no one day do.
std::optional<int> state_day(const LeagueSet& set);

// Whether every team has played every game its schedule gives it.
bool season_complete(const LeagueSet& set);

// A state of a season as it was kept.
struct SeasonState {
  LeagueSet set;
  std::optional<int> day;  // state_day(set)
  std::string added;       // when it was kept, UTC "YYYY-MM-DD HH:MM:SS", or empty
};

// Why a state cannot follow another as the newer of the two: it stands at
// an earlier day, or a team's won or lost, or a player's season figure,
// falls (a player as the same team, roster slot, name, hands and history
// have him). None when it can; a state of an unknown day is judged by its
// figures alone.
std::optional<std::string> falls_behind(const LeagueSet& newer, const LeagueSet& older);

// ---- What was played between two states -----------------------------------------

// A player's season figures that a box score shows.
struct BattingCounts {
  int ab = 0, h = 0, doubles = 0, triples = 0, hr = 0, runs = 0, rbi = 0, bb = 0, k = 0, sb = 0, cs = 0;
  friend bool operator==(const BattingCounts&, const BattingCounts&) = default;
};
struct PitchingCounts {
  int wins = 0, losses = 0, saves = 0, games = 0, started = 0, complete = 0, shutouts = 0;
  int outs = 0, hits = 0, earned = 0, walks = 0, strikeouts = 0, homers = 0;
  friend bool operator==(const PitchingCounts&, const PitchingCounts&) = default;
};

// A player as an event or a line names him: his name and hands, and where
// the newest state of his season has him (the page the site links), if it
// has him.
struct CourseName {
  PlayerName name;
  char bats = 'L', throws = 'L';
  std::optional<PlayerId> newest;
};

struct BoxBatting {
  CourseName who;
  PlayerId at;  // where he is in the later state
  BattingCounts line;
};
struct BoxPitching {
  CourseName who;
  PlayerId at;
  PitchingCounts line;
};

// A team's part of a day's games.
struct BoxSide {
  int team = 0;  // its number
  FileText name;
  int wins = 0, losses = 0;
  int runs = 0;  // the change in its players' runs
  // The runs its opponents scored: each opponent's runs, where all that
  // opponent's games of the day were against this team; none otherwise.
  std::optional<int> allowed;
  std::vector<int> opponents;  // team numbers, a game each, in schedule order
  std::vector<BoxBatting> batting;    // who batted, in roster order
  std::vector<BoxPitching> pitching;  // who pitched, in roster order
};

// A day's game, or the games of a day that stand together because a team
// played more than once: each team of them one side, whatever it played.
struct DayGames {
  int day = 0;  // day index
  std::vector<std::array<int, 2>> games;  // as the schedule pairs them: first team, second
  std::vector<BoxSide> sides;             // in the order the games first name them
  // The team that won: of one game, the side that gained a win while the
  // other gained a loss; of games together, the one side that won all its
  // games while every other lost all of theirs. None when the files do
  // not tell.
  std::optional<int> winner;
  bool together() const { return games.size() > 1; }
  const BoxSide* side(int team) const;
};

// A team over a span: what its won and lost, its players' runs and its
// pitchers' earned runs gained.
struct TeamSpan {
  int team = 0;
  int wins = 0, losses = 0, runs = 0, earned_allowed = 0;
  int games() const { return wins + losses; }
};

enum class TransactionKind { joined, left, moved, disabled, returned, retired };
const char* transaction_word(TransactionKind kind);  // "joined", "placed on the disabled list", ...

// A move seen between two states, or between the seasons.
struct Transaction {
  std::optional<int> day;  // the later state's day; none between seasons or for a day unknown
  TransactionKind kind = TransactionKind::joined;
  CourseName who;
  // The team he left (0 none) and the one he is on (0 none), by number;
  // between seasons `from` is a team number of the season before.
  int from = 0, to = 0;
  FileText from_name, to_name;
  bool between_seasons = false;
  // Between seasons: where the season before's newest state had him, for
  // those who left, retired or moved.
  std::optional<PlayerId> before;
  int days = 0;  // days on the disabled list, for one placed there
};

enum class MilestoneKind {
  career_home_runs,    // every 100
  career_hits,         // every 1,000
  career_wins,         // every 100
  career_strikeouts,   // every 1,000 (a pitcher's)
  season_home_runs,    // 40
  season_wins,         // 20
  season_average,      // .400, in a complete season, qualified as the leaders are
};

// A mark a player passed in a span.
struct Milestone {
  MilestoneKind kind = MilestoneKind::career_home_runs;
  long mark = 0;   // 100, 1000, 40, 20; the average's in thousandths (400)
  long value = 0;  // his figure at the later state (the average's in thousandths)
  CourseName who;
  int team = 0;
  FileText team_name;
  std::optional<int> day;
};
// "career home runs", "hits", ..., and a mark as the pages say it: "100",
// "1,000", ".400".
const char* milestone_words(MilestoneKind kind);
std::string mark_text(MilestoneKind kind, long mark);

// A team whose place in its division changed between two states.
struct StandingMove {
  int team = 0;
  FileText name;
  int league = 0;
  bool east = true;
  int from_place = 0, to_place = 0;  // 1 the leader; 0 not placed
  std::optional<float> games_behind;  // in the later state
};

// A division's first team at a state, as its league file orders it.
struct DivisionLeader {
  int league = 0;
  bool east = true;
  int team = 0;
  FileText name;
  int wins = 0, losses = 0;
};

// What happened between a state and the one before it (the season's start,
// for its first state).
struct Span {
  std::size_t state = 0;  // the state it ends at
  // The days it covers: after the earlier state's day, through this one's;
  // the first of the season's first span is day 0. None where a state's day
  // is not known.
  std::optional<int> first_day, last_day;
  // The games of one schedule day, and so the `games` below: the days in
  // the span that hold games are one.
  bool one_day = false;
  std::vector<TeamSpan> teams;  // every counted team, in team list order
  std::vector<DayGames> games;
  std::vector<Transaction> transactions;
  std::vector<Milestone> milestones;
  std::vector<StandingMove> moves;
  std::vector<DivisionLeader> leaders;  // each division's, at the later state
  const TeamSpan* team(int number) const;
};

// ---- The season's course ------------------------------------------------------------

// A line of a team's game log: one day's game, or games that stand
// together, or a span of days without game detail.
struct LogLine {
  std::size_t span = 0;
  std::optional<std::size_t> games;  // into the span's games, for a day's
  std::optional<int> first_day, last_day;
  std::vector<int> opponents;
  int wins = 0, losses = 0, runs = 0;
  std::optional<int> allowed;  // runs, for a day's; none for a span of days
  int earned_allowed = 0;
  int record_wins = 0, record_losses = 0;  // after it, as the state's files say
};
struct TeamLog {
  int team = 0;
  FileText name;
  std::vector<LogLine> lines;
};

// Games behind the leader, by day, in one division.
struct DivisionCourse {
  int league = 0;
  bool east = true;
  std::vector<int> teams;  // in the newest state's order
  std::vector<FileText> names;
  std::vector<int> days;   // of the states whose day is known, in order
  std::vector<std::vector<std::optional<float>>> behind;  // [day][team]; none for the leader or unplaced
};

// The run of wins or losses a team is on, counted back from the newest
// state. Where a span of days with both wins and losses cuts it off, the
// run is at least `count`.
struct Streak {
  bool wins = true;
  int count = 0;
  bool at_least = false;
};
struct TeamForm {
  int team = 0;
  FileText name;
  int wins = 0, losses = 0;
  std::optional<Streak> streak;  // none before a game, or when the last day's games split
  // The last ten games' won and lost (fewer before the tenth game); none
  // where a span of days with both wins and losses holds the tenth.
  std::optional<std::array<int, 2>> last_ten;
};

struct SeasonCourse {
  std::vector<std::optional<int>> days;  // of each state
  std::vector<std::string> added;        // of each state
  std::vector<Span> spans;               // one a state, in order
  std::vector<TeamLog> logs;             // every counted team
  std::vector<DivisionCourse> divisions;
  std::vector<TeamForm> form;            // at the newest state
  bool has_games() const;                // a span of one day among them
};

// What tells, between seasons, whether a player of the season before plays
// on later: by where the season before's newest state had him.
using CareerGoesOn = std::function<bool(const PlayerId& before)>;

// The course of a season from its states, oldest first (at least one).
// Given the season before's newest state, the first span also holds who
// joined, moved, left and retired between the seasons; a player who is not
// in the first state retired unless `goes_on` says his career goes on (or
// this season's newest state has him).
SeasonCourse season_course(const std::vector<SeasonState>& states, const LeagueSet* before = nullptr,
                           const CareerGoesOn& goes_on = nullptr);

// The course of every season of a history: each from the states
// `states_of` gives of it, oldest first and its newest the history's own
// (none: the season was kept once, as the history has it), between seasons
// with the careers to tell who retired.
using StatesOf = std::function<std::vector<SeasonState>(std::size_t season)>;
std::vector<SeasonCourse> history_courses(const std::vector<LabelledSeason>& seasons, const Careers& careers,
                                          const StatesOf& states_of);

// A day index as the printed schedule dates it: "JUN 14".
std::string day_text(int day);

}  // namespace dw::models
