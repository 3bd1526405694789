// The figures against the league as every page shows them: each one's
// column, named an estimate where it is one and described with its formula
// and what the files lack; its text in a cell; and the note of a page that
// shows an estimate.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/context.h"
#include "models/estimates.h"
#include "site/table.h"

namespace dw::site {

// A number to so many decimals (0 to 4), as printf's %.Nf writes it.
std::string fixed(int decimals, double value);
// A number as short as it can be written and read back the same ("3.1").
std::string shortest(double value);

// A figure to its shown precision (estimates.h): OPS+, ERA+ and wRC+ as
// whole numbers, halves away from zero, the rest to their decimals, never
// as a negative zero; empty for none.
std::string shown_figure(models::Figure figure, std::optional<double> value);
// A figure's cell: its text, blank for none.
Cell figure_value_cell(models::Figure figure, std::optional<double> value);

// The column of a figure: headed by its abbreviation, titled by its name
// (", estimate" for an estimate), and described in the data dictionary by
// its formula and what the files lack.
Column figure_column(models::Figure figure);
// What the data dictionary says of it.
std::string figure_meaning(models::Figure figure);

// A batter's season against his league, OPS+, wOBA, wRC+ and WAR; his
// cells blank without a line or his league without constants.
std::vector<Column> batter_figure_columns();
std::vector<Cell> batter_figure_cells(const models::BatterSeason* season);
// A pitcher's season against his league, ERA+, FIP and WAR.
std::vector<Column> pitcher_figure_columns();
std::vector<Cell> pitcher_figure_cells(const models::PitcherSeason* season);

// A team's Pythagorean record as shown: the wins a whole number, the losses
// the games less those, so that the two add up to its games.
struct PythagoreanRecord {
  long wins = 0, losses = 0;
};
std::optional<PythagoreanRecord> shown_pythagorean(const models::TeamSeason& team);

// The note of every page that shows an estimate: what the files lack, and a
// link to where each formula is written out (none when empty).
std::string estimate_note(const std::string& formulas);
// Where a season's data page writes the formulas out, from its top.
inline constexpr char kFormulasPath[] = "dictionary.html#figures";

}  // namespace dw::site
