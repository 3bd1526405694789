// A season's course from its states: the day each stands at, the games of a
// day rebuilt from two states one day apart, the spans further apart, who
// moved, the marks passed, and each team's streak and last ten.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "data/stats.h"
#include "models/course.h"
#include "models/course_fixture.h"
#include "reports/fixture_team.h"

namespace dw::models {
namespace {

// ---- The demo league: a season kept after days 60, 61 and 62 and at its end ---------

// Day indexes: day 60 of the season (1 is April 1) is index 59.
constexpr int kDay60 = 59, kDay61 = 60, kDay62 = 61, kEnd = kScheduleDays - 1;

const test::DemoCourse& demo() {
  static const test::DemoCourse c = test::demo_course(2, {kDay60, kDay61, kDay62, kEnd});
  return c;
}
const SeasonCourse& demo_course() {
  static const SeasonCourse c = season_course(demo().states, &demo().before);
  return c;
}

// A player as the test tells him from the others: name and hands.
using Who = std::tuple<std::string, std::string, char, char>;
Who who_of(const PlayerRecord& p) { return {p.name1, p.name2, bats_letter(p), throws_letter(p)}; }
Who who_of(const CourseName& n) {
  return {std::string(n.name.first.bytes()), std::string(n.name.second.bytes()), n.bats, n.throws};
}

// Every player of a state by name and hands, where he is, and his runs,
// at-bats, hits, home runs, walks and strikeouts.
struct Found {
  PlayerId at;
  std::array<int, 6> figures;
  bool hurt;
};
std::map<Who, Found> players_of(const LeagueSet& set) {
  std::map<Who, Found> all;
  std::set<Who> twice;
  for (const SeasonTeam& t : set.teams)
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = t.data.players[slot];
      if (p.name1[0] == '\0') continue;
      Found f{{t.number, slot},
              {p.season_runs, sum16(p.season_ab), sum16(p.season_h), sum16(p.season_hr), sum16(p.season_bb),
               sum16(p.season_k)},
              on_disabled_list(p)};
      if (!all.emplace(who_of(p), f).second) twice.insert(who_of(p));
    }
  for (const Who& w : twice) all.erase(w);  // namesakes: the test cannot tell them apart
  return all;
}

TEST(SeasonCourse, DemoStatesStandAtTheDaysTheyWereKept) {
  const SeasonCourse& c = demo_course();
  ASSERT_EQ(c.days.size(), 4u);
  EXPECT_EQ(c.days[0], kDay60);
  // Day 61, May 31, is a day off: the files kept after it are day 60's.
  EXPECT_EQ(c.days[1], kDay60);
  EXPECT_EQ(c.days[2], kDay62);
  EXPECT_EQ(c.days[3], kDemoLastGameDay);  // the last game day: nothing is played after it
  EXPECT_FALSE(c.spans[0].one_day);
  EXPECT_FALSE(c.spans[1].one_day);
  EXPECT_TRUE(c.spans[1].games.empty());
  EXPECT_TRUE(c.spans[1].transactions.empty());
  // From day 60 to day 62 the one day with games is June 1.
  EXPECT_TRUE(c.spans[2].one_day);
  EXPECT_FALSE(c.spans[3].one_day);
  EXPECT_TRUE(c.spans[3].games.empty());
  EXPECT_TRUE(c.has_games());
  EXPECT_EQ(day_text(kDay62), "JUN 1");
}

TEST(SeasonCourse, EveryRebuiltGameHasAScoreAndItsWinnerScoredMore) {
  const SeasonCourse& c = demo_course();
  for (std::size_t i : {1u, 2u}) {
    const Span& span = c.spans[i];
    EXPECT_EQ(span.games.size(), i == 1 ? 0u : 13u) << "span " << i;  // seven games in the first league, six in the second
    for (const DayGames& g : span.games) {
      ASSERT_EQ(g.games.size(), 1u);
      ASSERT_EQ(g.sides.size(), 2u);
      ASSERT_TRUE(g.winner.has_value()) << "day " << g.day;
      const BoxSide& won = *g.side(*g.winner);
      const BoxSide& lost = g.sides[0].team == *g.winner ? g.sides[1] : g.sides[0];
      EXPECT_GT(won.runs, lost.runs) << "day " << g.day << " team " << won.team;
      EXPECT_EQ(won.allowed, lost.runs);
      EXPECT_EQ(lost.allowed, won.runs);
      EXPECT_EQ(won.opponents, std::vector<int>{lost.team});
      // A box score's batters' runs are its side's runs; its pitchers have
      // one win between them on the winning side and one loss on the other.
      for (const BoxSide& side : g.sides) {
        int runs = 0, wins = 0, losses = 0;
        for (const BoxBatting& b : side.batting) runs += b.line.runs;
        for (const BoxPitching& p : side.pitching) wins += p.line.wins, losses += p.line.losses;
        EXPECT_EQ(runs, side.runs);
        EXPECT_EQ(wins, side.team == *g.winner ? 1 : 0);
        EXPECT_EQ(losses, side.team == *g.winner ? 0 : 1);
        EXPECT_FALSE(side.batting.empty());
      }
    }
  }
}

TEST(SeasonCourse, EachTeamsGamesSumToItsWonLostChange) {
  const SeasonCourse& c = demo_course();
  const auto& states = demo().states;
  for (std::size_t i = 0; i < c.spans.size(); ++i) {
    const Span& span = c.spans[i];
    for (const SeasonTeam& t : states[i].set.teams) {
      const WonLost& now = (t.number <= kTeamSlots ? states[i].set.a : states[i].set.b).won_lost[slot_of(t.number)];
      WonLost then{0, 0};
      if (i > 0) then = (t.number <= kTeamSlots ? states[i - 1].set.a : states[i - 1].set.b).won_lost[slot_of(t.number)];
      const TeamSpan* s = span.team(t.number);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->wins, now.wins - then.wins);
      EXPECT_EQ(s->losses, now.losses - then.losses);
      if (!span.one_day) continue;
      int wins = 0, losses = 0;
      for (const DayGames& g : span.games)
        if (const BoxSide* side = g.side(t.number)) wins += side->wins, losses += side->losses;
      EXPECT_EQ(wins, s->wins) << "span " << i << " team " << t.number;
      EXPECT_EQ(losses, s->losses) << "span " << i << " team " << t.number;
    }
  }
  // The game log's record runs to the team's record at the end.
  for (const TeamLog& log : c.logs) {
    int wins = 0, losses = 0;
    for (const LogLine& line : log.lines) {
      wins += line.wins, losses += line.losses;
      EXPECT_EQ(line.record_wins, wins);
      EXPECT_EQ(line.record_losses, losses);
    }
    EXPECT_EQ(wins + losses, 162) << "team " << log.team;
    EXPECT_EQ(log.lines.size(), 3u);  // to day 60, June 1, and the rest
  }
}

