// league.json: the season as data, for programs that want the figures
// without reading pages. Every value is decoded and named as what it is, as
// league.schema.json describes it: hands as letters, positions by their
// names, innings as whole outs, teams by their numbers and players by their
// roster slots; nothing stands for "none" but null or an absent entry.
#include <set>

#include "base/format.h"
#include "models/catalogue.h"
#include "site/figures.h"
#include "site/json.h"
#include "site/search.h"
#include "site/shared.h"
#include "site/site.h"
#include "site/text.h"

namespace dw::site {

namespace {

// The version of the layout league.schema.json describes; it changes when a
// field changes its meaning or goes.
constexpr int kSchemaVersion = 1;

using Writer = JsonWriter;

// A figure against the league as the pages show it, or null for none.
void figure(Writer& w, const char* name, models::Figure which, std::optional<double> value) {
  // The value goes out as the pages round it, so data and pages agree. An empty text means there
  // is nothing to show and becomes null, but the key is written either way.
  std::string shown = shown_figure(which, value);
  w.key(name);
  if (shown.empty())
    w.null();
  else
    w.figure(shown);
}

// Shared by the period lines and the splits by hand, so a field added here appears in both.
void counts(Writer& w, const BattingLine& line) {
  w.field("at_bats", line.ab).field("hits", line.h).field("doubles", line.doubles);
  w.field("triples", line.triples).field("home_runs", line.hr).field("walks", line.bb);
  w.field("strikeouts", line.k);
}

// The two averages come from the line itself and the other two from the on-base figures worked out
// for it, so the caller must pass a pair that belong together.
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

// A period's line; the historical one ends with its splits by hand, the
// season's with its figures against the league.
void batting(Writer& w, const char* name, const models::BattingRow& row, const models::OnBase& on_base,
             const models::PlayerCard* splits, const models::BatterSeason* season) {
  w.key(name).open('{');
  counts(w, row.line);
  w.field("runs", row.runs).field("runs_batted_in", row.rbi);
  w.field("stolen_bases", row.sb).field("caught_stealing", row.cs);
  rates(w, row.line, on_base);
  // The pointer to the card chooses the ending: the historical line passes one and gets its
  // splits, the season's passes null and gets the figures against the league.
  if (splits) {
    split(w, "vs_left", row.vs_left, splits->vs_left_on_base);
    split(w, "vs_right", row.vs_right, splits->vs_right_on_base);
  } else {
    using models::Figure;
    // A batter with no figures for the season still gets all four keys, each null, so a reader can
    // count on finding them.
    figure(w, "ops_plus", Figure::ops_plus, season ? season->ops_plus : std::nullopt);
    figure(w, "woba", Figure::woba, season ? season->woba : std::nullopt);
    figure(w, "wrc_plus", Figure::wrc_plus, season ? season->wrc_plus : std::nullopt);
    figure(w, "war", Figure::batting_war, season ? season->war : std::nullopt);
  }
  w.close('}');
}

// A period's line; the season's, with its earned runs, ends with its
// figures against the league.
void pitching(Writer& w, const char* name, const models::PitchingRow& row,
              const models::PitchingRates& r, bool earned, const models::PitcherSeason* season) {
  // Outs and innings are both written from this one whole number, so they cannot disagree.
  int outs = models::whole_outs(row.ip_tenths);
  w.key(name).open('{');
  w.field("wins", row.wins).field("losses", row.losses).field("games", row.games);
  w.field("games_started", row.started).field("complete_games", row.complete);
  w.field("shutouts", row.shutouts).field("saves", row.saves);
  w.field("outs", outs).field("innings", outs_text(outs));
  w.field("hits", row.hits).field("home_runs", row.homers).field("walks", row.walks);
  w.field("strikeouts", row.strikeouts);
  // The historical line is passed false here and has no earned_runs field at all, rather than a
  // zero that would read as a real figure.
  if (earned) w.field("earned_runs", row.earned);
  w.key("earned_run_average").figure(era_text(row.era));
  w.key("whip").figure(format_text("%.2f", static_cast<double>(r.whip)));
  w.key("strikeouts_per_nine").figure(format_text("%.1f", static_cast<double>(r.strikeouts_per_nine)));
  if (earned) {
    using models::Figure;
    // As for batters, a null season leaves the keys in place with null values.
    figure(w, "era_plus", Figure::era_plus, season ? season->era_plus : std::nullopt);
    figure(w, "fip", Figure::fip, season ? season->fip : std::nullopt);
    figure(w, "war", Figure::pitching_war, season ? season->war : std::nullopt);
  }
  w.close('}');
}

// Writes one player as an object. The writer works in a stream, so the order of the calls is the
// order of the fields, and each open needs its close before the next sibling starts.
void player(Writer& w, const models::PlayerCard& card, const SitePaths& paths, const models::SeasonFigures& figures) {
  w.open('{').field("slot", card.player.slot).page("page", paths.player(card.player));
  w.key("name").open('{');
  w.field("surname", decode(card.name.first.bytes()));
  w.field("given_name", decode(card.name.second.bytes()));
  w.field("full", player_name(card.name)).close('}');
  w.key("positions").open('[').text(position_text(card.position1));
  // A player with one position has it in both fields; it is then listed once, so the array has one
  // entry or two.
  if (card.position2 != card.position1) w.text(position_text(card.position2));
  w.close(']');
  // Each hand is a single char, made into a string of one letter so that it is written as text.
  w.field("bats", std::string(1, card.bats)).field("throws", std::string(1, card.throws));
  w.key("disabled_days");
  // Null says that no number of days is recorded; a recorded 0 would be written as 0.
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
  // The season line gets the figures against the league and no splits, the historical line the
  // reverse. The two pointers are what tells them apart inside batting().
  batting(w, "season", card.season, card.season_on_base, nullptr, figures.batter(card.player));
  batting(w, "historical", card.historical, card.historical_on_base, &card, nullptr);
  w.close('}');
  w.key("pitching");
  // A player without a pitching record has null for the whole member, not an object full of zeros.
  if (card.pitching) {
    const models::PlayerCard::Pitching& p = *card.pitching;
    w.open('{').field("endurance", p.historical.endurance);
    pitching(w, "season", p.season, p.season_rates, true, figures.pitcher(card.player));
    pitching(w, "historical", p.historical, p.historical_rates, false, nullptr);
    w.close('}');
  } else {
    w.null();
  }
  w.close('}');
}

// An entry that names nobody keeps its place as null in a lineup and the
// rotation; a bench and the reserve list are lists of those they name.
void slot_or_null(Writer& w, const models::Listing& listing) {
  // Writing null keeps the array's length, so an entry's index still gives its turn in the
  // rotation.
  if (listing)
    w.number(listing->player.slot);
  else
    w.null();
}

void lineup(Writer& w, const char* name, const std::vector<models::LineupLine>& lines) {
  w.key(name).open('{');
  // Both hands are read from the same lines, left first, each taking its own side of the line.
  for (bool left : {true, false}) {
    w.key(left ? "vs_left" : "vs_right").open('[');
    for (const models::LineupLine& line : lines) {
      if (line.pitcher_slot) continue;  // the pitcher's turn is no entry of the tables
      w.open('{').key("player");
      slot_or_null(w, left ? line.left : line.right);
      // The position is written even when nobody is named, as the table can hold the one without
      // the other.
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
      const models::Listing& listing = left ? line.left : line.right;
      // Empty places are dropped, so an index in this array says nothing about the line it came
      // from.
      if (listing) w.number(listing->player.slot);
    }
    w.close(']');
  }
  w.close('}');
}

void roster(Writer& w, const models::Team& team, const SitePaths& paths, const models::SeasonFigures& figures) {
  w.open('{').field("team_name", decode(team.name.bytes()));
  w.key("players").open('[');
  for (const models::PlayerCard& card : team.players) player(w, card, paths, figures);
  w.close(']');
  // One model holds the rotation, the lineups, the benches and the reserve list, so all of them
  // are read from here.
  const models::ManagerTables& m = team.model<catalogue::Rotation>();
  w.key("rotation").open('[');
  for (const models::RotationLine& line : m.rotation) {
    w.open('{').key("starter");
    slot_or_null(w, line.starter);
    w.key("reliever");
    slot_or_null(w, line.reliever);
    w.close('}');
  }
  w.close(']');
  w.key("lineups").open('{');
  lineup(w, "no_dh", m.lineup_no_dh);
  lineup(w, "dh", m.lineup_dh);
  // Closes the lineups before opening the benches, which makes the two siblings in the roster's
  // object.
  w.close('}').key("benches").open('{');
  bench(w, "no_dh", m.bench_no_dh);
  bench(w, "dh", m.bench_dh);
  w.close('}').key("reserve").open('[');
  for (const models::Listing& listing : m.reserve)
    if (listing) w.number(listing->player.slot);
  w.close(']').close('}');
}

// A league-season's constants, as its constants page shows them; null for
// a league that has none.
void constants(Writer& w, const std::optional<models::LeagueConstants>& c) {
  w.key("constants");
  // The key is already written, so a value has to follow it even when there are no constants.
  if (!c) {
    w.null();
    return;
  }
  // Each constant is written with a fixed number of decimals: with 3, a value of 0.33012 goes out
  // as 0.330.
  auto real = [&](const char* name, int decimals, double value) { w.key(name).figure(fixed(decimals, value)); };
  w.open('{');
  real("on_base_percentage", 3, c->on_base);
  real("slugging_average", 3, c->slugging);
  real("earned_run_average", 2, c->era);
  real("fip_constant", 3, c->fip_constant);
  real("base_runs_multiplier", 3, c->base_runs_multiplier);
  // The weights are grouped in an object of their own, which keeps names such as "single" and
  // "double" from standing alone among the constants.
  w.key("woba_weights").open('{');
  real("walk", 3, c->woba_weights.walk);
  real("single", 3, c->woba_weights.single);
  real("double", 3, c->woba_weights.double_);
  real("triple", 3, c->woba_weights.triple);
  real("home_run", 3, c->woba_weights.home_run);
  w.close('}');
  real("woba_scale", 3, c->woba_scale);
  real("runs_per_plate_appearance", 4, c->runs_per_plate_appearance);
  real("runs_per_win", 2, c->runs_per_win);
  real("pool", 1, c->pool);
  real("batting_replacement", 4, c->batting_replacement);
  real("pitching_replacement", 4, c->pitching_replacement);
  w.close('}');
}

}  // namespace

std::string league_json(const Season& season, const SitePaths& paths) {
  auto l = leagues(season);
  const auto& standings = season.model<catalogue::Standings>();
  const std::vector<models::ScheduleDate>& days = season.model<catalogue::Schedule>();

  // Every slot a team is in: one that names a team file or a team, and one
  // that a division or a game refers to.
  std::set<int> numbers;
  // The set drops repeats and keeps its numbers in ascending order, and that is the order of the
  // teams in both lists written below.
  for (const LeagueInfo& league : l)
    for (int slot = 0; slot < kTeamSlots; ++slot) {
      const models::LeagueSlot& s = league.data.slots.at(static_cast<std::size_t>(slot));
      // Either name is enough: a slot with a team's name but no file is still listed, with a null
      // team_file.
      if (!s.team_file.empty() || !s.team_name.empty()) numbers.insert(models::team_number(league.index, slot));
    }
  for (const models::LeagueStandings& s : standings)
    for (const auto* places : {&s.east, &s.west})
      for (const std::optional<models::Standing>& place : *places)
        if (place) numbers.insert(place->team);
  // Games are read for both leagues, and each adds its two teams; a number already in the set is
  // left as it is.
  for (const models::ScheduleDate& day : days)
    for (const std::vector<models::Game>& games : day.games)
      for (const models::Game& game : games) numbers.insert({game.first_team, game.second_team});

  Writer w;
  w.open('{').field("schema_version", kSchemaVersion);
  w.field("generator", "dugoutwise-site " DUGOUTWISE_VERSION);
  w.key("leagues").open('[');
  for (const LeagueInfo& league : l) {
    // The league with index 0 is the one that plays with the designated hitter. The file's name
    // here and the boolean below rest on the same test and must agree.
    w.open('{').field("key", league.key).field("file", league.index == 0 ? "dh.lgu" : "nondh.lgu");
    w.field("name", decode(league.data.name.bytes())).field("title", league_title(league));
    w.key("designated_hitter").boolean(league.index == 0);
    constants(w, season.figures.leagues.at(static_cast<std::size_t>(league.index)).constants);
    w.key("teams").open('[');
    // The set mixes both leagues, so each number is checked for the league it belongs to.
    for (int number : numbers)
      if (models::league_index_of(number) == league.index) w.number(number);
    w.close(']');
    const models::LeagueStandings& s = standings.at(static_cast<std::size_t>(league.index));
    w.key("divisions").open('{');
    // Pointers are used so that the loop over the two pairs does not copy the lists of places.
    for (auto [key, places] : {std::pair{"east", &s.east}, std::pair{"west", &s.west}}) {
      w.key(key).open('[');
      // Order in the array is order in the standings, with places that hold no team skipped: a
      // team, a gap and a team give two numbers side by side.
      for (const std::optional<models::Standing>& place : *places)
        if (place) w.number(place->team);
      w.close(']');
    }
    w.close('}');
    w.key("schedule").open('[');
    for (const models::ScheduleDate& day : days) {
      const std::vector<models::Game>& games = day.games.at(static_cast<std::size_t>(league.index));
      // A day without a game in this league is left out, so the days in the array may skip; the
      // day field, not the index, says which day it is.
      if (games.empty()) continue;
      const models::CalendarDate& date = day.calendar;
      // The stored day and month count from other starting points than the file does: index 0 is
      // written as day 1, and a stored month of 0 as 4, of 2 as 6.
      w.open('{').field("day", day.index + 1).field("month", date.month + 4);
      w.field("day_of_month", date.day);
      w.field("date", date.abbreviation + " " + std::to_string(date.day));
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
    // A team's number carries both its league and its slot, and the two are taken apart here and
    // on the next line.
    const LeagueInfo& league = l.at(static_cast<std::size_t>(models::league_index_of(number)));
    int slot = models::slot_of(number);
    const models::LeagueSlot& s = *season.slot(number);
    w.open('{').field("number", number).field("league", league.key).field("slot", slot);
    w.field("name", decode(s.team_name.bytes()));
    w.key("team_file");
    // The stored name has no extension, so ".tms" is added; without a name the value is null and
    // not a bare ".tms".
    if (s.team_file.empty())
      w.null();
    else
      w.text(decode(s.team_file.bytes()) + ".tms");
    w.page("page", paths.team(number));
    w.field("wins", s.wins).field("losses", s.losses);
    // Its runs and Pythagorean record: a counted team's, as its page shows
    // them; the losses are the games less the wins as shown.
    const models::TeamSeason* counted = season.figures.team(number);
    // Writes the key in either case, so a team that was not counted has the same fields as the
    // others, with null in them.
    auto count_or_null = [&](const char* key, std::optional<long> value) {
      w.key(key);
      if (value)
        w.number(*value);
      else
        w.null();
    };
    // May be empty even for a counted team, in which case the runs are written and the two
    // Pythagorean fields are null.
    std::optional<PythagoreanRecord> pythagorean = counted ? shown_pythagorean(*counted) : std::nullopt;
    count_or_null("runs_scored", counted ? std::optional<long>(counted->runs_scored) : std::nullopt);
    count_or_null("runs_allowed", counted ? std::optional<long>(counted->runs_allowed) : std::nullopt);
    count_or_null("pythagorean_wins", pythagorean ? std::optional<long>(pythagorean->wins) : std::nullopt);
    count_or_null("pythagorean_losses", pythagorean ? std::optional<long>(pythagorean->losses) : std::nullopt);
    w.key("roster");
    const models::Team* loaded = nullptr;
    // Stops at the first team with this number that also has a page name. A loaded team without
    // one is passed over and its roster is null, in line with the pages, where it has none.
    for (std::size_t i = 0; i < season.teams.size() && !loaded; ++i)
      if (season.teams[i].number == number && !paths.teams.name_of_team[i].empty()) loaded = &season.teams[i];
    if (loaded)
      roster(w, *loaded, paths, season.figures);
    else
      w.null();
    w.close('}');
  }
  w.close(']');
  // The members of the entries that have one of their own.
  catalogue::Reports::for_each([&]<class R>() {
    if constexpr (catalogue::HasJson<R>) {
      // The key is written here, so the report's json function has to write exactly one value
      // after it for the document to stay well formed.
      w.key(R::entry.json);
      R::json(w, season, paths);
    }
  });
  // Closes the outermost object, opened just before schema_version; nothing can be written after
  // it.
  w.close('}');
  // The writer is moved from to give up its text, so this must be its last use.
  return std::move(w).done();
}

}  // namespace dw::site
