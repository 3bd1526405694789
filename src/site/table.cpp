/*
 * Writes a Table as HTML for a page and as CSV for download. Both forms walk the table's columns
 * and take each row's cells by index, so a short row is filled out with empty cells and cells
 * beyond the last column are dropped. Body rows and totals are kept apart: they go to separate
 * sections of the HTML and to separate CSV files.
 */
#include "site/table.h"

#include "site/text.h"

namespace dw::site {

Cell number_cell(long value) { return {std::to_string(value), CellKind::number, "", "", ""}; }
Cell figure_cell(std::string text) { return {std::move(text), CellKind::number, "", "", ""}; }
Cell text_cell(std::string text) { return {std::move(text), CellKind::text, "", "", ""}; }
// The name kind matters in CSV, where it asks csv_field to guard the text; in HTML the link alone
// decides whether an anchor is made.
Cell name_cell(std::string text, std::string link) {
  return {std::move(text), CellKind::name, std::move(link), "", ""};
}

namespace {

// The classes a column's cells take: "head" for the rows' headers, which
// stay in view when the table scrolls sideways; "num" for figures.
std::string classes(const Column& column) {
  // Each result starts with a space, or is empty, so it can follow the tag's name directly.
  if (column.heads_row) return column.numeric ? " class=\"head num\"" : " class=\"head\"";
  return column.numeric ? " class=\"num\"" : "";
}

void append_cell(std::string& out, const Column& column, const Cell& cell, std::string_view root, bool card) {
  out += column.heads_row ? "<th scope=\"row\"" : "<td";
  out += classes(column);
  // A card names each cell as the heading it is under would.
  if (card && !column.heads_row) out += " data-label=\"" + html_escape(column.label) + "\"";
  if (!cell.sort_key.empty()) out += " data-sort=\"" + html_escape(cell.sort_key) + "\"";
  out += '>';
  // Ready-made HTML takes precedence over link and text and is written unescaped, so whoever fills
  // it must escape its contents. The CSV still uses `text`, which has to be set as well.
  if (!cell.html.empty()) {
    out += cell.html;
  } else if (!cell.link.empty() && !cell.text.empty()) {
    // Links are kept relative to the site's top, and `root` leads there from the page: "../" and
    // "teams/a.html" give "../teams/a.html". A link without text makes no anchor.
    out += "<a href=\"" + html_escape(std::string(root) + cell.link) + "\">" +
           html_escape(cell.text) + "</a>";
  } else {
    out += html_escape(cell.text);
  }
  out += column.heads_row ? "</th>" : "</td>";
}

void append_rows(std::string& out, const Table& table, const std::vector<Row>& rows,
                 std::string_view root) {
  for (const Row& row : rows) {
    out += row.id.empty() ? "<tr>" : "<tr id=\"" + html_escape(row.id) + "\">";
    for (std::size_t c = 0; c < table.columns.size(); ++c)
      append_cell(out, table.columns[c], c < row.cells.size() ? row.cells[c] : Cell{}, root, table.cards);
    out += "</tr>\n";
  }
}

// The comma is written even where the cell is missing, so every line has the same number of
// fields: one cell "x" in three columns gives "x,,".
void append_csv_row(std::string& out, const std::vector<Cell>& cells, std::size_t columns) {
  for (std::size_t c = 0; c < columns; ++c) {
    if (c > 0) out += ',';
    if (c < cells.size()) out += csv_field(cells[c].text, cells[c].kind == CellKind::name);
  }
  out += "\r\n";
}

}  // namespace

// The table's id also names its caption, which labels the scrolling region, so ids must be unique
// within a page. The tabindex lets the keyboard reach that region and scroll it.
std::string table_html(const Table& table, std::string_view root) {
  std::string id = html_escape(table.id);
  std::string out = "<div class=\"scroll\" role=\"region\" tabindex=\"0\" aria-labelledby=\"" +
                    id + "-caption\">\n<table class=\"sortable" + (table.cards ? " cards" : "") + "\" id=\"" + id + "\">\n";
  out += "<caption id=\"" + id + "-caption\">" + html_escape(table.caption);
  if (!table.csv_path.empty())
    out += " <a class=\"csv\" href=\"" + html_escape(std::string(root) + table.csv_path) +
           "\">CSV</a>";
  if (!table.csv_path.empty() && !table.totals.empty())
    out += " <a class=\"csv\" href=\"" + html_escape(std::string(root) + totals_csv_path(table)) +
           "\">Totals CSV</a>";
  out += "</caption>\n<thead><tr>";
  for (const Column& column : table.columns) {
    out += "<th scope=\"col\"" + classes(column) + ">";
    if (column.title.empty())
      out += html_escape(column.label);
    else
      out += "<abbr title=\"" + html_escape(column.title) + "\">" + html_escape(column.label) +
             "</abbr>";
    out += "</th>";
  }
  out += "</tr></thead>\n<tbody>\n";
  append_rows(out, table, table.rows, root);
  out += "</tbody>\n";
  if (!table.totals.empty()) {
    out += "<tfoot>\n";
    append_rows(out, table, table.totals, root);
    out += "</tfoot>\n";
  }
  return out + "</table>\n</div>\n";
}

std::string totals_csv_path(const Table& table) {
  // The suffix check comes first so that cutting four characters removes exactly ".csv":
  // "csv/injuries.csv" becomes "csv/injuries-totals.csv". An empty result means there is no totals
  // file.
  if (table.totals.empty() || !table.csv_path.ends_with(".csv")) return "";
  return table.csv_path.substr(0, table.csv_path.size() - 4) + "-totals.csv";
}

namespace {

// The header is written even when there are no rows, and uses the columns' short labels, not their
// titles.
std::string csv_of(const Table& table, const std::vector<Row>& rows) {
  std::string out;
  // A header is guarded as a text from the files would be, whoever wrote
  // it; no label of ours starts as a formula does.
  std::vector<Cell> header;
  for (const Column& column : table.columns) header.push_back(name_cell(column.label));
  append_csv_row(out, header, table.columns.size());
  for (const Row& row : rows) append_csv_row(out, row.cells, table.columns.size());
  return out;
}

}  // namespace

std::string table_csv(const Table& table) { return csv_of(table, table.rows); }
std::string totals_csv(const Table& table) { return csv_of(table, table.totals); }

}  // namespace dw::site
