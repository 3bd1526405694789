// league.json: the season as data, for programs that want the figures
// without reading pages. Every value is decoded and named as what it is, as
// league.schema.json describes it: hands as letters, positions by their
// names, innings as whole outs, teams by their numbers and players by their
// roster slots; nothing stands for "none" but null or an absent entry.
#include <set>

#include "base/format.h"
#include "models/lineups.h"
#include "models/player.h"
#include "models/schedule.h"
#include "models/standings.h"
#include "site/search.h"
#include "site/shared.h"
#include "site/site.h"
#include "site/text.h"

namespace dw::site {

namespace {

// The version of the layout league.schema.json describes; it changes when a
// field changes its meaning or goes.
constexpr int kSchemaVersion = 1;

// JSON written as it goes, into one string: a site's file holds some 100,000
// values, and a tree of them built first would cost an allocation or more
// each. Strings are written as js_string writes them, which JSON reads as
// the same text (its \u escapes are JSON's).
class Writer {
 public:
  // An object or an array, as a value of its own or of the key before it.
  Writer& open(char bracket) {
    separate();
    out_ += bracket;
    fresh_ = true;
    return *this;
  }
  Writer& close(char bracket) {
    out_ += bracket;
    fresh_ = false;
    return *this;
  }
  Writer& key(std::string_view name) {
    separate();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    keyed_ = true;
    return *this;
  }
  Writer& number(long value) { return raw(std::to_string(value)); }
  // A figure as the pages show it, to their precision ("0.300", "4.03").
  Writer& figure(const std::string& text) { return raw(text); }
  Writer& text(std::string_view value) { return raw(js_string(value)); }
  Writer& null() { return raw("null"); }
  Writer& boolean(bool value) { return raw(value ? "true" : "false"); }
  Writer& field(std::string_view name, long value) { return key(name).number(value); }
  Writer& field(std::string_view name, std::string_view value) { return key(name).text(value); }
  Writer& page(std::string_view name, const std::string& path) {
    key(name);
    return path.empty() ? null() : text(path);
  }
  std::string done() && { return std::move(out_) + "\n"; }

 private:
  Writer& raw(std::string_view value) {
    separate();
    out_ += value;
    return *this;
  }
  // The comma before every value of an object or array but its first; a
  // key's value follows its colon.
  void separate() {
    if (keyed_) {
      keyed_ = false;
    } else {
      if (!fresh_ && !out_.empty()) out_ += ',';
      fresh_ = false;
    }
  }

