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

// Adds a page and the CSV files of its tables.
void add_page(SiteFiles& files, const LeagueSet& set, const std::string& path,
              const std::string& title, const std::string& main,
              const std::vector<const Table*>& tables);

// A section of a page's main content, under its heading.
std::string section(const std::string& heading, const std::string& id, const std::string& body);

}  // namespace dw::site
