// A season's course: each span between two states, the day's games where a
// span is one schedule day, and from the spans each team's game log, the
// divisions day by day and each team's streak and last ten games.
#include "models/course.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "data/stats.h"
#include "models/course_parts.h"

namespace dw::models {

// Null where no side is of that team. The pointer is into `sides`, so adding a side can leave it
// dangling.
const BoxSide* DayGames::side(int team) const {
  for (const BoxSide& s : sides)
    if (s.team == team) return &s;
  return nullptr;
}

// Null where the state's roster does not count the team; the form and the logs then skip the span.
const TeamSpan* Span::team(int number) const {
  for (const TeamSpan& t : teams)
    if (t.team == number) return &t;
  return nullptr;
}

// Both tests are needed: a span can be of one day and still have no games, as day_games drops a
// pairing with a team the roster does not count.
bool SeasonCourse::has_games() const {
  return std::any_of(spans.begin(), spans.end(), [](const Span& s) { return s.one_day && !s.games.empty(); });
}

namespace {

// The days from `first` through `last` that hold a game of either league.
std::vector<int> game_days(const LeagueSet& set, int first, int last) {
  std::vector<int> days;
  // Clamped to the schedule's bounds. Two states of the same day give a `first` one past `last`,
  // so the loop does not run and the span has no game day.
  for (int d = std::max(first, 0); d <= std::min(last, kScheduleDays - 1); ++d) {
    bool any = false;
    for (const LeagueData* league : {&set.a, &set.b})
      for (std::uint8_t game : league->schedule[d].games) any = any || game != 0;
    if (any) days.push_back(d);
  }
  return days;
}

// Two states of a season side by side, and who of the earlier each man of
// the later is (none for the season's start).
struct Step {
  // References and pointers into what season_course holds, so a Step must not outlive them.
  // `before_set`, `before` and `matched` are null together, for the first state. `matched` and
  // `newest` run parallel to `roster.men`.
  const LeagueSet& set;
  const Roster& roster;
  const LeagueSet* before_set;
  const Roster* before;
  const std::vector<std::optional<std::size_t>>* matched;
  const std::vector<std::optional<PlayerId>>& newest;

