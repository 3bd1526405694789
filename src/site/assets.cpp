// The site's style sheet, its sorting script and its icon. All are small
// and the pages work without the script: it only adds sorting. The search
// box's script is search.cpp's.
#include "site/site.h"

namespace dw::site {

// Holds the site's style sheet, sorting script and icon as constant text, with nothing computed
// here. The sheet names its colours once as custom properties, and the dark scheme redefines only
// those, so a colour written out in a rule stays the same in both. kChartStyles uses the same
// properties and needs this sheet beside it. Sticky row headers carry their own background, since
// scrolled figures would otherwise show through, so each row colour is repeated for th.head. The
// print rules stand last because, between equally specific rules, the later one wins. The raw text
// ends at the first )css followed by a quote.
const char kStyleSheet[] = R"css(/* dugoutwise-site */
:root {
  color-scheme: light dark;
  --text: #1b1f24; --page: #fff; --link: #0b5394; --quiet: #57606a;
  --rule: #d5dae0; --strong-rule: #9aa5b1; --head: #eef2f6; --stripe: #f7f9fb; --target: #fff3c4;
}
@media (prefers-color-scheme: dark) {
  :root {
    --text: #e6e9ed; --page: #16191d; --link: #8cc4ff; --quiet: #a6adb6;
    --rule: #3a414a; --strong-rule: #5c6773; --head: #232a32; --stripe: #1c2126; --target: #4a3f10;
  }
}
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body {
  margin: 0 auto;
  max-width: 80rem;
  padding: 0 1rem 2rem;
  font: 1rem/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", sans-serif;
  color: var(--text);
  background: var(--page);
}
a { color: var(--link); }
/* Every link outside running text, and every button, is at least 24 px
   square, so a finger or a shaky hand finds it. */
header a, nav a, li a, caption a, th a, td a {
  display: inline-block; min-width: 24px; min-height: 24px; line-height: 24px;
}
/* The link past the navigation shows only once the keyboard reaches it. */
.skip { position: absolute; left: .5rem; top: -3rem; z-index: 4; padding: .25rem .6rem; background: var(--page); }
.skip:focus { top: .5rem; outline: 2px solid var(--link); }
header { border-bottom: 2px solid var(--link); margin-bottom: 1rem; }
header .site { margin: .75rem 0 .25rem; font-weight: 700; font-size: 1.1rem; }
header .site a { color: inherit; text-decoration: none; }
nav ul { list-style: none; margin: 0; padding: 0 0 .5rem; display: flex; flex-wrap: wrap; gap: .25rem 1.25rem; }
nav a[aria-current="page"] { font-weight: 700; color: inherit; text-decoration: none; }
h1 { font-size: 1.6rem; margin: .5rem 0; }
h2 { font-size: 1.3rem; margin: 1.5rem 0 .5rem; }
h3 { font-size: 1.05rem; margin: 1rem 0 .25rem; }
.tables { display: flex; flex-wrap: wrap; column-gap: 2.5rem; align-items: flex-start; max-width: 100%; }
.tables > .scroll { margin-top: 0; }
ul.teams { columns: 14rem; padding-left: 1.25rem; }
dl.facts { margin: .5rem 0 1rem; }
dl.facts div { display: flex; flex-wrap: wrap; column-gap: 1rem; padding: .1rem 0; }
dl.facts dt { font-weight: 600; min-width: 8rem; }
dl.facts dd { margin: 0; }
.note { border-left: 4px solid var(--strong-rule); background: var(--stripe); padding: .1rem 1rem; margin: 1rem 0; }

/* The search box, in the header: its matches open in a list below it,
   over the page. */
.search { margin: 0 0 .6rem; position: relative; }
.search label { margin-right: .5rem; }
.search input {
  font: inherit; min-height: 24px; width: 16rem; max-width: calc(100vw - 2rem); box-sizing: border-box;
  padding: .1rem .4rem; color: var(--text); background: var(--page);
  border: 1px solid var(--strong-rule); border-radius: 3px;
}
.search input:focus { outline: 2px solid var(--link); outline-offset: 1px; }
.search > a { margin-left: .75rem; }
#search-status { margin: .2rem 0 0; font-size: .85rem; color: var(--quiet); }
#search-status:empty { display: none; }
#search-results {
  position: absolute; z-index: 3; left: 0; top: 100%; margin: .2rem 0 0; padding: .2rem 0;
  list-style: none; width: 30rem; max-width: calc(100vw - 2rem); max-height: 70vh; overflow-y: auto;
  background: var(--page); border: 1px solid var(--strong-rule); box-shadow: 0 4px 12px rgba(0, 0, 0, .25);
}
#search-results[hidden] { display: none; }
#search-results a { display: block; padding: .15rem .6rem; text-decoration: none; }
#search-results a:hover, #search-results a:focus { background: var(--head); }
#search-results a:focus { outline: 2px solid var(--link); outline-offset: -2px; }
#search-results .about { color: var(--quiet); font-size: .85em; }

