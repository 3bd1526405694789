// The archive's seasons page, with each division's winner, the franchises'
// list and a page for every franchise: its record season by season.
#include <algorithm>

#include "base/format.h"
#include "models/catalogue.h"
#include "site/chart.h"
#include "site/history_pages.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::Franchise;
using models::FranchiseSeason;

// Turns the archive's history into its seasons page, its list of franchises and a page for one
// franchise at a time. Each page function fills a Table from the history, puts the table's HTML
// into the page's text, and passes both that text and a pointer to the table to add_page, so the
// table has to live until that call is made. A franchise's seasons are read in stored order, the
// front as its first and the back as its latest. The index of a franchise also finds its path and
// its title, so those lists must stay in step.
const char* division_word(bool east) { return east ? "East" : "West"; }

// "4 seasons, from 1987 to 1990", or "1 season, 1987".
std::string seasons_span(const History& h, std::size_t first, std::size_t last, std::size_t count) {
  // The result is HTML with the labels already escaped, so a caller adds it as it stands. The
  // count is given apart from the two ends because it need not be last - first + 1: indices 0 and
  // 4 with a count of 3 read "3 seasons, from" the one label "to" the other. With a count of 1 the
  // last index is not read.
  if (count == 1) return "1 season, " + html_escape(h.label(first));
  return format_text("%zu seasons, from ", count) + html_escape(h.label(first)) + " to " + html_escape(h.label(last));
}

// The three escaped bytes are an en dash in UTF-8, so 90 and 72 give "90–72". The percent sign
// after them ends the last hex escape; a hex digit in that place would be taken into it.
std::string record_text(long wins, long losses) { return format_text("%ld\xE2\x80\x93%ld", wins, losses); }

// Wins per game played, as the standings divide them: in double
// precision, kept in single; 0 before the first game.
float percentage(long wins, long losses) {
  // Without the test a record of 0 and 0 would divide zero by zero and give NaN. The casts come
  // before the division, as 90 / 162 in whole numbers is 0 and not 0.556.
  return wins + losses == 0 ? 0.0f : static_cast<float>(static_cast<double>(wins) / static_cast<double>(wins + losses));
}

// The four division winners' cells of a season: a division's first entry,
// with its record, linking its team's page.
std::vector<Cell> winner_cells(const History& h, std::size_t k) {
  std::vector<Cell> cells;
  // The order here, league by league and East before West, is the order of the headings in
  // add_seasons_page. Change one and the other has to follow.
  for (const models::LeagueStandings& league : h.model(k).model<catalogue::Standings>())
    for (const auto* division : {&league.east, &league.west}) {
      // An empty division and a first place that holds no team both come out as no value, and
      // front() is not called on an empty list. The conditional makes a temporary optional, which
      // the const reference keeps alive to the end of the loop's body.
      const std::optional<models::Standing>& first = division->empty() ? std::nullopt : division->front();
      if (!first) {
        // A blank cell holds the division's place in the row; leaving it out would move the later
        // winners under the wrong headings.
        cells.push_back(blank());
        continue;
      }
      std::string name = team_title(first->name, first->team);
      // The leading space parts name and record in the plain text. The HTML below writes its own
      // space before the span, so it drops this one with substr(1).
      std::string record = " (" + record_text(first->wins, first->losses) + ")";
      // The cell is made from the plain name and record first, and then just its HTML is replaced,
      // so whatever else name_cell sets still comes from the plain text.
      Cell cell = name_cell(name + record);
      // An empty path means there is no page to link, and the name then stands without a link.
      std::string page = h.paths.team(k, first->team);
      // The record kept whole where the cell wraps.
      cell.html = (page.empty() ? html_escape(name) : "<a href=\"" + html_escape(page) + "\">" + html_escape(name) + "</a>") +
                  " <span class=\"record\">" + html_escape(record.substr(1)) + "</span>";
      cells.push_back(std::move(cell));
    }
  return cells;
}

}  // namespace

std::string franchise_name(const Franchise& franchise) {
  // A franchise must have at least one season here, as back() of an empty list is undefined.
  const FranchiseSeason& latest = franchise.seasons.back();
  return team_title(latest.name, latest.team);
}

