#include "site/page.h"

#include "site/text.h"

namespace dw::site {

namespace {

const NavLink kSeasonNav[] = {{"index.html", "Standings"},
                              {"schedule.html", "Schedule"},
                              {"leaders.html", "Leaders"},
                              {"injuries.html", "Injuries"},
                              {"index.html#teams", "Teams"},
                              {"league.json", "Data (JSON)"}};

// What a search engine or a link preview says of a page, in a sentence.
std::string page_description(const std::string& path, const std::string& title,
                             const std::string& site) {
  if (path == "index.html") return "The standings of the " + site + ", and a page for every team.";
  if (path == "schedule.html") return "The season's schedule of the " + site + ", day by day.";
  if (path == "leaders.html") return "The top ten of the " + site + " in eight figures.";
  if (path == "injuries.html") return "Every player on the disabled list of the " + site + ".";
  if (path.rfind("teams/", 0) == 0)
    return title + ": season and historical statistics, ratings, rotation, lineups and injuries, " +
           "in the " + site + ".";
  return title + ", in the " + site + ".";
}

}  // namespace

Chrome season_chrome(const LeagueSet& set, const InArchive* archive) {
  Chrome chrome{site_title(set), {}, "the league files", page_description};
  if (archive != nullptr) {
    chrome.site += ", " + archive->label;
    chrome.nav.push_back({archive->up + "index.html", "All seasons"});
    chrome.made_from = "the league's archive";
  }
  chrome.nav.insert(chrome.nav.end(), std::begin(kSeasonNav), std::end(kSeasonNav));
  return chrome;
}

std::string root_of(const std::string& path) {
  std::string root;
  for (char c : path)
    if (c == '/') root += "../";
  return root;
}

std::string page_html(const Chrome& chrome, const std::string& path, const std::string& title,
                      const std::string& main) {
  std::string root = root_of(path);
  std::string site = html_escape(chrome.site);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"dugoutwise-site " DUGOUTWISE_VERSION "\">\n"
      "<meta name=\"description\" content=\"" +
      html_escape(chrome.describe(path, title, chrome.site)) + "\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n"
      "<title>" + html_escape(title) + " \xE2\x80\x93 " + site + "</title>\n"
      "<link rel=\"icon\" href=\"" + root + "favicon.svg\" type=\"image/svg+xml\">\n"
      "<link rel=\"stylesheet\" href=\"" + root + "style.css\">\n"
      "<script src=\"" + root + "sort.js\" defer></script>\n</head>\n<body>\n"
      "<header>\n<p class=\"site\"><a href=\"" + root + "index.html\">" + site + "</a></p>\n"
      "<nav aria-label=\"Pages\">\n<ul>";
  for (const NavLink& link : chrome.nav) {
    out.append("<li><a href=\"").append(html_escape(root + link.path)).append("\"");
    if (path == link.path) out += " aria-current=\"page\"";
    out.append(">").append(html_escape(link.label)).append("</a></li>");
  }
  out += "</ul>\n</nav>\n</header>\n<main>\n" + main + "</main>\n<footer>\n<p>Made by "
         "dugoutwise-site " DUGOUTWISE_VERSION " from " + chrome.made_from + ". Click a column's "
         "heading to sort by it.</p>\n</footer>\n</body>\n</html>\n";
  return out;
}

void add_page(SiteFiles& files, const Chrome& chrome, const std::string& path,
              const std::string& title, const std::string& main,
              const std::vector<const Table*>& tables) {
  files[path] = page_html(chrome, path, title, main);
  for (const Table* t : tables) files[t->csv_path] = table_csv(*t);
}

std::string section(const std::string& heading, const std::string& id, const std::string& body) {
  return "<section" + (id.empty() ? "" : " id=\"" + id + "\"") + ">\n<h2>" + html_escape(heading) +
         "</h2>\n" + body + "</section>\n";
}

}  // namespace dw::site
