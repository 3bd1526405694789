// A team's page: its season and historical statistics, its ratings, its
// rotation, lineups, benches and reserve list, and its injured players.
#include "models/injuries.h"
#include "models/lineups.h"
#include "models/statistics.h"
#include "site/page.h"
#include "site/pages.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::BattingRow;
using models::Listed;
using models::PitchingRow;

// Where a team's tables go: the page name and the team's title.
struct TeamPlace {
  const std::string& page;
  const std::string& title;
  std::string csv(const char* table) const { return "csv/teams/" + page + "/" + table + ".csv"; }
  std::string caption(const char* what) const { return title + ": " + what; }
};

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

std::vector<Cell> batting_cells(const BattingRow& r) {
  const BattingLine& line = r.line;
  return {name_cell(player_name(r.name)),
          text_cell(position_text(r.position1)),
          text_cell(position_text(r.position2)),
          number_cell(line.ab),
          number_cell(line.h),
          number_cell(line.doubles),
          number_cell(line.triples),
          number_cell(line.hr),
          number_cell(r.runs),
          number_cell(r.rbi),
          number_cell(line.bb),
          number_cell(line.k),
          number_cell(r.sb),
          number_cell(r.cs),
          average_cell(line.savg),
          average_cell(line.bavg),
          number_cell(r.ratings.power),
          number_cell(r.ratings.speed)};
}

std::vector<Column> pitching_columns() {
  return {head_col("Name"),   col("W", "Wins"),           col("L", "Losses"),
          col("GA", "Games"), col("CG", "Complete games"), col("GS", "Games started"),
          col("S", "Saves"),  col("SO", "Shutouts"),       col("H", "Hits"),
          col("HR", "Home runs"), col("BB", "Walks"),      col("K", "Strikeouts")};
}

std::vector<Cell> pitching_cells(const PitchingRow& q) {
  return {name_cell(player_name(q.name)), number_cell(q.wins),     number_cell(q.losses),
          number_cell(q.games),           number_cell(q.complete), number_cell(q.started),
          number_cell(q.saves),           number_cell(q.shutouts), number_cell(q.hits),
          number_cell(q.homers),          number_cell(q.walks),    number_cell(q.strikeouts)};
}

Table season_batting(const models::SeasonStatistics& s, const TeamPlace& at) {
  Table t = make_table("season-batting", at.caption("season batting"), at.csv("season-batting"),
                       batting_columns(true, false));
  for (const BattingRow& r : s.batting) {
    std::vector<Cell> cells = batting_cells(r);
    cells.push_back(r.disabled_days ? number_cell(*r.disabled_days) : blank());
    t.rows.push_back({std::move(cells), ""});
  }
  const SeasonBattingTotals& totals = s.batting_totals;
  const BattingLine& l = totals.line;
  t.totals.push_back({{text_cell("Totals"), blank(), blank(), number_cell(l.ab), number_cell(l.h),
                       number_cell(l.doubles), number_cell(l.triples), number_cell(l.hr),
                       number_cell(totals.runs), number_cell(totals.rbi), number_cell(l.bb),
                       number_cell(l.k), number_cell(totals.sb), number_cell(totals.cs),
                       average_cell(l.savg), average_cell(l.bavg), blank(), blank(), blank()},
                      ""});
  return t;
}

