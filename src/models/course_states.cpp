// A season's states: the day each stands at, its players and their season
// figures, and who of one state is who of the next.
#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "base/format.h"
#include "data/stats.h"
#include "models/course_parts.h"
#include "models/history.h"
#include "models/player.h"

namespace dw::models {

namespace {

// Each counted team's scheduled games through each day.
struct ScheduledGames {
  // Team numbers; teams[t] goes with row t of `through`, so both must keep the same order and
  // length.
  std::vector<int> teams;
  std::vector<std::array<int, kScheduleDays>> through;  // by team, by day index
};

ScheduledGames scheduled_games(const LeagueSet& set) {
  ScheduledGames s;
  for (std::size_t i : season_teams(set)) s.teams.push_back(set.teams[i].number);
  s.through.resize(s.teams.size());
  for (std::size_t t = 0; t < s.teams.size(); ++t) {
    int number = s.teams[t];
    // Dereferenced without a test: this relies on every team season_teams counts having a number
    // that belongs to a league.
    const LeagueData& league = *league_of(set, number);
    // `count` is set once for each team and not for each day, which makes `through` a running
    // total. Its last column is therefore the team's whole schedule.
    int slot = slot_of(number), count = 0;
    for (int d = 0; d < kScheduleDays; ++d) {
      for (std::uint8_t game : league.schedule[d].games) {
        // A zero byte is no game. Without this test both its halves would match slot 0, and that
        // team would gain two games for every empty entry.
        if (game == 0) continue;
        // Each half of the byte is one team's slot, so a game counts for either side: 0x35 adds
        // one for slot 3 and one for slot 5.
        count += (static_cast<int>(high4(game)) == slot) + (static_cast<int>(low4(game)) == slot);
      }
      s.through[t][static_cast<std::size_t>(d)] = count;
    }
  }
  return s;
}

// A player's history: the figures no day of a season changes.
std::array<long, 18> history_of(const PlayerRecord& p) {
  // Four single figures and seven pairs fill the 18 places. The halves of a pair are kept apart,
  // so two men whose sums agree but whose halves differ do not compare equal.
  std::array<long, 18> all{p.hist_runs, p.hist_rbi, p.hist_sb, p.hist_cs};
  std::size_t at = 4;
  for (const auto* pair : {&p.hist_ab, &p.hist_h, &p.hist_2b, &p.hist_3b, &p.hist_hr, &p.hist_bb, &p.hist_k}) {
    all[at++] = (*pair)[0];
    all[at++] = (*pair)[1];
  }
  return all;
}
std::array<long, 17> pitching_history_of(const PitcherRecord& q) {
  // Nine single figures and four pairs fill the 17 places; `at` starts after the nine.
  std::array<long, 17> all{q.hist_w, q.hist_l, q.hist_g, q.hist_cg, q.hist_gs, q.hist_sho, q.hist_sv, q.hist_ip_tenths,
                           q.hist_era_x100};
  std::size_t at = 9;
  for (const auto* pair : {&q.hist_h, &q.hist_bb, &q.hist_k, &q.hist_hr}) {
    all[at++] = (*pair)[0];
    all[at++] = (*pair)[1];
  }
  return all;
}

// Both name parts and the hands, as one key.
std::array<char, kIdentitySize> identity_of(const PlayerRecord& p) {
  std::array<char, kIdentitySize> key{};
  // strnlen stops at the field's end when a name fills it without a zero byte. Bytes after the
  // first zero are not copied, so leftovers there cannot make one name look like two.
  std::size_t first = strnlen(p.name1, sizeof p.name1), second = strnlen(p.name2, sizeof p.name2);
  std::memcpy(key.data(), p.name1, first);
  // The second part starts at a fixed place whatever the first part's length, so "AB" with "C" and
  // "A" with "BC" give different keys.
  std::memcpy(key.data() + sizeof p.name1, p.name2, second);
  key[kIdentitySize - 2] = static_cast<char>('0' + high4(p.bats));
  key[kIdentitySize - 1] = p.throws != 0 ? 'R' : 'L';
  return key;
}

// `a` is the earlier and `b` the later. Equal figures pass, as a man may not have played in
// between.
bool none_fall(const BattingCounts& a, const BattingCounts& b) {
  return b.ab >= a.ab && b.h >= a.h && b.doubles >= a.doubles && b.triples >= a.triples && b.hr >= a.hr &&
         b.runs >= a.runs && b.rbi >= a.rbi && b.bb >= a.bb && b.k >= a.k && b.sb >= a.sb && b.cs >= a.cs;
}
bool none_fall(const PitchingCounts& a, const PitchingCounts& b) {
  return b.wins >= a.wins && b.losses >= a.losses && b.saves >= a.saves && b.games >= a.games &&
         b.started >= a.started && b.complete >= a.complete && b.shutouts >= a.shutouts && b.outs >= a.outs &&
         b.hits >= a.hits && b.earned >= a.earned && b.walks >= a.walks && b.strikeouts >= a.strikeouts &&
         b.homers >= a.homers;
}

// Whether `later` can be `earlier` a little further on in the season.
bool same_man(const Man& earlier, const Man& later) {
  if (earlier.identity != later.identity || earlier.history != later.history) return false;
  if (!none_fall(earlier.batting, later.batting)) return false;
  // Pitching is compared only if both states have a record for him. A man who moved between a slot
  // with one and a slot without is judged by his name, hands and batting alone.
  if (earlier.pitching && later.pitching)
    return earlier.pitching_history == later.pitching_history && none_fall(*earlier.pitching, *later.pitching);
  return true;
}

}  // namespace

bool same_name(const Man& a, const Man& b) { return a.identity == b.identity; }

bool has_history(const Man& man) {
  auto nonzero = [](long v) { return v != 0; };
  return std::any_of(man.history.begin(), man.history.end(), nonzero) ||
         (man.pitcher != nullptr && std::any_of(man.pitching_history.begin(), man.pitching_history.end(), nonzero));
}

// Finds the day by comparing the games each team has played with the running totals of its
// schedule. All counted teams must agree on one day; if some have played a day's games and others
// have not, there may be no such day and the result is empty.
std::optional<int> state_day(const LeagueSet& set) {
  ScheduledGames s = scheduled_games(set);
  for (int d = 0; d < kScheduleDays; ++d) {
    bool all = true;
    for (std::size_t t = 0; t < s.teams.size() && all; ++t) {
      WonLost r = record_of(set, s.teams[t]);
      all = s.through[t][static_cast<std::size_t>(d)] == r.wins + r.losses;
    }
    // The earliest day that fits is taken, as days without games leave the totals unchanged. With
    // every team at 0-0, that is day 0 if nobody plays on it, and no day at all if somebody does.
    if (all) return d;
  }
  return std::nullopt;
}

bool season_complete(const LeagueSet& set) {
  ScheduledGames s = scheduled_games(set);
  bool any_games = false;
  for (std::size_t t = 0; t < s.teams.size(); ++t) {
    WonLost r = record_of(set, s.teams[t]);
    int all = s.through[t].back();
    if (all != r.wins + r.losses) return false;
    // Keeps an empty schedule from passing as a finished season: every team would then match with
    // 0 games of 0.
    any_games = any_games || all > 0;
  }
  return any_games;
}

std::string day_text(int day) {
  ScheduleDay calendar{};
  set_calendar_day(day, calendar);
  return std::string(calendar.month) + " " + std::to_string(calendar.day);
}

WonLost record_of(const LeagueSet& set, int number) {
  const LeagueData* league = league_of(set, number);
  if (league == nullptr) return {0, 0};
  return league->won_lost[slot_of(number)];
}

FileText team_name_of(const LeagueSet& set, int number) {
  const LeagueData* league = league_of(set, number);
  if (league == nullptr) return {};
  return FileText(league->team_name[slot_of(number)]);
}

// The men point into `set` for their records, so `set` must stay in place and unchanged for as
// long as the roster is used. The season figures and histories are copied out.
Roster roster_of(const LeagueSet& set) {
  Roster r;
  std::vector<std::size_t> teams = season_teams(set);
  r.men.reserve(teams.size() * kRosterSlots);
  for (std::size_t i : teams) {
    const SeasonTeam& team = set.teams[i];
    r.teams.push_back(team.number);
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = team.data.players[slot];
      // A slot counts as empty only when both name parts are; a man with just one of them is kept.
      if (p.name1[0] == '\0' && p.name2[0] == '\0') continue;
      Man& man = r.men.emplace_back();
      man.at = {team.number, slot};
      man.record = &p;
      man.identity = identity_of(p);
      man.history = history_of(p);
      // Filled by position, so the order here must follow the fields of BattingCounts. Figures
      // held in two halves are summed, the others taken as they are.
      man.batting = {sum16(p.season_ab), sum16(p.season_h), sum16(p.season_2b), sum16(p.season_3b),
                     sum16(p.season_hr), p.season_runs,      p.season_rbi,       sum16(p.season_bb),
                     sum16(p.season_k),  p.season_sb,        p.season_cs};
      // Later slots keep a null `pitcher`, no `pitching` and an all-zero pitching history, which
      // other code here tests for.
      if (slot < kPitchingRecords) {
        const PitcherRecord& q = team.data.pitchers[slot];
        man.pitcher = &q;
        man.pitching_history = pitching_history_of(q);
        // Also filled by position. Innings are turned into outs, so that two states can be
        // compared and subtracted as whole numbers.
        man.pitching = PitchingCounts{q.season_w,        q.season_l,         q.season_sv,      q.season_g,
                                      q.season_gs,       q.season_cg,        q.season_sho,     whole_outs(q.season_ip_tenths),
                                      sum16(q.season_h), q.season_er,        sum16(q.season_bb), sum16(q.season_k),
                                      sum16(q.season_hr)};
      }
    }
  }
  return r;
}

