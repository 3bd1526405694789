// A page for every player's career, the list of every player, and the
// namesakes the rule told apart.
#include <algorithm>
#include <map>
#include <set>

#include "base/format.h"
#include "site/chart.h"
#include "site/figures.h"
#include "site/history_pages.h"
#include "site/text.h"
#include "site/titles.h"

namespace dw::site {

namespace {

using models::Career;
using models::CareerSeason;
using models::CareerStart;

// The runs of seasons a career spent with one franchise, in order.
struct Stint {
  // Empty when franchise_of finds none for the season's team; such a stint still carries its
  // seasons, but no name or link.
  std::optional<std::size_t> franchise;
  std::size_t first = 0, last = 0;  // season indexes
};
// Walks the seasons once and either stretches the last run or begins a new one, so a return to an
// earlier franchise is a stint of its own: franchises 3, 3, 5, 3 in seasons 0 to 3 give 3 for 0–1,
// 5 for 2–2 and 3 again for 3–3. The seasons must be in ascending order, as a run's end is simply
// the last season seen.
std::vector<Stint> stints(const History& h, const Career& career) {
  std::vector<Stint> found;
  for (const CareerSeason& s : career.seasons) {
    std::optional<std::size_t> f = h.franchise_of(s.season, s.player.team);
    // Two empty optionals compare equal, so neighbouring seasons without a franchise join in one
    // run. A season he missed does not break a run either: the same franchise in seasons 1 and 4
    // gives 1–4.
    if (!found.empty() && found.back().franchise == f)
      found.back().last = s.season;
    else
      found.push_back({f, s.season, s.season});
  }
  return found;
}

// The words go into the page unescaped, which holds because each is a fixed string here; a letter
// other than L or R reads as both ways.
const char* hand_word(char letter) { return letter == 'L' ? "left" : letter == 'R' ? "right" : "both ways"; }

// Escapes the address and the text itself, so callers pass plain strings; text escaped beforehand
// would show its entities on the page. The root is the way from the linking page to the top of the
// site, "../" for a career's page.
std::string link(const std::string& root, const std::string& path, const std::string& text) {
  return "<a href=\"" + html_escape(root + path) + "\">" + html_escape(text) + "</a>";
}

// Why a career begins where it does, when a namesake's might have gone on.
std::string start_text(const History& h, const Career& career) {
  // front() needs a career with at least one season, a precondition shared by the other functions
  // here that read a career's first or last season.
  const std::string& label = h.label(career.seasons.front().season);
  switch (career.start) {
    case CareerStart::first:
      return "";
    case CareerStart::no_history:
      return "In " + label + " his historical figures are all zero: a newcomer, whose career begins there.";
    case CareerStart::history_breaks:
      return "In " + label + " his historical figures do not follow from any namesake's, so his career "
             "begins there.";
    case CareerStart::tie:
      return "In " + label + " his historical figures follow from more than one namesake's, or another "
             "player's follow from the same namesake, so neither is taken and his career begins there.";
  }
  // The switch has no default, so a compiler can warn when a new CareerStart is not handled; this
  // return covers a value outside the cases above.
  return "";
}

// Turns start_text's empty answer, which stands for CareerStart::first, into a sentence, as each
// row of the namesakes' table needs a reason. The career page calls start_text directly and leaves
// the sentence out instead.
std::string why_apart(const History& h, const Career& career) {
  std::string why = start_text(h, career);
  return why.empty() ? "The first of his name and hands." : why;
}

// A season of his: its label, linking his page of that season (or, where
// he has none, the season's).
Cell his_season_cell(const History& h, const CareerSeason& s) {
  // An empty path means the player has no page in that season, and the cell then falls back to the
  // season's index, so the label still leads somewhere.
  std::string page = h.paths.player(s.season, s.player);
  return name_cell(h.label(s.season), page.empty() ? h.paths.season_index(s.season) : page);
}

Column his_season_column() {
  return with_meaning(head_col("Season"), "The season's label, linking his page of that season");
}
Column his_team_column() { return with_meaning(text_col("Team"), "His team that season, linking its page"); }

Cell team_cell(const History& h, const CareerSeason& s) {
  return name_cell(team_title(h.model(s.season), s.player.team), h.paths.team(s.season, s.player.team));
}

// Column order is kept by hand in three places: the list of columns, the cells of a season and the
// career row. There are 15 fixed columns, then the batter's figures; the career row spells out
// four of these (OPS+, wOBA, wRC+, WAR), so a change in batter_figure_columns or
// batter_figure_cells must be matched there.
Table batting_table(const History& h, const Career& career, const std::string& name, const std::string& csv,
                    const models::CareerTotals& t, const models::CareerFigures& f) {
  std::vector<Column> columns = {
      his_season_column(), his_team_column(), col("AB", "At bats"), col("H", "Hits"), col("2B", "Doubles"),
      col("3B", "Triples"), col("HR", "Home runs"), with_meaning(col("Runs"), "Runs scored"), col("RBIs", "Runs batted in"),
      col("BB", "Walks"), col("K", "Strikeouts"), col("SB", "Stolen bases"), col("CS", "Caught stealing"),
      col("SAvg", "Slugging average"), col("BAvg", "Batting average")};
  for (Column& figure : batter_figure_columns()) columns.push_back(std::move(figure));
  Table table = make_table("batting", name + ": batting season by season", csv + "-batting.csv", std::move(columns));
  // Goes by index because f.seasons runs parallel to career.seasons: entry i of both is the same
  // season. The at() below throws if the figures are fewer than the seasons.
  for (std::size_t i = 0; i < career.seasons.size(); ++i) {
    const CareerSeason& s = career.seasons[i];
    const models::BattingRow& b = s.batting;
    const BattingLine& l = b.line;
    std::vector<Cell> cells = {his_season_cell(h, s), team_cell(h, s), number_cell(l.ab), number_cell(l.h),
                               number_cell(l.doubles), number_cell(l.triples), number_cell(l.hr), number_cell(b.runs),
                               number_cell(b.rbi), number_cell(l.bb), number_cell(l.k), number_cell(b.sb),
                               number_cell(b.cs), average_cell(l.savg), average_cell(l.bavg)};
    for (Cell& figure : batter_figure_cells(f.seasons.at(i).batting)) cells.push_back(std::move(figure));
    table.rows.push_back({std::move(cells), ""});
  }
  using models::Figure;
  // The career row is filled from the totals and career figures passed in, not from the rows
  // above, and sits in table.totals, apart from the season rows.
  table.totals.push_back({{text_cell("Career"), blank(), number_cell(t.ab), number_cell(t.h), number_cell(t.doubles),
                           number_cell(t.triples), number_cell(t.hr), number_cell(t.runs), number_cell(t.rbi),
                           number_cell(t.bb), number_cell(t.k), number_cell(t.sb), number_cell(t.cs),
                           average_cell(t.savg), average_cell(t.bavg), figure_value_cell(Figure::ops_plus, f.ops_plus),
                           figure_value_cell(Figure::woba, f.woba), figure_value_cell(Figure::wrc_plus, f.wrc_plus),
                           figure_value_cell(Figure::batting_war, f.batting_war)},
                          ""});
  return table;
}

// Built like batting_table, with 16 fixed columns and three figures (ERA+, FIP, WAR) that the
// career row again writes out by hand. It is built even for a player who never pitched;
// add_career_page decides by totals.pitched whether it is shown.
Table pitching_table(const History& h, const Career& career, const std::string& name, const std::string& csv,
                     const models::CareerTotals& t, const models::CareerFigures& f) {
  std::vector<Column> columns = {
      his_season_column(), his_team_column(), col("W", "Wins"), col("L", "Losses"), col("GA", "Games"),
      col("CG", "Complete games"), col("GS", "Games started"), col("S", "Saves"), col("SO", "Shutouts"),
      col("H", "Hits"), col("HR", "Home runs"), col("BB", "Walks"), col("K", "Strikeouts"),
      col("IP", "Innings pitched"), col("ER", "Earned runs"), col("ERA", "Earned run average")};
  for (Column& figure : pitcher_figure_columns()) columns.push_back(std::move(figure));
  Table table = make_table("pitching", name + ": pitching season by season", csv + "-pitching.csv", std::move(columns));
  // A season without a pitching line gets no row, but i still advances, so f.seasons.at(i) stays
  // with its season. Counting rows instead would shift the figures after the first season skipped.
  for (std::size_t i = 0; i < career.seasons.size(); ++i) {
    const CareerSeason& s = career.seasons[i];
    if (!s.pitching) continue;
    const models::PitchingRow& q = *s.pitching;
    std::vector<Cell> cells = {his_season_cell(h, s), team_cell(h, s), number_cell(q.wins), number_cell(q.losses),
                               number_cell(q.games), number_cell(q.complete), number_cell(q.started),
                               number_cell(q.saves), number_cell(q.shutouts), number_cell(q.hits),
                               number_cell(q.homers), number_cell(q.walks), number_cell(q.strikeouts),
                               figure_cell(innings_text(q.innings)), number_cell(q.earned), figure_cell(era_text(q.era))};
    for (Cell& figure : pitcher_figure_cells(f.seasons.at(i).pitching)) cells.push_back(std::move(figure));
    table.rows.push_back({std::move(cells), ""});
  }
  using models::Figure;
  // Career innings are held as whole tenths and divided by 10.0 for innings_text, which takes a
  // season's innings as they stand: 1232 becomes 123.2. Dividing by an integer 10 would lose the
  // digit after the point.
  table.totals.push_back(
      {{text_cell("Career"), blank(), number_cell(t.wins), number_cell(t.losses), number_cell(t.games),
        number_cell(t.complete), number_cell(t.started), number_cell(t.saves), number_cell(t.shutouts),
        number_cell(t.hits), number_cell(t.homers), number_cell(t.walks), number_cell(t.strikeouts),
        figure_cell(innings_text(static_cast<double>(t.ip_tenths) / 10.0)), number_cell(t.earned),
        figure_cell(era_text(t.era)), figure_value_cell(Figure::era_plus, f.era_plus),
        figure_value_cell(Figure::fip, f.fip), figure_value_cell(Figure::pitching_war, f.pitching_war)},
       ""});
  return table;
}

// A chart of one figure of every season with a line: `figure` gives the
// figure and its text, or nothing for a season without the line.
template <typename Figure>
std::string career_chart(const History& h, const Career& career, const std::string& id, const std::string& what,
                         Figure figure) {
  // A season for which the callback returns nothing adds no bar at all, so it is missing from the
  // chart and not drawn as a zero.
  std::vector<ChartBar> bars;
  for (const CareerSeason& s : career.seasons)
    if (std::optional<std::pair<double, std::string>> f = figure(s))
      bars.push_back({h.label(s.season), f->first, f->second});
  return bar_chart(id, career_name(career) + ": " + what + " season by season", bars);
}

using Figure = std::optional<std::pair<double, std::string>>;

// Figure here is the alias above, a bar's value with the text shown for it, and not
// models::Figure, which the two table functions bring in by a using of their own. A count of 12
// becomes 12.0 and "12".
Figure count_figure(long value) { return std::pair(static_cast<double>(value), std::to_string(value)); }

// Each career season has a batting line, so none of these three callbacks returns nothing and each
// chart has a bar for every season.
std::string batting_charts(const History& h, const Career& career) {
  return career_chart(h, career, "batting-average-chart", "batting average",
                      [](const CareerSeason& s) -> Figure {
                        float average = s.batting.line.bavg;
                        return std::pair(static_cast<double>(average), average_text(average));
                      }) +
         career_chart(h, career, "home-runs-chart", "home runs",
                      [](const CareerSeason& s) { return count_figure(s.batting.line.hr); }) +
         career_chart(h, career, "runs-batted-in-chart", "runs batted in",
                      [](const CareerSeason& s) { return count_figure(s.batting.rbi); });
}

std::string pitching_charts(const History& h, const Career& career) {
  // Adapts a callback on a pitching row to one on a season, as career_chart expects. The missing
  // line is tested before the optional is dereferenced, and the inner callback is captured by
  // value because the returned lambda outlives this call.
  auto pitched = [](auto figure) {
    return [figure](const CareerSeason& s) -> Figure {
      if (!s.pitching) return std::nullopt;
      return figure(*s.pitching);
    };
  };
  return career_chart(h, career, "wins-chart", "wins",
                      pitched([](const models::PitchingRow& q) { return count_figure(q.wins); })) +
         career_chart(h, career, "earned-run-average-chart", "earned run average",
                      pitched([](const models::PitchingRow& q) -> Figure {
                        return std::pair(static_cast<double>(q.era), era_text(q.era));
                      })) +
         career_chart(h, career, "strikeouts-chart", "strikeouts",
                      pitched([](const models::PitchingRow& q) { return count_figure(q.strikeouts); }));
}

}  // namespace

// The escaped bytes are an en dash in UTF-8. One season gives its label alone, so first 2 and last
// 2 do not read as a range. The result is plain text: code that builds HTML from it by hand must
// escape it, as add_career_page does.
std::string seasons_text(const History& h, std::size_t first, std::size_t last) {
  return first == last ? h.label(first) : h.label(first) + "\xE2\x80\x93" + h.label(last);
}

// Joins the first and last labels and shows no gap between them: a career in seasons 1, 2 and 5
// reads as 1 to 5.
std::string career_seasons(const History& h, const Career& career) {
  return seasons_text(h, career.seasons.front().season, career.seasons.back().season);
}

namespace {

// The names of his franchises, each once, in the order he first played for
// them.
std::vector<std::string> franchise_names(const History& h, const Career& career) {
  // Repeats are found by name, not by franchise index, so a player who returns to a franchise has
  // it once, and two franchises of the same name also count as one. Stints with no franchise are
  // left out, so the list may be empty.
  std::vector<std::string> names;
  for (const Stint& s : stints(h, career)) {
    std::string name = s.franchise ? franchise_name(h.franchises[*s.franchise]) : "";
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

}  // namespace

std::string career_teams(const History& h, const Career& career) {
  std::string text;
  for (const std::string& name : franchise_names(h, career)) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Career pages, table cells and titles all take the name from here, so a blank name gets the same
// wording in each and no heading or link is left without text.
std::string career_name(const Career& career) {
  std::string name = player_name(career.name);
  return name.empty() ? "A player without a name" : name;
}

namespace {

// His franchises, two by name and the rest counted: "Bayview, Red Mesa and
// 2 more".
std::string teams_in_brief(const History& h, const Career& career) {
  std::vector<std::string> names = franchise_names(h, career);
  std::string text;
  // Three names or more end in a count of those left out: four give two names "and 2 more". An
  // empty list gives empty text, and title_history then omits the comma after it.
  for (std::size_t i = 0; i < names.size() && i < 2; ++i) text += (i ? ", " : "") + names[i];
  if (names.size() > 2) text += format_text(" and %zu more", names.size() - 2);
  return text;
}

// Where the namesakes' page lists the careers of a name and hands: at the
// row of the first of them, named as his page is.
std::string namesakes_anchor(const History& h, std::size_t c) {
  // Taking the lowest index of the group gives each member the same anchor: careers 3, 7 and 12
  // all use the path of 3. This must agree with add_namesakes_page, which puts the anchor on the
  // row of the first career it meets in a group.
  const Career& career = h.careers.careers[c];
  std::size_t first = c;
  for (std::size_t other : career.namesakes) first = std::min(first, other);
  const std::string& path = h.paths.career[first];
  // Cuts the folder and the five characters of ".html": "a/b.html" gives "b". With no slash, rfind
  // returns npos, and the unsigned sums wrap round to start at 0 and take size - 5 characters, so
  // "b.html" also gives "b".
  return path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 1 - 5);
}

// A career's years apart from another's: none where they meet.
std::size_t years_apart(const Career& x, const Career& y) {
  // The distance is counted in season indexes, not calendar years. Seasons 2–4 against 7–9 give 3,
  // against 0–1 give 1, and against 4–6 give 0. Each subtraction is made only after its
  // comparison, as the unsigned difference would otherwise wrap to a huge number and put a near
  // namesake last.
  std::size_t a = x.seasons.front().season, b = x.seasons.back().season;
  std::size_t c = y.seasons.front().season, d = y.seasons.back().season;
  return b < c ? c - b : d < a ? a - d : 0;
}

}  // namespace

// Fills h.franchise_title and h.career_title, so it has to run before add_career_page, which uses
// the titles for headings and for links to namesakes. Both lists are built in the order of
// h.franchises and h.careers.careers, because a title is later looked up by the same index.
void title_history(History& h) {
  // One set is passed for the franchises first and then for the careers. It starts with titles
  // such as Players and Namesakes, which pages below use for themselves.
  std::set<std::string> taken = {"Seasons", "Franchises", "Players", "Leaders", "Namesakes"};
  std::vector<Titled> franchises;
  for (const models::Franchise& f : h.franchises)
    franchises.push_back({franchise_name(f),
                          {seasons_text(h, f.seasons.front().season, f.seasons.back().season),
                           "team file " + decode(f.base_name) + ".tms"},
                          0});
  h.franchise_title = distinct_titles(franchises, taken);
  // Each career brings its name and three phrases that can tell it from another of that name:
  // teams and seasons, then hands, then where it began. The slot is stored from 0 and shown from
  // 1, so slot 0 reads as roster slot 1.
  std::vector<Titled> careers;
  for (const Career& career : h.careers.careers) {
    const CareerSeason& first = career.seasons.front();
    std::string teams = teams_in_brief(h, career);
    careers.push_back({career_name(career),
                       {(teams.empty() ? "" : teams + ", ") + career_seasons(h, career),
                        format_text("bats %c, throws %c", career.bats, career.throws),
                        "began in " + h.label(first.season) + " at " +
                            team_title(h.model(first.season), first.player.team) +
                            format_text(", roster slot %d", first.player.slot + 1)},
                       1});
  }
  h.career_title = distinct_titles(careers, taken);
}

// Gathers what a season needs to know of the whole archive: its own label and paths, and for each
// of its players, keyed by team number and slot, his seasons and totals up to then.
InArchive in_archive(const History& h, std::size_t season) {
  InArchive archive{h.label(season), root_of(h.paths.season_folder[season]), h.paths.seasons[season], {}};
  // The players of the season, as the careers map them: by season, team
  // number and slot.
  auto from = h.careers.of_player.lower_bound({static_cast<int>(season), 0, 0});
  for (auto it = from; it != h.careers.of_player.end() && it->first[0] == static_cast<int>(season); ++it) {
    // His seasons to this one alone: not his namesakes, who may be many.
    const Career& career = h.careers.careers[it->second];
    // A partial career that has nothing but its seasons filled in, for career_totals to add up.
    // For a career of seasons 1, 3 and 5 seen from season 3 it holds 1 and 3, so later play does
    // not leak into an earlier season.
    Career through;
    for (const CareerSeason& s : career.seasons)
      if (s.season <= season) through.seasons.push_back(s);
    // The span ends at this season and not at the career's last. Calling front() relies on the
    // career having a season no later than this one, as a player mapped to this season should.
    archive.careers[{it->first[1], it->first[2]}] = {seasons_text(h, through.seasons.front().season, season),
                                                     models::career_totals(through)};
  }
  return archive;
}

// Shows the plain name and not the distinct title, so namesakes read alike in this cell and differ
// by its link and the cells beside it.
Cell career_cell(const History& h, std::size_t career) {
  return name_cell(career_name(h.careers.careers[career]), h.paths.career[career]);
}

// Puts together the page of career c. The titles, paths, career figures, black ink and similar
// careers in h must all be ready and share that index. Links begin with "../" because career pages
// lie one folder below the top of the site.
void add_career_page(SiteParts& site, const History& h, std::size_t c) {
  const Career& career = h.careers.careers[c];
  const std::string& path = h.paths.career[c];
  std::string name = career_name(career);
  const std::string& title = h.career_title[c];
  // Drops the five characters of ".html" from the page's path, and the table functions add their
  // own endings: "a/b.html" gives "csv/a/b-batting.csv".
  std::string csv = "csv/" + path.substr(0, path.size() - 5);
  models::CareerTotals totals = models::career_totals(career);
  std::string main = "<h1>" + html_escape(title) + "</h1>\n<p>Bats " + hand_word(career.bats) + ", throws " +
                     hand_word(career.throws) + ". " +
                     format_text("%zu season%s", career.seasons.size(), career.seasons.size() == 1 ? "" : "s") + ": " +
                     html_escape(career_seasons(h, career)) + ". Each season's label in his lines "
                     "leads to his page of that season.</p>\n";
  std::string played;
  // Stints are listed here rather than franchise names, so a franchise he came back to has an item
  // for each spell. One without a franchise shows its seasons alone.
  for (const Stint& s : stints(h, career)) {
    std::string team = s.franchise ? link("../", h.paths.franchise[*s.franchise],
                                          franchise_name(h.franchises[*s.franchise]))
                                   : "";
    played += "<li>" + team + " " + html_escape(seasons_text(h, s.first, s.last)) + "</li>\n";
  }
  main += section("Teams", "teams", "<ul>\n" + played + "</ul>\n");
  if (!career.namesakes.empty()) {
    // The nearest in years, so that a name a thousand players share makes
    // no page a thousand lines long: the namesakes' page has them all.
    std::vector<std::size_t> nearest(career.namesakes.begin(), career.namesakes.end());
    auto by_years = [&](std::size_t x, std::size_t y) {
      return years_apart(career, h.careers.careers[x]) < years_apart(career, h.careers.careers[y]);
    };
    // The smaller of the two counts keeps the end of the partial sort below inside the vector when
    // there are fewer namesakes than the limit.
    std::size_t listed = std::min(nearest.size(), kNamesakesListed);
    // Sorts no more than the entries to be listed. Equal distances are settled by career index,
    // since partial_sort does not keep the order of equals: careers 9, 5 and 2 at distances 4, 0
    // and 0 come out as 2, 5, 9, the same in each build.
    std::partial_sort(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(listed), nearest.end(),
                      [&](std::size_t x, std::size_t y) { return by_years(x, y) || (!by_years(y, x) && x < y); });
    // What lies past the sorted part is in no particular order and is dropped before the links are
    // written.
    nearest.resize(listed);
    std::string others;
    for (std::size_t other : nearest)
      others += "<li>" + link("../", h.paths.career[other], h.career_title[other]) + "</li>\n";
    std::string all = "../namesakes.html#" + namesakes_anchor(h, c);
    // Stays empty unless the list was cut short, so the sentence with the two counts appears just
    // where they differ.
    std::string more =
        career.namesakes.size() > listed
            ? format_text("<p>The %zu nearest in years of his %zu namesakes; ", listed, career.namesakes.size()) +
                  "<a href=\"" + html_escape(all) + "\">the namesakes' page lists them all</a>.</p>\n"
            : "";
    std::string why = start_text(h, career);
    main += "<div class=\"note\" role=\"note\">\n<p>Not the same player as:</p>\n<ul>\n" + others + "</ul>\n" +
            more + "<p>" + (why.empty() ? "" : html_escape(why) + " ") +
            "Players of one name and hands are one player only where one's historical figures follow "
            "from the other's (see <a href=\"" + html_escape(all) + "\">the namesakes</a>).</p>\n</div>\n";
  }
  std::vector<const Table*> tables;
  // The figures were worked out earlier and are looked up by career; at() throws if they were not
  // filled in for this one.
  const models::CareerFigures& figures = h.career_figures.at(c);
  Table batting = batting_table(h, career, name, csv, totals, figures);
  Table pitching = pitching_table(h, career, name, csv, totals, figures);
  // Must come before the table_html calls below: those turn the tables into text, and a mark put
  // on a table afterwards would not reach the page. Both tables are passed, even if one of them is
  // not shown in the end.
  mark_black_ink(h, c, batting, pitching);
  main += black_ink_text(h, c);
  // Every season shows in a table: the batting, unless he only pitched and
  // never came to the plate.
  bool bats = totals.ab + totals.bb > 0 ||
              std::any_of(career.seasons.begin(), career.seasons.end(), [](const CareerSeason& s) { return !s.pitching; });
  // No at-bats and one walk are enough to show batting. So is a single season without a pitching
  // line, even with nothing at the plate, as the pitching table skips that season.
  if (bats) {
    main += section("Batting", "batting-section",
                    table_html(batting, "../") + "<div class=\"charts\">\n" + batting_charts(h, career) +
                        "</div>\n");
    // The vector holds pointers to tables local to this function, which stay valid because
    // add_page is called before it returns. A table left off the page is left out here too.
    tables.push_back(&batting);
  }
  if (totals.pitched) {
    main += section("Pitching", "pitching-section",
                    table_html(pitching, "../") + "<div class=\"charts\">\n" + pitching_charts(h, career) +
                        "</div>\n");
    tables.push_back(&pitching);
  }
  // The careers most like his, of his role, where his is long enough to be
  // compared; the page's own table, as careers.json holds them all.
  Table similar = similar_table(h, c, name);
  std::vector<const Table*> page_tables;
  // The optional is empty for a career that is not compared, and the section is then omitted
  // altogether. That differs from a compared career with no match, which gets the section with a
  // sentence in place of the table.
  if (h.similar.figures.at(c)) {
    const bool pitcher = h.similar.figures[c]->role == models::CareerRole::pitcher;
    main += section("Similar careers", "similar-section",
                    "<p>The ten careers most like his, among those of " +
                        std::string(pitcher ? "100 innings or more" : "500 at-bats or more and fewer than 100 "
                                                                     "innings") +
                        ", by Bill James' similarity score: 1000, less a point for each difference of so much in "
                        "each of his career's figures (see the data page).</p>\n" +
                        (similar.rows.empty() ? std::string("<p>There is no other such career.</p>\n")
                                              : table_html(similar, "../")));
    if (!similar.rows.empty()) page_tables.push_back(&similar);
  }
  // Takes the formulas page from the last season's folder, and passes an empty address when the
  // archive has no season, as back() on an empty vector is undefined.
  std::string formulas = h.paths.season_folder.empty() ? "" : "../" + h.paths.season_folder.back() + kFormulasPath;
  main += estimate_note(formulas);
  add_page(site, h.chrome, path, title, main, tables, page_tables);
}

// Lists careers and not names, so namesakes have a row each. The page lies at the top of the site,
// hence the empty root given to table_html, where career pages give "../".
void add_players_page(SiteParts& site, const History& h) {
  Table t = make_table("players", "Every player", "csv/players.csv",
                       {career_column(), career_bats_column(), career_throws_column(), career_seasons_column(),
                        col("N", "Number of seasons"), career_teams_column()});
  // By name, as the pages show names, then in the order the careers began.
  std::vector<std::size_t> order(h.careers.careers.size());
  // Sorts indexes and leaves the careers in place, because paths, titles and figures are all found
  // by a career's index.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto key = [&](std::size_t i) {
    const models::PlayerName& n = h.careers.careers[i].name;
    // Compares the bytes of the two parts of the name, the first part deciding before the second.
    return std::pair(n.first.bytes(), n.second.bytes());
  };
  // The sort has to be stable: namesakes have equal keys, and stability alone keeps them in index
  // order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return key(x) < key(y); });
  for (std::size_t i : order) {
    const Career& career = h.careers.careers[i];
    t.rows.push_back({{career_cell(h, i), text_cell(std::string(1, career.bats)),
                       text_cell(std::string(1, career.throws)), name_cell(career_seasons(h, career)),
                       number_cell(static_cast<long>(career.seasons.size())), name_cell(career_teams(h, career))},
                      ""});
  }
  std::string main =
      "<h1>Players</h1>\n<p>Every player of every season, each with his career. Two players of different "
      "seasons are one player when both parts of their names, their batting side and their throwing hand are "
      "the same, and the later one's historical figures are the earlier one's historical figures plus his "
      "season's: batting's runs, runs batted in, steals and caught stealing, and the at-bats, hits, doubles, "
      "triples, home runs, walks and strikeouts against each hand; for two pitching records, also the wins, "
      "losses, games, complete games, starts, shutouts and saves, and the hits, walks, strikeouts and home "
      "runs against each hand. The earlier one is the namesake's latest season. A player without historical "
      "figures is a newcomer. Where one player's figures follow from several namesakes', or several players' "
      "from one, none is taken: each begins a career, and <a href=\"namesakes.html\">the namesakes</a> page "
      "lists them.</p>\n" +
      table_html(t, "");
  add_page(site, h.chrome, "players.html", "Players", main, {&t});
}

// Writes the careers group by group, so that players of one name and hands stand in neighbouring
// rows, each with the reason his career is separate.
void add_namesakes_page(SiteParts& site, const History& h) {
  Table t = make_table("namesakes", "Players who share a name and hands", "csv/namesakes.csv",
                       {career_column(), career_bats_column(), career_throws_column(), career_seasons_column(),
                        career_teams_column(),
                        with_meaning(text_col("Why a career of his own"),
                                     "Why his career begins where it does, rather than going on from a namesake's")});
  // Marks careers already written as part of a group. With 3, 7 and 12 as namesakes, all three
  // rows are written at 3, and the loop passes over 7 and 12 later. This needs each career's
  // namesakes to name all the others of its group.
  std::vector<bool> listed(h.careers.careers.size());
  std::size_t groups = 0;
  // Going upwards makes i the lowest index of its group, the one namesakes_anchor picks from any
  // member, so the links from career pages land on the row that has the anchor.
  for (std::size_t i = 0; i < h.careers.careers.size(); ++i) {
    const Career& career = h.careers.careers[i];
    if (listed[i] || career.namesakes.empty()) continue;
    ++groups;
    std::vector<std::size_t> group = {i};
    group.insert(group.end(), career.namesakes.begin(), career.namesakes.end());
    for (std::size_t g : group) {
      const Career& one = h.careers.careers[g];
      listed[g] = true;
      // The first row of each name's is where its careers' pages link.
      t.rows.push_back({{career_cell(h, g), text_cell(std::string(1, one.bats)),
                         text_cell(std::string(1, one.throws)), name_cell(career_seasons(h, one)),
                         name_cell(career_teams(h, one)), name_cell(why_apart(h, one))},
                        g == i ? namesakes_anchor(h, i) : ""});
    }
  }
  // The ending supplies both the plural and the verb: one group reads "1 name is", none or several
  // "0 names are" and "2 names are".
  std::string main = "<h1>Namesakes</h1>\n<p>" +
                     format_text("%zu name%s", groups, groups == 1 ? " is" : "s are") +
                     " shared, with the same batting side and throwing hand, by players the archive tells "
                     "apart, each with a career of his own. A player goes on from a namesake's career only "
                     "where his historical figures follow from the namesake's (see <a href=\"players.html\">"
                     "the players</a>).</p>\n" +
                     (t.rows.empty() ? std::string() : table_html(t, ""));
  // With no shared names the page is still added, so links to it hold, but it has neither a table
  // in its text nor one handed to add_page.
  std::vector<const Table*> tables;
  if (!t.rows.empty()) tables.push_back(&t);
  add_page(site, h.chrome, "namesakes.html", "Namesakes", main, tables);
}

}  // namespace dw::site
