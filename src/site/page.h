// The chrome every page shares: the head, the site's name and navigation,
// the footer; and a page's sections.
#pragma once

#include <string>
#include <vector>

#include "site/shared.h"
#include "site/site.h"

namespace dw::site {

// A link of a site's navigation: a site path, and what it says.
struct NavLink {
  std::string path;
  std::string label;
};

// What surrounds every page of a site.
struct Chrome {
  std::string site;          // the site's name: the header's, and every title's
  std::vector<NavLink> nav;  // in the header of every page
  std::string made_from;     // the footer's "from the league files"
  // A page's meta description, from its path and title.
  std::string (*describe)(const std::string& path, const std::string& title, const std::string& site);
  // The way from the top of these pages to the top of the whole site,
  // where the search box's script and index are, and the list of every
  // player that stands in for the box without the script: "" for a
  // season's site of its own, "../../" for a season of an archive's.
  std::string top;
  // The season's label, in a season of an archive's site; else empty.
  std::string season;
};

// A season's chrome: on its own, or as a season of an archive's site. Its
// navigation and its pages' descriptions are the catalogue's entries'.
Chrome season_chrome(const Season& season, const InArchive* archive);

// A whole page around its main content. `path` is the page's site path.
std::string page_html(const Chrome& chrome, const std::string& path, const std::string& title,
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
// table they show, each kind once, in the order met. With a sink, each file
// goes to it as soon as it is made, its path after `prefix`; what is put in
// `files` meanwhile goes there too at flush().
struct SiteParts {
  SiteFiles files;
  std::vector<DictionaryEntry> dictionary;
  std::vector<std::string> csv_files;  // every CSV file's path, in the order made
  const FileSink* sink = nullptr;
  std::string prefix;

  void put(const std::string& path, std::string bytes);
  void flush();
};

// The name of the files of a site path's kind: a team's page name in a CSV
// file's path as TEAM, a player's page name as PLAYER; in an archive's site
// a career's CSV files' as PLAYER, a franchise's as FRANCHISE.
std::string file_kind(const std::string& path);

// Adds a page, the CSV files of its tables (`csv_tables`, totals in a file
// of their own) and their columns to the dictionary; `page_tables`, which
// have no CSV file, only to the dictionary.
void add_page(SiteParts& site, const Chrome& chrome, const std::string& path,
              const std::string& title, const std::string& main,
              const std::vector<const Table*>& csv_tables,
              const std::vector<const Table*>& page_tables = {});

// What a season's page is made with (an entry's page(), in the
// catalogue): where its files go, what surrounds it, the season and where
// every page of it is.
struct PageContext {
  SiteParts& site;
  const Chrome& chrome;
  const Season& season;
  const SitePaths& paths;
  // In a season of an archive's site, what the archive adds: its players'
  // careers through the season. Null in a season's site of its own.
  const InArchive* archive = nullptr;
};

// A table, or where it has no rows, the sentence `none` with a link to its
// CSV file, a header alone: no table of no rows. `root` as table_html
// takes it.
std::string table_or(const Table& table, std::string_view root, const std::string& none);
// A disabled list, as table_or shows it.
std::string injuries_html(const Table& injuries, std::string_view root);

// A section of a page's main content, under its heading.
std::string section(const std::string& heading, const std::string& id, const std::string& body);

}  // namespace dw::site