Column career_column() { return with_meaning(head_col("Player"), "The player's name, linking his career's page"); }
Column career_bats_column() {
  return with_meaning(text_col("Bats"), "The side he bats from: L left, R right, S either (a switch hitter)");
}
Column career_throws_column() { return with_meaning(text_col("Throws"), "The hand he throws with: L left, R right"); }
Column career_seasons_column() { return with_meaning(text_col("Seasons"), "His first season and his last"); }
Column career_teams_column() {
  return with_meaning(text_col("Teams"), "The franchises he played for, in the order he first played for them");
}
Column season_label_column(bool heads_row) {
  // True where the season is what heads the row, as in the tables of this file; false where a
  // player does, as among the single-season leaders.
  return with_meaning(heads_row ? head_col("Season") : text_col("Season"), "The season's label, linking its pages");
}

Cell season_cell(const History& h, std::size_t season) { return name_cell(h.label(season), h.paths.season_index(season)); }

void add_seasons_page(SiteParts& site, const History& h) {
  // The divisions are headed as the latest season names its leagues.
  std::vector<Column> columns = {season_label_column(true)};
  // The test keeps back() off an empty list of models. An archive with no season gets a table of
  // one column, which the page does not show.
  if (!h.seasons.empty())
    for (const LeagueInfo& league : leagues(h.models.back()))
      for (bool east : {true, false})
        columns.push_back(with_meaning(text_col(league_title(league) + " " + division_word(east)),
                                       "The division's winner: the first of its standings, with its games won and "
                                       "lost; the divisions named as the latest season names its leagues"));
  Table t = make_table("seasons", "Each season's division winners", "csv/seasons.csv", std::move(columns));
  t.cards = true;  // four divisions' winners are wider than a phone
  for (std::size_t k = 0; k < h.seasons.size(); ++k) {
    std::vector<Cell> cells = {season_cell(h, k)};
    // The returned vector lives as long as the loop, so its cells can be moved out of it.
    for (Cell& cell : winner_cells(h, k)) cells.push_back(std::move(cell));
    t.rows.push_back({std::move(cells), ""});
  }
  std::string main = "<h1>Seasons</h1>\n";
  if (h.seasons.empty()) {
    main += "<p>The archive holds no season yet.</p>\n";
  } else {
    // In this branch there is at least one season; with none, size() - 1 would wrap round to a
    // huge index.
    main += "<p>" + seasons_span(h, 0, h.seasons.size() - 1, h.seasons.size()) +
            ". Each season's link leads to its own pages: its standings, schedule, leaders, injuries and "
            "teams. A division's winner is the first of its standings, shown with its games won and lost.</p>\n" +
            table_html(t, "");
  }
  main += section("History", "history",
                  "<ul>\n<li><a href=\"franchises.html\">The franchises</a>, each with its record season by "
                  "season</li>\n<li><a href=\"players.html\">The players</a>, each with his career</li>\n"
                  "<li><a href=\"leaders.html\">The leaders</a> over careers and in single seasons</li>\n"
                  "<li><a href=\"namesakes.html\">The namesakes</a>: players who share a name and were told "
                  "apart</li>\n</ul>\n");
  // With no season the page's text leaves the table out, so no table is handed over with it
  // either.
  add_page(site, h.chrome, "index.html", "Seasons", main,
           h.seasons.empty() ? std::vector<const Table*>{} : std::vector<const Table*>{&t});
}

void add_franchises_page(SiteParts& site, const History& h) {
  // The record first, the seasons after: what a narrow screen shows first.
  Table t = make_table("franchises", "Franchises", "csv/franchises.csv",
                       {with_meaning(head_col("Franchise"), "The franchise's name, its latest team's, linking its page"),
                        col("W", "Won"), col("L", "Lost"), col("Pct", "Winning percentage"),
                        col("Titles", "Division titles: seasons first in the division"),
                        with_meaning(col("Seasons"), "The seasons it played"),
                        with_meaning(text_col("From"), "Its first season"),
                        with_meaning(text_col("To"), "Its latest season")});
  for (std::size_t f = 0; f < h.franchises.size(); ++f) {
    const Franchise& franchise = h.franchises[f];
    long wins = 0, losses = 0, titles = 0;
    for (const FranchiseSeason& s : franchise.seasons) {
      wins += s.wins, losses += s.losses;
      // The comparison adds 1 or 0: places 1, 3 and 1 make two titles.
      titles += s.place == 1;
    }
    // The percentage comes from the summed record, not from the mean of the seasons' percentages:
    // 10–0 and 5–15 make 15–15, or .500, where the mean would be .625.
    t.rows.push_back({{name_cell(franchise_name(franchise), h.paths.franchise[f]), number_cell(wins),
                       number_cell(losses), average_cell(percentage(wins, losses)), number_cell(titles),
                       number_cell(static_cast<long>(franchise.seasons.size())),
                       season_cell(h, franchise.seasons.front().season),
                       season_cell(h, franchise.seasons.back().season)},
                      ""});
  }
  std::string main =
      "<h1>Franchises</h1>\n<p>A team of a season continues the franchise whose latest team had the same "
      "team file, whatever the letter case of its name; failing that, the one whose latest team had the "
      "same name. A franchise has one team a season. It is named as its latest team is.</p>\n" +
      table_html(t, "");
  add_page(site, h.chrome, "franchises.html", "Franchises", main, {&t});
}

