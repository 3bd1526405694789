#include "site/archive_site.h"

#include <cstdint>
#include <set>

#include "site/history_pages.h"
#include "site/parallel.h"
#include "site/search.h"
#include "site/text.h"

namespace dw::site {

namespace {

std::string hash_of(std::string_view text) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return format("%08x", static_cast<unsigned>(hash));
}

const NavLink kHistoryNav[] = {{"index.html", "Seasons"},
                               {"franchises.html", "Franchises"},
                               {"players.html", "Players"},
                               {"leaders.html", "Leaders"},
                               {"namesakes.html", "Namesakes"}};

std::string history_description(const std::string& path, const std::string& title, const std::string& site) {
  if (path == "index.html") return "Every season of the " + site + ", with each division's winner.";
  if (path == "franchises.html") return "Every franchise of the " + site + ", with its record over the seasons.";
  if (path == "players.html") return "Every player of the " + site + " over the seasons.";
  if (path == "leaders.html") return "The leaders of the " + site + " over its careers and in single seasons.";
  if (path == "namesakes.html") return "The players of the " + site + " who share a name, told apart.";
  if (path.rfind("franchises/", 0) == 0)
    return title + ": won, lost and place season by season, in the " + site + ".";
  return title + ": his seasons and his career's totals, in the " + site + ".";
}

// The last part of a site path, less its ".html", or a folder's name less
// its '/': "harborcity" of "seasons/1987/teams/harborcity.html", "1987" of
// "seasons/1987/".
std::string stem_of(std::string path) {
  if (path.ends_with("/")) path.pop_back();
  if (path.ends_with(".html")) path.resize(path.size() - 5);
  return path.substr(path.rfind('/') + 1);
}

// A career's page name: his name, then the season, team page and roster
// slot (from 1) where it began, which no other career shares and no later
// season changes.
std::string career_page_name(const History& h, const models::Career& career) {
  const models::CareerSeason& first = career.seasons.front();
  std::string name = path_name(std::string(career.name.first.bytes()) + " " + std::string(career.name.second.bytes()));
  if (name.empty()) name = "player";
  return name + "-" + stem_of(h.season_folder[first.season]) + "-" + stem_of(h.team_page(first.season, first.player.team)) +
         "-" + std::to_string(first.player.slot + 1);
}

}  // namespace

std::string path_name(std::string_view text) {
  std::string out;
  bool gap = false;
  for (char c : text) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
      letter = true;
    }
    if (!letter) {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += '-';
    gap = false;
    out += c;
  }
  return out;
}

std::vector<std::string> season_folders(const std::vector<models::LabelledSeason>& seasons) {
  std::vector<std::string> folders;
  std::set<std::string> taken;
  for (const models::LabelledSeason& season : seasons) {
    std::string name = path_name(season.label);
    if (name.empty() || taken.count(name)) {
      if (!name.empty()) name += '-';
      name += hash_of(season.label);
    }
    taken.insert(name);
    folders.push_back("seasons/" + name + "/");
  }
  return folders;
}

std::string History::team_page(std::size_t season, int number) const {
  const std::string& path = paths.at(season).team(number);
  return path.empty() ? path : season_folder.at(season) + path;
}

std::optional<std::size_t> History::franchise_of(std::size_t season, int number) const {
  auto it = franchise_by_team.find({season, number});
  if (it == franchise_by_team.end()) return std::nullopt;
  return it->second;
}

SiteFiles build_archive_site(const std::vector<models::LabelledSeason>& seasons) {
  History h{seasons, season_folders(seasons), {}, models::franchises(seasons), {}, models::careers(seasons), {}, {}, {}};
  for (const models::LabelledSeason& season : seasons) h.paths.push_back(site_paths(season.set));
  h.chrome = {seasons.empty() ? "League history" : site_title(seasons.back().set),
              {std::begin(kHistoryNav), std::end(kHistoryNav)},
              "the league's archive",
              history_description,
              ""};

  std::set<std::string> taken;
  for (std::size_t f = 0; f < h.franchises.size(); ++f) {
    const models::FranchiseSeason& first = h.franchises[f].seasons.front();
    // Its first team's page name; one taken already is followed by the
    // season's name, then by a number.
    std::string name = stem_of(h.team_page(first.season, first.team));
    if (taken.count(name)) name += "-" + stem_of(h.season_folder[first.season]);
    const std::string base = name;
    for (int n = 2; taken.count(name); ++n) name = base + "-" + std::to_string(n);
    taken.insert(name);
    h.franchise_path.push_back("franchises/" + name + ".html");
    for (const models::FranchiseSeason& s : h.franchises[f].seasons) h.franchise_by_team[{s.season, s.team}] = f;
  }
  taken.clear();
  for (const models::Career& career : h.careers.careers) {
    // Names whose parts run together alike ("1-a" and "b", "1" and "a-b")
    // are told apart by a number.
    std::string name = career_page_name(h, career);
    const std::string base = name;
    for (int n = 2; taken.count(name); ++n) name = base + "-" + std::to_string(n);
    taken.insert(name);
    h.career_path.push_back("players/" + name + ".html");
  }

  // Every season's site, and every career's page, made side by side.
  std::vector<SiteParts> parts(seasons.size() + h.careers.careers.size());
  parallel_for(parts.size(), [&](std::size_t i) {
    if (i < seasons.size()) {
      InArchive archive{seasons[i].label, root_of(h.season_folder[i])};
      for (auto& [path, bytes] : build_site(seasons[i].set, &archive))
        parts[i].files[h.season_folder[i] + path] = std::move(bytes);
    } else {
      add_career_page(parts[i], h, i - seasons.size());
    }
  });
  SiteParts site;
  for (SiteParts& part : parts) site.files.merge(part.files);
  add_seasons_page(site, h);
  add_franchises_page(site, h);
  for (std::size_t f = 0; f < h.franchises.size(); ++f) add_franchise_page(site, h, f);
  add_players_page(site, h);
  add_namesakes_page(site, h);
  add_history_leaders_page(site, h);
  SiteFiles& files = site.files;
  // One search index of every season's teams and players.
  std::vector<SearchEntry> entries;
  for (std::size_t k = 0; k < seasons.size(); ++k)
    for (SearchEntry& e : search_entries(seasons[k].set, h.paths[k])) {
      e.path = h.season_folder[k] + e.path;
      e.label += ", " + h.label(k);
      entries.push_back(std::move(e));
    }
  files["search.js"] = kSearchScript;
  files["search-index.js"] = search_index_js(entries);
  files["favicon.svg"] = kFavicon;
  files["style.css"] = std::string(kStyleSheet) + kHistoryStyles;
  files["sort.js"] = kSortScript;
  return std::move(site.files);
}

}  // namespace dw::site
