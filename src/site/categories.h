// The leaders' categories as the pages' tables head them, for a season's
// leaders and for those of an archive's seasons alike.
#pragma once

#include <vector>

#include "base/format.h"
#include "models/figure_leaders.h"
#include "models/leaders.h"
#include "site/figures.h"
#include "site/shared.h"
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

// The cells of a leader's figures: the leading one, then those beside it.
// `L` is a models::Leader or a models::HistoryLeader.
template <typename L>
std::vector<Cell> figure_cells(models::Category category, const L& leader) {
  std::vector<Cell> cells;
  if (category == models::Category::batting_average) {
    cells.push_back(figure_cell(average_text(leader.rate)));
    cells.push_back(number_cell(leader.at_bats));
    cells.push_back(number_cell(leader.hits));
  } else if (category == models::Category::earned_run_average) {
    cells.push_back(figure_cell(era_text(leader.rate)));
    cells.push_back(figure_cell(innings_text(leader.innings)));
    cells.push_back(number_cell(leader.earned));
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

// The cells of a leader's figure: it, then what it was made over. `L` is
// a models::FigureLeader or a models::HistoryFigureLeader.
template <typename L>
std::vector<Cell> figure_cells(models::FigureCategory category, const L& leader) {
  Cell detail = models::batting_category(category)
                    ? number_cell(leader.plate_appearances)
                    : figure_cell(format_text("%ld.%ld", leader.outs / 3, leader.outs % 3));
  return {figure_value_cell(models::figure_of(category), leader.figure), detail};
}

// Puts each row's rank in its first cell: equal figures, as the cell of
// the column `figure` shows them, share a rank, and the next figure's rank
// counts them all (1, 2, 2, 4).
void rank_rows(Table& table, std::size_t figure);

// A leaders' table's columns: the rank and the player, then the leading
// figure, the figures beside it, and `after` (his team, his seasons):
// the figure that ranks him comes before what may be wide. The index of
// the leading figure's column is kFigureColumn.
inline constexpr std::size_t kFigureColumn = 2;
std::vector<Column> leader_columns(models::Category category, Column player, std::vector<Column> after);
// A figure against the league's: the figure, then what it was made over.
std::vector<Column> leader_columns(models::FigureCategory category, Column player, std::vector<Column> after);
// His cells as the columns have them: the rank (filled by rank_rows), the
// player, the figures, and `after`. `C` is a models::Category or a
// models::FigureCategory.
template <typename C, typename L>
std::vector<Cell> leader_cells(C category, const L& leader, Cell player, std::vector<Cell> after) {
  std::vector<Cell> cells = {blank(), std::move(player)};
  for (Cell& cell : figure_cells(category, leader)) cells.push_back(std::move(cell));
  for (Cell& cell : after) cells.push_back(std::move(cell));
  return cells;
}

}  // namespace dw::site