Table season_pitching(const models::SeasonStatistics& s, const TeamPlace& at) {
  std::vector<Column> columns = pitching_columns();
  columns.push_back(col("IP", "Innings pitched"));
  columns.push_back(col("ER", "Earned runs"));
  columns.push_back(col("ERA", "Earned run average"));
  columns.push_back(col("End", "Endurance"));
  Table t = make_table("season-pitching", at.caption("season pitching"), at.csv("season-pitching"),
                       std::move(columns));
  for (const PitchingRow& q : s.pitching) {
    std::vector<Cell> cells = pitching_cells(q);
    for (Cell cell : {figure_cell(innings_text(q.innings)), number_cell(q.earned),
                      figure_cell(era_text(q.era)), number_cell(q.endurance)})
      cells.push_back(std::move(cell));
    t.rows.push_back({std::move(cells), ""});
  }
  const SeasonPitchingTotals& p = s.pitching_totals;
  t.totals.push_back({{text_cell("Totals"), number_cell(p.wins), number_cell(p.losses), blank(),
                       number_cell(p.complete), blank(), number_cell(p.saves),
                       number_cell(p.shutouts), number_cell(p.hits), number_cell(p.homers),
                       number_cell(p.walks), number_cell(p.strikeouts),
                       figure_cell(innings_text(p.innings)), number_cell(p.earned),
                       figure_cell(era_text(p.era)), blank()},
                      ""});
  return t;
}

