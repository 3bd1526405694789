// The chrome every page shares: the head, the site's name and navigation,
// the footer; and a page's sections.
#pragma once

#include <string>
#include <vector>

#include "site/shared.h"
#include "site/site.h"

namespace dw::site {

// A whole page around its main content. `path` is the page's site path.
std::string page_html(const LeagueSet& set, const std::string& path, const std::string& title,
                      const std::string& main);

// The columns of a kind of table, as the data dictionary lists them: by
// the file that holds it, named as every file of its kind is
// ("csv/teams/TEAM/ratings.csv"; "players/PLAYER.html#batting" for a table
// that only a page shows).
struct DictionaryEntry {
  std::string file;
  std::vector<Column> columns;
};

// What the pages make: the site's files, and the columns of every kind of
// table they show, each kind once, in the order met.
struct SiteParts {
  SiteFiles files;
  std::vector<DictionaryEntry> dictionary;
};

// The name of the files of a site path's kind: a team's page name in a CSV
// file's path as TEAM, a player's page name as PLAYER.
std::string file_kind(const std::string& path);

// Adds a page, the CSV files of its tables (`csv_tables`, totals in a file
// of their own) and their columns to the dictionary; `page_tables`, which
// have no CSV file, only to the dictionary.
void add_page(SiteParts& site, const LeagueSet& set, const std::string& path,
              const std::string& title, const std::string& main,
              const std::vector<const Table*>& csv_tables,
              const std::vector<const Table*>& page_tables = {});

// A section of a page's main content, under its heading.
std::string section(const std::string& heading, const std::string& id, const std::string& body);

}  // namespace dw::site