// Works in two passes: first the men still in their old slot, then those who moved, among the
// earlier men left over. A man who stayed is thus settled before a namesake elsewhere can put him
// in doubt.
std::vector<std::optional<std::size_t>> match_men(const Roster& earlier, const Roster& later) {
  std::vector<std::optional<std::size_t>> of_later(later.men.size());
  std::vector<bool> taken(earlier.men.size(), false);
  // Each man of the earlier state by his team's number and his slot.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // One row more than there are team numbers, so a number can index its row directly without
  // subtracting one.
  std::vector<std::size_t> at_slot((kTeamNumbers + 1) * kRosterSlots, kNone);
  auto place = [](const PlayerId& at) { return static_cast<std::size_t>(at.team * kRosterSlots + at.slot); };
  for (std::size_t e = 0; e < earlier.men.size(); ++e) at_slot[place(earlier.men[e].at)] = e;
  // The man who stayed where he was.
  for (std::size_t l = 0; l < later.men.size(); ++l) {
    std::size_t e = at_slot[place(later.men[l].at)];
    if (e == kNone || !same_man(earlier.men[e], later.men[l])) continue;
    of_later[l] = e;
    taken[e] = true;
  }
  // The man who moved: the one candidate left, whom no other claims.
  std::map<std::array<char, kIdentitySize>, std::vector<std::size_t>> free_earlier;
  for (std::size_t e = 0; e < earlier.men.size(); ++e)
    if (!taken[e]) free_earlier[earlier.men[e].identity].push_back(e);
  std::vector<std::optional<std::size_t>> candidate(later.men.size());
  std::map<std::size_t, int> claims;
  for (std::size_t l = 0; l < later.men.size(); ++l) {
    if (of_later[l]) continue;
    auto it = free_earlier.find(later.men[l].identity);
    if (it == free_earlier.end()) continue;
    std::vector<std::size_t> fits;
    for (std::size_t e : it->second)
      if (same_man(earlier.men[e], later.men[l])) fits.push_back(e);
    // Every fit counts as a claim, even from a man with several. If one man fits 7 and 8 and
    // another only 7, then 7 has two claims and neither man gets it.
    for (std::size_t e : fits) ++claims[e];
    if (fits.size() == 1) candidate[l] = fits.front();
  }
  // A separate loop because a claim made by a later man in the list can still spoil a candidate;
  // the counts must be final first.
  for (std::size_t l = 0; l < later.men.size(); ++l)
    if (candidate[l] && claims[*candidate[l]] == 1) of_later[l] = candidate[l];
  return of_later;
}