void add_franchise_page(SiteParts& site, const History& h, std::size_t f) {
  const Franchise& franchise = h.franchises[f];
  const std::string& path = h.paths.franchise[f];
  std::string name = franchise_name(franchise);
  // The title has to tell pages apart and so can say more than the name. It heads the page, while
  // the captions of the table and the chart use the plain name.
  const std::string& title = h.franchise_title[f];
  // Five characters is the length of ".html", which the path must end with: a/b.html gives
  // csv/a/b.csv.
  std::string csv = "csv/" + path.substr(0, path.size() - 5) + ".csv";
  // Its record first, its team's name and division after: what a narrow
  // screen shows first, the name the same season after season.
  Table t = make_table("record", name + ": season by season", csv,
                       {season_label_column(true), col("W", "Won"), col("L", "Lost"),
                        col("Pct", "Winning percentage"), col("Place", "Place in the division"),
                        with_meaning(col("GB", "Games behind"), "Games behind the division's leader; - for the leader"),
                        with_meaning(text_col("Division"), "The division it played in that season"),
                        with_meaning(text_col("Team"), "Its team that season, as its league file names it, "
                                                       "linking the team's page")});
  long wins = 0, losses = 0;
  std::vector<ChartBar> bars;
  std::vector<std::string> names;
  for (const FranchiseSeason& s : franchise.seasons) {
    // The leagues are read from that season's own model, since a league's name may differ from one
    // season to another. The entry is copied because the list it comes from is gone after this
    // line; at() throws if the league's index is out of range.
    LeagueInfo league = leagues(h.model(s.season)).at(static_cast<std::size_t>(s.league));
    std::string team = team_title(s.name, s.team);
    // Keeps each name once, in the order it first appears: A, B, A leaves A, B.
    if (std::find(names.begin(), names.end(), team) == names.end()) names.push_back(team);
    // Stays blank when the team is not first and no games behind are known.
    Cell behind = blank();
    if (s.place == 1) {
      behind = text_cell("-");
      // The dash has no value to sort by, so the leader is given zero games behind.
      behind.sort_key = "0";
    } else if (s.games_behind) {
      behind = figure_cell(behind_text(*s.games_behind));
    }
    // A place of 0 or less means none is known and is left blank, as is the division when the
    // season does not say East or West.
    t.rows.push_back({{season_cell(h, s.season), number_cell(s.wins), number_cell(s.losses),
                       average_cell(percentage(s.wins, s.losses)), s.place > 0 ? number_cell(s.place) : blank(),
                       behind, name_cell(s.east ? league_title(league) + " " + division_word(*s.east) : ""),
                       name_cell(team, h.paths.team(s.season, s.team))},
                      ""});
    wins += s.wins, losses += s.losses;
    bars.push_back({h.label(s.season), static_cast<double>(s.wins), std::to_string(s.wins)});
  }
  // Eight cells for eight columns: place, games behind, division and team have no total, but their
  // blanks keep the row as wide as the others.
  t.totals.push_back({{text_cell("Totals"), number_cell(wins), number_cell(losses),
                       average_cell(percentage(wins, losses)), blank(), blank(), blank(), blank()},
                      ""});
  std::string known;
  // Each name is escaped as it is added, so the joined text goes into the page unchanged.
  for (const std::string& n : names) known += (known.empty() ? "" : ", ") + html_escape(n);
  std::string main = "<h1>" + html_escape(title) + "</h1>\n<p>" +
                     seasons_span(h, franchise.seasons.front().season, franchise.seasons.back().season,
                                  franchise.seasons.size()) +
                     "; team file " +
                     html_escape(decode(franchise.base_name)) + ".tms" +
                     (names.size() > 1 ? "; known as " + known : "") + ".</p>\n";
  // The page lies one folder below the site's root, so its links to files have to climb one level
  // first.
  main += table_html(t, "../");
  main += bar_chart("wins-chart", name + ": wins season by season", bars);
  add_page(site, h.chrome, path, title, main, {&t});
}

}  // namespace dw::site
