#include "site/page.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "models/catalogue.h"
#include "site/text.h"

namespace dw::site {

namespace {

// The catalogue's pages that have a link in the navigation, in their order.
std::vector<NavLink> season_nav() {
  std::vector<std::pair<int, NavLink>> placed;
  for (const catalogue::Entry* entry : catalogue::Reports::entries()) {
    const catalogue::Page& page = entry->page;
    if (page.nav != nullptr) placed.push_back({page.nav_place, {page.nav_path ? page.nav_path : page.path, page.nav}});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<NavLink> nav;
  for (auto& [place, link] : placed) nav.push_back(std::move(link));
  return nav;
}

// Whether a site path is one of an entry's page: its path as it is, or
// with a team's or a player's page name where it says TEAM or PLAYER.
bool is_page_of(std::string_view pattern, std::string_view path) {
  for (std::string_view stands_for : {"TEAM", "PLAYER"}) {
    std::size_t at = pattern.find(stands_for);
    if (at == std::string_view::npos) continue;
    std::string_view before = pattern.substr(0, at), after = pattern.substr(at + stands_for.size());
    return path.size() > before.size() + after.size() && path.starts_with(before) && path.ends_with(after) &&
           path.substr(before.size(), path.size() - before.size() - after.size()).find('/') == std::string_view::npos;
  }
  return pattern == path;
}

std::string replaced(std::string text, std::string_view name, const std::string& by) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + by.size()))
    text.replace(at, name.size(), by);
  return text;
}

// What a search engine or a link preview says of a page, in a sentence:
// its entry's description.
std::string page_description(const std::string& path, const std::string& title, const std::string& site) {
  for (const catalogue::Entry* entry : catalogue::Reports::entries()) {
    const catalogue::Page& page = entry->page;
    if (page.path == nullptr || page.place == 0 || !is_page_of(page.path, path)) continue;
    return replaced(replaced(page.description, "{site}", site), "{title}", title);
  }
  return title + ", in the " + site + ".";
}

}  // namespace

Chrome season_chrome(const Season& season, const InArchive* archive) {
  Chrome chrome{site_title(season), {}, "the league files", page_description, "", ""};
  if (archive != nullptr) {
    chrome.site += ", " + archive->label;
    chrome.nav.push_back({archive->up + "index.html", "All seasons"});
    chrome.made_from = "the league's archive";
    chrome.top = archive->up;
    chrome.season = archive->label;
  }
  std::vector<NavLink> nav = season_nav();
  chrome.nav.insert(chrome.nav.end(), nav.begin(), nav.end());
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
      // The first stop of the Tab key: past the navigation to the page's own.
      "<a class=\"skip\" href=\"#main\">Skip to the content</a>\n"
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
         "players.html\">Find a player</a> in the list of every player</p>\n</header>\n<main id=\"main\">\n" + main + "</main>\n<footer>\n<p>Made by "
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
  // A career's files end as its tables' (career_pages.cpp), a franchise's
  // record is its page's name, its totals' beside it.
  for (std::string_view ending : {"-batting.csv", "-pitching.csv", "-batting-totals.csv", "-pitching-totals.csv"})
    if (path.starts_with("csv/players/") && path.ends_with(ending)) return "csv/players/PLAYER" + std::string(ending);
  if (path.starts_with("csv/franchises/") && path.find('/', 15) == std::string::npos)
    return std::string("csv/franchises/FRANCHISE") + (path.ends_with("-totals.csv") ? "-totals.csv" : ".csv");
  return path;
}

namespace {

// The first table of a kind settles its columns and later ones are ignored, so tables that share a
// kind must have the same columns.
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
    site.csv_files.push_back(t->csv_path);
    add_to_dictionary(site, file_kind(t->csv_path), t->columns);
    if (t->totals.empty()) continue;
    site.put(totals_csv_path(*t), totals_csv(*t));
    site.csv_files.push_back(totals_csv_path(*t));
    add_to_dictionary(site, file_kind(totals_csv_path(*t)), t->columns);
  }
  for (const Table* t : page_tables) add_to_dictionary(site, file_kind(path) + "#" + t->id, t->columns);
}

// An empty id leaves the attribute out; any other goes in unescaped, so it must be fit for an
// attribute as it stands.
std::string section(const std::string& heading, const std::string& id, const std::string& body) {
  return "<section" + (id.empty() ? "" : " id=\"" + id + "\"") + ">\n<h2>" + html_escape(heading) +
         "</h2>\n" + body + "</section>\n";
}

}  // namespace dw::site
