// The demo league's seasons, each played day by day over its schedule: the
// day's games, then the day's moves. The standings are the games' results;
// a season after the first follows from the one before it.
#include <algorithm>

#include "demo_league.h"
#include "demo_parts.h"

namespace dw {

namespace demo {

namespace {

// Fills a league's names and its schedule: teams in slots 0..count-1, East
// the first half, West the second; 162 game days from April 8 to October 30,
// every team playing on each, the first team of a game the visitor.
void make_schedule(Rng& rng, LeagueData& league, const char* name, const TeamName* teams, int count) {
  set_text(league.name, name);
  for (int t = 0; t < count; ++t) {
    set_text(league.team_file[t], teams[t].file);
    set_text(league.team_name[t], teams[t].name);
  }
  for (int d = 0; d < kScheduleDays; ++d) set_calendar_day(d, league.schedule[d]);
  constexpr int game_days = 162, span = kLastGameDay - kFirstGameDay + 1;
  // 162 game days spread over the span, opening day and the last day among them.
  auto played = [](int days) { return (2 * days * game_days + span) / (2 * span); };
  for (int i = 0; i < span; ++i) {
    if (played(i + 1) == played(i)) continue;  // a day off
    ScheduleDay& day = league.schedule[kFirstGameDay + i];
    std::array<int, kTeamSlots> shuffled{};
    for (int t = 0; t < count; ++t) shuffled[t] = t;
    for (int t = count - 1; t > 0; --t) std::swap(shuffled[t], shuffled[rng.range(0, t)]);
    for (int g = 0; g < count / 2; ++g) day.games[g] = nibbles(shuffled[2 * g + 1], shuffled[2 * g]);
  }
}

// A trade or a signing a league makes on a day of the season.
struct Move {
  int day;
  int league;
  bool trade;
};

// A season under way.
class SeasonPlay {
 public:
  SeasonPlay(Rng& rng, DemoYear& year) : rng_(rng), year_(year) {
    DemoSeason& season = year_.season;
    season.league_a = LeagueData{};
    season.league_b = LeagueData{};
    make_schedule(rng_, season.league_a, "Atlantic", kLeagueATeams, kTeamsA);
    make_schedule(rng_, season.league_b, "Frontier", kLeagueBTeams, kTeamsB);
    for (std::size_t t = 0; t < season.teams.size(); ++t) {
      Club& club = clubs_.emplace_back();
      club.designated_hitter = static_cast<int>(t) < kTeamsA;
      club.four_starters = has_four_starters(static_cast<int>(t) - (club.designated_hitter ? 0 : kTeamsA));
      club.form = rng_.unit() * 0.1 - 0.05;
      make_lineup(rng_, club.four_starters, season.teams[t].data.lineup);
      club.base = season.teams[t].data.lineup;
    }
    // Each league trades two or three times before August, once at least
    // in June or July, and signs one to three reserves.
    for (int league = 0; league < 2; ++league) {
      for (int n = rng_.range(2, 3), i = 0; i < n; ++i) {
        int day = i == 0 ? rng_.range(61, 121) : rng_.range(30, 121);
        moves_.push_back({day, league, true});
      }
      for (int n = rng_.range(1, 3); n > 0; --n) {
        int day = rng_.range(20, 180);
        moves_.push_back({day, league, false});
      }
    }
    std::stable_sort(moves_.begin(), moves_.end(), [](const Move& a, const Move& b) { return a.day < b.day; });
  }

  void play_day(int day) {
    if (day < kFirstGameDay || day > kLastGameDay) return;
    DemoSeason& season = year_.season;
    // The day's trades and signings come before its games: a player's
    // figures of the day are those he made for the team he is on.
    for (const Move& move : moves_) {
      if (move.day != day) continue;
      int first = move.league == 0 ? 0 : kTeamsA, count = move.league == 0 ? kTeamsA : kTeamsB;
      // A few tries: the players drawn may not be free to go.
      for (int tries = 0; tries < 20; ++tries)
        if (move.trade ? trade_hitters(rng_, year_, first, count) : sign_reserve(rng_, year_, clubs_, first, count))
          break;
    }
    for (int league = 0; league < 2; ++league) {
      const ScheduleDay& today = (league == 0 ? season.league_a : season.league_b).schedule[day];
      int first = league == 0 ? 0 : kTeamsA;
      for (std::uint8_t game : today.games) {
        if (game == 0) continue;
        int visitor = game >> 4, home = game & 15;
        bool visitor_won = play_game(rng_, team(first + visitor), team(first + home));
        ++wins_[league][static_cast<std::size_t>(visitor_won ? visitor : home)];
        ++losses_[league][static_cast<std::size_t>(visitor_won ? home : visitor)];
      }
    }
    // Who got hurt goes on the disabled list after the game.
    for (std::size_t t = 0; t < season.teams.size(); ++t) disabled_list_day(rng_, season.teams[t].data, clubs_[t]);
  }