  std::string out_;
  bool fresh_ = true;   // just after an opening bracket
  bool keyed_ = false;  // just after a key
};

void counts(Writer& w, const BattingLine& line) {
  w.field("at_bats", line.ab).field("hits", line.h).field("doubles", line.doubles);
  w.field("triples", line.triples).field("home_runs", line.hr).field("walks", line.bb);
  w.field("strikeouts", line.k);
}

void rates(Writer& w, const BattingLine& line, const models::OnBase& on_base) {
  w.key("batting_average").figure(average_text(line.bavg));
  w.key("slugging_average").figure(average_text(line.savg));
  w.key("on_base_percentage").figure(average_text(on_base.on_base));
  w.key("on_base_plus_slugging").figure(average_text(on_base.plus_slugging));
}

// A line against one hand of pitcher, which keeps no runs or stolen bases.
void split(Writer& w, const char* name, const BattingLine& line, const models::OnBase& on_base) {
  w.key(name).open('{');
  counts(w, line);
  rates(w, line, on_base);
  w.close('}');
}

// A period's line; the historical one ends with its splits by hand.
void batting(Writer& w, const char* name, const models::BattingRow& row, const models::OnBase& on_base,
             const models::PlayerCard* splits) {
  w.key(name).open('{');
  counts(w, row.line);
  w.field("runs", row.runs).field("runs_batted_in", row.rbi);
  w.field("stolen_bases", row.sb).field("caught_stealing", row.cs);
  rates(w, row.line, on_base);
  if (splits) {
    split(w, "vs_left", row.vs_left, splits->vs_left_on_base);
    split(w, "vs_right", row.vs_right, splits->vs_right_on_base);
  }
  w.close('}');
}

void pitching(Writer& w, const char* name, const models::PitchingRow& row,
              const models::PitchingRates& r, bool earned) {
  int outs = models::whole_outs(row.ip_tenths);
  w.key(name).open('{');
  w.field("wins", row.wins).field("losses", row.losses).field("games", row.games);
  w.field("games_started", row.started).field("complete_games", row.complete);
  w.field("shutouts", row.shutouts).field("saves", row.saves);
  w.field("outs", outs).field("innings", outs_text(outs));
  w.field("hits", row.hits).field("home_runs", row.homers).field("walks", row.walks);
  w.field("strikeouts", row.strikeouts);
  if (earned) w.field("earned_runs", row.earned);
  w.key("earned_run_average").figure(era_text(row.era));
  w.key("whip").figure(format_text("%.2f", static_cast<double>(r.whip)));
  w.key("strikeouts_per_nine").figure(format_text("%.1f", static_cast<double>(r.strikeouts_per_nine)));
  w.close('}');
}

void player(Writer& w, const models::PlayerCard& card, const SitePaths& paths) {
  w.open('{').field("slot", card.player.slot).page("page", paths.player(card.player));
  w.key("name").open('{');
  w.field("surname", decode(card.name.first.bytes()));
  w.field("given_name", decode(card.name.second.bytes()));
  w.field("full", player_name(card.name)).close('}');
  w.key("positions").open('[').text(position_text(card.position1));
  if (card.position2 != card.position1) w.text(position_text(card.position2));
  w.close(']');
  w.field("bats", std::string(1, card.bats)).field("throws", std::string(1, card.throws));
  w.key("disabled_days");
  if (card.disabled_days)
    w.number(*card.disabled_days);
  else
    w.null();
  const models::Ratings& g = card.ratings;
  w.key("ratings").open('{');
  w.field("power", g.power).field("speed", g.speed).field("bunting", g.bunting);
  w.field("hit_and_run", g.hit_and_run).field("range", g.range).field("arm", g.arm);
  w.field("clutch", g.clutch).field("injury", g.injury).field("streak", g.streak).close('}');
  w.key("batting").open('{');
  batting(w, "season", card.season, card.season_on_base, nullptr);
  batting(w, "historical", card.historical, card.historical_on_base, &card);
  w.close('}');
  w.key("pitching");
  if (card.pitching) {
    const models::PlayerCard::Pitching& p = *card.pitching;
    w.open('{').field("endurance", p.historical.endurance);
    pitching(w, "season", p.season, p.season_rates, true);
    pitching(w, "historical", p.historical, p.historical_rates, false);
    w.close('}');
  } else {
    w.null();
  }
  w.close('}');
}

void slot_or_null(Writer& w, const models::Listed& listed) {
  if (listed.player)
    w.number(listed.player->slot);
  else
    w.null();
}

void lineup(Writer& w, const char* name, const std::vector<models::LineupLine>& lines) {
  w.key(name).open('{');
  for (bool left : {true, false}) {
    w.key(left ? "vs_left" : "vs_right").open('[');
    for (const models::LineupLine& line : lines) {
      w.open('{').key("player");
      slot_or_null(w, left ? line.left : line.right);
      w.field("position", position_text(left ? line.left_position : line.right_position)).close('}');
    }
    w.close(']');
  }
  w.close('}');
}

void bench(Writer& w, const char* name, const std::vector<models::BenchLine>& lines) {
  w.key(name).open('{');
  for (bool left : {true, false}) {
    w.key(left ? "vs_left" : "vs_right").open('[');
    for (const models::BenchLine& line : lines) {
      const models::Listed& listed = left ? line.left : line.right;
      if (listed.player) w.number(listed.player->slot);
    }
    w.close(']');
  }
  w.close('}');
}

void roster(Writer& w, const models::SeasonTeam& team, const SitePaths& paths) {
  w.open('{').field("team_name", decode(team.data.team_name));
  w.key("players").open('[');
  for (int slot = 0; slot < kRosterSlots; ++slot)
    player(w, models::player_card(team.data, team.number, slot), paths);
  w.close(']');
  models::ManagerTables m = models::manager_tables(team.data, team.number);
  w.key("rotation").open('[');
  for (const models::RotationLine& line : m.rotation) {
    w.open('{').key("starter");
    if (line.starter)
      slot_or_null(w, *line.starter);
    else
      w.null();
    w.key("reliever");
    slot_or_null(w, line.reliever);
    w.close('}');
  }
  w.close(']');
  w.key("lineups").open('{');
  lineup(w, "no_dh", m.lineup_no_dh);
  lineup(w, "dh", m.lineup_dh);
  w.close('}').key("benches").open('{');
  bench(w, "no_dh", m.bench_no_dh);
  bench(w, "dh", m.bench_dh);
  w.close('}').key("reserve").open('[');
  for (const models::Listed& listed : m.reserve)
    if (listed.player) w.number(listed.player->slot);
  w.close(']').close('}');
}

// ---- What the season's course tells -------------------------------------------------

const char* transaction_key(models::TransactionKind kind) {
  switch (kind) {
    case models::TransactionKind::joined: return "joined";
    case models::TransactionKind::left: return "left";
    case models::TransactionKind::moved: return "moved";
    case models::TransactionKind::disabled: return "disabled";
    case models::TransactionKind::returned: return "returned";
    case models::TransactionKind::retired: return "retired";
  }
  return "";
}

const char* milestone_key(models::MilestoneKind kind) {
  switch (kind) {
    case models::MilestoneKind::career_home_runs: return "career_home_runs";
    case models::MilestoneKind::career_hits: return "career_hits";
    case models::MilestoneKind::career_wins: return "career_wins";
    case models::MilestoneKind::career_strikeouts: return "career_strikeouts";
    case models::MilestoneKind::season_home_runs: return "season_home_runs";
    case models::MilestoneKind::season_wins: return "season_wins";
    case models::MilestoneKind::season_average: return "season_average";
  }
  return "";
}

void day_fields(Writer& w, std::optional<int> day) {
  if (!day) {
    w.key("day").null().key("date").null();
    return;
  }
  w.field("day", *day + 1).field("date", models::day_text(*day));
}

void course_player(Writer& w, const models::CourseName& who, const SitePaths& paths, bool linked) {
  w.key("player").open('{').field("name", player_name(who.name));
  w.page("page", linked && who.newest ? paths.player(*who.newest) : std::string()).close('}');
}

void course_team(Writer& w, const char* name, int number, const models::FileText& title) {
  w.key(name);
  if (number == 0) {
    w.null();
    return;
  }
  w.open('{').field("number", number).field("name", team_title(title, number)).close('}');
}

void course(Writer& w, const SitePaths& paths, const models::SeasonCourse* course) {
  static const models::SeasonCourse kNone;
  const models::SeasonCourse& c = course != nullptr ? *course : kNone;
  w.key("games").open('[');
  for (const models::Span& span : c.spans)
    for (const models::DayGames& g : span.games) {
      w.open('{');
      day_fields(w, g.day);
      w.key("teams").open('[');
      for (const models::BoxSide& side : g.sides) w.number(side.team);
      w.close(']').key("runs").open('[');
      for (const models::BoxSide& side : g.sides) w.number(side.runs);
      w.close(']').key("winner");
      if (g.winner)
        w.number(*g.winner);
      else
        w.null();
      w.field("games", static_cast<long>(g.games.size()));
      w.page("box", paths.box(g.day, g.sides.front().team)).close('}');
    }
  w.close(']').key("transactions").open('[');
  for (const models::Span& span : c.spans)
    for (const models::Transaction& t : span.transactions) {
      w.open('{');
      day_fields(w, t.day);
      w.field("kind", transaction_key(t.kind));
      course_player(w, t.who, paths, t.kind != models::TransactionKind::retired);
      course_team(w, "from", t.from, t.from_name);
      course_team(w, "to", t.to, t.to_name);
      w.key("between_seasons").boolean(t.between_seasons);
      w.key("days");
      if (t.kind == models::TransactionKind::disabled)
        w.number(t.days);
      else
        w.null();
      w.close('}');
    }
  w.close(']').key("milestones").open('[');
  for (const models::Span& span : c.spans)
    for (const models::Milestone& m : span.milestones) {
      w.open('{');
      day_fields(w, m.day);
      w.field("kind", milestone_key(m.kind));
      bool average = m.kind == models::MilestoneKind::season_average;
      // An average's mark and figure as the pages' averages are given.
      auto figure = [&](long value) {
        if (average)
          w.figure(format_text("%.3f", static_cast<double>(value) / 1000));
        else
          w.number(value);
      };
      w.key("mark");
      figure(m.mark);
      w.key("value");
      figure(m.value);
      course_player(w, m.who, paths, true);
      course_team(w, "team", m.team, m.team_name);
      w.close('}');
    }
  w.close(']');
}

}  // namespace

std::string league_json(const LeagueSet& set, const SitePaths& paths, const models::SeasonCourse* season_course) {
  auto l = leagues(set);
  auto standings = models::standings(set.a, set.b);
  std::vector<models::ScheduleDate> days = models::schedule_days(set.a, set.b, {0, kScheduleDays});

  // Every slot a team is in: one that names a team file or a team, and one
  // that a division or a game refers to.
  std::set<int> numbers;
  for (const LeagueInfo& league : l)
    for (int slot = 0; slot < kTeamSlots; ++slot)
      if (league.data.team_file[slot][0] != '\0' || league.data.team_name[slot][0] != '\0')
        numbers.insert(models::team_number(league.index, slot));
  for (const models::LeagueStandings& s : standings)
    for (const auto* places : {&s.east, &s.west})
      for (const std::optional<models::Standing>& place : *places)
        if (place) numbers.insert(place->team);
  for (const models::ScheduleDate& day : days)
    for (const std::vector<models::Game>& games : day.games)
      for (const models::Game& game : games) numbers.insert({game.first_team, game.second_team});

  Writer w;
  w.open('{').field("schema_version", kSchemaVersion);
  w.field("generator", "dugoutwise-site " DUGOUTWISE_VERSION);
  w.key("leagues").open('[');
  for (const LeagueInfo& league : l) {
    w.open('{').field("key", league.key).field("file", league.index == 0 ? "dh.lgu" : "nondh.lgu");
    w.field("name", decode(league.data.name)).field("title", league_title(league));
    w.key("designated_hitter").boolean(league.index == 0);
    w.key("teams").open('[');
    for (int number : numbers)
      if (models::league_index_of(number) == league.index) w.number(number);
    w.close(']');
    const models::LeagueStandings& s = standings.at(static_cast<std::size_t>(league.index));
    w.key("divisions").open('{');
    for (auto [key, places] : {std::pair{"east", &s.east}, std::pair{"west", &s.west}}) {
      w.key(key).open('[');
      for (const std::optional<models::Standing>& place : *places)
        if (place) w.number(place->team);
      w.close(']');
    }
    w.close('}');
    w.key("schedule").open('[');
    for (const models::ScheduleDate& day : days) {
      const std::vector<models::Game>& games = day.games.at(static_cast<std::size_t>(league.index));
      if (games.empty()) continue;
      ScheduleDay calendar{};
      set_calendar_day(day.index, calendar);
      int month = 0;
      while (kCalendar[month].end_day <= day.index) ++month;
      w.open('{').field("day", day.index + 1).field("month", month + 4);
      w.field("day_of_month", calendar.day);
      w.field("date", std::string(calendar.month) + " " + std::to_string(calendar.day));
      w.key("games").open('[');
      for (const models::Game& game : games)
        w.open('{').field("first", game.first_team).field("second", game.second_team).close('}');
      w.close(']').close('}');
    }
    w.close(']').close('}');
  }
  w.close(']');

  w.key("teams").open('[');
  for (int number : numbers) {
    const LeagueInfo& league = l.at(static_cast<std::size_t>(models::league_index_of(number)));
    int slot = models::slot_of(number);
    std::string base = models::base_name_of(set, number);
    w.open('{').field("number", number).field("league", league.key).field("slot", slot);
    w.field("name", decode(league.data.team_name[slot]));
    w.key("team_file");
    if (base.empty())
      w.null();
    else
      w.text(decode(team_file_name_of(base)));
    w.page("page", paths.team(number));
    w.field("wins", league.data.won_lost[slot].wins).field("losses", league.data.won_lost[slot].losses);
    w.key("roster");
    const models::SeasonTeam* loaded = nullptr;
    for (std::size_t i = 0; i < set.teams.size() && !loaded; ++i)
      if (set.teams[i].number == number && !paths.teams.name_of_team[i].empty()) loaded = &set.teams[i];
    if (loaded)
      roster(w, *loaded, paths);
    else
      w.null();
    w.close('}');
  }
  w.close(']');
  course(w, paths, season_course);
  w.close('}');
  return std::move(w).done();
}

}  // namespace dw::site