TEST(SeasonCourse, EachBattersBoxScoreLinesSumToHisChangeInSeasonFigures) {
  const SeasonCourse& c = demo_course();
  std::map<Who, Found> before = players_of(demo().states[0].set), after = players_of(demo().states[2].set);
  std::map<Who, std::array<int, 6>> boxed;
  for (std::size_t i : {1u, 2u})
    for (const DayGames& g : c.spans[i].games)
      for (const BoxSide& side : g.sides)
        for (const BoxBatting& b : side.batting) {
          std::array<int, 6>& sum = boxed[who_of(b.who)];
          const BattingCounts& l = b.line;
          std::array<int, 6> line{l.runs, l.ab, l.h, l.hr, l.bb, l.k};
          for (std::size_t f = 0; f < 6; ++f) sum[f] += line[f];
        }
  std::size_t batted = 0;
  for (const auto& [who, now] : after) {
    auto was = before.find(who);
    if (was == before.end()) continue;
    std::array<int, 6> change{}, lines{};
    for (std::size_t f = 0; f < 6; ++f) change[f] = now.figures[f] - was->second.figures[f];
    if (auto it = boxed.find(who); it != boxed.end()) lines = it->second;
    EXPECT_EQ(lines, change) << std::get<0>(who) << " " << std::get<1>(who);
    batted += change != std::array<int, 6>{};
  }
  EXPECT_GT(batted, 200u);  // a day of nearly every lineup
}

