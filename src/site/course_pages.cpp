// The pages of a season's course: a game log for every team, a box score
// for every day's games, the scores, the race and the transactions.
#include "base/format.h"
#include "site/chart.h"
#include "site/course_site.h"
#include "site/shared.h"
#include "site/text.h"

namespace dw::site {

using models::SeasonCourse;

namespace {

// A team's page name, from its page's path: "teams/harborcity.html".
std::string stem_of_team(const SitePaths& paths, int number) {
  const std::string& page = paths.team(number);
  // A team without a page has no stem; callers test for the empty string.
  if (page.empty()) return "";
  // For "teams/harborcity.html" the slash is at 5, so the name starts at 6 and runs to the point
  // at 16: ten characters. Without a slash, npos + 1 wraps to 0 and the name starts at the
  // beginning.
  std::size_t slash = page.find('/') + 1;
  return page.substr(slash, page.rfind('.') - slash);
}

}  // namespace

// Fills in the paths of the game logs and box scores that the page functions below look up, so it
// has to run before them. It needs the teams' own paths set already, and `game_log` long enough to
// be indexed by team number.
void add_course_paths(SitePaths& paths, const SeasonCourse& course) {
  for (const models::TeamLog& log : course.logs) {
    std::string stem = stem_of_team(paths, log.team);
    if (!stem.empty()) paths.game_log[static_cast<std::size_t>(log.team)] = "games/" + stem + ".html";
  }
  for (const models::Span& span : course.spans)
    for (const models::DayGames& g : span.games) {
      // The first team's page name tells the day's games apart: a team
      // plays in one of them a day.
      std::string stem = stem_of_team(paths, g.sides.front().team);
      // Without this, the games of teams that have no page would all share one path on the same
      // day.
      if (stem.empty()) stem = format_text("team-%d", g.sides.front().team);
      // The day is counted from 1 in the name, as in league.json: day index 0 and harborcity give
      // box/1-harborcity.html.
      std::string path = format_text("box/%d-", g.day + 1) + stem + ".html";
      // Each side is a key to the same path, so the box score is found from either team.
      for (const models::BoxSide& side : g.sides) paths.boxes[{g.day, side.team}] = path;
    }
}

namespace {

constexpr char kRebuilt[] =
    "The files keep no games: each figure here is the change between two states of the league's files kept one "
    "after the other, a team's won and lost and its players' season figures.";

// Expects a log whose path is set; GameLog::page passes over the others. The page lies in a
// folder, so `root` goes in front of its links to reach the site's top.
void add_game_log(SiteParts& site, const Chrome& chrome, const SitePaths& paths, const SeasonCourse& course,
                  const models::TeamLog& log) {
  const std::string& path = paths.game_log[static_cast<std::size_t>(log.team)];
  std::string team = team_title(log.name, log.team), root = root_of(path);
  Table t = game_log_table(paths, course, log, root);
  std::string main = "<h1>" + html_escape(team) + ": game log</h1>\n<p>" + kRebuilt +
                     " A line is a day's game, or a team's two games of a day together, or a span of days the files "
                     "were kept across at once, which tells its won, lost and runs alone. Its result links the day's "
                     "box score. <a href=\"" + html_escape(root + paths.team(log.team)) + "\">The team's page</a>.</p>\n" +
                     table_html(t, root);
  add_page(site, chrome, path, team + ": game log", main, {&t});
}

// One page for a day's games between the sides. The score serves as the heading and, with the
// date, as the page's title.
void add_box_score(SiteParts& site, const Chrome& chrome, const SitePaths& paths, const models::DayGames& g) {
  const std::string& path = paths.box(g.day, g.sides.front().team);
  std::string root = root_of(path), score = score_text(g);
  BoxTables b = box_tables(paths, g);
  // The season's files hold every box score's lines: the page's tables
  // link none of their own.
  b.line.csv_path.clear();
  for (std::vector<Table>* side : {&b.batting, &b.pitching})
    for (Table& t : *side) t.csv_path.clear();
  std::string main = "<h1>" + html_escape(score) + "</h1>\n<p>" + html_escape(models::day_text(g.day)) + ". " + kRebuilt;
  if (g.together()) main += " A team played more than once this day: its games stand together, as one line.";
  main += " Every box score's lines are in <a href=\"" + root + "csv/box-batting.csv\">csv/box-batting.csv</a> and <a href=\"" +
          root + "csv/box-pitching.csv\">csv/box-pitching.csv</a>.</p>\n" + table_html(b.line, root);
  // The batting and pitching tables are matched to the sides by index, so box_tables must give one
  // of each for every side, in the order of `sides`.
  for (std::size_t i = 0; i < g.sides.size(); ++i) {
    const models::BoxSide& side = g.sides[i];
    main += section(team_title(side.name, side.team), format_text("team-%d", side.team),
                    table_html(b.batting[i], root) + table_html(b.pitching[i], root));
  }
  // No tables are handed over with the page; the lines of all box scores go with the scores page
  // instead.
  add_page(site, chrome, path, score + ", " + models::day_text(g.day), main, {});
}

// The page shows a table for each month with games, while `all` gathers the same rows into one
// table that is handed to add_page but not shown.
void add_scores_page(SiteParts& site, const Chrome& chrome, const SitePaths& paths, const SeasonCourse& course) {
  std::string main = "<h1>Scores</h1>\n<p>" + std::string(kRebuilt) +
                     " Where two states are one day apart, that day's games are rebuilt, each with its box score; "
                     "where they are further apart, the span below gives each team's won, lost and runs.</p>\n";
  // Starts as the first month's table, which gives `all` its columns and its first rows; the id
  // and caption are then replaced.
  Table all = scores_table(paths, course, 0);
  all.id = "scores";
  all.caption = "Every game";
  for (int month = 0; month < static_cast<int>(std::size(kCalendar)); ++month) {
    Table t = scores_table(paths, course, month);
    // Month 0 is left out because its rows are in `all` already and would stand there twice.
    if (month > 0) all.rows.insert(all.rows.end(), t.rows.begin(), t.rows.end());
    // Sections are named by calendar number, the first month being month-4. A month without games
    // gets no section.
    if (!t.rows.empty()) main += section(t.caption, format_text("month-%d", month + 4), table_html(t, ""));
  }
  if (all.rows.empty()) main += "<p>No two states were kept one day apart.</p>\n";
  main += "<p>Every game rebuilt is in <a href=\"csv/scores.csv\">csv/scores.csv</a>, and every box score's lines in "
          "<a href=\"csv/box-batting.csv\">csv/box-batting.csv</a> and "
          "<a href=\"csv/box-pitching.csv\">csv/box-pitching.csv</a>.</p>\n";
  Table spans = spans_table(paths, course);
  if (!spans.rows.empty()) main += section("Spans of days", "days-kept-at-once", table_html(spans, ""));
  Table batting = box_batting_table(paths, course), pitching = box_pitching_table(paths, course);
  // The box tables cover the whole season and appear nowhere in the page's HTML; its text links
  // their CSV files. The spans are handed over even when their section was left out for want of
  // rows.
  add_page(site, chrome, "scores.html", "Scores", main, {&all, &spans, &batting, &pitching});
}

// Builds the form table first, then for each division a chart and a table made from the same
// course, in the order of course.divisions.
void add_race_page(SiteParts& site, const Chrome& chrome, const Season& season, const SitePaths& paths,
                   const SeasonCourse& course) {
  Table form = form_table(paths, course);
  std::string main = "<h1>The race</h1>\n<p>Each team's streak and last ten games, as far back as the states kept "
                     "day by day tell them; then each division's games behind by day, at every state kept.</p>\n" +
                     table_html(form, "");
  std::vector<Table> races;
  races.reserve(course.divisions.size());
  auto l = leagues(season);
  // The months along the charts' foot.
  std::vector<ChartTick> months;
  // line_chart wants its ticks in day order, so this relies on kCalendar listing its months in
  // order.
  for (const CalendarMonth& month : kCalendar) months.push_back({month.first_day, month.abbreviation});
  for (const models::DivisionCourse& d : course.divisions) {
    std::string league = league_title(l.at(static_cast<std::size_t>(d.league)));
    const Table& t = races.emplace_back(race_table(paths, d, league));
    std::vector<ChartLine> lines;
    // Turns the figures about: `behind` has a row for each state kept and a column for each team,
    // a chart line has one team's figures over the days. Five teams at three states give five
    // lines of three values. `names`, `teams` and the rows share the index i.
    for (std::size_t i = 0; i < d.teams.size(); ++i) {
      ChartLine& line = lines.emplace_back();
      line.label = team_title(d.names[i], d.teams[i]);
      // A missing figure is kept as an empty value, not skipped, so that the later ones stay on
      // their days; line_chart breaks the line there.
      for (const auto& row : d.behind) line.values.push_back(row[i] ? std::optional<double>(*row[i]) : std::nullopt);
    }
    std::string description = "Games behind the division's first team at each state kept";
    // front() and back() need at least one day.
    if (!d.days.empty())
      description += ", from " + models::day_text(d.days.front()) + " to " + models::day_text(d.days.back()) + ": a line a team";
    description += ". The table after the chart holds every figure.";
    std::string division = std::string(d.east ? "East" : "West");
    // A division without teams gets its table but no chart. The chart and the section add their
    // own endings to the table's id, which keeps the three ids apart.
    std::string chart = d.teams.empty() ? "" : line_chart(t.id + "-chart", "Games behind, " + league + ", " + division,
                                                          description, d.days, months, lines);
    main += section(league + ", " + division, t.id + "-division", chart + table_html(t, ""));
  }
  // Addresses are taken only now that `races` is complete; adding to it afterwards could move the
  // tables and leave these pointers dangling.
  std::vector<const Table*> tables{&form};
  for (const Table& t : races) tables.push_back(&t);
  add_page(site, chrome, "race.html", "The race", main, tables);
}

// The promise of the newest first rests on the order in which transactions_table gives its rows;
// nothing is sorted here.
void add_transactions_page(SiteParts& site, const Chrome& chrome, const SitePaths& paths, const SeasonCourse& course) {
  Table moves = transactions_table(paths, course), marks = milestones_table(paths, course);
  std::string main = "<h1>Transactions</h1>\n<p>Who joined, left or moved, went on the disabled list and came back, "
                     "seen between the states of the season kept one after the other, and between the season before "
                     "and this one; the newest first. A player is followed by his name, hands and figures, as the "
                     "archive's careers follow him.</p>\n" +
                     table_html(moves, "") + section("Milestones", "marks", table_html(marks, ""));
  add_page(site, chrome, "transactions.html", "Transactions", main, {&moves, &marks});
}

}  // namespace

// Writes the box scores of the spans from `first` up to but not including `end`, so a season can
// be done in slices. An `end` past the last span is cut short: with 10 spans, 0 to 4, 4 to 8 and 8
// to 12 write each span once.
void add_box_pages(SiteParts& site, const Chrome& chrome, const SitePaths& paths, const SeasonCourse& course,
                   std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end && i < course.spans.size(); ++i)
    for (const models::DayGames& g : course.spans[i].games) add_box_score(site, chrome, paths, g);
}

}  // namespace dw::site