/* Wide tables scroll sideways on a narrow screen instead of the page; the
   caption and the rows' headers stay where they are, so the figures that
   scroll into view still have their names beside them. */
.scroll { overflow-x: auto; margin: .5rem 0 1.5rem; max-width: 100%; }
.scroll:focus { outline: 2px solid var(--link); outline-offset: 2px; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
caption {
  caption-side: top; text-align: left; font-weight: 600; padding: .25rem 0;
  position: sticky; left: 0; width: max-content; max-width: calc(100vw - 2rem);
}
caption .csv { font-weight: 400; font-size: .85em; margin-left: .5rem; }
th, td { padding: .2rem .55rem; border-bottom: 1px solid var(--rule); text-align: left; white-space: nowrap; vertical-align: top; }
thead th { background: var(--head); border-bottom: 2px solid var(--strong-rule); font-weight: 600; }
tbody th { font-weight: 400; }
th.head { position: sticky; left: 0; z-index: 1; background: var(--page); box-shadow: inset -1px 0 var(--rule); }
thead th.head { background: var(--head); }
tbody tr:nth-child(even), tbody tr:nth-child(even) > th.head { background: var(--stripe); }
tfoot th, tfoot td { font-weight: 700; border-top: 2px solid var(--strong-rule); }
.num { text-align: right; }
abbr[title] { text-decoration: none; }
thead button {
  font: inherit; color: inherit; background: none; border: 0; padding: 0; margin: 0;
  cursor: pointer; text-align: inherit; min-width: 24px; min-height: 24px;
}
thead button:focus-visible { outline: 2px solid var(--link); }
th[aria-sort="ascending"] button::after { content: " \25B2"; font-size: .7em; }
th[aria-sort="descending"] button::after { content: " \25BC"; font-size: .7em; }
/* A day's games wrap within their column, so a month fits a phone. */
table:has(ul.games) thead th, ul.games { white-space: normal; }
ul.games { list-style: none; margin: 0; padding: 0; display: flex; flex-wrap: wrap; gap: .2rem; }
ul.games li { border: 1px solid var(--rule); padding: 0 .35rem; line-height: 1.25; overflow-wrap: anywhere; }
ul.months { display: flex; flex-wrap: wrap; gap: .25rem 1rem; list-style: none; padding: 0; }
/* The data dictionary's file names and meanings are long: they wrap, so
   that its rows' headers fit a phone's width and stay in view. */
#dictionary th.head { white-space: normal; overflow-wrap: anywhere; min-width: 8rem; max-width: 14rem; }
#dictionary td:last-child, #abbreviations td { white-space: normal; min-width: 14rem; }
/* A table of cards: on a narrow screen, each row a card of its own and each
   cell named by its column, so that every column is in view at once. Its
   row of headings, with their sorting buttons, waits for a wider screen. */
@media (max-width: 40rem) {
  table.cards thead { display: none; }
  table.cards, table.cards tbody, table.cards tr, table.cards th, table.cards td { display: block; }
  table.cards tbody tr {
    border: 1px solid var(--rule); border-radius: 4px; margin: 0 0 .6rem; padding: .3rem .6rem; background: none;
  }
  table.cards th, table.cards td { border: 0; padding: .1rem 0; white-space: normal; text-align: left; }
  table.cards th.head, table.cards tbody tr:nth-child(even) > th.head {
    position: static; box-shadow: none; background: none; font-weight: 700;
  }
  table.cards td[data-label]::before { content: attr(data-label) ": "; font-weight: 600; }
}
tr:target, tr:target > th.head { background: var(--target); }
.record { white-space: nowrap; }
.note { border-left: 4px solid var(--strong-rule); background: var(--stripe); padding: .1rem 1rem; margin: 1rem 0; }
p.note { padding: .4rem 1rem; }
footer { margin-top: 2rem; border-top: 1px solid var(--rule); font-size: .85rem; color: var(--quiet); }

@media print {
  body { max-width: none; padding: 0; font-size: 9pt; color: #000; background: #fff; }
  .skip, header nav, .search, ul.months, caption .csv, footer { display: none; }
  header { border-bottom: 1px solid #000; }
  a { color: inherit; text-decoration: none; }
  .scroll { overflow: visible; }
  caption, th.head { position: static; }
  th.head, thead th.head, tbody tr:nth-child(even) > th.head, tr:target > th.head { background: none; }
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

// Charts: the race's on every season's pages, and the archive's own.
const char kChartStyles[] = R"css(
/* Charts, drawn in the page's colours and no wider than there is room for. */
.charts { display: flex; flex-wrap: wrap; column-gap: 2.5rem; }
figure.chart { margin: .5rem 0 1.5rem; max-width: 100%; }
figure.chart figcaption { font-weight: 600; padding: .25rem 0; }
figure.chart svg { display: block; width: 22.5rem; max-width: 100%; height: auto; }
figure.chart.wide svg { width: 40rem; }
figure.chart .bar { fill: var(--link); }
figure.chart text { fill: var(--text); font-size: 13px; }
figure.chart .grid { stroke: var(--rule); stroke-width: 1; }
/* Each line in a colour and a dash of its own, so that it is told apart
   without its colour too. */
figure.chart .line { fill: none; stroke-width: 2; }
figure.chart circle.line { stroke: none; }
.line-0 { stroke: #1f77b4; } circle.line-0 { fill: #1f77b4; }
.line-1 { stroke: #d62728; stroke-dasharray: 6 3; } circle.line-1 { fill: #d62728; }
.line-2 { stroke: #2ca02c; stroke-dasharray: 2 3; } circle.line-2 { fill: #2ca02c; }
.line-3 { stroke: #9467bd; stroke-dasharray: 8 3 2 3; } circle.line-3 { fill: #9467bd; }
.line-4 { stroke: #e377c2; stroke-dasharray: 12 4; } circle.line-4 { fill: #e377c2; }
.line-5 { stroke: #8c564b; stroke-dasharray: 1 2; } circle.line-5 { fill: #8c564b; }
.line-6 { stroke: #17becf; stroke-dasharray: 4 2 1 2; } circle.line-6 { fill: #17becf; }
.line-7 { stroke: #bcbd22; stroke-dasharray: 10 2 2 2 2 2; } circle.line-7 { fill: #bcbd22; }
)css";

// A figure column without aria-sort starts descending, the next click finds "descending" and turns
// to ascending; a text column starts the other way round. Empty keys are settled before the order
// is reversed, which keeps them last. Ties fall back on the rows' positions at the click, so
// sorting by one column and then another keeps the first order among equals. ".305" counts as a
// number, but "1,234" fails the pattern and compares as text unless data-sort gives a plain value.
// Cells are found by position, so the first heading row needs one heading per column. Footer rows
// stay put.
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

// A baseball, drawn small enough to read as one in a browser's tab.
const char kFavicon[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">"
    "<circle cx=\"16\" cy=\"16\" r=\"14.5\" fill=\"#fff\" stroke=\"#1b1f24\" stroke-width=\"2\"/>"
    "<path d=\"M9.5 4.5c3.5 3.5 3.5 19.5 0 23M22.5 4.5c-3.5 3.5-3.5 19.5 0 23\" fill=\"none\" "
    "stroke=\"#c62828\" stroke-width=\"2\"/></svg>\n";

}  // namespace dw::site
