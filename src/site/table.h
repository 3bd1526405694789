// A table of a page: what it shows, as one model that gives both its HTML
// and its CSV file, so the two can never tell different figures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dw::site {

enum class CellKind {
  text,    // our own words: labels, positions, letters
  name,    // a text from a data file: guarded in CSV against formulas
  number,  // a figure
};

struct Cell {
  std::string text;  // UTF-8; what the CSV field holds and, escaped, the page shows
  CellKind kind = CellKind::text;
  std::string link;      // the site path the text links to, or empty
  std::string sort_key;  // what a click on the header sorts by, when not the text
  std::string html;      // markup the page shows instead of the text, or empty
};

struct Column {
  std::string label;  // the header, abbreviated as the printed reports do
  std::string title;  // what the abbreviation stands for, or empty
  bool numeric = false;
  bool heads_row = false;  // its cells are the rows' headers
  std::string meaning;     // what the data dictionary says it holds, when not the title

  const std::string& described() const { return meaning.empty() ? title : meaning; }
};

struct Row {
  std::vector<Cell> cells;
  std::string id;  // an anchor for the row, or empty
};

struct Table {
  std::string id;        // unique within its page
  std::string caption;   // UTF-8
  std::string csv_path;  // the site path of its CSV file
  std::vector<Column> columns;
  std::vector<Row> rows;
  std::vector<Row> totals;  // under the rows; sorting leaves them where they are
  // On a phone's narrow screen, a card a row, each cell under its column's
  // name, rather than a table wider than the screen.
  bool cards = false;
};

// The site path of a table's totals' CSV file, beside its own: the rows of
// a CSV file are all of one kind. Empty for a table without totals.
std::string totals_csv_path(const Table& table);

Cell number_cell(long value);
Cell figure_cell(std::string text);  // a figure already formatted
Cell text_cell(std::string text);
Cell name_cell(std::string text, std::string link = "");

// The table as HTML. `root` leads from the page to the site's top folder
// ("" or "../"); links and the CSV path are site paths.
std::string table_html(const Table& table, std::string_view root);
// The table as a CSV file: a header row, then every row, CRLF line ends;
// its totals the same way, in a file of their own. Names and headers are
// guarded against formulas (csv_field).
std::string table_csv(const Table& table);
std::string totals_csv(const Table& table);

}  // namespace dw::site
