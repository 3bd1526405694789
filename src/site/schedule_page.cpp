// The schedule page: the whole season, month by month and day by day.
#include "models/catalogue.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

namespace {

struct MonthName {
  const char* name;
  const char* key;
};
constexpr MonthName kMonthNames[] = {{"April", "april"},   {"May", "may"},
                                     {"June", "june"},     {"July", "july"},
                                     {"August", "august"}, {"September", "september"},
                                     {"October", "october"}};
static_assert(std::size(kMonthNames) == models::kSeasonMonths);

// A day's games of one league: each game's first team over its second, as
// the printed schedule pairs them, and the box score where the season was
// kept that day.
Cell games_cell(const SitePaths& paths, const std::vector<models::Game>& games, int day) {
  Cell cell;
  cell.kind = CellKind::name;
  std::string items;
  for (const models::Game& game : games) {
    std::string shown[2] = {team_title(game.first_name, game.first_team),
                            team_title(game.second_name, game.second_team)};
    int numbers[2] = {game.first_team, game.second_team};
    std::string marked[2];
    for (int side = 0; side < 2; ++side) {
      const std::string& path = paths.team(numbers[side]);
      marked[side] = path.empty() ? html_escape(shown[side])
                                  : "<a href=\"" + html_escape(path) + "\">" +
                                        html_escape(shown[side]) + "</a>";
    }
    if (!cell.text.empty()) cell.text += "; ";
    cell.text += shown[0] + " / " + shown[1];
    const std::string& box = paths.box(day, game.first_team);
    std::string boxed = box.empty() ? "" : "<br><a href=\"" + html_escape(box) + "\" aria-label=\"Box score: " +
                                              html_escape(shown[0] + ", " + shown[1]) + "\">box score</a>";
    items += "<li>" + marked[0] + "<br>" + marked[1] + boxed + "</li>";
  }
  if (!items.empty()) cell.html = "<ul class=\"games\">" + items + "</ul>";
  return cell;
}

}  // namespace

Table schedule_table(const Season& season, const SitePaths& paths, int month) {
  const MonthName& m = kMonthNames[month];
  auto l = leagues(season);
  // The month's CSV link is to the season's games, a row a game.
  Table t = make_table(std::string("schedule-") + m.key, m.name, "csv/schedule.csv",
                       {head_col("Day"), text_col(league_title(l[0])), text_col(league_title(l[1]))});
  for (const models::ScheduleDate& day : season.model<catalogue::Schedule>()) {
    if (day.calendar.month != month) continue;
    // The date as the printed schedule shows it; the anchor from the day's
    // index, so that it is a plain name whatever the record holds.
    Cell date = text_cell(decode(day.month) + " " + std::to_string(day.day));
    date.sort_key = std::to_string(day.index);
    std::string id = day.calendar.abbreviation + "-" + std::to_string(day.calendar.day);
    for (char& c : id)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    t.rows.push_back({{date, games_cell(paths, day.games[0], day.index), games_cell(paths, day.games[1], day.index)}, id});
  }
  return t;
}

Table schedule_games_table(const Season& season, const SitePaths& paths, const std::string& label) {
  // The date as two numbers, the month's and the day's, which no
  // spreadsheet takes for a date of its own year; in an archive's season,
  // the season's label before them.
  std::vector<Column> columns;
  if (!label.empty())
    columns.push_back(with_meaning(text_col("Season"), "The season's label, as the archive keeps it"));
  for (Column column :
       {with_meaning(head_col("Day", true), "The day of the season: 1 is April 1, 214 October 31"),
        with_meaning(col("Month"), "The month of the day: 4 is April, 10 October"),
        with_meaning(col("Day of month"), "The day of the month, 1 to 31"),
        with_meaning(text_col("League"), "The league whose schedule holds the game"),
        with_meaning(text_col("First team"), "The team the printed schedule shows first"),
        with_meaning(text_col("Second team"), "The team the printed schedule shows second")})
    columns.push_back(std::move(column));
  Table t = make_table("schedule-games", "Every game of the season", "csv/schedule.csv", std::move(columns));
  auto l = leagues(season);
  for (const models::ScheduleDate& day : season.model<catalogue::Schedule>()) {
    // By the calendar of the day's index, as the season's days are numbered.
    std::size_t month = 0;
    while (month + 1 < std::size(kCalendar) && day.index >= kCalendar[month].end_day) ++month;
    for (std::size_t league = 0; league < day.games.size(); ++league) {
      for (const models::Game& game : day.games[league]) {
        std::vector<Cell> cells;
        if (!label.empty()) cells.push_back(name_cell(label));
        for (Cell cell : {number_cell(day.index + 1), number_cell(static_cast<long>(month) + 4),
                          number_cell(day.index - kCalendar[month].first_day + 1), name_cell(league_title(l.at(league))),
                          name_cell(team_title(game.first_name, game.first_team), paths.team(game.first_team)),
                          name_cell(team_title(game.second_name, game.second_team), paths.team(game.second_team))})
          cells.push_back(std::move(cell));
        t.rows.push_back({std::move(cells), ""});
      }
    }
  }
  return t;
}

}  // namespace dw::site

namespace dw {

void catalogue::Schedule::page(const site::PageContext& at) {
  using namespace site;
  std::string main = "<h1>" + std::string(entry.page.title) + "</h1>\n<p>Each day lists its games, each game's first team "
                     "over its second.</p>\n<nav aria-label=\"Months\">\n<ul class=\"months\">";
  for (const MonthName& m : kMonthNames)
    main += "<li><a href=\"#" + std::string(m.key) + "\">" + m.name + "</a></li>";
  main += "</ul>\n</nav>\n";
  std::vector<Table> months;
  for (int month = 0; month < static_cast<int>(std::size(kMonthNames)); ++month) {
    const Table& t = months.emplace_back(schedule_table(at.season, at.paths, month));
    main += section(kMonthNames[month].name, kMonthNames[month].key, table_html(t, ""));
  }
  Table games = schedule_games_table(at.season, at.paths, at.chrome.season);
  add_page(at.site, at.chrome, entry.page.path, entry.page.title, main, {&games});
}

}  // namespace dw
