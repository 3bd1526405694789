// The archive's leaders: the top ten careers and the top ten single seasons
// in each of the season leaders' eight figures.
#include "base/format.h"
#include "site/categories.h"
#include "site/history_pages.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::Category;

Table leaders_table(const History& h, Category category, const std::vector<models::HistoryLeader>& leaders,
                    bool careers) {
  const CategoryColumns& s = columns_of(category);
  std::vector<Column> columns = {col("#", "Rank"), head_col("Player")};
  if (careers)
    columns.push_back(text_col("Seasons"));
  else
    columns.insert(columns.end(), {text_col("Season"), text_col("Team")});
  columns.insert(columns.end(), s.detail_columns.begin(), s.detail_columns.end());
  columns.push_back(s.figure_column);
  std::string key = std::string(careers ? "career-" : "season-") + s.key;
  Table t = make_table(key, std::string(careers ? "Careers: " : "Single seasons: ") + s.title,
                       "csv/leaders-" + key + ".csv", std::move(columns));
  for (const models::HistoryLeader& leader : leaders) {
    const models::Career& career = h.careers.careers[leader.career];
    std::vector<Cell> cells = {blank(), career_cell(h, leader.career)};
    if (careers) {
      cells.push_back(name_cell(career_seasons(h, career)));
    } else {
      cells.push_back(season_cell(h, *leader.season));
      cells.push_back(name_cell(team_title(h.model(*leader.season), leader.team),
                                h.paths.team(*leader.season, leader.team)));
    }
    for (Cell& cell : figure_cells(category, leader)) cells.push_back(std::move(cell));
    t.rows.push_back({std::move(cells), ""});
  }
  rank_rows(t);
  return t;
}

}  // namespace

void add_history_leaders_page(SiteParts& site, const History& h) {
  std::array<std::vector<Table>, 2> both;
  models::HistoryLeaders by_career = models::career_leaders(h.careers, h.seasons.size());
  std::size_t long_enough = models::career_seasons_to_qualify(h.seasons.size());
  models::HistoryLeaders by_season = models::season_leaders(h.seasons, h.careers);
  std::vector<const Table*> tables;
  for (std::size_t c = 0; c < models::kCategories; ++c) {
    both[0].push_back(leaders_table(h, static_cast<Category>(c), by_career[c], true));
    both[1].push_back(leaders_table(h, static_cast<Category>(c), by_season[c], false));
  }
  std::string main =
      "<h1>Leaders</h1>\n<p>The top ten careers, and the top ten single seasons of both leagues, in eight "
      "figures. A career's figures are the sums of its seasons' figures, its averages worked out from those "
      "sums. A career qualifies for the batting average with at least 3.1 plate appearances (at-bats plus "
      "walks) per game of his teams in the seasons he played, and for the earned run average with at least "
      "one inning per game of his teams in the seasons he pitched, each over at least " +
      format_text("%zu season%s", long_enough, long_enough == 1 ? "" : "s") +
      ": five in an archive of ten seasons or more, half its seasons (rounded up) in a smaller one. A single "
      "season qualifies as a season's leaders do, with 3.1 plate appearances or an inning per game his team "
      "played. Figures equal as shown share a rank (1, 2, 2, 4); the rows follow the figures unrounded, and "
      "where those are equal too, careers are listed in the order they began, single seasons in season "
      "order.</p>\n";
  const char* headings[] = {"Careers", "Single seasons"};
  const char* ids[] = {"careers", "single-seasons"};
  for (std::size_t part = 0; part < 2; ++part) {
    std::string body;
    for (const Table& t : both[part]) {
      body += table_html(t, "");
      tables.push_back(&t);
    }
    main += section(headings[part], ids[part], "<div class=\"tables\">\n" + body + "</div>\n");
  }
  add_page(site, h.chrome, "leaders.html", "Leaders", main, tables);
}

}  // namespace dw::site
