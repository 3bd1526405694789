// The data dictionary: what every column of every CSV file and of every
// table holds, made from the very columns the tables were made of, so that
// it cannot tell of a column that is not there or miss one that is; what
// the abbreviations in the cells stand for; and where the JSON data and
// its schema are.
#include "models/catalogue.h"
#include "models/estimates.h"
#include "site/figures.h"
#include "site/datapackage.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

namespace {

// Each path is used twice, for its table and for that table's entry in the dictionary, so the
// constants keep the two alike.
constexpr char kDictionaryCsv[] = "csv/dictionary.csv";
constexpr char kAbbreviationsCsv[] = "csv/abbreviations.csv";
constexpr char kFiguresCsv[] = "csv/figures.csv";

// The order is that of the cells page() puts in each dictionary row: the file, the column's label,
// its described() text. A column added here needs a cell there.
std::vector<Column> dictionary_columns() {
  return {with_meaning(head_col("File"),
                       "The file the column is in, TEAM standing for a team's page name and "
                       "PLAYER for a player's; a table that only a page shows is named by the "
                       "page and the table's id"),
          with_meaning(text_col("Column"), "The column's heading, as the file's header row has it"),
          with_meaning(text_col("Meaning"), "What the column holds")};
}

std::vector<Column> abbreviation_columns() {
  return {with_meaning(head_col("Abbreviation"), "A short form the cells hold"),
          with_meaning(text_col("Meaning"), "What it stands for"),
          with_meaning(text_col("Where"), "The columns that hold it")};
}

// Builds 22 rows in a fixed order: sixteen position codes, three hands, LHP, RHP and the dash.
// Each has three cells, in the order of abbreviation_columns().
Table abbreviations() {
  Table t = make_table("abbreviations", "Abbreviations in the cells", kAbbreviationsCsv,
                       abbreviation_columns());
  const char* positions = "P1, P2, Pos v LHP, Pos v RHP, P1 v LHP and the like";
  // Code 15 also answers for every greater code, so its third cell alone gains the words in
  // brackets.
  for (unsigned code = 0; code < 16; ++code)
    t.rows.push_back({{text_cell(position_text(code)), text_cell(position_meaning(code)),
                       text_cell(code == 15 ? std::string(positions) + " (also every code above 15)"
                                            : positions)},
                      ""});
  // S is followed by " hitter" and listed under Bats alone; L and R are followed by "-handed" and
  // listed under both Bats and Thr.
  for (char hand : {'L', 'R', 'S'})
    t.rows.push_back({{text_cell(std::string(1, hand)),
                       text_cell(std::string(hand_meaning(hand)) + (hand == 'S' ? " hitter" : "-handed")),
                       text_cell(hand == 'S' ? "Bats" : "Bats, Thr")},
                      ""});
  t.rows.push_back({{text_cell("LHP"), text_cell("a left-handed pitcher"),
                     text_cell("the headings that end in v LHP or Versus LHP")},
                    ""});
  t.rows.push_back({{text_cell("RHP"), text_cell("a right-handed pitcher"),
                     text_cell("the headings that end in v RHP or Versus RHP")},
                    ""});
  // The data package's schemas list this same "-" as a missing value, so a program can read it in
  // GB as no figure.
  t.rows.push_back({{text_cell("-"), text_cell("the division's leader, no games behind"),
                     text_cell("GB")},
                    ""});
  return t;
}

// Every figure against the league, with its formula written out and what
// the files lack for it: the texts every page and file labels it by.
Table figures() {
  Table t = make_table(
      "formulas", "The figures against the league", kFiguresCsv,
      {with_meaning(head_col("Figure"), "The figure's short name, as the columns head it"),
       with_meaning(text_col("Name"), "What it is"),
       with_meaning(text_col("Estimate"),
                    "yes for a figure the files cannot give exactly, which every page and file labels an estimate"),
       with_meaning(text_col("Formula"), "How it is worked out, the league's figures written as lgOBP and the like"),
       with_meaning(text_col("What the files lack"), "What the files would need to give it exactly")});
  // Goes through the enum by number, so the figures must run from 0 to kFigures - 1 without a gap;
  // one added there gets its row here with no change. figure_column and figure_meaning read the
  // same figure_text, so the formula and the estimate mark agree wherever they are shown.
  for (std::size_t i = 0; i < models::kFigures; ++i) {
    const models::FigureText& f = models::figure_text(static_cast<models::Figure>(i));
    t.rows.push_back({{text_cell(f.abbreviation), text_cell(f.name), text_cell(f.estimate ? "yes" : "no"),
                       text_cell(f.formula), text_cell(f.lacks)},
                      ""});
  }
  return t;
}

}  // namespace

}  // namespace dw::site