TEST(SeasonCourse, TheDemosDisabledListMovesAndTradesAppearAsTransactions) {
  const SeasonCourse& c = demo_course();
  const auto& states = demo().states;
  std::size_t seen_moves = 0, seen_dl = 0;
  for (std::size_t i = 1; i < states.size(); ++i) {
    std::map<Who, Found> before = players_of(states[i - 1].set), after = players_of(states[i].set);
    std::set<std::tuple<Who, TransactionKind, int, int>> listed;
    for (const Transaction& t : c.spans[i].transactions) {
      listed.insert({who_of(t.who), t.kind, t.from, t.to});
      EXPECT_EQ(t.day, c.days[i]);
    }
    for (const auto& [who, now] : after) {
      auto was = before.find(who);
      if (was == before.end()) continue;
      if (was->second.at.team != now.at.team) {
        EXPECT_TRUE(listed.count({who, TransactionKind::moved, was->second.at.team, now.at.team}))
            << std::get<0>(who) << " span " << i;
        ++seen_moves;
      }
      if (was->second.hurt != now.hurt) {
        TransactionKind kind = now.hurt ? TransactionKind::disabled : TransactionKind::returned;
        EXPECT_TRUE(listed.count({who, kind, 0, now.at.team})) << std::get<0>(who) << " span " << i;
        ++seen_dl;
      }
    }
    // Nothing is listed that did not happen: a move is a team changed.
    for (const Transaction& t : c.spans[i].transactions)
      if (t.kind == TransactionKind::moved) {
        EXPECT_NE(t.from, t.to);
      }
  }
  EXPECT_GE(seen_moves, 4u);  // two trades at least in each league, after day 62
  EXPECT_GT(seen_dl, 10u);
}

TEST(SeasonCourse, BetweenSeasonsPlayersJoinRetireAndMove) {
  const SeasonCourse& c = demo_course();
  // The generator's own account: a player is his name, hands, age and
  // roster slot (a trade is for the same slot), a year older each season.
  using Aged = std::tuple<Who, int, int>;
  auto aged = [](const LeagueSet& set, const std::vector<std::vector<int>>& ages, int older) {
    std::map<Aged, PlayerId> all;
    for (std::size_t t = 0; t < set.teams.size(); ++t)
      for (int slot = 0; slot < kRosterSlots; ++slot) {
        const PlayerRecord& p = set.teams[t].data.players[slot];
        if (p.name1[0] != '\0')
          all[{who_of(p), ages[t][static_cast<std::size_t>(slot)] + older, slot}] = {set.teams[t].number, slot};
      }
    return all;
  };
  std::map<Aged, PlayerId> before = aged(demo().before, demo().ages_before, 1),
                           first = aged(demo().states[0].set, demo().ages, 0);
  std::map<TransactionKind, int> kinds;
  std::set<std::array<int, 2>> left_before;
  for (const Transaction& t : c.spans[0].transactions) {
    EXPECT_TRUE(t.between_seasons);
    EXPECT_FALSE(t.day.has_value());
    ++kinds[t.kind];
    if (t.kind == TransactionKind::retired || t.kind == TransactionKind::moved) {
      ASSERT_TRUE(t.before.has_value());
      left_before.insert({t.before->team, t.before->slot});
    }
    if (t.kind == TransactionKind::moved) {
      EXPECT_NE(t.from_name, t.to_name);
    }
  }
  // Everyone of the season before who is not there at the start of this
  // one retired; everyone there on another team moved.
  for (const auto& [who, at] : before) {
    auto it = first.find(who);
    bool gone = it == first.end(), traded = !gone && it->second.team != at.team;
    EXPECT_EQ(left_before.count({at.team, at.slot}) == 1, gone || traded) << std::get<0>(std::get<0>(who));
  }
  EXPECT_GT(kinds[TransactionKind::joined], 0);
  EXPECT_GT(kinds[TransactionKind::retired], 0);
  EXPECT_GT(kinds[TransactionKind::moved], 0);  // the winter's trades
  EXPECT_EQ(kinds[TransactionKind::joined] + kinds[TransactionKind::moved] + kinds[TransactionKind::retired],
            static_cast<int>(c.spans[0].transactions.size()));
}

