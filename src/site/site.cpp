#include "site/site.h"

#include <algorithm>
#include <set>

#include "data/stats.h"
#include "site/text.h"

namespace dw::site {

namespace {

// ---- Names ---------------------------------------------------------------

// The two leagues in the order the reports take them.
struct LeagueInfo {
  const LeagueData& data;
  int first_number;   // the chooser number of slot 0
  const char* key;    // in ids and file names
  const char* fallback;
  int standings_rows;  // as many as the printed standings show
};

std::array<LeagueInfo, 2> leagues(const LeagueSet& set) {
  return {{{set.a, 1, "a", "League A", 7}, {set.b, kTeamSlots + 1, "b", "League B", 6}}};
}

std::string league_title(const LeagueInfo& league) {
  std::string name = decode(league.data.name);
  return name.empty() ? league.fallback : name + " League";
}

// A team as its league names it; a slot with no name is shown by number.
std::string team_title(const LeagueSet& set, int number) {
  const LeagueData* league = league_of(set, number);
  std::string name = league ? decode(league->team_name[slot_of(number)]) : "";
  return name.empty() ? format("Team %d", number) : name;
}

std::string player_name(const PlayerRecord& p) {
  std::string first = decode(p.name1), second = decode(p.name2);
  if (first.empty() || second.empty()) return first + second;
  return first + " " + second;
}

std::string position_text(unsigned code) {
  char name[4];
  position_name(code, name);
  std::string text = name;
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool plain_page_name(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
  // "team-N" names are kept for the teams numbered N.
  if (name.rfind("team-", 0) == 0 && name.size() > 5 &&
      name.find_first_not_of("0123456789", 5) == std::string::npos)
    return false;
  return true;
}

// ---- Tables --------------------------------------------------------------

Column col(std::string label, std::string title = "") {
  return {std::move(label), std::move(title), true, false};
}
Column text_col(std::string label, std::string title = "") {
  return {std::move(label), std::move(title), false, false};
}
Column head_col(std::string label, bool numeric = false) { return {std::move(label), "", numeric, true}; }

Table make_table(std::string id, std::string caption, std::string csv_path,
                 std::vector<Column> columns) {
  Table t;
  t.id = std::move(id);
  t.caption = std::move(caption);
  t.csv_path = std::move(csv_path);
  t.columns = std::move(columns);
  return t;
}

Cell blank() { return text_cell(""); }
Cell average_cell(float value) { return figure_cell(average_text(value)); }

// ---- Standings -------------------------------------------------------------

Table division_table(const LeagueSet& set, const TeamPages& pages, const LeagueInfo& league,
                     const std::int8_t (&order)[8], const char* division) {
  std::string key = std::string(league.key) + "-" + division;
  std::string division_title = std::string(division) == "east" ? "East" : "West";
  Table t = make_table("standings-" + key, league_title(league) + ", " + division_title,
                       "csv/standings-" + key + ".csv",
                       {head_col("Team"), col("W", "Won"), col("L", "Lost"),
                        col("Pct", "Winning percentage"), col("GB", "Games behind")});
  int leader = order[0];
  for (int row = 0; row < league.standings_rows; ++row) {
    // An entry that names no team is a blank half-line in the printed
    // standings: here, no row. A team whose leader entry is no team has no
    // games behind.
    int team = order[row];
    if (!is_team_index(team)) continue;
    int number = league.first_number + team;
    const WonLost& record = league.data.won_lost[team];
    Cell behind = blank();
    if (row == 0) {
      behind = text_cell("-");
      behind.sort_key = "0";
    } else if (is_team_index(leader)) {
      behind = figure_cell(behind_text(games_behind(league.data.won_lost[leader], record)));
    }
    t.rows.push_back({{name_cell(team_title(set, number), pages.path_of_number[number]),
                       number_cell(record.wins), number_cell(record.losses),
                       average_cell(winning_percentage(record)), behind},
                      ""});
  }
  return t;
}

// ---- Schedule ------------------------------------------------------------

struct Month {
  int first, end;
  const char* name;
  const char* key;
};
constexpr Month kMonths[] = {{0, 30, "April", "april"},        {30, 61, "May", "may"},
                             {61, 91, "June", "june"},         {91, 122, "July", "july"},
                             {122, 153, "August", "august"},   {153, 183, "September", "september"},
                             {183, 214, "October", "october"}};

// A day's games of one league: each game's first team over its second, as
// the printed schedule pairs them.
Cell games_cell(const LeagueSet& set, const TeamPages& pages, const LeagueInfo& league, int day) {
  Cell cell;
  cell.kind = CellKind::name;
  std::string items;
  for (std::uint8_t game : league.data.schedule[day].games) {
    if (game == 0) continue;
    std::string shown[2];
    std::string marked[2];
    int teams[2] = {static_cast<int>(high4(game)), static_cast<int>(low4(game))};
    for (int side = 0; side < 2; ++side) {
      int number = league.first_number + teams[side];
      shown[side] = team_title(set, number);
      const std::string& path = pages.path_of_number[number];
      marked[side] = path.empty() ? html_escape(shown[side])
                                  : "<a href=\"" + html_escape(path) + "\">" +
                                        html_escape(shown[side]) + "</a>";
    }
    if (!cell.text.empty()) cell.text += "; ";
    cell.text += shown[0] + " / " + shown[1];
    items += "<li>" + marked[0] + "<br>" + marked[1] + "</li>";
  }
  if (!items.empty()) cell.html = "<ul class=\"games\">" + items + "</ul>";
  return cell;
}

// ---- Team pages ------------------------------------------------------------

// What a row shows of the player a lineup table entry names; an entry that
// is no roster slot shows no name and positions and averages of 0, as the
// rotation report prints it.
struct Shown {
  std::string name, p1, p2;
  float vs_left = 0, vs_right = 0;
};

Shown shown(const TeamData& team, std::uint8_t entry) {
  Shown s;
  if (!is_roster_slot(entry)) return s;
  const PlayerRecord& p = team.players[entry];
  s.name = player_name(p);
  s.p1 = position_text(low4(p.positions));
  s.p2 = position_text(high4(p.positions));
  s.vs_left = average_vs_hand(team, entry, 'L');
  s.vs_right = average_vs_hand(team, entry, 'R');
  return s;
}

std::vector<Column> batting_columns(bool with_dl, bool with_bats) {
  std::vector<Column> c = {head_col("Name"),
                           text_col("P1", "First position"),
                           text_col("P2", "Second position"),
                           col("AB", "At bats"),
                           col("H", "Hits"),
                           col("2B", "Doubles"),
                           col("3B", "Triples"),
                           col("HR", "Home runs"),
                           col("Runs"),
                           col("RBIs", "Runs batted in"),
                           col("BB", "Walks"),
                           col("K", "Strikeouts"),
                           col("SB", "Stolen bases"),
                           col("CS", "Caught stealing"),
                           col("SAvg", "Slugging average"),
                           col("BAvg", "Batting average"),
                           col("Pwr", "Power"),
                           col("Spd", "Speed")};
  if (with_dl) c.push_back(col("DL", "Days on the disabled list"));
  if (with_bats) c.push_back(text_col("Bats"));
  return c;
}

std::vector<Cell> batting_cells(const PlayerRecord& p, const BattingLine& line, int runs, int rbi,
                                int sb, int cs) {
  return {name_cell(player_name(p)),
          text_cell(position_text(low4(p.positions))),
          text_cell(position_text(high4(p.positions))),
          number_cell(line.ab),
          number_cell(line.h),
          number_cell(line.doubles),
          number_cell(line.triples),
          number_cell(line.hr),
          number_cell(runs),
          number_cell(rbi),
          number_cell(line.bb),
          number_cell(line.k),
          number_cell(sb),
          number_cell(cs),
          average_cell(line.savg),
          average_cell(line.bavg),
          number_cell(high4(p.power_speed)),
          number_cell(low4(p.power_speed))};
}

std::vector<Column> pitching_columns() {
  return {head_col("Name"),   col("W", "Wins"),           col("L", "Losses"),
          col("GA", "Games"), col("CG", "Complete games"), col("GS", "Games started"),
          col("S", "Saves"),  col("SO", "Shutouts"),       col("H", "Hits"),
          col("HR", "Home runs"), col("BB", "Walks"),      col("K", "Strikeouts")};
}

Table season_batting(const TeamData& team, const std::string& page, const std::string& title) {
  Table t = make_table("season-batting", title + ": season batting",
                       "csv/teams/" + page + "/season-batting.csv", batting_columns(true, false));
  for (const PlayerRecord& p : team.players) {
    std::vector<Cell> cells = batting_cells(p, season_batting_line(p), p.season_runs,
                                            p.season_rbi, p.season_sb, p.season_cs);
    cells.push_back(on_disabled_list(p) ? number_cell(p.dl_days) : blank());
    t.rows.push_back({std::move(cells), ""});
  }
  SeasonBattingTotals totals = season_batting_totals(team);
  const BattingLine& s = totals.line;
  t.totals.push_back({{text_cell("Totals"), blank(), blank(), number_cell(s.ab), number_cell(s.h),
                       number_cell(s.doubles), number_cell(s.triples), number_cell(s.hr),
                       number_cell(totals.runs), number_cell(totals.rbi), number_cell(s.bb),
                       number_cell(s.k), number_cell(totals.sb), number_cell(totals.cs),
                       average_cell(s.savg), average_cell(s.bavg), blank(), blank(), blank()},
                      ""});
  return t;
}

Table season_pitching(const TeamData& team, const std::string& page, const std::string& title) {
  std::vector<Column> columns = pitching_columns();
  columns.push_back(col("IP", "Innings pitched"));
  columns.push_back(col("ER", "Earned runs"));
  columns.push_back(col("ERA", "Earned run average"));
  columns.push_back(col("End", "Endurance"));
  Table t = make_table("season-pitching", title + ": season pitching",
                       "csv/teams/" + page + "/season-pitching.csv", std::move(columns));
  for (int i = 0; i < kPitchingRecords; ++i) {
    const PitcherRecord& q = team.pitchers[i];
    SeasonPitchingLine line = season_pitching_line(q);
    t.rows.push_back(
        {{name_cell(player_name(team.players[i])), number_cell(q.season_w), number_cell(q.season_l),
          number_cell(q.season_g), number_cell(q.season_cg), number_cell(q.season_gs),
          number_cell(q.season_sv), number_cell(q.season_sho), number_cell(line.h),
          number_cell(line.hr), number_cell(line.bb), number_cell(line.k),
          figure_cell(innings_text(innings_from_tenths(q.season_ip_tenths))),
          number_cell(q.season_er), figure_cell(era_text(line.era)),
          number_cell(high4(q.endurance))},
         ""});
  }
  SeasonPitchingTotals s = season_pitching_totals(team);
  t.totals.push_back({{text_cell("Totals"), number_cell(s.wins), number_cell(s.losses), blank(),
                       number_cell(s.complete), blank(), number_cell(s.saves),
                       number_cell(s.shutouts), number_cell(s.hits), number_cell(s.homers),
                       number_cell(s.walks), number_cell(s.strikeouts),
                       figure_cell(innings_text(s.innings)), number_cell(s.earned),
                       figure_cell(era_text(s.era)), blank()},
                      ""});
  return t;
}

Table historical_batting(const TeamData& team, const std::string& page, const std::string& title) {
  Table t = make_table("historical-batting", title + ": historical batting",
                       "csv/teams/" + page + "/historical-batting.csv",
                       batting_columns(false, true));
  for (const PlayerRecord& p : team.players) {
    std::vector<Cell> cells =
        batting_cells(p, historical_batting_line(p), p.hist_runs, p.hist_rbi, p.hist_sb, p.hist_cs);
    cells.push_back(text_cell(std::string(1, bats_letter(p))));
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

Table historical_pitching(const TeamData& team, const std::string& page,
                          const std::string& title) {
  std::vector<Column> columns = pitching_columns();
  columns.push_back(col("ERA", "Earned run average"));
  columns.push_back(col("IP", "Innings pitched"));
  columns.push_back(col("End", "Endurance"));
  columns.push_back(text_col("Thr", "Throws"));
  Table t = make_table("historical-pitching", title + ": historical pitching",
                       "csv/teams/" + page + "/historical-pitching.csv", std::move(columns));
  for (int i = 0; i < kPitchingRecords; ++i) {
    const PitcherRecord& q = team.pitchers[i];
    const PlayerRecord& p = team.players[i];
    t.rows.push_back(
        {{name_cell(player_name(p)), number_cell(q.hist_w), number_cell(q.hist_l),
          number_cell(q.hist_g), number_cell(q.hist_cg), number_cell(q.hist_gs),
          number_cell(q.hist_sv), number_cell(q.hist_sho), number_cell(sum16(q.hist_h)),
          number_cell(sum16(q.hist_hr)), number_cell(sum16(q.hist_bb)),
          number_cell(sum16(q.hist_k)), figure_cell(era_text(era_from_hundredths(q.hist_era_x100))),
          figure_cell(innings_text(innings_from_tenths(q.hist_ip_tenths))),
          number_cell(high4(q.endurance)), text_cell(std::string(1, throws_letter(p)))},
         ""});
  }
  return t;
}

Table ratings(const TeamData& team, const std::string& page, const std::string& title) {
  Table t = make_table(
      "ratings", title + ": ratings", "csv/teams/" + page + "/ratings.csv",
      {head_col("Name"), text_col("P1", "First position"), text_col("P2", "Second position"),
       text_col("Bats"), col("Pwr", "Power"), col("Spd", "Speed"), col("Bunt", "Bunting"),
       col("H&R", "Hit and run"), col("Range"), col("Arm"), col("Cl", "Clutch"),
       col("Inj", "Injury"), col("Streak"), col("End", "Endurance (pitchers)"),
       text_col("Thr", "Throws (pitchers)")});
  for (int i = 0; i < kRosterSlots; ++i) {
    const PlayerRecord& p = team.players[i];
    // The pitching ratings belong to the pitchers the ratings listing gives
    // a pitching line.
    bool pitcher = has_pitching_line(team, i);
    t.rows.push_back(
        {{name_cell(player_name(p)), text_cell(position_text(low4(p.positions))),
          text_cell(position_text(high4(p.positions))), text_cell(std::string(1, bats_letter(p))),
          number_cell(high4(p.power_speed)), number_cell(low4(p.power_speed)),
          number_cell(low4(p.bunt_hitrun)), number_cell(high4(p.bunt_hitrun)),
          number_cell(high4(p.range_arm)), number_cell(low4(p.range_arm)),
          number_cell(low4(p.clutch)), number_cell(low4(p.injury_streak)),
          number_cell(high4(p.injury_streak)),
          pitcher ? number_cell(high4(team.pitchers[i].endurance)) : blank(),
          pitcher ? text_cell(std::string(1, throws_letter(p))) : blank()},
         ""});
  }
  return t;
}

Table rotation(const TeamData& team, const std::string& page, const std::string& title) {
  Table t = make_table("rotation", title + ": pitching rotation",
                       "csv/teams/" + page + "/rotation.csv",
                       {head_col("#", true), text_col("Starter"), text_col("Reliever")});
  int order = 0;
  for (const RotationRow& row : rotation_rows(team.lineup)) {
    std::string starter = row.starter ? shown(team, *row.starter).name : "";
    t.rows.push_back(
        {{number_cell(++order), name_cell(starter), name_cell(shown(team, row.reliever).name)}, ""});
  }
  return t;
}

// A lineup against left- and right-handed pitchers, side by side as the
// rotation report prints it; without a designated hitter the pitcher bats
// ninth.
Table lineup(const TeamData& team, const std::string& page, const std::string& title, bool dh) {
  const LineupTables& l = team.lineup;
  const char* key = dh ? "lineup-dh" : "lineup-no-dh";
  Table t = make_table(key,
                       title + (dh ? ": lineup with a designated hitter"
                                   : ": lineup without a designated hitter"),
                       "csv/teams/" + page + "/" + key + ".csv",
                       {head_col("#", true), text_col("Versus LHP", "Versus left-handed pitchers"),
                        text_col("Pos", "Position"), col("BAvg v LHP", "Batting average versus left-handed pitchers"),
                        text_col("Versus RHP", "Versus right-handed pitchers"),
                        text_col("Pos", "Position"), col("BAvg v RHP", "Batting average versus right-handed pitchers")});
  const std::uint8_t* left = dh ? l.lineup_dh_vs_lhp : l.lineup_nodh_vs_lhp;
  const std::uint8_t* left_pos = dh ? l.fieldpos_dh_vs_lhp : l.fieldpos_nodh_vs_lhp;
  const std::uint8_t* right = dh ? l.lineup_dh_vs_rhp : l.lineup_nodh_vs_rhp;
  const std::uint8_t* right_pos = dh ? l.fieldpos_dh_vs_rhp : l.fieldpos_nodh_vs_rhp;
  int rows = dh ? 9 : 8;
  for (int s = 0; s < rows; ++s) {
    Shown a = shown(team, left[s]), b = shown(team, right[s]);
    t.rows.push_back({{number_cell(s + 1), name_cell(a.name), text_cell(position_text(left_pos[s])),
                       average_cell(a.vs_left), name_cell(b.name),
                       text_cell(position_text(right_pos[s])), average_cell(b.vs_right)},
                      ""});
  }
  if (!dh)
    t.rows.push_back({{number_cell(9), text_cell("Pitcher slot"), text_cell("P"), blank(),
                       text_cell("Pitcher slot"), text_cell("P"), blank()},
                      ""});
  return t;
}

Table bench(const TeamData& team, const std::string& page, const std::string& title, bool dh) {
  const LineupTables& l = team.lineup;
  const char* key = dh ? "bench-dh" : "bench-no-dh";
  Table t = make_table(key,
                       title + (dh ? ": bench with a designated hitter"
                                   : ": bench without a designated hitter"),
                       "csv/teams/" + page + "/" + key + ".csv",
                       {head_col("#", true), text_col("Versus LHP", "Versus left-handed pitchers"),
                        text_col("P1", "First position"), text_col("P2", "Second position"),
                        col("BAvg v LHP", "Batting average versus left-handed pitchers"),
                        text_col("Versus RHP", "Versus right-handed pitchers"),
                        text_col("P1", "First position"), text_col("P2", "Second position"),
                        col("BAvg v RHP", "Batting average versus right-handed pitchers")});
  const std::uint8_t* left = dh ? l.bench_dh_vs_lhp : l.bench_nodh_vs_lhp;
  const std::uint8_t* right = dh ? l.bench_dh_vs_rhp : l.bench_nodh_vs_rhp;
  int rows = dh ? 6 : 7;  // the printed report shows six of the seven with a DH
  for (int b = 0; b < rows; ++b) {
    Shown x = shown(team, left[b]), y = shown(team, right[b]);
    t.rows.push_back({{number_cell(b + 1), name_cell(x.name), text_cell(x.p1), text_cell(x.p2),
                       average_cell(x.vs_left), name_cell(y.name), text_cell(y.p1),
                       text_cell(y.p2), average_cell(y.vs_right)},
                      ""});
  }
  return t;
}

Table reserve(const TeamData& team, const std::string& page, const std::string& title) {
  Table t = make_table("reserve", title + ": reserve list", "csv/teams/" + page + "/reserve.csv",
                       {head_col("#", true), text_col("Name"), text_col("P1", "First position"),
                        text_col("P2", "Second position"),
                        col("BAvg v LHP", "Batting average versus left-handed pitchers"),
                        col("BAvg v RHP", "Batting average versus right-handed pitchers")});
  for (int r = 0; r < 5; ++r) {
    Shown p = shown(team, team.lineup.reserve[r]);
    t.rows.push_back({{number_cell(r + 1), name_cell(p.name), text_cell(p.p1), text_cell(p.p2),
                       average_cell(p.vs_left), average_cell(p.vs_right)},
                      ""});
  }
  return t;
}

Table team_injuries(const TeamData& team, const std::string& page, const std::string& title) {
  Table t = make_table("injuries", title + ": disabled list", "csv/teams/" + page + "/injuries.csv",
                       {head_col("Name"), col("Days", "Days remaining")});
  for (const PlayerRecord& p : team.players)
    if (on_disabled_list(p)) t.rows.push_back({{name_cell(player_name(p)), number_cell(p.dl_days)}, ""});
  return t;
}

// ---- Leaders ---------------------------------------------------------------

struct Candidate {
  std::string player;
  int number;  // the team's chooser number
  double value;
  std::vector<Cell> detail;  // the figures shown before the leading one
  Cell figure;
};

struct Category {
  const char* key;
  const char* title;
  std::vector<Column> detail_columns;
  Column figure_column;
  bool lowest_first;
};

Table leaders_table(const LeagueSet& set, const TeamPages& pages, const LeagueInfo& league,
                    const Category& category, std::vector<Candidate> candidates) {
  std::vector<Column> columns = {col("#", "Rank"), head_col("Player"), text_col("Team")};
  columns.insert(columns.end(), category.detail_columns.begin(), category.detail_columns.end());
  columns.push_back(category.figure_column);
  Table t = make_table(std::string("leaders-") + league.key + "-" + category.key,
                       league_title(league) + ": " + category.title,
                       std::string("csv/leaders-") + league.key + "-" + category.key + ".csv",
                       std::move(columns));
  // A stable sort: equal figures stay in the order of the team slots, then
  // of the roster.
  std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& x, const Candidate& y) {
    return category.lowest_first ? x.value < y.value : x.value > y.value;
  });
  if (candidates.size() > kLeaders) candidates.resize(kLeaders);
  // Equal figures, as shown, share a rank, and the next figure's rank counts
  // them all (1, 2, 2, 4).
  std::string previous;
  long rank = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    Candidate& c = candidates[i];
    if (i == 0 || c.figure.text != previous) rank = static_cast<long>(i) + 1;
    previous = c.figure.text;
    std::vector<Cell> cells = {number_cell(rank), name_cell(c.player),
                               name_cell(team_title(set, c.number), pages.path_of_number[c.number])};
    for (Cell& d : c.detail) cells.push_back(std::move(d));
    cells.push_back(std::move(c.figure));
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

std::vector<Table> league_leaders(const LeagueSet& set, const TeamPages& pages,
                                  const LeagueInfo& league) {
  enum { kAverage, kHomers, kRbi, kSteals, kEra, kWins, kSaves, kStrikeouts, kCategories };
  const Category categories[kCategories] = {
      {"batting-average", "batting average", {col("AB", "At bats"), col("H", "Hits")},
       col("BAvg", "Batting average"), false},
      {"home-runs", "home runs", {}, col("HR", "Home runs"), false},
      {"runs-batted-in", "runs batted in", {}, col("RBIs", "Runs batted in"), false},
      {"stolen-bases", "stolen bases", {}, col("SB", "Stolen bases"), false},
      {"earned-run-average", "earned run average",
       {col("IP", "Innings pitched"), col("ER", "Earned runs")}, col("ERA", "Earned run average"),
       true},
      {"wins", "wins", {}, col("W", "Wins"), false},
      {"saves", "saves", {}, col("S", "Saves"), false},
      {"strikeouts", "strikeouts", {}, col("K", "Strikeouts"), false},
  };
  std::vector<Candidate> found[kCategories];
  std::set<int> seen;
  for (const SiteTeam& team : set.teams) {
    if (league_of(set, team.number) != &league.data || !seen.insert(team.number).second) continue;
    int games = games_played(league.data.won_lost[slot_of(team.number)]);
    const TeamData& t = team.data;
    for (const PlayerRecord& p : t.players) {
      BattingLine line = season_batting_line(p);
      std::string name = player_name(p);
      if (qualifies_for_batting_average(line, games))
        found[kAverage].push_back({name, team.number, line.bavg,
                                   {number_cell(line.ab), number_cell(line.h)},
                                   average_cell(line.bavg)});
      // Counting leaders list those with some.
      auto count = [&](int category, long value) {
        if (value > 0)
          found[category].push_back({name, team.number, static_cast<double>(value), {},
                                     number_cell(value)});
      };
      count(kHomers, line.hr);
      count(kRbi, p.season_rbi);
      count(kSteals, p.season_sb);
    }
    for (int i = 0; i < kPitchingRecords; ++i) {
      const PitcherRecord& q = t.pitchers[i];
      SeasonPitchingLine line = season_pitching_line(q);
      std::string name = player_name(t.players[i]);
      if (qualifies_for_earned_run_average(q.season_ip_tenths, games))
        found[kEra].push_back(
            {name, team.number, line.era,
             {figure_cell(innings_text(innings_from_tenths(q.season_ip_tenths))),
              number_cell(q.season_er)},
             figure_cell(era_text(line.era))});
      auto count = [&](int category, long value) {
        if (value > 0)
          found[category].push_back({name, team.number, static_cast<double>(value), {},
                                     number_cell(value)});
      };
      count(kWins, q.season_w);
      count(kSaves, q.season_sv);
      count(kStrikeouts, line.k);
    }
  }
  std::vector<Table> tables;
  for (int c = 0; c < kCategories; ++c)
    tables.push_back(leaders_table(set, pages, league, categories[c], std::move(found[c])));
  return tables;
}

// ---- Pages -------------------------------------------------------------------

struct NavEntry {
  const char* path;
  const char* label;
};
constexpr NavEntry kNav[] = {{"index.html", "Standings"},
                             {"schedule.html", "Schedule"},
                             {"leaders.html", "Leaders"},
                             {"injuries.html", "Injuries"},
                             {"index.html#teams", "Teams"},
                             {"league.json", "Data (JSON)"}};

std::string site_title(const LeagueSet& set) {
  auto l = leagues(set);
  return league_title(l[0]) + " and " + league_title(l[1]);
}

// What a search engine or a link preview says of a page, in a sentence.
std::string page_description(const std::string& path, const std::string& title,
                             const std::string& site) {
  if (path == "index.html") return "The standings of the " + site + ", and a page for every team.";
  if (path == "schedule.html") return "The season's schedule of the " + site + ", day by day.";
  if (path == "leaders.html") return "The top ten of the " + site + " in eight figures.";
  if (path == "injuries.html") return "Every player on the disabled list of the " + site + ".";
  if (path.rfind("teams/", 0) == 0)
    return title + ": season and historical statistics, ratings, rotation, lineups and injuries, " +
           "in the " + site + ".";
  return title + ", in the " + site + ".";
}

// A whole page around its main content. `path` is the page's site path.
std::string page_html(const LeagueSet& set, const std::string& path, const std::string& title,
                      const std::string& main) {
  std::string root = path.find('/') == std::string::npos ? "" : "../";
  std::string site = html_escape(site_title(set));
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"dugoutwise-site " DUGOUTWISE_VERSION "\">\n"
      "<meta name=\"description\" content=\"" +
      html_escape(page_description(path, title, site_title(set))) + "\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n"
      "<title>" + html_escape(title) + " \xE2\x80\x93 " + site + "</title>\n"
      "<link rel=\"icon\" href=\"" + root + "favicon.svg\" type=\"image/svg+xml\">\n"
      "<link rel=\"stylesheet\" href=\"" + root + "style.css\">\n"
      "<script src=\"" + root + "sort.js\" defer></script>\n</head>\n<body>\n"
      "<header>\n<p class=\"site\"><a href=\"" + root + "index.html\">" + site + "</a></p>\n"
      "<nav aria-label=\"Pages\">\n<ul>";
  for (const NavEntry& entry : kNav) {
    out += "<li><a href=\"" + root + entry.path + "\"";
    if (path == entry.path) out += " aria-current=\"page\"";
    out += ">" + std::string(entry.label) + "</a></li>";
  }
  out += "</ul>\n</nav>\n</header>\n<main>\n" + main + "</main>\n<footer>\n<p>Made by "
         "dugoutwise-site " DUGOUTWISE_VERSION " from the league files. Click a column's "
         "heading to sort by it.</p>\n</footer>\n</body>\n</html>\n";
  return out;
}

// Adds a page and the CSV files of its tables.
void add_page(SiteFiles& files, const LeagueSet& set, const std::string& path,
              const std::string& title, const std::string& main, const std::vector<Table>& tables) {
  files[path] = page_html(set, path, title, main);
  for (const Table& t : tables) files[t.csv_path] = table_csv(t);
}

std::string section(const std::string& heading, const std::string& id, const std::string& body) {
  return "<section" + (id.empty() ? "" : " id=\"" + id + "\"") + ">\n<h2>" + html_escape(heading) +
         "</h2>\n" + body + "</section>\n";
}

std::string index_main(const LeagueSet& set, const TeamPages& pages,
                       const std::vector<Table>& standings) {
  std::string main = "<h1>Standings</h1>\n";
  auto l = leagues(set);
  for (std::size_t i = 0; i < l.size(); ++i)
    main += section(league_title(l[i]), std::string("league-") + l[i].key,
                    "<div class=\"tables\">\n" + table_html(standings[2 * i], "") +
                        table_html(standings[2 * i + 1], "") + "</div>\n");
  std::string teams;
  for (const LeagueInfo& league : l) {
    teams += "<h3>" + html_escape(league_title(league)) + "</h3>\n<ul class=\"teams\">\n";
    for (int slot = 0; slot < kTeamSlots; ++slot) {
      int number = league.first_number + slot;
      const std::string& path = pages.path_of_number[number];
      if (path.empty()) continue;
      teams += "<li><a href=\"" + html_escape(path) + "\">" +
               html_escape(team_title(set, number)) + "</a></li>\n";
    }
    teams += "</ul>\n";
  }
  main += section("Teams", "teams", teams);
  main += section("Pages", "pages",
                  "<ul>\n<li><a href=\"schedule.html\">The schedule</a>, day by day</li>\n"
                  "<li><a href=\"leaders.html\">The leaders</a> of both leagues</li>\n"
                  "<li><a href=\"injuries.html\">The disabled list</a> of every team</li>\n"
                  "<li><a href=\"league.json\">league.json</a>: both leagues and every "
                  "team's records</li>\n</ul>\n<p>Every table's figures are also in a CSV "
                  "file, linked from the table's caption.</p>\n");
  return main;
}

std::string schedule_main(const std::vector<Table>& tables) {
  std::string main = "<h1>Schedule</h1>\n<p>Each day lists its games, each game's first team "
                     "over its second.</p>\n<nav aria-label=\"Months\">\n<ul class=\"months\">";
  for (const Month& m : kMonths)
    main += "<li><a href=\"#" + std::string(m.key) + "\">" + m.name + "</a></li>";
  main += "</ul>\n</nav>\n";
  for (std::size_t i = 0; i < tables.size(); ++i)
    main += section(kMonths[i].name, kMonths[i].key, table_html(tables[i], ""));
  return main;
}

}  // namespace

// ---- Public ------------------------------------------------------------------

TeamPages team_pages(const LeagueSet& set) {
  TeamPages pages;
  std::set<std::string> taken;
  for (const SiteTeam& team : set.teams) {
    std::string base = base_name_of(set, team.number);
    if (base.empty() || !pages.path_of_number[team.number].empty()) {
      pages.name_of_team.emplace_back();
      continue;
    }
    std::string name = base;
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!plain_page_name(name) || taken.count(name)) name = format("team-%d", team.number);
    taken.insert(name);
    pages.path_of_number[team.number] = "teams/" + name + ".html";
    pages.name_of_team.push_back(name);
  }
  return pages;
}

std::vector<Table> standings_tables(const LeagueSet& set, const TeamPages& pages) {
  std::vector<Table> tables;
  for (const LeagueInfo& league : leagues(set)) {
    tables.push_back(division_table(set, pages, league, league.data.east_order, "east"));
    tables.push_back(division_table(set, pages, league, league.data.west_order, "west"));
  }
  return tables;
}

std::vector<Table> schedule_tables(const LeagueSet& set, const TeamPages& pages) {
  auto l = leagues(set);
  std::vector<Table> tables;
  for (const Month& m : kMonths) {
    Table t = make_table(std::string("schedule-") + m.key, m.name,
                         std::string("csv/schedule-") + m.key + ".csv",
                         {head_col("Day"), text_col(league_title(l[0])), text_col(league_title(l[1]))});
    for (int d = m.first; d < m.end; ++d) {
      // The date as the printed schedule shows it; the anchor from the day's
      // index, so that it is a plain name whatever the record holds.
      const ScheduleDay& day = set.a.schedule[d];
      Cell date = text_cell(decode(day.month) + " " + std::to_string(day.day));
      date.sort_key = std::to_string(d);
      ScheduleDay calendar{};
      set_calendar_day(d, calendar);
      std::string id = std::string(calendar.month) + "-" + std::to_string(calendar.day);
      for (char& c : id)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      t.rows.push_back({{date, games_cell(set, pages, l[0], d), games_cell(set, pages, l[1], d)}, id});
    }
    tables.push_back(std::move(t));
  }
  return tables;
}

std::vector<Table> team_tables(const LeagueSet& set, const TeamPages& pages, std::size_t index) {
  const SiteTeam& team = set.teams.at(index);
  const std::string& page = pages.name_of_team.at(index);
  std::string title = decode(team.data.team_name);
  if (title.empty()) title = team_title(set, team.number);
  const TeamData& t = team.data;
  return {season_batting(t, page, title),     season_pitching(t, page, title),
          historical_batting(t, page, title), historical_pitching(t, page, title),
          ratings(t, page, title),            rotation(t, page, title),
          lineup(t, page, title, false),      bench(t, page, title, false),
          lineup(t, page, title, true),       bench(t, page, title, true),
          reserve(t, page, title),            team_injuries(t, page, title)};
}

Table injuries_table(const LeagueSet& set, const TeamPages& pages) {
  Table t = make_table("injuries", "Disabled list for all teams", "csv/injuries.csv",
                       {head_col("Name"), text_col("Team"), col("Days", "Days remaining")});
  for (std::size_t i = 0; i < set.teams.size(); ++i) {
    if (pages.name_of_team[i].empty()) continue;
    const SiteTeam& team = set.teams[i];
    for (const PlayerRecord& p : team.data.players)
      if (on_disabled_list(p))
        t.rows.push_back({{name_cell(player_name(p)),
                           name_cell(decode(team.data.team_name), pages.path_of_number[team.number]),
                           number_cell(p.dl_days)},
                          ""});
  }
  return t;
}

std::vector<Table> leader_tables(const LeagueSet& set, const TeamPages& pages) {
  std::vector<Table> tables;
  for (const LeagueInfo& league : leagues(set)) {
    std::vector<Table> one = league_leaders(set, pages, league);
    tables.insert(tables.end(), one.begin(), one.end());
  }
  return tables;
}

SiteFiles build_site(const LeagueSet& set) {
  SiteFiles files;
  TeamPages pages = team_pages(set);

  std::vector<Table> standings = standings_tables(set, pages);
  add_page(files, set, "index.html", "Standings", index_main(set, pages, standings), standings);

  std::vector<Table> schedule = schedule_tables(set, pages);
  add_page(files, set, "schedule.html", "Schedule", schedule_main(schedule), schedule);

  Table injuries = injuries_table(set, pages);
  std::string injuries_main = "<h1>Injuries</h1>\n";
  if (injuries.rows.empty()) injuries_main += "<p>No player is on the disabled list.</p>\n";
  injuries_main += table_html(injuries, "");
  add_page(files, set, "injuries.html", "Injuries", injuries_main, {injuries});

  std::vector<Table> leaders = leader_tables(set, pages);
  std::string leaders_main =
      "<h1>Leaders</h1>\n<p>The top ten of each league in this season's figures. A batter "
      "qualifies for the batting average with at least 3.1 plate appearances (at-bats plus "
      "walks) per game his team has played, a pitcher for the earned run average with at "
      "least one inning per team game; a team's games are its wins plus its losses. Equal "
      "figures share a rank (1, 2, 2, 4) and are listed in the order of the teams' league "
      "slots, then of the roster; a tie for tenth place lists only as many as make ten.</p>\n";
  auto l = leagues(set);
  for (std::size_t i = 0; i < l.size(); ++i) {
    std::string body;
    for (std::size_t c = 0; c < leaders.size() / 2; ++c)
      body += table_html(leaders[i * leaders.size() / 2 + c], "");
    leaders_main += section(league_title(l[i]), std::string("league-") + l[i].key,
                            "<div class=\"tables\">\n" + body + "</div>\n");
  }
  add_page(files, set, "leaders.html", "Leaders", leaders_main, leaders);

  for (std::size_t i = 0; i < set.teams.size(); ++i) {
    if (pages.name_of_team[i].empty()) continue;
    const SiteTeam& team = set.teams[i];
    std::vector<Table> tables = team_tables(set, pages, i);
    std::string title = decode(team.data.team_name);
    if (title.empty()) title = team_title(set, team.number);
    const LeagueInfo& league = l[team.number > kTeamSlots ? 1 : 0];
    std::string main = "<h1>" + html_escape(title) + "</h1>\n<p>" +
                       html_escape(league_title(league)) + format(", team %d", team.number) +
                       " (" + html_escape(decode(league.data.team_file[slot_of(team.number)])) +
                       ".tms)</p>\n";
    main += section("Season", "season", table_html(tables[0], "../") + table_html(tables[1], "../"));
    main += section("Historical", "historical",
                    table_html(tables[2], "../") + table_html(tables[3], "../"));
    main += section("Ratings", "ratings-section", table_html(tables[4], "../"));
    main += section("Rotation, lineups and benches", "lineups",
                    table_html(tables[5], "../") + table_html(tables[6], "../") +
                        table_html(tables[7], "../") + table_html(tables[8], "../") +
                        table_html(tables[9], "../") + table_html(tables[10], "../"));
    std::string injured = tables[11].rows.empty() ? "<p>No player is on the disabled list.</p>\n" : "";
    main += section("Injuries", "injured", injured + table_html(tables[11], "../"));
    add_page(files, set, "teams/" + pages.name_of_team[i] + ".html", title, main, tables);
  }

  files["favicon.svg"] = kFavicon;
  files["style.css"] = kStyleSheet;
  files["sort.js"] = kSortScript;
  files["league.json"] = league_json(set, pages);
  return files;
}

}  // namespace dw::site
