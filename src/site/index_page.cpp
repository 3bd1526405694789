// The index page: both leagues' standings, and links to every page and team.
#include "models/catalogue.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

namespace {

// Builds the standings tables of both leagues and the index page around them. One table is made
// for each division, the four are grouped by league index, and the page function then writes them
// as sections, followed by links to the teams and to the other pages. The page keeps pointers to
// the tables until add_page, so the array that owns them must not go away or change before then.
// An empty path stands for a team without a page.
Table division_table(const Season& season, const SitePaths& paths, const LeagueInfo& league,
                     const std::vector<std::optional<models::Standing>>& places,
                     const char* division) {
  // The league's key and the division, joined by a hyphen, name both the table and its CSV file,
  // which keeps the four tables distinct.
  std::string key = std::string(league.key) + "-" + division;
  std::string division_title = std::string(division) == "east" ? "East" : "West";
  Table t = make_table("standings-" + key, league_title(league) + ", " + division_title,
                       "csv/standings-" + key + ".csv",
                       {team_column(true), col("W", "Won"), col("L", "Lost"),
                        col("Pct", "Winning percentage"), col("GB", "Games behind")});
  for (const std::optional<models::Standing>& place : places) {
    // A place that holds no team is a blank half-line in the printed
    // standings: here, no row.
    if (!place) continue;
    const models::Standing& s = *place;
    // Stays blank for a team that does not lead and has no games behind recorded.
    Cell behind = blank();
    if (s.leader) {
      behind = text_cell("-");
      // Gives the leader's dash the value of zero games behind when the column is sorted.
      behind.sort_key = "0";
    } else if (s.games_behind) {
      behind = figure_cell(behind_text(*s.games_behind));
    }
    t.rows.push_back({{name_cell(team_title(season, s.team), paths.team(s.team)),
                       number_cell(s.wins), number_cell(s.losses), average_cell(s.percentage),
                       behind},
                      ""});
  }
  return t;
}

}  // namespace

std::array<DivisionTables, 2> standings_tables(const Season& season, const SitePaths& paths) {
  const auto& model = season.model<catalogue::Standings>();
  auto l = leagues(season);
  std::array<DivisionTables, 2> tables;
  for (const LeagueInfo& league : l) {
    const models::LeagueStandings& s = model.at(static_cast<std::size_t>(league.index));
    // Stored by the league's own index and not by its turn in the loop, so a caller can look a
    // league up by index whatever order leagues() gives. at() throws on an index outside the two.
    tables.at(static_cast<std::size_t>(league.index)) = {
        division_table(season, paths, league, s.east, "east"),
        division_table(season, paths, league, s.west, "west")};
  }
  return tables;
}

}  // namespace dw::site

namespace dw {

void catalogue::Standings::page(const site::PageContext& at) {
  using namespace site;
  const SitePaths& paths = at.paths;
  // Held in a local of its own because the pointers gathered below point into it.
  std::array<DivisionTables, 2> standings = standings_tables(at.season, paths);
  std::string main = "<h1>" + std::string(entry.page.title) + "</h1>\n";
  auto l = leagues(at.season);
  std::vector<const Table*> tables;
  for (const LeagueInfo& league : l) {
    // A reference and not a copy: the addresses of its two tables are kept after this turn of the
    // loop ends.
    const DivisionTables& d = standings.at(static_cast<std::size_t>(league.index));
    main += section(league_title(league), std::string("league-") + league.key,
                    "<div class=\"tables\">\n" + table_html(d.east, "") + table_html(d.west, "") +
                        "</div>\n");
    tables.push_back(&d.east);
    tables.push_back(&d.west);
  }
  std::string teams;
  for (const LeagueInfo& league : l) {
    teams += "<h3>" + html_escape(league_title(league)) + "</h3>\n<ul class=\"teams\">\n";
    // Goes through the slots and not the standings, so a team that has a page is linked even if no
    // division lists it.
    for (int slot = 0; slot < kTeamSlots; ++slot) {
      int number = models::team_number(league.index, slot);
      const std::string& path = paths.team(number);
      // A slot whose team has no page gets no entry, as the link would lead nowhere.
      if (path.empty()) continue;
      teams += "<li><a href=\"" + html_escape(path) + "\">" +
               html_escape(team_title(at.season, number)) + "</a></li>\n";
    }
    teams += "</ul>\n";
  }
  main += section("Teams", "teams", teams);
  main += section("Pages", "pages",
                  "<ul>\n<li><a href=\"schedule.html\">The schedule</a>, day by day</li>\n"
                  "<li><a href=\"leaders.html\">The leaders</a> of both leagues</li>\n"
                  "<li><a href=\"awards.html\">The award races</a>: most valuable player, pitcher and "
                  "newcomer of the year</li>\n"
                  "<li><a href=\"constants.html\">The league's constants</a>: what sets each player against "
                  "his league</li>\n"
                  "<li><a href=\"injuries.html\">The disabled list</a> of every team</li>\n"
                  "<li><a href=\"players.html\">Every player</a>, each with a page of his "
                  "own</li>\n"
                  "<li><a href=\"league.json\">league.json</a>: both leagues, every team and "
                  "every player, as data</li>\n"
                  "<li><a href=\"dictionary.html\">The data dictionary</a>: what every column "
                  "of every file holds</li>\n</ul>\n<p>Every table's figures are also in a CSV "
                  "file, linked from the table's caption.</p>\n");
  // The tables are passed in the order they stand on the page: league by league, East before West.
  add_page(at.site, at.chrome, entry.page.path, entry.page.title, main, tables);
}

}  // namespace dw