TEST(SeasonCourse, StandingsByDayHoldEveryDivisionAndEveryKnownDay) {
  const SeasonCourse& c = demo_course();
  ASSERT_EQ(c.divisions.size(), 4u);
  for (const DivisionCourse& d : c.divisions) {
    EXPECT_EQ(d.days, (std::vector<int>{kDay60, kDay62, kDemoLastGameDay}));
    EXPECT_EQ(d.teams.size(), d.league == 0 ? 7u : 6u);
    // The newest state's leader is no game behind, and every one else
    // as the standings count it.
    EXPECT_EQ(d.behind.back().front(), 0.0f);
    for (const auto& row : d.behind)
      for (const auto& gb : row) EXPECT_TRUE(gb.has_value());
  }
  // The last span's 150 games, won and lost in an order no file tells,
  // end every team's season: no streak, no last ten.
  for (const TeamForm& f : c.form) {
    EXPECT_EQ(f.wins + f.losses, 162);
    EXPECT_FALSE(f.streak.has_value());
    EXPECT_FALSE(f.last_ten.has_value());
  }
}

// ---- Small leagues built to show one rule each -----------------------------------------

// Teams in the first league's slots 0.., each with a pitcher in roster slot 0
// and a batter in slot 12.
struct Tiny {
  LeagueSet set;
  explicit Tiny(int teams) {
    for (int i = 0; i < 8; ++i) set.a.east_order[i] = set.a.west_order[i] = set.b.east_order[i] = set.b.west_order[i] = -1;
    for (int t = 0; t < teams; ++t) {
      set_text(set.a.team_file[t], "t" + std::to_string(t));
      set_text(set.a.team_name[t], "Team " + std::to_string(t));
      set.a.east_order[t] = static_cast<std::int8_t>(t);
      SeasonTeam& team = set.teams.emplace_back();
      team.number = t + 1;
      set_text(team.data.players[0].name1, "Arm" + std::to_string(t));
      set_text(team.data.players[0].name2, "P");
      set_text(team.data.players[12].name1, "Bat" + std::to_string(t));
      set_text(team.data.players[12].name2, "B");
      team.data.players[12].positions = 0x77;
    }
  }
  void game(int day, int first, int second) {
    for (std::uint8_t& g : set.a.schedule[day].games)
      if (g == 0) {
        g = static_cast<std::uint8_t>(first << 4 | second);
        return;
      }
  }
  PlayerRecord& batter(int team) { return set.teams[static_cast<std::size_t>(team)].data.players[12]; }
  PitcherRecord& arm(int team) { return set.teams[static_cast<std::size_t>(team)].data.pitchers[0]; }
  // A result: the team's record, its batter's runs and at-bats, its pitcher's decision.
  void result(int team, bool won, int runs) {
    WonLost& r = set.a.won_lost[team];
    (won ? r.wins : r.losses)++;
    batter(team).season_runs = static_cast<std::int8_t>(batter(team).season_runs + runs);
    batter(team).season_ab[0] = static_cast<std::int16_t>(batter(team).season_ab[0] + 4);
    (won ? arm(team).season_w : arm(team).season_l)++;
    arm(team).season_g++;
  }
  SeasonState state() const { return {set, state_day(set), ""}; }
};