namespace dw {

// The pages made before it are every other page: it is the catalogue's
// last.
void catalogue::Dictionary::page(const site::PageContext& at) {
  using namespace site;
  SiteParts& site = at.site;
  Table listed = abbreviations();
  Table formulas = figures();
  // Only the columns are set at first: the rows need the columns of all three tables on this page,
  // the dictionary's own among them.
  Table dictionary = make_table("dictionary", "Every column of every file", kDictionaryCsv,
                                dictionary_columns());
  // This page's own files are in it too.
  std::vector<DictionaryEntry> entries = site.dictionary;
  // entries is a copy, so these three additions leave site.dictionary as it was. They give 3, 3
  // and 5 rows, the first three describing File, Column and Meaning themselves.
  entries.push_back({kDictionaryCsv, dictionary.columns});
  entries.push_back({kAbbreviationsCsv, listed.columns});
  entries.push_back({kFiguresCsv, formulas.columns});
  // One row for each column, in the order of entries and then of the file's columns, unsorted.
  // described() also fills the descriptions in the package's table schemas, so page and schemas
  // say the same of a column.
  for (const DictionaryEntry& kind : entries)
    for (const Column& column : kind.columns)
      dictionary.rows.push_back(
          {{text_cell(kind.file), text_cell(column.label), text_cell(column.described())}, ""});

  // The tables become HTML here, so their rows must be complete by now. The name "figures" is what
  // kFormulasPath ends in, so the two must change together. estimate_note gets an empty path
  // because the formulas stand right below it.
  std::string main =
      "<h1>" + std::string(entry.page.title) + "</h1>\n"
      "<p>The figures of the site for programs and spreadsheets, in two forms.</p>\n" +
      section("JSON", "json",
              "<p><a href=\"league.json\">league.json</a> holds both leagues, their teams and "
              "schedules, and every player's figures, decoded and named: teams are referred to "
              "by their numbers, players by their roster slots, innings are whole outs. "
              "<a href=\"league.schema.json\">league.schema.json</a>, a JSON Schema (draft "
              "2020-12), says what every field of it holds.</p>\n") +
      section("CSV files", "csv",
              "<p>Every table of the site's pages, but for the players' own pages, is also a "
              "CSV file (RFC 4180, UTF-8, a header row), linked from its caption; <a "
              "href=\"datapackage.json\">datapackage.json</a> lists them all as a Frictionless Data "
              "Package, each kind of file's columns in a Table Schema of its own, with the meanings "
              "this table gives them. A date is two numbers, its month's and its day's, which no "
              "spreadsheet takes for a date of its own. A team's "
              "totals are in a file of their own, the season's games one to a row. A name or "
              "a heading that begins with =, +, - or @ is given a leading apostrophe, so that "
              "a spreadsheet does not take it for a formula. This table names every column of "
              "every file, and of the tables of a player's page.</p>\n" +
                  table_html(dictionary, "")) +
      section("Figures against the league", "figures",
              "<p>Some figures set a player or a team against his league-season: each is worked out from that "
              "season's files alone, against the totals of the league whose file names his team (every roster "
              "slot's season batting and every pitcher's season pitching of its teams). Their weights and "
              "scales are on <a href=\"constants.html\">the constants page</a>. A career's set its own figures "
              "against those of his leagues, weighted by his plate appearances or innings in each.</p>\n" +
                  estimate_note("") + table_html(formulas, "")) +
      section("Abbreviations", "in-the-cells", table_html(listed, ""));
  // This has to come before add_data_package, which lists the CSV files already in site.csv_files:
  // the other way round, this page's own three would be left out of datapackage.json.
  add_page(site, at.chrome, entry.page.path, entry.page.title, main, {&dictionary, &listed, &formulas});
  add_data_package(site, at.chrome.site, "The tables of the " + at.chrome.site + " as CSV files, every column described.");
}

}  // namespace dw