Table historical_batting(const models::HistoricalStatistics& h, const TeamPlace& at) {
  Table t = make_table("historical-batting", at.caption("historical batting"),
                       at.csv("historical-batting"), batting_columns(false, true));
  for (const BattingRow& r : h.batting) {
    std::vector<Cell> cells = batting_cells(r);
    cells.push_back(text_cell(std::string(1, r.bats)));
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

Table historical_pitching(const models::HistoricalStatistics& h, const TeamPlace& at) {
  std::vector<Column> columns = pitching_columns();
  columns.push_back(col("ERA", "Earned run average"));
  columns.push_back(col("IP", "Innings pitched"));
  columns.push_back(col("End", "Endurance"));
  columns.push_back(text_col("Thr", "Throws"));
  Table t = make_table("historical-pitching", at.caption("historical pitching"),
                       at.csv("historical-pitching"), std::move(columns));
  for (const PitchingRow& q : h.pitching) {
    std::vector<Cell> cells = pitching_cells(q);
    for (Cell cell : {figure_cell(era_text(q.era)), figure_cell(innings_text(q.innings)),
                      number_cell(q.endurance), text_cell(std::string(1, q.throws))})
      cells.push_back(std::move(cell));
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

Table ratings(const models::RatingsListing& listing, const TeamPlace& at) {
  Table t = make_table(
      "ratings", at.caption("ratings"), at.csv("ratings"),
      {head_col("Name"), text_col("P1", "First position"), text_col("P2", "Second position"),
       text_col("Bats"), col("Pwr", "Power"), col("Spd", "Speed"), col("Bunt", "Bunting"),
       col("H&R", "Hit and run"), col("Range"), col("Arm"), col("Cl", "Clutch"),
       col("Inj", "Injury"), col("Streak"), col("End", "Endurance (pitchers)"),
       text_col("Thr", "Throws (pitchers)")});
  for (const models::RatingsRow& player : listing.players) {
    const BattingRow& r = player.batting;
    const models::Ratings& g = r.ratings;
    // The pitching ratings belong to the pitchers the ratings listing gives
    // a pitching line.
    const std::optional<PitchingRow>& pitching = player.pitching;
    t.rows.push_back(
        {{name_cell(player_name(r.name)), text_cell(position_text(r.position1)),
          text_cell(position_text(r.position2)), text_cell(std::string(1, r.bats)),
          number_cell(g.power), number_cell(g.speed), number_cell(g.bunting),
          number_cell(g.hit_and_run), number_cell(g.range), number_cell(g.arm),
          number_cell(g.clutch), number_cell(g.injury), number_cell(g.streak),
          pitching ? number_cell(pitching->endurance) : blank(),
          pitching ? text_cell(std::string(1, pitching->throws)) : blank()},
         ""});
  }
  return t;
}

// A listed player's position names: none for an entry that names nobody.
std::string listed_position(const Listed& listed, unsigned code) {
  return listed.player ? position_text(code) : "";
}

Table rotation(const models::ManagerTables& m, const TeamPlace& at) {
  Table t = make_table("rotation", at.caption("pitching rotation"), at.csv("rotation"),
                       {head_col("#", true), text_col("Starter"), text_col("Reliever")});
  int order = 0;
  for (const models::RotationLine& line : m.rotation) {
    std::string starter = line.starter ? player_name(line.starter->name) : "";
    t.rows.push_back(
        {{number_cell(++order), name_cell(starter), name_cell(player_name(line.reliever.name))}, ""});
  }
  return t;
}

// A lineup against left- and right-handed pitchers, side by side as the
// rotation report prints it; without a designated hitter the pitcher bats
// ninth.
Table lineup(const std::vector<models::LineupLine>& lines, bool dh, const TeamPlace& at) {
  const char* key = dh ? "lineup-dh" : "lineup-no-dh";
  Table t = make_table(key,
                       at.caption(dh ? "lineup with a designated hitter"
                                     : "lineup without a designated hitter"),
                       at.csv(key),
                       {head_col("#", true), text_col("Versus LHP", "Versus left-handed pitchers"),
                        text_col("Pos", "Position"), col("BAvg v LHP", "Batting average versus left-handed pitchers"),
                        text_col("Versus RHP", "Versus right-handed pitchers"),
                        text_col("Pos", "Position"), col("BAvg v RHP", "Batting average versus right-handed pitchers")});
  int slot = 0;
  for (const models::LineupLine& line : lines) {
    t.rows.push_back({{number_cell(++slot), name_cell(player_name(line.left.name)),
                       text_cell(position_text(line.left_position)),
                       average_cell(line.left.vs_left), name_cell(player_name(line.right.name)),
                       text_cell(position_text(line.right_position)),
                       average_cell(line.right.vs_right)},
                      ""});
  }
  if (!dh)
    t.rows.push_back({{number_cell(9), text_cell("Pitcher slot"), text_cell("P"), blank(),
                       text_cell("Pitcher slot"), text_cell("P"), blank()},
                      ""});
  return t;
}

Table bench(const std::vector<models::BenchLine>& lines, bool dh, const TeamPlace& at) {
  const char* key = dh ? "bench-dh" : "bench-no-dh";
  Table t = make_table(key,
                       at.caption(dh ? "bench with a designated hitter"
                                     : "bench without a designated hitter"),
                       at.csv(key),
                       {head_col("#", true), text_col("Versus LHP", "Versus left-handed pitchers"),
                        text_col("P1", "First position"), text_col("P2", "Second position"),
                        col("BAvg v LHP", "Batting average versus left-handed pitchers"),
                        text_col("Versus RHP", "Versus right-handed pitchers"),
                        text_col("P1", "First position"), text_col("P2", "Second position"),
                        col("BAvg v RHP", "Batting average versus right-handed pitchers")});
  int row = 0;
  for (const models::BenchLine& line : lines) {
    const Listed &x = line.left, &y = line.right;
    t.rows.push_back({{number_cell(++row), name_cell(player_name(x.name)),
                       text_cell(listed_position(x, x.position1)),
                       text_cell(listed_position(x, x.position2)), average_cell(x.vs_left),
                       name_cell(player_name(y.name)), text_cell(listed_position(y, y.position1)),
                       text_cell(listed_position(y, y.position2)), average_cell(y.vs_right)},
                      ""});
  }
  return t;
}

Table reserve(const models::ManagerTables& m, const TeamPlace& at) {
  Table t = make_table("reserve", at.caption("reserve list"), at.csv("reserve"),
                       {head_col("#", true), text_col("Name"), text_col("P1", "First position"),
                        text_col("P2", "Second position"),
                        col("BAvg v LHP", "Batting average versus left-handed pitchers"),
                        col("BAvg v RHP", "Batting average versus right-handed pitchers")});
  int row = 0;
  for (const Listed& p : m.reserve) {
    t.rows.push_back({{number_cell(++row), name_cell(player_name(p.name)),
                       text_cell(listed_position(p, p.position1)),
                       text_cell(listed_position(p, p.position2)), average_cell(p.vs_left),
                       average_cell(p.vs_right)},
                      ""});
  }
  return t;
}

Table team_injuries(const std::vector<models::InjuredRow>& injured, const TeamPlace& at) {
  Table t = make_table("injuries", at.caption("disabled list"), at.csv("injuries"),
                       {head_col("Name"), col("Days", "Days remaining")});
  for (const models::InjuredRow& row : injured)
    t.rows.push_back({{name_cell(player_name(row.name)), number_cell(row.days)}, ""});
  return t;
}

// The team's title: as its own file names it, else as its league does.
std::string title_of(const LeagueSet& set, const models::SeasonTeam& team) {
  std::string title = decode(team.data.team_name);
  return title.empty() ? team_title(set, team.number) : title;
}

}  // namespace

std::vector<const Table*> TeamTables::all() const {
  return {&season_batting, &season_pitching, &historical_batting, &historical_pitching,
          &ratings,        &rotation,        &lineup_no_dh,       &bench_no_dh,
          &lineup_dh,      &bench_dh,        &reserve,            &injuries};
}

TeamTables team_tables(const LeagueSet& set, const TeamPages& pages, std::size_t index) {
  const models::SeasonTeam& team = set.teams.at(index);
  std::string title = title_of(set, team);
  TeamPlace at{pages.name_of_team.at(index), title};
  const TeamData& data = team.data;
  models::SeasonStatistics season = models::season_statistics(data, team.number);
  models::HistoricalStatistics historical = models::historical_statistics(data, team.number);
  models::ManagerTables tables = models::manager_tables(data, team.number);
  return {season_batting(season, at),
          season_pitching(season, at),
          historical_batting(historical, at),
          historical_pitching(historical, at),
          ratings(models::ratings_listing(data, team.number), at),
          rotation(tables, at),
          lineup(tables.lineup_no_dh, false, at),
          bench(tables.bench_no_dh, false, at),
          lineup(tables.lineup_dh, true, at),
          bench(tables.bench_dh, true, at),
          reserve(tables, at),
          team_injuries(models::injured_players(data, team.number), at)};
}

void add_team_page(SiteFiles& files, const Chrome& chrome, const LeagueSet& set, const TeamPages& pages,
                   std::size_t index) {
  const models::SeasonTeam& team = set.teams.at(index);
  TeamTables t = team_tables(set, pages, index);
  std::string title = title_of(set, team);
  LeagueInfo league = leagues(set).at(static_cast<std::size_t>(models::league_index_of(team.number)));
  std::string main = "<h1>" + html_escape(title) + "</h1>\n<p>" +
                     html_escape(league_title(league)) + format(", team %d", team.number) +
                     " (" + html_escape(decode(league.data.team_file[models::slot_of(team.number)])) +
                     ".tms)</p>\n";
  main += section("Season", "season",
                  table_html(t.season_batting, "../") + table_html(t.season_pitching, "../"));
  main += section("Historical", "historical",
                  table_html(t.historical_batting, "../") + table_html(t.historical_pitching, "../"));
  main += section("Ratings", "ratings-section", table_html(t.ratings, "../"));
  main += section("Rotation, lineups and benches", "lineups",
                  table_html(t.rotation, "../") + table_html(t.lineup_no_dh, "../") +
                      table_html(t.bench_no_dh, "../") + table_html(t.lineup_dh, "../") +
                      table_html(t.bench_dh, "../") + table_html(t.reserve, "../"));
  std::string injured = t.injuries.rows.empty() ? "<p>No player is on the disabled list.</p>\n" : "";
  main += section("Injuries", "injured", injured + table_html(t.injuries, "../"));
  add_page(files, chrome, "teams/" + pages.name_of_team[index] + ".html", title, main, t.all());
}

}  // namespace dw::site