  // The league files as they stand: each team's record and the divisions
  // in standing order, the better record first.
  void standings() {
    for (int league = 0; league < 2; ++league) {
      LeagueData& data = league == 0 ? year_.season.league_a : year_.season.league_b;
      int count = league == 0 ? kTeamsA : kTeamsB;
      const auto& w = wins_[league];
      const auto& l = losses_[league];
      for (int t = 0; t < count; ++t) {
        data.won_lost[t].wins = static_cast<std::int8_t>(std::min(w[static_cast<std::size_t>(t)], 127));
        data.won_lost[t].losses = static_cast<std::int8_t>(std::min(l[static_cast<std::size_t>(t)], 127));
      }
      auto order_division = [&](std::int8_t (&order)[8], int first, int size) {
        std::vector<int> division;
        for (int t = first; t < first + size; ++t) division.push_back(t);
        std::stable_sort(division.begin(), division.end(), [&](int a, int b) {
          return w[static_cast<std::size_t>(a)] - l[static_cast<std::size_t>(a)] >
                 w[static_cast<std::size_t>(b)] - l[static_cast<std::size_t>(b)];
        });
        for (int i = 0; i < 8; ++i)
          order[i] = static_cast<std::int8_t>(i < size ? division[static_cast<std::size_t>(i)] : -1);
      };
      order_division(data.east_order, 0, count / 2);
      order_division(data.west_order, count / 2, count / 2);
    }
  }

 private:
  GameTeam team(int t) {
    std::size_t at = static_cast<std::size_t>(t);
    return {year_.season.teams[at].data, clubs_[at], year_.ages[at]};
  }

  Rng& rng_;
  DemoYear& year_;
  std::vector<Club> clubs_;
  std::vector<Move> moves_;
  std::array<std::array<int, kTeamSlots>, 2> wins_{}, losses_{};
};

// The first season's teams, not yet played, and the generator that made
// them, which goes on to play their season.
struct FirstYear {
  explicit FirstYear(std::uint32_t seed) : rng(seed) {
    for (int t = 0; t < kTeamsA; ++t)
      year.season.teams.push_back({kLeagueATeams[t].file,
                                   make_team(rng, kLeagueATeams[t].name, true, has_four_starters(t))});
    for (int t = 0; t < kTeamsB; ++t)
      year.season.teams.push_back({kLeagueBTeams[t].file,
                                   make_team(rng, kLeagueBTeams[t].name, false, has_four_starters(t))});
    year.ages = first_ages(year.season.teams.size());
  }
  Rng rng;
  DemoYear year;
};

// What a caller follows of the seasons played: the last season after each
// of its days, or each season at its end.
struct Follow {
  const std::function<void(int, const DemoYear&)>* day = nullptr;
  const std::function<void(int, const DemoYear&)>* season = nullptr;
};

// Seasons 1 to `number` from `seed`, the last through day index `through`.
DemoYear play_seasons(std::uint32_t seed, int number, int through, Follow follow = {}) {
  FirstYear first(seed);
  DemoYear& year = first.year;
  for (int k = 1; k <= number; ++k) {
    Rng later(kDemoSeed + 7919u * static_cast<std::uint32_t>(k));
    Rng& rng = k == 1 ? first.rng : later;
    if (k > 1) offseason(rng, year);
    SeasonPlay season(rng, year);
    bool last = k == number;
    for (int day = 0; day <= (last ? std::min(through, kScheduleDays - 1) : kLastGameDay); ++day) {
      season.play_day(day);
      if (last && follow.day != nullptr) {
        season.standings();
        (*follow.day)(day, year);
      }
    }
    season.standings();
    if (follow.season != nullptr) (*follow.season)(k, year);
  }
  return year;
}

}  // namespace

}  // namespace demo

DemoSeason make_demo_season(std::uint32_t seed) { return demo::play_seasons(seed, 1, kDemoLastGameDay).season; }

DemoYear make_demo_year(int number) { return demo::play_seasons(demo::kDemoSeed, number, kDemoLastGameDay); }

DemoYear make_demo_year(int number, int through) { return demo::play_seasons(demo::kDemoSeed, number, through); }

void play_demo_year(int number, const std::function<void(int day, const DemoYear& year)>& after) {
  demo::play_seasons(demo::kDemoSeed, number, kScheduleDays - 1, {.day = &after});
}

void play_demo_years(int last, const std::function<void(int number, const DemoYear& year)>& after) {
  demo::play_seasons(demo::kDemoSeed, last, kScheduleDays - 1, {.season = &after});
}

}  // namespace dw