  const Man* was(std::size_t l) const {
    // The null test must come first, since `matched` is null too when there is no earlier state.
    // Null also means a man whom the earlier state does not have.
    if (before == nullptr || !(*matched)[l]) return nullptr;
    return &before->men[*(*matched)[l]];
  }
};

std::vector<TeamSpan> team_spans(const Step& s) {
  std::vector<TeamSpan> teams;
  std::map<int, std::size_t> index;
  for (int number : s.roster.teams) {
    WonLost now = record_of(s.set, number);
    // Without an earlier state a team starts from 0-0, so the first span holds its whole record so
    // far.
    WonLost then = s.before_set != nullptr ? record_of(*s.before_set, number) : WonLost{0, 0};
    index[number] = teams.size();
    teams.push_back({number, now.wins - then.wins, now.losses - then.losses, 0, 0});
  }
  for (std::size_t l = 0; l < s.roster.men.size(); ++l) {
    const Man& man = s.roster.men[l];
    // at() throws for a team that is not in `roster.teams`, so each man of the roster must belong
    // to a counted team. What he did in the span goes to the team he is on in the later state.
    TeamSpan& t = teams[index.at(man.at.team)];
    t.runs += batting_change(man, s.was(l)).runs;
    if (std::optional<PitchingCounts> p = pitching_change(man, s.was(l))) t.earned_allowed += p->earned;
  }
  return teams;
}

// The games of `day`: those that share a team stand together.
std::vector<DayGames> day_games(const Step& s, const std::vector<TeamSpan>& spans, int day) {
  std::vector<std::array<int, 2>> games;
  auto counted = [&](int number) { return std::find(s.roster.teams.begin(), s.roster.teams.end(), number) != s.roster.teams.end(); };
  for (int league = 0; league < 2; ++league)
    for (std::uint8_t game : (league == 0 ? s.set.a : s.set.b).schedule[day].games) {
      if (game == 0) continue;
      // The byte holds two league slots, the high four bits the first team and the low four the
      // second; the pair keeps that order.
      std::array<int, 2> pair{team_number(league, static_cast<int>(high4(game))),
                              team_number(league, static_cast<int>(low4(game)))};
      if (counted(pair[0]) && counted(pair[1])) games.push_back(pair);
    }
  // Each game's group: the first earlier game it shares a team with.
  std::vector<std::size_t> group(games.size());
  std::iota(group.begin(), group.end(), 0);
  // Follows the links up to the game that links to itself. Joining links one root to another, so
  // no cycle forms.
  auto root = [&](std::size_t g) {
    while (group[g] != g) g = group[g];
    return g;
  };
  // Joins each game's group with that of any earlier game sharing a team. With games 1-2, 3-4 and
  // 2-3, the third first links to game 0, then its root, game 0, links to game 1: all three are
  // one group. The root need not be the group's first game.
  for (std::size_t g = 0; g < games.size(); ++g)
    for (std::size_t h = 0; h < g; ++h)
      for (int a : games[g])
        if (a == games[h][0] || a == games[h][1]) group[root(g)] = root(h);

  std::vector<DayGames> out;
  std::map<std::size_t, std::size_t> of_root;
  for (std::size_t g = 0; g < games.size(); ++g) {
    // Maps a root to its place in `out`, so groups stand in the order of their first games. A root
    // already there keeps its place.
    auto [it, fresh] = of_root.emplace(root(g), out.size());
    if (fresh) out.push_back({day, {}, {}, {}});
    // Taken after the push_back above, which may move the elements of `out`.
    DayGames& together = out[it->second];
    together.games.push_back(games[g]);
    for (int side = 0; side < 2; ++side) {
      int number = games[g][static_cast<std::size_t>(side)];
      // One side a team, however many games it played. Its figures are the whole span's, which are
      // the day's because no other day of the span holds a game.
      if (together.side(number) == nullptr) {
        BoxSide b;
        b.team = number;
        b.name = team_name_of(s.set, number);
        for (const TeamSpan& t : spans)
          if (t.team == number) b.wins = t.wins, b.losses = t.losses, b.runs = t.runs;
        together.sides.push_back(std::move(b));
      }
      for (BoxSide& b : together.sides)
        if (b.team == number) b.opponents.push_back(games[g][static_cast<std::size_t>(1 - side)]);
    }
  }
  for (DayGames& together : out) {
    for (BoxSide& b : together.sides) {
      // An opponent's runs are all against this team where every game it
      // played that day was.
      int allowed = 0;
      // If A plays B and B also plays C, B's runs cannot be split between them, so A's `allowed`
      // stays empty. B's own is known: A and C played nobody else, and their runs are summed.
      bool known = true;
      for (int opponent : b.opponents) {
        for (const std::array<int, 2>& g : together.games)
          if ((g[0] == opponent || g[1] == opponent) && g[0] != b.team && g[1] != b.team) known = false;
      }
      // Opponents are listed once a game, but a side's runs are the day's total. An opponent met
      // twice that scored 9 in all must add 9, not 18.
      std::vector<int> each = b.opponents;
      std::sort(each.begin(), each.end());
      each.erase(std::unique(each.begin(), each.end()), each.end());
      // The lookup cannot give null: both teams of each game in the group were made sides above.
      for (int opponent : each) allowed += together.side(opponent)->runs;
      if (known) b.allowed = allowed;
    }
    for (std::size_t l = 0; l < s.roster.men.size(); ++l) {
      const Man& man = s.roster.men[l];
      // A pointer into `sides` is sound here, as no side is added any more.
      BoxSide* b = nullptr;
      for (BoxSide& side : together.sides)
        if (side.team == man.at.team) b = &side;
      if (b == nullptr) continue;
      if (b->batting.empty()) b->batting.reserve(kRosterSlots), b->pitching.reserve(kPitchingRecords);
      BattingCounts batted = batting_change(man, s.was(l));
      if (any(batted)) b->batting.push_back({course_name(man, s.newest[l]), man.at, batted});
      std::optional<PitchingCounts> pitched = pitching_change(man, s.was(l));
      if (pitched && any(*pitched)) b->pitching.push_back({course_name(man, s.newest[l]), man.at, *pitched});
    }
    // Who won: the one side that won all and lost none, while every other
    // side lost all it played.
    std::optional<int> winner;
    // Sides of 1-0 and 0-1 give a winner. A doubleheader split 1-1 gives none, and neither do two
    // unbeaten sides, as when one team lost to two others on the day.
    bool clear = true;
    for (const BoxSide& b : together.sides) {
      if (b.wins > 0 && b.losses == 0) {
        clear = clear && !winner;
        winner = b.team;
      } else if (b.wins != 0) {
        clear = false;
      }
    }
    if (clear && winner) together.winner = winner;
  }
  return out;
}

std::vector<DivisionLeader> division_leaders(const LeagueSet& set) {
  std::vector<DivisionLeader> leaders;
  for (int league = 0; league < 2; ++league)
    for (bool east : {true, false}) {
      const LeagueData& l = league == 0 ? set.a : set.b;
      std::int8_t first = (east ? l.east_order : l.west_order)[0];
      // The leader is the first slot of the stored order, not worked out from the records; a
      // division whose first slot is no team index is left out.
      if (!is_team_index(first)) continue;
      leaders.push_back({league, east, team_number(league, first), FileText(l.team_name[first]),
                         l.won_lost[first].wins, l.won_lost[first].losses});
    }
  return leaders;
}

std::vector<DivisionCourse> division_courses(const std::vector<SeasonState>& states) {
  std::vector<DivisionCourse> out;
  // Needs at least one state; season_course returns before this when there are none.
  const LeagueSet& newest = states.back().set;
  for (int league = 0; league < 2; ++league)
    for (bool east : {true, false}) {
      DivisionCourse d;
      d.league = league;
      d.east = east;
      const LeagueData& l = league == 0 ? newest.a : newest.b;
      // The newest state's order fixes the columns for all the rows; a slot listed twice gets one
      // column.
      for (std::int8_t slot : east ? l.east_order : l.west_order)
        if (is_team_index(slot) && std::find(d.teams.begin(), d.teams.end(), team_number(league, slot)) == d.teams.end()) {
          d.teams.push_back(team_number(league, slot));
          d.names.emplace_back(l.team_name[slot]);
        }
      for (const SeasonState& state : states) {
        if (!state.day) continue;
        const LeagueData& at = league == 0 ? state.set.a : state.set.b;
        const std::int8_t(&order)[8] = east ? at.east_order : at.west_order;
        std::vector<std::optional<float>> row(d.teams.size());
        for (std::size_t t = 0; t < d.teams.size(); ++t) {
          int slot = slot_of(d.teams[t]);
          bool placed = std::find(std::begin(order), std::end(order), slot) != std::end(order);
          // Measured against the leader of that state, not the newest one. A team not in the
          // order, or an order without a valid first slot, leaves the cell empty.
          if (placed && is_team_index(order[0])) row[t] = games_behind(at.won_lost[order[0]], at.won_lost[slot]);
        }
        // A later state of the same day stands for the day.
        if (!d.days.empty() && d.days.back() == *state.day) {
          // Compares with the last day alone, so this relies on the states coming in day order.
          d.behind.back() = std::move(row);
        } else {
          d.days.push_back(*state.day);
          d.behind.push_back(std::move(row));
        }
      }
      out.push_back(std::move(d));
    }
  return out;
}

TeamForm team_form(const std::vector<Span>& spans, int team, const LeagueSet& newest) {
  TeamForm f;
  f.team = team;
  f.name = team_name_of(newest, team);
  WonLost r = record_of(newest, team);
  f.wins = r.wins;
  f.losses = r.losses;
  std::optional<Streak> streak;
  bool ended = false;
  int need = 10, won = 0, lost = 0;
  bool ten_known = true;
  // From the newest span back, settling the streak and the last ten in one pass.
  for (std::size_t i = spans.size(); i-- > 0;) {
    const TeamSpan* t = spans[i].team(team);
    // A span without games must be skipped: at 0-0 it would count as all won and all lost at once.
    if (t == nullptr || t->games() == 0) continue;
    int w = t->wins, l = t->losses;
    if (!ended) {
      bool all_won = l == 0, all_lost = w == 0;
      if (!streak) {
        if (all_won || all_lost) {
          streak = Streak{all_won, all_won ? w : l, false};
        } else {
          ended = true;  // the last games split: which came last is not known
        }
      } else if ((streak->wins && all_won) || (!streak->wins && all_lost)) {
        streak->count += w + l;
      } else {
        // A span wholly of the other result ends the run exactly; a mixed one may hold more of it.
        // Going back through 2-0, 3-0 and 0-2 gives 5 wins; with 1-1 in place of 0-2, at least 5.
        streak->at_least = !(all_won || all_lost);
        ended = true;
      }
    }
    if (need > 0 && ten_known) {
      // A span that fits is taken whole. A larger one of a single result gives just what is
      // needed: with 3 to go, 5-0 adds 3 wins. A larger mixed one, such as 3-2, does not tell
      // which 3 came last, so the ten are unknown.
      if (w + l <= need) {
        won += w, lost += l, need -= w + l;
      } else if (l == 0 || w == 0) {
        (l == 0 ? won : lost) += need;
        need = 0;
      } else {
        ten_known = false;
      }
    }
    if (ended && (need == 0 || !ten_known)) break;
  }
  f.streak = streak;
  // `need` may still be above 0 here: a team with six games gets those six.
  if (ten_known && won + lost > 0) f.last_ten = std::array<int, 2>{won, lost};
  return f;
}

std::vector<TeamLog> team_logs(const std::vector<SeasonState>& states, const std::vector<Span>& spans,
                               const Roster& newest) {
  std::vector<TeamLog> logs;
  // The newest state's teams get a log, under their newest names; a team that an earlier state
  // alone counts gets none.
  for (int team : newest.teams) {
    TeamLog& log = logs.emplace_back();
    log.team = team;
    log.name = team_name_of(states.back().set, team);
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const Span& span = spans[i];
      const TeamSpan* t = span.team(team);
      if (t == nullptr || t->games() == 0) continue;
      LogLine line;
      line.span = i;
      line.first_day = span.first_day;
      line.last_day = span.last_day;
      line.wins = t->wins;
      line.losses = t->losses;
      line.runs = t->runs;
      line.earned_allowed = t->earned_allowed;
      for (std::size_t g = 0; g < span.games.size(); ++g)
        if (const BoxSide* side = span.games[g].side(team)) {
          line.games = g;
          // Narrows the line to the day played: a span of days 10 to 12 with its games on day 11
          // reads day 11. At most one group holds the team, since games that share a team are
          // grouped.
          line.first_day = line.last_day = span.games[g].day;
          line.opponents = side->opponents;
          line.allowed = side->allowed;
        }
      // Read from the state the span ends at, not summed from the lines.
      WonLost r = record_of(states[span.state].set, team);
      line.record_wins = r.wins;
      line.record_losses = r.losses;
      log.lines.push_back(std::move(line));
    }
  }
  return logs;
}

}  // namespace