// Season figures less those of `before`, in the field order of BattingCounts. For a pair from
// match_men no difference is negative, since none of the figures may fall there.
BattingCounts batting_change(const Man& later, const Man* before) {
  BattingCounts c = later.batting;
  if (before == nullptr) return c;
  const BattingCounts& b = before->batting;
  return {c.ab - b.ab,     c.h - b.h,     c.doubles - b.doubles, c.triples - b.triples,
          c.hr - b.hr,     c.runs - b.runs, c.rbi - b.rbi,       c.bb - b.bb,
          c.k - b.k,       c.sb - b.sb,   c.cs - b.cs};
}

std::optional<PitchingCounts> pitching_change(const Man& later, const Man* before) {
  if (!later.pitching) return std::nullopt;
  PitchingCounts c = *later.pitching;
  // Without an earlier pitching record there is nothing to subtract, so his whole season's
  // pitching counts as the change.
  if (before == nullptr || !before->pitching) return c;
  const PitchingCounts& b = *before->pitching;
  return PitchingCounts{c.wins - b.wins,   c.losses - b.losses,     c.saves - b.saves,   c.games - b.games,
                        c.started - b.started, c.complete - b.complete, c.shutouts - b.shutouts, c.outs - b.outs,
                        c.hits - b.hits,   c.earned - b.earned,     c.walks - b.walks,   c.strikeouts - b.strikeouts,
                        c.homers - b.homers};
}

