// league.json: the season as data, for programs that want the figures
// without reading pages. Every value is decoded and named as what it is, as
// league.schema.json describes it: hands as letters, positions by their
// names, innings as whole outs, teams by their numbers and players by their
// roster slots; nothing stands for "none" but null or an absent entry.
#include <nlohmann/json.hpp>

#include <set>

#include "models/lineups.h"
#include "models/player.h"
#include "models/schedule.h"
#include "models/standings.h"
#include "site/shared.h"
#include "site/site.h"
#include "site/text.h"

namespace dw::site {

namespace {

using Json = nlohmann::ordered_json;

// The version of the layout league.schema.json describes; it changes when a
// field changes its meaning or goes.
constexpr int kSchemaVersion = 1;

// A figure as the pages show it, to their precision, as a number.
Json shown(const std::string& text) { return std::stod(text); }

Json page_or_null(const std::string& path) { return path.empty() ? Json(nullptr) : Json(path); }

// The baseball way of writing innings: whole innings, a point, the outs of
// the inning begun ("200.1" is 200 innings and one out).
std::string innings_of_outs(int outs) { return format("%d.%d", outs / 3, outs % 3); }

Json counts_json(const BattingLine& line) {
  return {{"at_bats", line.ab}, {"hits", line.h},       {"doubles", line.doubles},
          {"triples", line.triples}, {"home_runs", line.hr}, {"walks", line.bb},
          {"strikeouts", line.k}};
}

Json rates_json(const BattingLine& line, const models::OnBase& on_base) {
  return {{"batting_average", shown(average_text(line.bavg))},
          {"slugging_average", shown(average_text(line.savg))},
          {"on_base_percentage", shown(average_text(on_base.on_base))},
          {"on_base_plus_slugging", shown(average_text(on_base.plus_slugging))}};
}

Json split_json(const BattingLine& line, const models::OnBase& on_base) {
  Json out = counts_json(line);
  out.update(rates_json(line, on_base));
  return out;
}

Json batting_json(const models::BattingRow& row, const models::OnBase& on_base) {
  Json out = counts_json(row.line);
  out.update({{"runs", row.runs},
              {"runs_batted_in", row.rbi},
              {"stolen_bases", row.sb},
              {"caught_stealing", row.cs}});
  out.update(rates_json(row.line, on_base));
  return out;
}

Json pitching_json(const models::PitchingRow& row, const models::PitchingRates& rates, bool earned) {
  int outs = models::whole_outs(row.ip_tenths);
  Json out = {{"wins", row.wins},
              {"losses", row.losses},
              {"games", row.games},
              {"games_started", row.started},
              {"complete_games", row.complete},
              {"shutouts", row.shutouts},
              {"saves", row.saves},
              {"outs", outs},
              {"innings", innings_of_outs(outs)},
              {"hits", row.hits},
              {"home_runs", row.homers},
              {"walks", row.walks},
              {"strikeouts", row.strikeouts}};
  if (earned) out["earned_runs"] = row.earned;
  out.update({{"earned_run_average", shown(era_text(row.era))},
              {"whip", shown(format("%.2f", static_cast<double>(rates.whip)))},
              {"strikeouts_per_nine", shown(format("%.1f", static_cast<double>(rates.strikeouts_per_nine)))}});
  return out;
}

Json player_json(const models::PlayerCard& card, const SitePaths& paths) {
  const models::Ratings& g = card.ratings;
  Json positions = Json::array({position_text(card.position1)});
  if (card.position2 != card.position1) positions.push_back(position_text(card.position2));
  Json historical = batting_json(card.historical, card.historical_on_base);
  historical["vs_left"] = split_json(card.historical.vs_left, card.vs_left_on_base);
  historical["vs_right"] = split_json(card.historical.vs_right, card.vs_right_on_base);
  Json out = {
      {"slot", card.player.slot},
      {"page", page_or_null(paths.player(card.player))},
      {"name",
       {{"surname", decode(card.name.first.bytes())},
        {"given_name", decode(card.name.second.bytes())},
        {"full", player_name(card.name)}}},
      {"positions", positions},
      {"bats", std::string(1, card.bats)},
      {"throws", std::string(1, card.throws)},
      {"disabled_days", card.disabled_days ? Json(*card.disabled_days) : Json(nullptr)},
      {"ratings",
       {{"power", g.power}, {"speed", g.speed}, {"bunting", g.bunting}, {"hit_and_run", g.hit_and_run},
        {"range", g.range}, {"arm", g.arm}, {"clutch", g.clutch}, {"injury", g.injury},
        {"streak", g.streak}}},
      {"batting",
       {{"season", batting_json(card.season, card.season_on_base)}, {"historical", historical}}},
      {"pitching", nullptr}};
  if (card.pitching) {
    const models::PlayerCard::Pitching& p = *card.pitching;
    out["pitching"] = {{"endurance", p.historical.endurance},
                       {"season", pitching_json(p.season, p.season_rates, true)},
                       {"historical", pitching_json(p.historical, p.historical_rates, false)}};
  }
  return out;
}

Json slot_or_null(const models::Listed& listed) {
  return listed.player ? Json(listed.player->slot) : Json(nullptr);
}

Json lineup_json(const std::vector<models::LineupLine>& lines) {
  Json left = Json::array(), right = Json::array();
  for (const models::LineupLine& line : lines) {
    left.push_back({{"player", slot_or_null(line.left)}, {"position", position_text(line.left_position)}});
    right.push_back({{"player", slot_or_null(line.right)}, {"position", position_text(line.right_position)}});
  }
  return {{"vs_left", left}, {"vs_right", right}};
}

Json bench_json(const std::vector<models::BenchLine>& lines) {
  Json left = Json::array(), right = Json::array();
  for (const models::BenchLine& line : lines) {
    if (line.left.player) left.push_back(line.left.player->slot);
    if (line.right.player) right.push_back(line.right.player->slot);
  }
  return {{"vs_left", left}, {"vs_right", right}};
}

Json roster_json(const models::SeasonTeam& team, const SitePaths& paths) {
  Json players = Json::array();
  for (int slot = 0; slot < kRosterSlots; ++slot)
    players.push_back(player_json(models::player_card(team.data, team.number, slot), paths));
  models::ManagerTables m = models::manager_tables(team.data, team.number);
  Json rotation = Json::array();
  for (const models::RotationLine& line : m.rotation)
    rotation.push_back({{"starter", line.starter ? slot_or_null(*line.starter) : Json(nullptr)},
                        {"reliever", slot_or_null(line.reliever)}});
  Json reserve = Json::array();
  for (const models::Listed& listed : m.reserve)
    if (listed.player) reserve.push_back(listed.player->slot);
  return {{"team_name", decode(team.data.team_name)},
          {"players", players},
          {"rotation", rotation},
          {"lineups", {{"no_dh", lineup_json(m.lineup_no_dh)}, {"dh", lineup_json(m.lineup_dh)}}},
          {"benches", {{"no_dh", bench_json(m.bench_no_dh)}, {"dh", bench_json(m.bench_dh)}}},
          {"reserve", reserve}};
}

}  // namespace

std::string league_json(const LeagueSet& set, const SitePaths& paths) {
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
  Json league_list = Json::array();
  for (const LeagueInfo& league : l) {
    const models::LeagueStandings& s = standings.at(static_cast<std::size_t>(league.index));
    Json divisions = Json::object();
    for (auto [key, places] : {std::pair{"east", &s.east}, std::pair{"west", &s.west}}) {
      Json order = Json::array();
      for (const std::optional<models::Standing>& place : *places) {
        if (!place) continue;
        order.push_back(place->team);
        numbers.insert(place->team);
      }
      divisions[key] = order;
    }
    Json schedule = Json::array();
    for (const models::ScheduleDate& day : days) {
      const std::vector<models::Game>& games = day.games.at(static_cast<std::size_t>(league.index));
      if (games.empty()) continue;
      Json pairs = Json::array();
      for (const models::Game& game : games) {
        pairs.push_back({{"first", game.first_team}, {"second", game.second_team}});
        numbers.insert(game.first_team);
        numbers.insert(game.second_team);
      }
      ScheduleDay calendar{};
      set_calendar_day(day.index, calendar);
      std::size_t month = 0;
      while (kCalendar[month].end_day <= day.index) ++month;
      schedule.push_back({{"day", day.index + 1},
                          {"month", month + 4},
                          {"day_of_month", calendar.day},
                          {"date", std::string(calendar.month) + " " + std::to_string(calendar.day)},
                          {"games", pairs}});
    }
    league_list.push_back({{"key", league.key},
                           {"file", league.index == 0 ? "dh.lgu" : "nondh.lgu"},
                           {"name", decode(league.data.name)},
                           {"title", league_title(league)},
                           {"designated_hitter", league.index == 0},
                           {"teams", Json::array()},
                           {"divisions", divisions},
                           {"schedule", schedule}});
  }

  Json teams = Json::array();
  for (int number : numbers) {
    const LeagueInfo& league = l.at(static_cast<std::size_t>(models::league_index_of(number)));
    int slot = models::slot_of(number);
    league_list[static_cast<std::size_t>(league.index)]["teams"].push_back(number);
    std::string base = models::base_name_of(set, number);
    Json team = {{"number", number},
                 {"league", league.key},
                 {"slot", slot},
                 {"name", decode(league.data.team_name[slot])},
                 {"team_file", base.empty() ? Json(nullptr) : Json(decode(team_file_name_of(base)))},
                 {"page", page_or_null(paths.team(number))},
                 {"wins", league.data.won_lost[slot].wins},
                 {"losses", league.data.won_lost[slot].losses},
                 {"roster", nullptr}};
    for (std::size_t i = 0; i < set.teams.size(); ++i)
      if (set.teams[i].number == number && !paths.teams.name_of_team[i].empty()) {
        team["roster"] = roster_json(set.teams[i], paths);
        break;
      }
    teams.push_back(std::move(team));
  }
  Json all = {{"schema_version", kSchemaVersion},
              {"generator", "dugoutwise-site " DUGOUTWISE_VERSION},
              {"leagues", league_list},
              {"teams", teams}};
  return all.dump() + "\n";
}

}  // namespace dw::site
