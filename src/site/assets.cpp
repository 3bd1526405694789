// The site's one style sheet and its one script. Both are small and the
// pages work without the script: it only adds sorting.
#include "site/site.h"

namespace dw::site {

const char kStyleSheet[] = R"css(/* dugoutwise-site */
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body {
  margin: 0 auto;
  max-width: 80rem;
  padding: 0 1rem 2rem;
  font: 1rem/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", sans-serif;
  color: #1b1f24;
  background: #fff;
}
a { color: #0b5394; }
header { border-bottom: 2px solid #0b5394; margin-bottom: 1rem; }
header .site { margin: .75rem 0 .25rem; font-weight: 700; font-size: 1.1rem; }
header .site a { color: inherit; text-decoration: none; }
nav ul { list-style: none; margin: 0; padding: 0 0 .5rem; display: flex; flex-wrap: wrap; gap: .25rem 1.25rem; }
nav a[aria-current="page"] { font-weight: 700; color: inherit; text-decoration: none; }
h1 { font-size: 1.6rem; margin: .5rem 0; }
h2 { font-size: 1.3rem; margin: 1.5rem 0 .5rem; }
h3 { font-size: 1.05rem; margin: 1rem 0 .25rem; }
.tables { display: flex; flex-wrap: wrap; column-gap: 2.5rem; align-items: flex-start; }
.tables > .scroll { margin-top: 0; }
ul.teams { columns: 14rem; padding-left: 1.25rem; }

/* Wide tables scroll sideways on a narrow screen instead of the page. */
.scroll { overflow-x: auto; margin: .5rem 0 1.5rem; max-width: 100%; }
.scroll:focus { outline: 2px solid #0b5394; outline-offset: 2px; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
caption { caption-side: top; text-align: left; font-weight: 600; padding: .25rem 0; white-space: nowrap; }
caption .csv { font-weight: 400; font-size: .85em; margin-left: .5rem; }
th, td { padding: .2rem .55rem; border-bottom: 1px solid #d5dae0; text-align: left; white-space: nowrap; vertical-align: top; }
thead th { background: #eef2f6; border-bottom: 2px solid #9aa5b1; font-weight: 600; }
tbody th { font-weight: 400; }
tbody tr:nth-child(even) { background: #f7f9fb; }
tfoot th, tfoot td { font-weight: 700; border-top: 2px solid #9aa5b1; }
.num { text-align: right; }
abbr[title] { text-decoration: none; }
thead button {
  font: inherit; color: inherit; background: none; border: 0; padding: 0; margin: 0;
  cursor: pointer; text-align: inherit;
}
thead button:focus-visible { outline: 2px solid #0b5394; }
th[aria-sort="ascending"] button::after { content: " \25B2"; font-size: .7em; }
th[aria-sort="descending"] button::after { content: " \25BC"; font-size: .7em; }
ul.games { list-style: none; margin: 0; padding: 0; display: flex; flex-wrap: wrap; gap: .2rem; }
ul.games li { border: 1px solid #d5dae0; padding: 0 .35rem; line-height: 1.25; }
ul.months { display: flex; flex-wrap: wrap; gap: .25rem 1rem; list-style: none; padding: 0; }
tr:target { background: #fff3c4; }
footer { margin-top: 2rem; border-top: 1px solid #d5dae0; font-size: .85rem; color: #57606a; }

@media print {
  body { max-width: none; padding: 0; font-size: 9pt; color: #000; }
  header nav, ul.months, caption .csv, footer { display: none; }
  header { border-bottom: 1px solid #000; }
  a { color: inherit; text-decoration: none; }
  .scroll { overflow: visible; }
  .tables { display: block; }
  table { page-break-inside: auto; }
  thead { display: table-header-group; }
  tfoot { display: table-row-group; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  tbody tr:nth-child(even) { background: none; }
  thead th { background: none; }
  th[aria-sort] button::after { content: none; }
  /* A heading row holding the sorting buttons is not repeated on the next
     page; without their boxes it is. */
  thead button { display: contents; }
  h2, h3, caption { break-after: avoid; page-break-after: avoid; }
  section { break-inside: auto; }
}
)css";

const char kSortScript[] = R"js(// dugoutwise-site: a click on a column's heading sorts its table by that
// column; another click reverses the order. Figures sort as numbers, text
// in natural order ("Team 2" before "Team 10"); empty cells go last either
// way; equal cells keep their order. Figure columns sort highest first.
(function () {
  "use strict";
  var collator = new Intl.Collator(undefined, { numeric: true, sensitivity: "base" });
  var figure = /^[-+]?(\d+(\.\d*)?|\.\d+)$/;

  function key(row, column) {
    var cell = row.cells[column];
    if (!cell) return "";
    var sort = cell.getAttribute("data-sort");
    return (sort !== null ? sort : cell.textContent).trim();
  }

  function compare(a, b) {
    var x = figure.test(a), y = figure.test(b);
    if (x && y) return parseFloat(a) - parseFloat(b);
    if (x !== y) return x ? -1 : 1;
    return collator.compare(a, b);
  }

  function sort(table, header, column) {
    var body = table.tBodies[0];
    var descending = header.getAttribute("aria-sort") === "ascending" ||
        (!header.hasAttribute("aria-sort") && header.classList.contains("num"));
    var rows = Array.prototype.map.call(body.rows, function (row, index) {
      return { row: row, index: index, key: key(row, column) };
    });
    rows.sort(function (p, q) {
      if (p.key === "" || q.key === "") {
        if (p.key !== q.key) return p.key === "" ? 1 : -1;
        return p.index - q.index;
      }
      var order = compare(p.key, q.key);
      return (descending ? -order : order) || p.index - q.index;
    });
    rows.forEach(function (entry) { body.appendChild(entry.row); });
    Array.prototype.forEach.call(header.parentNode.cells, function (cell) {
      cell.removeAttribute("aria-sort");
    });
    header.setAttribute("aria-sort", descending ? "descending" : "ascending");
  }

  function prepare(table) {
    if (!table.tHead || !table.tBodies.length) return;
    var headings = table.tHead.rows[0].cells;
    Array.prototype.forEach.call(headings, function (header, column) {
      var button = document.createElement("button");
      button.type = "button";
      while (header.firstChild) button.appendChild(header.firstChild);
      header.appendChild(button);
      button.addEventListener("click", function () { sort(table, header, column); });
    });
  }

  function start() {
    Array.prototype.forEach.call(document.querySelectorAll("table.sortable"), prepare);
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})();
)js";

}  // namespace dw::site