SeasonCourse season_course(const std::vector<SeasonState>& states, const LeagueSet* before,
                           const CareerGoesOn& goes_on) {
  SeasonCourse course;
  if (states.empty()) return course;
  std::vector<Roster> rosters;
  rosters.reserve(states.size());
  // All rosters are built before the loop below, whose steps keep pointers into this vector.
  for (const SeasonState& s : states) rosters.push_back(roster_of(s.set));
  std::vector<std::vector<std::optional<std::size_t>>> matched(states.size());
  // Entry l of `matched[i]` is an index into the men of state i - 1. `matched[0]` stays empty, as
  // nothing comes before it.
  for (std::size_t i = 1; i < states.size(); ++i) matched[i] = match_men(rosters[i - 1], rosters[i]);
  // Where the newest state has each man of each state, followed back.
  std::vector<std::vector<std::optional<PlayerId>>> newest(states.size());
  // Newest first, because each state takes its places from the one after it. A man the next state
  // lacks stays without a place, even if a later state has him again, since neighbouring states
  // alone are matched.
  for (std::size_t i = states.size(); i-- > 0;) {
    newest[i].resize(rosters[i].men.size());
    if (i + 1 == states.size()) {
      for (std::size_t m = 0; m < rosters[i].men.size(); ++m) newest[i][m] = rosters[i].men[m].at;
      continue;
    }
    for (std::size_t l = 0; l < rosters[i + 1].men.size(); ++l)
      if (matched[i + 1][l]) newest[i][*matched[i + 1][l]] = newest[i + 1][l];
  }

  std::vector<bool> complete(states.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    course.days.push_back(states[i].day);
    course.added.push_back(states[i].added);
    Step step{states[i].set, rosters[i], i > 0 ? &states[i - 1].set : nullptr, i > 0 ? &rosters[i - 1] : nullptr,
              i > 0 ? &matched[i] : nullptr, newest[i]};
    Span& span = course.spans.emplace_back();
    span.state = i;
    span.last_day = states[i].day;
    // The span starts the day after the earlier state: states at days 9 and 12 give 10 to 12. An
    // earlier state of unknown day leaves the start empty.
    if (i == 0)
      span.first_day = 0;
    else if (states[i - 1].day)
      span.first_day = *states[i - 1].day + 1;
    if (!span.last_day) span.first_day.reset();
    span.teams = team_spans(step);
    span.leaders = division_leaders(states[i].set);
    if (span.first_day && span.last_day) {
      std::vector<int> days = game_days(states[i].set, *span.first_day, *span.last_day);
      // Counts days with games, not the span's length, so off days around a single game day still
      // give game detail. `span.teams` must be filled by now, as day_games reads won, lost and
      // runs from it.
      if (days.size() == 1) {
        span.one_day = true;
        span.games = day_games(step, span.teams, days.front());
      }
    }
    complete[i] = season_complete(states[i].set);
    // True at a state that completes the season, not at further states kept after it.
    bool newly_complete = complete[i] && (i == 0 || !complete[i - 1]);
    for (std::size_t l = 0; l < rosters[i].men.size(); ++l)
      add_milestones(rosters[i].men[l], step.was(l), states[i].set, newly_complete, newest[i][l], states[i].day,
                     span.milestones);
    if (i > 0) {
      add_transactions(states[i - 1].set, rosters[i - 1], states[i].set, rosters[i], matched[i], newest[i],
                       states[i].day, span.transactions);
      span.moves = standing_moves(states[i - 1].set, states[i].set);
    } else if (before != nullptr) {
      add_season_change(*before, states[0].set, rosters[0], newest[0], goes_on, span.transactions);
    }
  }
  // The logs and the form read all the spans, so they come after the loop.
  course.logs = team_logs(states, course.spans, rosters.back());
  course.divisions = division_courses(states);
  for (int team : rosters.back().teams) course.form.push_back(team_form(course.spans, team, states.back().set));
  return course;
}

std::vector<SeasonCourse> history_courses(const std::vector<LabelledSeason>& seasons, const Careers& careers,
                                          const StatesOf& states_of) {
  std::vector<SeasonCourse> courses;
  courses.reserve(seasons.size());
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    std::vector<SeasonState> states = states_of ? states_of(k) : std::vector<SeasonState>{};
    // A season without kept states is taken as one state, so its course is a single span from the
    // season's start.
    if (states.empty()) states.push_back({seasons[k].set, state_day(seasons[k].set), ""});
    // One of the season before plays on where his career has a later season.
    CareerGoesOn goes_on = [&](const PlayerId& before) {
      std::optional<std::size_t> c = careers.career_of(k - 1, before);
      // With k = 3, a last season of 3 or later means he plays on; a last season of 2 means he
      // does not. For k = 0 the subtraction would wrap, but season_course is then given no season
      // before and does not use `goes_on`.
      return c && careers.careers[*c].seasons.back().season > k - 1;
    };
    courses.push_back(season_course(states, k > 0 ? &seasons[k - 1].set : nullptr, goes_on));
  }
  return courses;
}

}  // namespace dw::models