namespace dw::catalogue {

void Scores::page(const site::PageContext& at) {
  site::add_scores_page(at.site, at.chrome, at.paths, at.season.model<Scores>());
}

void BoxScores::page(const site::PageContext& at) {
  const models::SeasonCourse& course = at.season.model<Scores>();
  // Writes all the box scores in one go, unless the archive has `boxes_apart` set, when this adds
  // none. A season built without an archive has a null pointer here, hence the test before it is
  // followed.
  if (at.archive == nullptr || !at.archive->boxes_apart)
    site::add_box_pages(at.site, at.chrome, at.paths, course, 0, course.spans.size());
}

void Race::page(const site::PageContext& at) {
  site::add_race_page(at.site, at.chrome, at.season, at.paths, at.season.model<Scores>());
}

void Transactions::page(const site::PageContext& at) {
  site::add_transactions_page(at.site, at.chrome, at.paths, at.season.model<Scores>());
}

void GameLog::page(const site::PageContext& at) {
  const models::SeasonCourse& course = at.season.model<Scores>();
  // A log whose team has no page was given no path by add_course_paths, and gets no page here
  // either.
  for (const models::TeamLog& log : course.logs)
    if (!at.paths.game_log[static_cast<std::size_t>(log.team)].empty())
      site::add_game_log(at.site, at.chrome, at.paths, course, log);
}

}  // namespace dw::catalogue
