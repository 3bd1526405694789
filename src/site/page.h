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
};

// A season's chrome: on its own, or as a season of an archive's site.
Chrome season_chrome(const LeagueSet& set, const InArchive* archive);

// A whole page around its main content. `path` is the page's site path.
std::string page_html(const Chrome& chrome, const std::string& path, const std::string& title,
                      const std::string& main);

// Adds a page and the CSV files of its tables.
void add_page(SiteFiles& files, const Chrome& chrome, const std::string& path,
              const std::string& title, const std::string& main,
              const std::vector<const Table*>& tables);

// A section of a page's main content, under its heading.
std::string section(const std::string& heading, const std::string& id, const std::string& body);

// The way from a page at the site path `path` to the site's top: "" or a
// "../" for each folder the page is in.
std::string root_of(const std::string& path);

}  // namespace dw::site
