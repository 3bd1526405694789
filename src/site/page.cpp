#include "site/page.h"

#include "site/text.h"

namespace dw::site {

namespace {

const NavLink kSeasonNav[] = {{"index.html", "Standings"},
                              {"schedule.html", "Schedule"},
                              {"leaders.html", "Leaders"},
                              {"injuries.html", "Injuries"},
                              {"index.html#teams", "Teams"},
                              {"players.html", "Players"},
                              {"dictionary.html", "Data"}};

// What a search engine or a link preview says of a page, in a sentence.
std::string page_description(const std::string& path, const std::string& title,
                             const std::string& site) {
  if (path == "index.html") return "The standings of the " + site + ", and a page for every team.";
  if (path == "schedule.html") return "The season's schedule of the " + site + ", day by day.";
  if (path == "leaders.html") return "The top ten of the " + site + " in eight figures.";
  if (path == "injuries.html") return "Every player on the disabled list of the " + site + ".";
  if (path == "dictionary.html")
    return "The data of the " + site + " as JSON and CSV files, and what every column holds.";
  if (path == "players.html") return "Every player of the " + site + ", with his team and positions.";
  if (path.rfind("players/", 0) == 0)
    return title + ": season and historical batting, split by the pitcher's hand, pitching and " +
           "ratings, in the " + site + ".";
  if (path.rfind("teams/", 0) == 0)
    return title + ": season and historical statistics, ratings, rotation, lineups and injuries, " +
           "in the " + site + ".";
  return title + ", in the " + site + ".";
}

}  // namespace

Chrome season_chrome(const LeagueSet& set, const InArchive* archive) {
  Chrome chrome{site_title(set), {}, "the league files", page_description, ""};
  if (archive != nullptr) {
    chrome.site += ", " + archive->label;
    chrome.nav.push_back({archive->up + "index.html", "All seasons"});
    chrome.made_from = "the league's archive";
    chrome.top = archive->up;
  }
  chrome.nav.insert(chrome.nav.end(), std::begin(kSeasonNav), std::end(kSeasonNav));
  return chrome;
}

std::string page_html(const Chrome& chrome, const std::string& path, const std::string& title,
                      const std::string& main) {
  std::string root = root_of(path);
  std::string top = root + chrome.top;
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
      "<script src=\"" + root + "sort.js\" defer></script>\n"
      "<script src=\"" + top + "search.js\" defer></script>\n</head>\n<body>\n"
      "<header>\n<p class=\"site\"><a href=\"" + root + "index.html\">" + site + "</a></p>\n"
      "<nav aria-label=\"Pages\">\n<ul>";
  for (const NavLink& link : chrome.nav) {
    out.append("<li><a href=\"").append(html_escape(root + link.path)).append("\"");
    if (path == link.path) out += " aria-current=\"page\"";
    out.append(">").append(html_escape(link.label)).append("</a></li>");
  }
  // The search box's place: without the script, a link to the list of
  // every player; the script puts the box there.
  out += "</ul>\n</nav>\n<p class=\"search\" id=\"search\"><a href=\"" + top +
         "players.html\">Find a player</a> in the list of every player</p>\n</header>\n<main>\n" + main + "</main>\n<footer>\n<p>Made by "
         "dugoutwise-site " DUGOUTWISE_VERSION " from " + chrome.made_from + ". Click a column's "
         "heading to sort by it.</p>\n</footer>\n</body>\n</html>\n";
  return out;
}

std::string file_kind(const std::string& path) {
  // Where the names of teams' and players' pages are in the paths of their
  // files: paths.h and team_page.cpp make them so.
  for (auto [folder, kind] : {std::pair{"csv/teams/", "TEAM"}, std::pair{"players/", "PLAYER"}}) {
    std::string_view prefix = folder;
    if (!path.starts_with(prefix)) continue;
    std::size_t end = path.find_first_of("/.", prefix.size());
    if (end == std::string::npos) break;
    return std::string(prefix) + kind + path.substr(end);
  }
  return path;
}

namespace {

void add_to_dictionary(SiteParts& site, std::string file, const std::vector<Column>& columns) {
  for (const DictionaryEntry& entry : site.dictionary)
    if (entry.file == file) return;
  site.dictionary.push_back({std::move(file), columns});
}

}  // namespace

void SiteParts::put(const std::string& path, std::string bytes) {
  if (sink != nullptr)
    (*sink)(prefix + path, bytes);
  else
    files[path] = std::move(bytes);
}

void SiteParts::flush() {
  if (sink == nullptr) return;
  for (const auto& [path, bytes] : files) (*sink)(prefix + path, bytes);
  files.clear();
}

void add_page(SiteParts& site, const Chrome& chrome, const std::string& path,
              const std::string& title, const std::string& main,
              const std::vector<const Table*>& csv_tables,
              const std::vector<const Table*>& page_tables) {
  site.put(path, page_html(chrome, path, title, main));
  for (const Table* t : csv_tables) {
    site.put(t->csv_path, table_csv(*t));
    add_to_dictionary(site, file_kind(t->csv_path), t->columns);
    if (t->totals.empty()) continue;
    site.put(totals_csv_path(*t), totals_csv(*t));
    add_to_dictionary(site, file_kind(totals_csv_path(*t)), t->columns);
  }
  for (const Table* t : page_tables) add_to_dictionary(site, file_kind(path) + "#" + t->id, t->columns);
}

std::string section(const std::string& heading, const std::string& id, const std::string& body) {
  return "<section" + (id.empty() ? "" : " id=\"" + id + "\"") + ">\n<h2>" + html_escape(heading) +
         "</h2>\n" + body + "</section>\n";
}

}  // namespace dw::site