TEST(SeasonCourse, AStateStandsAtTheFirstDayItsRecordsFitOrAtNone) {
  Tiny t(2);
  t.game(3, 0, 1);
  t.game(5, 1, 0);
  EXPECT_EQ(state_day(t.set), 0);  // nothing played: the season's first day
  t.result(0, true, 3);
  t.result(1, false, 1);
  EXPECT_EQ(state_day(t.set), 3);  // the days off after it fit too
  EXPECT_FALSE(season_complete(t.set));
  t.result(0, true, 2);
  EXPECT_FALSE(state_day(t.set).has_value());  // 2-0 against 0-1: no day
  t.result(1, false, 0);
  EXPECT_EQ(state_day(t.set), 5);
  EXPECT_TRUE(season_complete(t.set));
}

TEST(SeasonCourse, AStateBehindTheNewestIsToldWhy) {
  Tiny t(2);
  t.game(3, 0, 1);
  t.game(5, 1, 0);
  Tiny later = t;
  later.result(0, true, 3);
  later.result(1, false, 1);
  EXPECT_FALSE(falls_behind(later.set, t.set).has_value());
  std::optional<std::string> why = falls_behind(t.set, later.set);
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("before APR 4"), std::string::npos) << *why;
  // The same day, a player's figures lower.
  Tiny fewer = later;
  fewer.batter(0).season_ab[0] = 1;
  why = falls_behind(fewer.set, later.set);
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("slot 13"), std::string::npos) << *why;
}

TEST(SeasonCourse, TwoGamesOfOneDayStandTogetherAsOneLine) {
  Tiny t(4);
  t.game(5, 0, 1);
  t.game(5, 1, 0);  // a doubleheader
  t.game(5, 2, 3);
  t.game(7, 0, 1);
  t.game(7, 0, 2);  // team 0 plays two teams
  std::vector<SeasonState> states{t.state()};
  t.result(0, true, 5), t.result(1, false, 2);
  t.result(1, true, 4), t.result(0, false, 1);
  t.result(2, true, 3), t.result(3, false, 0);
  states.push_back(t.state());
  t.result(0, true, 2), t.result(1, false, 1);
  t.result(0, true, 6), t.result(2, false, 1);
  states.push_back(t.state());
  SeasonCourse c = season_course(states);
  ASSERT_TRUE(c.spans[1].one_day);
  ASSERT_EQ(c.spans[1].games.size(), 2u);
  const DayGames& twice = c.spans[1].games[0];
  EXPECT_TRUE(twice.together());
  EXPECT_FALSE(twice.winner.has_value());  // a game each
  ASSERT_EQ(twice.sides.size(), 2u);
  EXPECT_EQ(twice.sides[0].runs, 6);
  EXPECT_EQ(twice.sides[0].allowed, 6);
  EXPECT_EQ(twice.sides[0].opponents, (std::vector<int>{2, 2}));
  EXPECT_EQ(twice.sides[0].wins, 1);
  EXPECT_EQ(twice.sides[0].losses, 1);
  EXPECT_EQ(c.spans[1].games[1].winner, 3);
  EXPECT_EQ(c.spans[1].games[1].side(3)->allowed, 0);

  // Team 0's two games against two teams: its runs allowed are both
  // opponents'; team 1's opponent also played another, so its are not known.
  ASSERT_TRUE(c.spans[2].one_day);
  ASSERT_EQ(c.spans[2].games.size(), 1u);
  const DayGames& three = c.spans[2].games[0];
  EXPECT_EQ(three.sides.size(), 3u);
  EXPECT_EQ(three.winner, 1);
  EXPECT_EQ(three.side(1)->allowed, 2);
  EXPECT_FALSE(three.side(2)->allowed.has_value());
  // One line a day in the game log, whatever the games.
  const TeamLog& log = c.logs[0];
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].opponents.size(), 2u);
  EXPECT_EQ(log.lines[1].record_wins, 3);
  EXPECT_EQ(log.lines[1].record_losses, 1);
}

