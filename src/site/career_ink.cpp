// What a career's page shows of his figures against the league: his black
// ink, in bold and in words, and the careers most like his.
#include <algorithm>

#include "base/format.h"
#include "site/categories.h"
#include "site/history_pages.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::Category;
using models::FigureCategory;
using models::LeaderCategory;

// The heading of the column of a category in his tables, and whether it is
// in his pitching table.
std::pair<std::string, bool> column_of(const LeaderCategory& category) {
  if (const Category* c = std::get_if<Category>(&category)) {
    // A category not named here counts as batting, so a new pitching category has to be added, or
    // its label would be looked for in the wrong table.
    bool pitching = *c == Category::earned_run_average || *c == Category::wins || *c == Category::saves ||
                    *c == Category::strikeouts;
    return {columns_of(*c).figure_column.label, pitching};
  }
  FigureCategory f = std::get<FigureCategory>(category);
  return {models::figure_text(models::figure_of(f)).abbreviation, !models::batting_category(f)};
}

// The label must match the column's exactly. With no such column, or with a row or cell beyond the
// table, nothing changes.
void make_bold(Table& table, std::size_t row, const std::string& label) {
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    if (table.columns[c].label != label || row >= table.rows.size() || c >= table.rows[row].cells.size()) continue;
    Cell& cell = table.rows[row].cells[c];
    // Only the HTML is replaced, built anew from the escaped text; the text itself stays plain.
    cell.html = "<strong>" + html_escape(cell.text) + "</strong>";
  }
}

}  // namespace

// The name comes back unescaped: black_ink_text escapes it before putting it in the page.
std::string category_name(const LeaderCategory& category) {
  if (const Category* c = std::get_if<Category>(&category)) return columns_of(*c).title;
  switch (std::get<FigureCategory>(category)) {
    case FigureCategory::batting_war: return "WAR at the plate";
    case FigureCategory::pitching_war: return "WAR on the mound";
    default: return models::figure_text(models::figure_of(std::get<FigureCategory>(category))).abbreviation;
  }
}

// The tables must still have their rows in the order of career.seasons, one per season in batting
// and one per season with pitching in the other, because rows are found by counting. The index c
// means the same career in h.careers and in h.ink.
void mark_black_ink(const History& h, std::size_t c, Table& batting, Table& pitching) {
  const models::Career& career = h.careers.careers.at(c);
  // The row of each of his seasons in each table.
  std::map<std::size_t, std::size_t> batting_row, pitching_row;
  for (const models::CareerSeason& s : career.seasons) {
    // The size before the insertion is the row's number. Seasons 3, 4 and 5 with pitching in 3 and
    // 5 get batting rows 0, 1, 2 and pitching rows 0, 1. A repeated season would add no number, so
    // each must occur once.
    batting_row.emplace(s.season, batting_row.size());
    if (s.pitching) pitching_row.emplace(s.season, pitching_row.size());
  }
  for (const models::InkedSeason& inked : h.ink.at(c)) {
    auto [label, in_pitching] = column_of(inked.category);
    const auto& rows = in_pitching ? pitching_row : batting_row;
    auto row = rows.find(inked.season);
    // A season without a line in that table is passed over.
    if (row != rows.end()) make_bold(in_pitching ? pitching : batting, row->second, label);
  }
}

std::string black_ink_text(const History& h, std::size_t c) {
  const std::vector<models::InkedSeason>& ink = h.ink.at(c);
  std::string text = format_text("<p>Black ink: %zu, ", ink.size());
  if (ink.empty()) return text + "as he never led his league in a category of the leaders.</p>\n";
  text += "the times he led his league in a category of the leaders (level with others too), in bold in his "
          "lines: ";
  for (std::size_t i = 0; i < ink.size(); ++i) {
    // Only the entry before is compared, so the ink must come grouped by season, or a season would
    // be opened twice. Categories x and y in season A and z in season B give "A (x, y), B (z).";
    // the last bracket is closed after the loop.
    bool first_of_season = i == 0 || ink[i - 1].season != ink[i].season;
    if (first_of_season) text += (i == 0 ? "" : "), ") + html_escape(h.label(ink[i].season)) + " (";
    else text += ", ";
    text += html_escape(category_name(ink[i].category));
  }
  return text + ").</p>\n";
}

// A career with no similar ones gets a table with headings and no rows.
Table similar_table(const History& h, std::size_t c, const std::string& name) {
  Table t = make_table("similar", name + ": the most similar careers", "",
                       {with_meaning(col("#", "Rank"), "The rank: equal scores share one"),
                        with_meaning(head_col("Player"), "The player whose career is like his"),
                        with_meaning(text_col("Seasons"), "His seasons"), with_meaning(text_col("Teams"), "His teams"),
                        figure_column(models::Figure::similarity)});
  for (const models::SimilarCareer& other : h.similar.similar.at(c)) {
    // This index isn't checked, unlike c above, so each entry must name a career that is in
    // h.careers.
    const models::Career& o = h.careers.careers[other.career];
    t.rows.push_back({{blank(), career_cell(h, other.career), name_cell(career_seasons(h, o)),
                       name_cell(career_teams(h, o)), figure_value_cell(models::Figure::similarity, other.score)},
                      ""});
  }
  // The score must stay the last column, since the ranks are taken from it.
  rank_rows(t, t.columns.size() - 1);
  return t;
}

}  // namespace dw::site
