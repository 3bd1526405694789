// The archive's leaders: the top ten careers and the top ten single seasons
// in each of the season leaders' eight figures, and in the figures against
// the league.
#include "base/format.h"
#include "models/estimates.h"
#include "models/figure_leaders.h"
#include "site/categories.h"
#include "site/figures.h"
#include "site/history_pages.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::Category;

// What follows a leader's figures: a career's seasons and teams, a single
// season's season and team.
std::vector<Column> where_columns(bool careers) {
  // These two columns must stay in the order in which where_cells gives its two cells.
  return careers ? std::vector<Column>{career_seasons_column(), career_teams_column()}
                 : std::vector<Column>{season_label_column(false),
                                       with_meaning(text_col("Team"), "His team that season, linking its page")};
}

template <typename Leader>
std::vector<Cell> where_cells(const History& h, const Leader& leader, bool careers) {
  // The flag has to fit the leaders passed in: a career's row is made without looking at the
  // season, while a single season's row dereferences it with no test.
  if (careers) {
    const models::Career& career = h.careers.careers[leader.career];
    return {name_cell(career_seasons(h, career)), name_cell(career_teams(h, career))};
  }
  return {season_cell(h, *leader.season),
          name_cell(team_title(h.model(*leader.season), leader.team), h.paths.team(*leader.season, leader.team))};
}

// A table of the careers' or single seasons' leaders in a category (a
// models::Category or a models::FigureCategory).
template <typename C, typename Leader>
Table leaders_table(const History& h, C category, const std::vector<Leader>& leaders, bool careers) {
  // The overload is picked by the category's type, which is how one template serves both kinds of
  // category.
  const auto& s = columns_of(category);
  // The prefix keeps the career table and the single-season table of one category apart, both in
  // their keys and in their CSV files' names.
  std::string key = std::string(careers ? "career-" : "season-") + s.key;
  Table t = make_table(key, std::string(careers ? "Careers: " : "Single seasons: ") + s.title,
                       "csv/leaders-" + key + ".csv", leader_columns(category, career_column(), where_columns(careers)));
  for (const Leader& leader : leaders)
    t.rows.push_back({leader_cells(category, leader, career_cell(h, leader.career), where_cells(h, leader, careers)),
                      ""});
  // Ranks are given once all the rows are in, because whether a row shares its rank depends on the
  // figures of the rows beside it.
  rank_rows(t, kFigureColumn);
  return t;
}

}  // namespace

void add_history_leaders_page(SiteParts& site, const History& h) {
  // Index 0 holds careers and index 1 single seasons, the same order as the headings and ids
  // further down.
  std::array<std::vector<Table>, 2> both, both_figures;
  models::HistoryLeaders by_career = models::career_leaders(h.careers, h.seasons.size(), h.qualifiers);
  // Needed just for the wording of the rules. By the rule the page states, an archive of 7 seasons
  // asks for 4 and one of 12 asks for 5.
  std::size_t long_enough = models::career_seasons_to_qualify(h.seasons.size());
  models::HistoryLeaders by_season = models::season_leaders(h.seasons, h.careers, h.qualifiers);
  models::HistoryFigureLeaders figures_by_career =
      models::career_figure_leaders(h.careers, h.career_figures, h.seasons.size(), h.qualifiers);
  models::HistoryFigureLeaders figures_by_season = models::season_figure_leaders(h.figures, h.careers, h.qualifiers);
  // Holds pointers into the vectors above, so it is filled after they have stopped growing; a
  // later push_back could move the tables and leave the pointers dangling.
  std::vector<const Table*> tables;
  // The counter is both the category's enum value and its index in the two lists of leaders, so
  // those must keep the same order.
  for (std::size_t c = 0; c < models::kCategories; ++c) {
    both[0].push_back(leaders_table(h, static_cast<Category>(c), by_career[c], true));
    both[1].push_back(leaders_table(h, static_cast<Category>(c), by_season[c], false));
  }
  // A second enum with its own count, so these tables are kept apart and go under their own
  // heading.
  for (std::size_t c = 0; c < models::kFigureCategories; ++c) {
    auto category = static_cast<models::FigureCategory>(c);
    both_figures[0].push_back(leaders_table(h, category, figures_by_career[c], true));
    both_figures[1].push_back(leaders_table(h, category, figures_by_season[c], false));
  }
  // The tables first, on a phone's screen too; the rules after them.
  std::string main =
      "<h1>Leaders</h1>\n<p>The top ten careers, and the top ten single seasons of both leagues, in eight "
      "figures and in the figures that set a player against his league; <a href=\"#qualifying\">who qualifies</a> "
      "is said after the tables.</p>\n";
  const char* headings[] = {"Careers", "Single seasons"};
  const char* ids[] = {"careers", "single-seasons"};
  for (std::size_t part = 0; part < 2; ++part) {
    // The two kinds of table are gathered apart because the second goes below "Against the league"
    // within the same section.
    std::string body, figures;
    for (const Table& t : both[part]) {
      body += table_html(t, "");
      // Added in the order the page shows them.
      tables.push_back(&t);
    }
    for (const Table& t : both_figures[part]) {
      figures += table_html(t, "");
      tables.push_back(&t);
    }
    main += section(headings[part], ids[part],
                    "<div class=\"tables\">\n" + body + "</div>\n<h3>Against the league</h3>\n<div "
                    "class=\"tables\">\n" + figures + "</div>\n");
  }
  // Escaped once here, since it is joined into text that is already HTML.
  const std::string per_game = html_escape(models::qualifiers_text(h.qualifiers));
  // The id "qualifying" is the target of the link in the page's opening paragraph, so the two must
  // change together. The note at the end is given the formulas page in the last season's folder,
  // or an empty path when the archive has no season, where back() would be undefined.
  main += section(
      "Who qualifies", "qualifying",
      "<p>A career qualifies for the batting average, OPS+, wOBA and wRC+ with " + per_game +
          " (plate appearances for a batter, at-bats plus walks, per game of his teams in the seasons he played; "
          "innings for a pitcher, per game of his teams in the seasons he pitched, for the earned run average, "
          "ERA+ and FIP), each over at least " +
          format_text("%zu season%s", long_enough, long_enough == 1 ? "" : "s") +
          ": five in an archive of ten seasons or more, half its seasons (rounded up) in a smaller one. A single "
          "season qualifies as a season's leaders do, per game his team played, and for the batting average by "
          "the batting title's rule too: " + html_escape(models::kTitleRule) +
          " WAR lists every career and season with a plate appearance, or an out. A career's figures are the sums "
          "of its seasons' figures, its averages worked out from those sums; its figures against the league set its "
          "own against those of the leagues he played in, weighted as his seasons were. Figures equal as shown share "
          "a rank (1, 2, 2, 4); the rows follow the figures unrounded, and where those are equal too, careers are "
          "listed in the order they began, single seasons in season order.</p>\n" +
          estimate_note(h.paths.season_folder.empty() ? "" : h.paths.season_folder.back() + kFormulasPath));
  add_page(site, h.chrome, "leaders.html", "Leaders", main, tables);
}

}  // namespace dw::site