// Compares with zeros field by field instead of adding up, so a fall in one figure cannot cancel a
// rise in another.
bool any(const BattingCounts& c) { return c != BattingCounts{}; }
bool any(const PitchingCounts& c) { return c != PitchingCounts{}; }

CourseName course_name(const Man& man, std::optional<PlayerId> newest) {
  return {{FileText(man.record->name1), FileText(man.record->name2)},
          bats_letter(*man.record),
          throws_letter(*man.record),
          newest};
}

// Looks for a sign that `newer` is really the earlier state: first its day, then the teams'
// records, then the players' figures. Returns the first reason found as a piece of a sentence, or
// nothing.
std::optional<std::string> falls_behind(const LeagueSet& newer, const LeagueSet& older) {
  std::optional<int> new_day = state_day(newer), old_day = state_day(older);
  // The days are compared only if both are known, and two states of the same day pass on to the
  // finer checks.
  if (new_day && old_day && *new_day < *old_day)
    return "its games stand at " + day_text(*new_day) + ", before " + day_text(*old_day);
  Roster a = roster_of(older), b = roster_of(newer);
  for (int number : a.teams) {
    WonLost was = record_of(older, number), is = record_of(newer, number);
    if (is.wins < was.wins || is.losses < was.losses)
      return format_text("team %d's won and lost fall from %d-%d to %d-%d", number, was.wins, was.losses, is.wins,
                         is.losses);
  }
  std::map<std::array<int, 2>, const Man*> at;
  for (const Man& m : a.men) at[{m.at.team, m.at.slot}] = &m;
  for (const Man& m : b.men) {
    auto it = at.find({m.at.team, m.at.slot});
    if (it == at.end()) continue;
    const Man& was = *it->second;
    // Another man in the slot says nothing about time, so only a slot still held by the same name,
    // hands and history is compared.
    if (was.identity != m.identity || was.history != m.history) continue;
    bool falls = !none_fall(was.batting, m.batting) ||
                 (was.pitching && m.pitching && !none_fall(*was.pitching, *m.pitching));
    // Slots count from 0 in the code and from 1 in the message.
    if (falls)
      return format_text("the season figures of team %d's roster slot %d fall", m.at.team, m.at.slot + 1);
  }
  return std::nullopt;
}

}  // namespace dw::models