TEST(SeasonCourse, AStreakAndTheLastTenCountBackThroughWhatIsKnown) {
  Tiny t(2);
  for (int d = 1; d <= 11; ++d) t.game(d, 0, 1);
  std::vector<SeasonState> states{t.state()};
  auto day = [&](bool first_won, bool keep) {
    t.result(0, first_won, first_won ? 2 : 0);
    t.result(1, !first_won, first_won ? 0 : 2);
    if (keep) states.push_back(t.state());
  };
  day(true, true), day(true, true), day(false, true);           // days 1-3
  for (bool w : {true, false, true, false, true}) day(w, false);  // days 4-8, kept once
  states.push_back(t.state());
  day(true, true), day(true, true), day(true, true);  // days 9-11
  SeasonCourse c = season_course(states);
  EXPECT_FALSE(c.spans[4].one_day);
  ASSERT_EQ(c.form.size(), 2u);
  const TeamForm& first = c.form[0];
  ASSERT_TRUE(first.streak.has_value());
  EXPECT_TRUE(first.streak->wins);
  EXPECT_EQ(first.streak->count, 3);
  EXPECT_TRUE(first.streak->at_least);  // day 8 may have been a win too
  ASSERT_TRUE(first.last_ten.has_value());
  EXPECT_EQ(*first.last_ten, (std::array<int, 2>{7, 3}));
  EXPECT_FALSE(c.form[1].streak->wins);
  EXPECT_EQ(*c.form[1].last_ten, (std::array<int, 2>{3, 7}));

  // A day's win ends a run of losses; where a span of days holds the
  // tenth game, the last ten are not known.
  Tiny u(2);
  for (int d = 1; d <= 11; ++d) u.game(d, 0, 1);
  std::vector<SeasonState> two{u.state()};
  for (bool w : {true, false}) u.result(0, w, 1), u.result(1, !w, 0);
  two.push_back(u.state());  // days 1 and 2, a win and a loss
  u.result(0, true, 1), u.result(1, false, 0);
  two.push_back(u.state());  // day 3, a win
  for (int d = 4; d <= 11; ++d) u.result(0, false, 0), u.result(1, true, 1);
  two.push_back(u.state());
  SeasonCourse d = season_course(two);
  ASSERT_TRUE(d.form[0].streak.has_value());
  EXPECT_FALSE(d.form[0].streak->wins);
  EXPECT_EQ(d.form[0].streak->count, 8);
  EXPECT_FALSE(d.form[0].streak->at_least);
  EXPECT_FALSE(d.form[0].last_ten.has_value());
}

