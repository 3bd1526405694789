/*
 * Turns the figures the models work out into table columns, cell texts and notes. figure_text
 * gives each figure's name, formula and decimals: figure_column and figure_meaning make the
 * heading and description from it, and shown_figure rounds the value for figure_value_cell. The
 * batter and pitcher functions come in pairs, a list of columns and a list of cells, which must
 * keep the same order and length.
 */
#include "site/figures.h"

#include <charconv>
#include <cmath>

#include "base/format.h"
#include "site/shared.h"
#include "site/text.h"

namespace dw::site {

using models::Figure;
using models::figure_text;

// Any count outside 0 to 3 gives four decimals.
std::string fixed(int decimals, double value) {
  switch (decimals) {
    case 0: return format_text("%.0f", value);
    case 1: return format_text("%.1f", value);
    case 2: return format_text("%.2f", value);
    case 3: return format_text("%.3f", value);
    default: return format_text("%.4f", value);
  }
}

// to_chars writes no closing null, so the string is cut at the end it returns.
std::string shortest(double value) {
  char text[32];
  auto [end, failed] = std::to_chars(text, text + sizeof text, value);
  return failed == std::errc() ? std::string(text, end) : "0";
}

std::string shown_figure(Figure figure, std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return "";
  const models::FigureText& text = figure_text(figure);
  // whole_number takes halves away from zero, where printf's %.0f takes an exact half to the even
  // number: 112.5 is shown as 113, not 112.
  if (text.decimals == 0) return format_text("%ld", models::whole_number(*value));
  // At one decimal, -0.04 comes out as "-0.0" and loses its sign below, while -0.06 stays "-0.1".
  std::string shown = fixed(text.decimals, *value);
  // A figure that rounds to nothing is nothing, whichever side of it.
  if (shown.front() == '-' && shown.find_first_not_of("-0.") == std::string::npos) shown.erase(0, 1);
  return shown;
}

Cell figure_value_cell(Figure figure, std::optional<double> value) { return figure_cell(shown_figure(figure, value)); }

std::string figure_meaning(Figure figure) {
  const models::FigureText& t = figure_text(figure);
  std::string meaning = std::string(t.name) + (t.estimate ? std::string(", ") + models::kEstimateLabel : "") + ": " +
                        t.formula + ".";
  // An empty text means the files lack nothing for this figure.
  if (*t.lacks != '\0') meaning += std::string(" ") + t.lacks;
  return meaning;
}

Column figure_column(Figure figure) {
  const models::FigureText& t = figure_text(figure);
  std::string title = t.name;
  title[0] = static_cast<char>(title[0] >= 'a' && title[0] <= 'z' ? title[0] - 'a' + 'A' : title[0]);
  if (t.estimate) title += std::string(", ") + models::kEstimateLabel;
  Column c = {t.abbreviation, title, true, false, figure_meaning(figure)};
  return c;
}

std::vector<Column> batter_figure_columns() {
  return {figure_column(Figure::ops_plus), figure_column(Figure::woba), figure_column(Figure::wrc_plus),
          figure_column(Figure::batting_war)};
}

std::vector<Cell> batter_figure_cells(const models::BatterSeason* s) {
  // Without a season the row still gets its four blanks, so later cells stay under their headings.
  if (s == nullptr) return {blank(), blank(), blank(), blank()};
  return {figure_value_cell(Figure::ops_plus, s->ops_plus), figure_value_cell(Figure::woba, s->woba),
          figure_value_cell(Figure::wrc_plus, s->wrc_plus), figure_value_cell(Figure::batting_war, s->war)};
}

std::vector<Column> pitcher_figure_columns() {
  return {figure_column(Figure::era_plus), figure_column(Figure::fip), figure_column(Figure::pitching_war)};
}

std::vector<Cell> pitcher_figure_cells(const models::PitcherSeason* s) {
  if (s == nullptr) return {blank(), blank(), blank()};
  return {figure_value_cell(Figure::era_plus, s->era_plus), figure_value_cell(Figure::fip, s->fip),
          figure_value_cell(Figure::pitching_war, s->war)};
}

std::optional<PythagoreanRecord> shown_pythagorean(const models::TeamSeason& team) {
  if (!team.pythagorean_wins) return std::nullopt;
  long wins = models::whole_number(*team.pythagorean_wins);
  // Rounding both sides could add a game: 90.5 wins of 162 give 91 and 71, while 71.5 losses
  // rounded alone would make 72.
  return PythagoreanRecord{wins, team.games - wins};
}

std::string estimate_note(const std::string& formulas) {
  std::string note = "<div class=\"note\" role=\"note\">\n<p>" + html_escape(models::kFilesLack) +
                     " Each figure against the league is worked out from its own league-season's files alone";
  if (!formulas.empty())
    note += "; <a href=\"" + html_escape(formulas) + "\">the data page</a> writes out each formula and what the "
            "files lack for it";
  // The full stop is added last, so the sentence ends properly with or without the link.
  return note + ".</p>\n</div>\n";
}

}  // namespace dw::site
