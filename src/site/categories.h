// The leaders' categories as the pages' tables head them, for a season's
// leaders and for those of an archive's seasons alike.
#pragma once

#include <vector>

#include "base/format.h"
#include "models/figure_leaders.h"
#include "models/leaders.h"
#include "site/figures.h"
#include "site/table.h"
#include "site/text.h"

namespace dw::site {

// How a category's table is headed: its names, the columns of the figures
// beside the leading one, and the leading one's.
struct CategoryColumns {
  const char* key;
  const char* title;
  std::vector<Column> detail_columns;
  Column figure_column;
};
const CategoryColumns& columns_of(models::Category category);

// The cells of a leader's figures: those beside the leading one, then it.
// `L` is a models::Leader or a models::HistoryLeader.
template <typename L>
std::vector<Cell> figure_cells(models::Category category, const L& leader) {
  std::vector<Cell> cells;
  if (category == models::Category::batting_average) {
    cells.push_back(number_cell(leader.at_bats));
    cells.push_back(number_cell(leader.hits));
    cells.push_back(figure_cell(average_text(leader.rate)));
  } else if (category == models::Category::earned_run_average) {
    cells.push_back(figure_cell(innings_text(leader.innings)));
    cells.push_back(number_cell(leader.earned));
    cells.push_back(figure_cell(era_text(leader.rate)));
  } else {
    cells.push_back(number_cell(leader.count));
  }
  return cells;
}

// How a figure against the league heads its table: its key in ids and file
// names, its title, the column of what it was made over (PA or IP), and its
// own.
struct FigureCategoryColumns {
  const char* key;
  std::string title;
  Column detail_column;
  Column figure_column;
};
const FigureCategoryColumns& columns_of(models::FigureCategory category);

// The cells of a leader's figure: what it was made over, then it. `L` is
// a models::FigureLeader or a models::HistoryFigureLeader.
template <typename L>
std::vector<Cell> figure_cells(models::FigureCategory category, const L& leader) {
  Cell detail = models::batting_category(category)
                    ? number_cell(leader.plate_appearances)
                    : figure_cell(format_text("%ld.%ld", leader.outs / 3, leader.outs % 3));
  return {detail, figure_value_cell(models::figure_of(category), leader.figure)};
}

// Puts each row's rank in its first cell: equal figures, as the last cell
// shows them, share a rank, and the next figure's rank counts them all
// (1, 2, 2, 4).
void rank_rows(Table& table);

}  // namespace dw::site