TEST(SeasonCourse, MarksPassedBetweenStatesAreMilestones) {
  Tiny t(2);
  for (int d = 1; d <= 10; ++d) t.game(d, 0, 1);
  test::set_pair(t.batter(0).hist_hr, 50, 45);
  test::set_pair(t.batter(0).hist_h, 600, 399);
  t.arm(0).hist_w = 99;
  test::set_pair(t.arm(0).hist_k, 500, 490);
  std::vector<SeasonState> states;
  for (int d = 1; d <= 10; ++d) {
    t.result(0, true, 1), t.result(1, false, 0);
    if (d == 1) {
      test::set_pair(t.batter(0).season_hr, 38, 0);  // 95 + 38: no mark yet but 133 passes 100
      test::set_pair(t.batter(0).season_h, 1, 0);    // 1,000 hits
    }
    if (d == 2) test::set_pair(t.batter(0).season_hr, 41, 0);  // 40 in the season
    if (d == 3) test::set_pair(t.arm(0).season_k, 10, 0);      // 1,000 strikeouts
    if (d == 10) {
      test::set_pair(t.batter(0).season_ab, 40, 0);
      test::set_pair(t.batter(0).season_h, 16, 0);  // .400 over 40 at-bats, 10 team games
    }
    if (d <= 3 || d == 10) states.push_back(t.state());
  }
  SeasonCourse c = season_course(states);
  auto marks = [&](std::size_t span) {
    std::vector<std::pair<MilestoneKind, long>> out;
    for (const Milestone& m : c.spans[span].milestones) out.push_back({m.kind, m.mark});
    return out;
  };
  using K = MilestoneKind;
  // In roster order: the pitcher of slot 0 first.
  EXPECT_EQ(marks(0), (std::vector<std::pair<K, long>>{{K::career_wins, 100}, {K::career_home_runs, 100}, {K::career_hits, 1000}}));
  EXPECT_EQ(marks(1), (std::vector<std::pair<K, long>>{{K::season_home_runs, 40}}));
  EXPECT_EQ(marks(2), (std::vector<std::pair<K, long>>{{K::career_strikeouts, 1000}}));
  EXPECT_EQ(marks(3), (std::vector<std::pair<K, long>>{{K::season_average, 400}}));
  EXPECT_EQ(c.spans[3].milestones[0].value, 400);
  EXPECT_EQ(c.spans[0].milestones[1].value, 133);
  EXPECT_EQ(mark_text(K::career_hits, 1000), "1,000");
  EXPECT_EQ(mark_text(K::season_average, 400), ".400");
}

TEST(SeasonCourse, PlayersWhoMoveJoinLeaveOrAreHurtAreTransactions) {
  Tiny t(2);
  t.game(1, 0, 1);
  t.game(2, 0, 1);
  std::vector<SeasonState> states;
  t.result(0, true, 1), t.result(1, false, 0);
  PlayerRecord& reserve = t.set.teams[0].data.players[27];
  set_text(reserve.name1, "Spare");
  set_text(reserve.name2, "S");
  states.push_back(t.state());
  // The batter of team 0 goes to team 1's slot 13, its reserve is let go, a
  // newcomer signs, and team 1's pitcher goes on the disabled list.
  TeamData& zero = t.set.teams[0].data;
  TeamData& one = t.set.teams[1].data;
  one.players[13] = zero.players[12];
  zero.players[12] = PlayerRecord{};
  zero.players[27] = PlayerRecord{};
  set_text(zero.players[28].name1, "Rookie");
  one.players[0].dl_days = 15;
  t.result(1, true, 2), t.result(0, false, 0);
  one.players[13].season_runs = static_cast<std::int8_t>(one.players[13].season_runs + 1);
  one.players[13].season_ab[1] = 3;
  states.push_back(t.state());
  SeasonCourse c = season_course(states);
  std::vector<std::tuple<TransactionKind, std::string, int, int>> seen;
  for (const Transaction& x : c.spans[1].transactions)
    seen.push_back({x.kind, std::string(x.who.name.first.bytes()), x.from, x.to});
  using K = TransactionKind;
  EXPECT_EQ(seen, (std::vector<std::tuple<K, std::string, int, int>>{{K::joined, "Rookie", 0, 1},
                                                                      {K::left, "Spare", 1, 0},
                                                                      {K::moved, "Bat0", 1, 2},
                                                                      {K::disabled, "Arm1", 0, 2}}));
  EXPECT_EQ(c.spans[1].transactions.back().days, 15);
  // The moved batter's box line is his day's at his new team: the run he
  // scored for his old team is not his new team's.
  ASSERT_TRUE(c.spans[1].one_day);
  const BoxSide* side = c.spans[1].games[0].side(2);
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->runs, 3);
  ASSERT_EQ(side->batting.size(), 2u);
  EXPECT_EQ(side->batting[1].who.name.first, FileText("Bat0"));
  EXPECT_EQ(side->batting[1].line.runs, 1);
  EXPECT_EQ(side->batting[1].line.ab, 3);
  EXPECT_EQ(c.spans[1].games[0].side(1)->runs, 0);
}

}  // namespace
}  // namespace dw::models
