// league.json: every record as read, with its fields named, for programs
// that want the figures without parsing pages.
#include <nlohmann/json.hpp>

#include "data/stats.h"
#include "site/site.h"
#include "site/text.h"

namespace dw::site {

namespace {

using Json = nlohmann::ordered_json;

Json pair(const std::int16_t (&values)[2]) { return Json::array({values[0], values[1]}); }

Json league_json_of(const SitePaths& paths, const LeagueData& league,
                    const char* file, int first_number) {
  Json teams = Json::array();
  for (int slot = 0; slot < kTeamSlots; ++slot) {
    int number = first_number + slot;
    const std::string& page = paths.team(number);
    teams.push_back({{"slot", slot},
                     {"number", number},
                     {"team_file", decode(league.team_file[slot])},
                     {"team_name", decode(league.team_name[slot])},
                     {"wins", league.won_lost[slot].wins},
                     {"losses", league.won_lost[slot].losses},
                     {"page", page.empty() ? Json(nullptr) : Json(page)}});
  }
  Json schedule = Json::array();
  for (int d = 0; d < kScheduleDays; ++d) {
    const ScheduleDay& day = league.schedule[d];
    schedule.push_back({{"index", d},
                        {"month", decode(day.month)},
                        {"day", day.day},
                        {"games", Json(std::vector<int>(std::begin(day.games), std::end(day.games)))}});
  }
  return {{"file", file},
          {"name", decode(league.name)},
          {"designated_hitter", first_number == 1},
          {"teams", teams},
          {"east_order", std::vector<int>(std::begin(league.east_order), std::end(league.east_order))},
          {"west_order", std::vector<int>(std::begin(league.west_order), std::end(league.west_order))},
          {"schedule", schedule}};
}

Json batting_json(int runs, int rbi, int sb, int cs, const std::int16_t (&ab)[2],
                  const std::int16_t (&h)[2], const std::int16_t (&doubles)[2],
                  const std::int16_t (&triples)[2], const std::int16_t (&hr)[2],
                  const std::int16_t (&bb)[2], const std::int16_t (&k)[2]) {
  return {{"runs", runs},        {"rbi", rbi},       {"sb", sb},          {"cs", cs},
          {"ab", pair(ab)},      {"h", pair(h)},     {"doubles", pair(doubles)},
          {"triples", pair(triples)}, {"hr", pair(hr)}, {"bb", pair(bb)}, {"k", pair(k)}};
}

Json player_json(const PlayerRecord& p) {
  return {{"name1", decode(p.name1)},
          {"name2", decode(p.name2)},
          {"dl_days", p.dl_days},
          {"historical", batting_json(p.hist_runs, p.hist_rbi, p.hist_sb, p.hist_cs, p.hist_ab,
                                      p.hist_h, p.hist_2b, p.hist_3b, p.hist_hr, p.hist_bb,
                                      p.hist_k)},
          {"season", batting_json(p.season_runs, p.season_rbi, p.season_sb, p.season_cs,
                                  p.season_ab, p.season_h, p.season_2b, p.season_3b, p.season_hr,
                                  p.season_bb, p.season_k)},
          {"power", high4(p.power_speed)},
          {"speed", low4(p.power_speed)},
          {"bunting", low4(p.bunt_hitrun)},
          {"hit_and_run", high4(p.bunt_hitrun)},
          {"range", high4(p.range_arm)},
          {"arm", low4(p.range_arm)},
          {"injury", low4(p.injury_streak)},
          {"streak", high4(p.injury_streak)},
          {"clutch", low4(p.clutch)},
          {"throws", p.throws},
          {"bats", p.bats},
          {"position1", low4(p.positions)},
          {"position2", high4(p.positions)}};
}

Json pitcher_json(const PitcherRecord& q) {
  return {{"historical",
           {{"w", q.hist_w}, {"l", q.hist_l}, {"g", q.hist_g}, {"cg", q.hist_cg},
            {"gs", q.hist_gs}, {"sho", q.hist_sho}, {"sv", q.hist_sv},
            {"ip_tenths", q.hist_ip_tenths}, {"era_x100", q.hist_era_x100},
            {"h", pair(q.hist_h)}, {"bb", pair(q.hist_bb)}, {"k", pair(q.hist_k)},
            {"hr", pair(q.hist_hr)}}},
          {"season",
           {{"w", q.season_w}, {"l", q.season_l}, {"g", q.season_g}, {"cg", q.season_cg},
            {"gs", q.season_gs}, {"sho", q.season_sho}, {"sv", q.season_sv},
            {"ip_tenths", q.season_ip_tenths}, {"er", q.season_er},
            {"h", pair(q.season_h)}, {"bb", pair(q.season_bb)}, {"k", pair(q.season_k)},
            {"hr", pair(q.season_hr)}}},
          {"endurance", high4(q.endurance)}};
}

template <std::size_t N>
Json entries(const std::uint8_t (&table)[N]) {
  return std::vector<int>(std::begin(table), std::end(table));
}

Json lineup_json(const LineupTables& l) {
  return {{"rotation", entries(l.rotation)},
          {"lineup_nodh_vs_lhp", entries(l.lineup_nodh_vs_lhp)},
          {"lineup_nodh_vs_rhp", entries(l.lineup_nodh_vs_rhp)},
          {"lineup_dh_vs_lhp", entries(l.lineup_dh_vs_lhp)},
          {"lineup_dh_vs_rhp", entries(l.lineup_dh_vs_rhp)},
          {"fieldpos_nodh_vs_lhp", entries(l.fieldpos_nodh_vs_lhp)},
          {"fieldpos_nodh_vs_rhp", entries(l.fieldpos_nodh_vs_rhp)},
          {"fieldpos_dh_vs_lhp", entries(l.fieldpos_dh_vs_lhp)},
          {"fieldpos_dh_vs_rhp", entries(l.fieldpos_dh_vs_rhp)},
          {"bench_nodh_vs_lhp", entries(l.bench_nodh_vs_lhp)},
          {"bench_nodh_vs_rhp", entries(l.bench_nodh_vs_rhp)},
          {"bench_dh_vs_lhp", entries(l.bench_dh_vs_lhp)},
          {"bench_dh_vs_rhp", entries(l.bench_dh_vs_rhp)},
          {"reserve", entries(l.reserve)}};
}

}  // namespace

std::string league_json(const LeagueSet& set, const SitePaths& paths) {
  Json teams = Json::array();
  for (std::size_t i = 0; i < set.teams.size(); ++i) {
    if (paths.teams.name_of_team[i].empty()) continue;
    const models::SeasonTeam& team = set.teams[i];
    Json players = Json::array(), pitchers = Json::array();
    for (const PlayerRecord& p : team.data.players) players.push_back(player_json(p));
    for (const PitcherRecord& q : team.data.pitchers) pitchers.push_back(pitcher_json(q));
    teams.push_back({{"number", team.number},
                     {"league", team.number > kTeamSlots ? "nondh.lgu" : "dh.lgu"},
                     {"slot", models::slot_of(team.number)},
                     {"team_file", decode(team_file_name_of(models::base_name_of(set, team.number)))},
                     {"page", paths.team(team.number)},
                     {"team_name", decode(team.data.team_name)},
                     {"players", players},
                     {"pitchers", pitchers},
                     {"lineup", lineup_json(team.data.lineup)}});
  }
  Json all = {{"generator", "dugoutwise-site " DUGOUTWISE_VERSION},
              {"leagues", Json::array({league_json_of(paths, set.a, "dh.lgu", 1),
                                       league_json_of(paths, set.b, "nondh.lgu",
                                                      kTeamSlots + 1)})},
              {"teams", teams}};
  return all.dump() + "\n";
}

}  // namespace dw::site
