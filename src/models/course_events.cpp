// What a season's course tells beyond its games: who joined, left, moved,
// went on the disabled list and came back, within a season and between
// seasons; the marks players passed; and how the divisions' order moved.
#include <algorithm>
#include <map>

#include "data/stats.h"
#include "models/course_parts.h"
#include "models/history.h"

namespace dw::models {

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a word. A value outside the cases gets the empty string, not an error.
const char* transaction_word(TransactionKind kind) {
  switch (kind) {
    case TransactionKind::joined: return "joined";
    case TransactionKind::left: return "left";
    case TransactionKind::moved: return "moved";
    case TransactionKind::disabled: return "placed on the disabled list";
    case TransactionKind::returned: return "returned from the disabled list";
    case TransactionKind::retired: return "retired";
  }
  return "";
}

const char* milestone_words(MilestoneKind kind) {
  switch (kind) {
    case MilestoneKind::career_home_runs: return "career home runs";
    case MilestoneKind::career_hits: return "career hits";
    case MilestoneKind::career_wins: return "career wins";
    case MilestoneKind::career_strikeouts: return "career strikeouts";
    case MilestoneKind::season_home_runs: return "home runs in the season";
    case MilestoneKind::season_wins: return "wins in the season";
    case MilestoneKind::season_average: return "batting average over the season";
  }
  return "";
}

// Writes a mark as readers expect it. A batting average is kept in thousandths and padded to three
// digits after the point, so 400 gives ".400" and 50 gives ".050"; other marks are grouped in
// thousands by commas.
std::string mark_text(MilestoneKind kind, long mark) {
  if (kind == MilestoneKind::season_average) {
    std::string digits = std::to_string(mark);
    return "." + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
  }
  std::string digits = std::to_string(mark), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits from it to the end make whole groups of three.
    // In 1000 that holds at i = 1, where 4 - 1 = 3, giving "1,000"; the test on i keeps 100 from
    // starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// ---- Milestones ----------------------------------------------------------------------

namespace {

struct CareerMarks {
  long hr = 0, hits = 0, wins = 0, strikeouts = 0;
};
// A man's career figures at a point of his season: his history, which is
// every season before, and the season's figures so far.
CareerMarks career_at(const Man& man, const BattingCounts& season, const std::optional<PitchingCounts>& pitching) {
  const PlayerRecord& p = *man.record;
  CareerMarks c;
  // The first term is widened to long, so the whole sum is done in long whatever the width of the
  // record's fields.
  c.hr = long{p.hist_hr[0]} + p.hist_hr[1] + season.hr;
  c.hits = long{p.hist_h[0]} + p.hist_h[1] + season.h;
  // Wins and strikeouts stay 0 unless the man's slot has a pitching record and the caller gave
  // season figures as well.
  if (man.pitcher != nullptr && pitching) {
    c.wins = long{man.pitcher->hist_w} + pitching->wins;
    c.strikeouts = long{man.pitcher->hist_k[0]} + man.pitcher->hist_k[1] + pitching->strikeouts;
  }
  return c;
}

}  // namespace

// Works out two career points and reports the marks between them. Both use the history in `later`,
// which a season does not change, so `before` is needed for its season figures alone, and without
// it the season counts from zero.
void add_milestones(const Man& later, const Man* before, const LeagueSet& set, bool complete,
                    std::optional<PlayerId> newest, std::optional<int> day, std::vector<Milestone>& out) {
  BattingCounts was_batting = before != nullptr ? before->batting : BattingCounts{};
  std::optional<PitchingCounts> was_pitching;
  // Set exactly when `later` has pitching figures, with zeros if `before` had none. The season
  // wins check below dereferences it on the strength of that.
  if (later.pitching) was_pitching = before != nullptr && before->pitching ? *before->pitching : PitchingCounts{};
  CareerMarks was = career_at(later, was_batting, was_pitching), is = career_at(later, later.batting, later.pitching);
  auto passed = [&](MilestoneKind kind, long from, long to, long every, bool repeating) {
    // The first mark strictly above `from`: going from 195 to 203 by hundreds gives (195 / 100 +
    // 1) * 100 = 200, which is reported. Starting from exactly 200 gives 300, so a mark already
    // reached is not told twice.
    long first = repeating ? (from / every + 1) * every : every;
    // One step can pass several marks, and each gets its own entry. The test against `from`
    // matters for a mark that does not repeat: from 41 to 42 home runs, 40 was passed earlier and
    // nothing is added.
    for (long mark = first; mark > from && mark <= to; mark += every) {
      out.push_back({kind, mark, to, course_name(later, newest), later.at.team, team_name_of(set, later.at.team), day});
      if (!repeating) break;
    }
  };
  passed(MilestoneKind::career_home_runs, was.hr, is.hr, 100, true);
  passed(MilestoneKind::career_hits, was.hits, is.hits, 1000, true);
  passed(MilestoneKind::season_home_runs, was_batting.hr, later.batting.hr, 40, false);
  if (later.pitching) {
    passed(MilestoneKind::career_wins, was.wins, is.wins, 100, true);
    passed(MilestoneKind::career_strikeouts, was.strikeouts, is.strikeouts, 1000, true);
    passed(MilestoneKind::season_wins, was_pitching->wins, later.pitching->wins, 20, false);
  }
  // .400 over a whole season, by a batter who qualifies as the leaders do.
  if (complete) {
    const BattingCounts& b = later.batting;
    // Qualifying depends on the games the team has played, taken here as its wins and losses in
    // the same state.
    WonLost team = record_of(set, later.at.team);
    BattingLine line;
    line.ab = static_cast<std::int16_t>(b.ab);
    line.bb = static_cast<std::int16_t>(b.bb);
    // Whole numbers keep the .400 test exact: 200 hits in 500 at-bats give 1000 >= 1000 and pass,
    // 199 give 995 and fail. The test for at-bats comes first because the figure reported is
    // divided by them. Adding half the at-bats before that division rounds to the nearest
    // thousandth.
    if (b.ab > 0 && 5L * b.h >= 2L * b.ab && qualifies_for_batting_average(line, team.wins + team.losses))
      out.push_back({MilestoneKind::season_average, 400, (1000L * b.h + b.ab / 2) / b.ab, course_name(later, newest),
                     later.at.team, team_name_of(set, later.at.team), day});
  }
}

// ---- Transactions -------------------------------------------------------------------

namespace {

// Groups the entries from `from` onward by kind, in the order TransactionKind gives them. The sort
// is stable, so within a kind the men stay in the order they were added, and what the caller
// already had in `out` is not touched.
void sort_transactions(std::vector<Transaction>& out, std::size_t from) {
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                   [](const Transaction& a, const Transaction& b) { return a.kind < b.kind; });
}

}  // namespace

// Goes over the later men first, then over the earlier men nobody was matched to. `matched` and
// `newest` are both indexed by the man's place in `later.men`, so they must be built from that
// same roster; `matched` holds indexes into `earlier.men`.
void add_transactions(const LeagueSet& earlier_set, const Roster& earlier, const LeagueSet& later_set,
                      const Roster& later, const std::vector<std::optional<std::size_t>>& matched,
                      const std::vector<std::optional<PlayerId>>& newest, std::optional<int> day,
                      std::vector<Transaction>& out) {
  std::size_t first = out.size();
  std::vector<bool> stays(earlier.men.size(), false);
  for (std::size_t l = 0; l < later.men.size(); ++l) {
    const Man& man = later.men[l];
    Transaction t;
    t.day = day;
    t.who = course_name(man, newest[l]);
    t.to = man.at.team;
    t.to_name = team_name_of(later_set, man.at.team);
    if (!matched[l]) {
      t.kind = TransactionKind::joined;
      out.push_back(t);
      continue;
    }
    const Man& was = earlier.men[*matched[l]];
    stays[*matched[l]] = true;
    // Only a change of team counts as a move; a new roster slot on the same team adds nothing.
    if (was.at.team != man.at.team) {
      // The move is a copy, so the team he came from does not carry over into a disabled list
      // entry made from `t` below. A man who changed teams and was hurt in the same step gets both
      // entries.
      Transaction moved = t;
      moved.kind = TransactionKind::moved;
      moved.from = was.at.team;
      moved.from_name = team_name_of(earlier_set, was.at.team);
      out.push_back(moved);
    }
    bool hurt = on_disabled_list(*man.record), was_hurt = on_disabled_list(*was.record);
    // Only a change of status is told. A man on the list in both states adds nothing, even if his
    // remaining days differ.
    if (hurt != was_hurt) {
      t.kind = hurt ? TransactionKind::disabled : TransactionKind::returned;
      if (hurt) t.days = man.record->dl_days;
      out.push_back(t);
    }
  }
  // Whoever no later man was matched to has left. This has to wait until the loop above has marked
  // everyone who stays.
  for (std::size_t e = 0; e < earlier.men.size(); ++e) {
    if (stays[e]) continue;
    const Man& was = earlier.men[e];
    Transaction t;
    t.day = day;
    t.kind = TransactionKind::left;
    t.who = course_name(was, std::nullopt);
    t.from = was.at.team;
    t.from_name = team_name_of(earlier_set, was.at.team);
    out.push_back(t);
  }
  sort_transactions(out, first);
}

// Finds who goes on through careers, not match_men, which wants an unchanged history and season
// figures that do not fall. Each man of the first roster joined, moved or simply stayed, and
// staying adds no entry; the men of `before` who remain either left or retired.
void add_season_change(const LeagueSet& before, const LeagueSet& first, const Roster& first_roster,
                       const std::vector<std::optional<PlayerId>>& newest, const CareerGoesOn& goes_on,
                       std::vector<Transaction>& out) {
  std::size_t start = out.size();
  // The rules of a history, over the two seasons alone: who goes on from
  // one to the other, and which team goes on as which.
  std::vector<LabelledSeason> pair{{"before", before}, {"first", first}};
  Careers careers = models::careers(pair);
  std::vector<Franchise> teams = franchises(pair);
  // From a season's number and a team's number in it to the franchise, so that teams of the two
  // seasons can be compared even if a franchise changed its number.
  std::map<std::pair<std::size_t, int>, std::size_t> franchise_of;
  for (std::size_t f = 0; f < teams.size(); ++f)
    for (const FranchiseSeason& s : teams[f].seasons) franchise_of[{s.season, s.team}] = f;
  auto franchise = [&](std::size_t season, int team) {
    auto it = franchise_of.find({season, team});
    return it == franchise_of.end() ? std::optional<std::size_t>() : it->second;
  };

  Roster before_roster = roster_of(before);
  std::vector<bool> went_on(before_roster.men.size(), false);
  // A career names its player by team and slot, while `went_on` is kept by place in the roster;
  // this turns one into the other.
  auto index_of = [&](const PlayerId& at) -> std::optional<std::size_t> {
    for (std::size_t e = 0; e < before_roster.men.size(); ++e)
      if (before_roster.men[e].at == at) return e;
    return std::nullopt;
  };
  // A player who has never played has no figures to follow him by: where
  // one of his name and hands, no history and no figures, was in his roster
  // slot of his team the season before, he is that one, who stayed.
  auto never_played = [&](const Man& man) {
    for (std::size_t e = 0; e < before_roster.men.size(); ++e) {
      const Man& was = before_roster.men[e];
      // A man already given to someone is passed over, so no two men of this season are both taken
      // for him by this rule.
      if (went_on[e] || was.at.slot != man.at.slot || franchise(0, was.at.team) != franchise(1, man.at.team) ||
          !same_name(was, man) || has_history(was) || has_history(man) || any(was.batting) ||
          (was.pitching && any(*was.pitching)))
        continue;
      return std::optional<std::size_t>(e);
    }
    return std::optional<std::size_t>();
  };
  for (std::size_t l = 0; l < first_roster.men.size(); ++l) {
    const Man& man = first_roster.men[l];
    Transaction t;
    t.between_seasons = true;
    t.who = course_name(man, newest[l]);
    t.to = man.at.team;
    t.to_name = team_name_of(first, man.at.team);
    // `was` starts empty. The career holding this man in season 1 is looked up, and its entry for
    // season 0, if there is one, says who he was.
    std::optional<std::size_t> career = careers.career_of(1, man.at), was;
    if (career)
      for (const CareerSeason& s : careers.careers[*career].seasons)
        if (s.season == 0) was = index_of(s.player);
    // The name and slot rule is only a fallback, for a man whose career gave no earlier self. He
    // counts as joined when both ways fail.
    if (!was) was = never_played(man);
    if (!was) {
      t.kind = TransactionKind::joined;
      out.push_back(t);
      continue;
    }
    went_on[*was] = true;
    const PlayerId& at = before_roster.men[*was].at;
    // Franchises are compared, not team numbers: a team that goes on under another number would
    // otherwise make movers of all its men.
    if (franchise(0, at.team) != franchise(1, man.at.team)) {
      t.kind = TransactionKind::moved;
      t.from = at.team;
      t.from_name = team_name_of(before, at.team);
      t.before = at;
      out.push_back(t);
    }
  }
  for (std::size_t e = 0; e < before_roster.men.size(); ++e) {
    if (went_on[e]) continue;
    const Man& was = before_roster.men[e];
    Transaction t;
    t.between_seasons = true;
    // Of the men not found again, those whose career `goes_on` says continues have left, and the
    // others retired. With no such function given, every one of them is put down as retired.
    t.kind = goes_on && goes_on(was.at) ? TransactionKind::left : TransactionKind::retired;
    t.who = course_name(was, std::nullopt);
    t.from = was.at.team;
    t.from_name = team_name_of(before, was.at.team);
    t.before = was.at;
    out.push_back(t);
  }
  sort_transactions(out, start);
}

// ---- The divisions' order -----------------------------------------------------------

std::vector<StandingMove> standing_moves(const LeagueSet& earlier, const LeagueSet& later) {
  std::vector<StandingMove> moves;
  for (int league = 0; league < 2; ++league) {
    const LeagueData& was = league == 0 ? earlier.a : earlier.b;
    const LeagueData& is = league == 0 ? later.a : later.b;
    for (bool east : {true, false}) {
      const std::int8_t(&now)[8] = east ? is.east_order : is.west_order;
      const std::int8_t(&then)[8] = east ? was.east_order : was.west_order;
      // Counts places over the valid entries alone, so an entry that is no team does not push the
      // next one down: a team after one team and one such entry is second. Returns 0 for a team
      // not in the order.
      auto place_in = [](const std::int8_t(&order)[8], int slot) {
        int place = 0;
        for (std::int8_t entry : order) {
          if (!is_team_index(entry)) continue;
          ++place;
          if (entry == slot) return place;
        }
        return 0;
      };
      for (std::int8_t slot : now) {
        if (!is_team_index(slot)) continue;
        // `to` is at least 1, since the slot comes from `now` itself. `from` is 0 for a team the
        // division did not hold before, and that is reported as a move too.
        int to = place_in(now, slot), from = place_in(then, slot);
        if (to == from) continue;
        StandingMove m{team_number(league, slot), FileText(is.team_name[slot]), league, east, from, to, {}};
        // Games behind are measured from the first entry of the later order, and left unset if
        // that entry is no team.
        if (is_team_index(now[0])) m.games_behind = games_behind(is.won_lost[now[0]], is.won_lost[slot]);
        moves.push_back(std::move(m));
      }
    }
  }
  return moves;
}

}  // namespace dw::models
