#include "site/paths.h"

#include <cstdint>
#include <set>

#include "base/format.h"
#include "models/catalogue.h"
#include "site/course_site.h"
#include "site/shared.h"
#include "site/text.h"
#include "site/titles.h"

namespace dw::site {

namespace {

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool plain_page_name(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
  // "team-N" names are kept for the teams numbered N.
  if (name.rfind("team-", 0) == 0 && name.size() > 5 &&
      name.find_first_not_of("0123456789", 5) == std::string::npos)
    return false;
  return true;
}

// The ASCII letters of code page 437's accented letters and ligatures,
// 0x80 (Ç) to 0xA5 (Ñ), and ß; every other byte past 0x7F has none.
std::string_view folded_letters(unsigned char byte) {
  static constexpr std::string_view kFrom80[] = {
      "c", "u", "e", "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "a", "a",  // 0x80
      "e", "ae", "ae", "o", "o", "o", "u", "u", "y", "o", "u", "", "", "", "", "f",   // 0x90
      "a", "i", "o", "u", "n", "n"};                                                  // 0xA0
  if (byte >= 0x80 && byte < 0x80 + std::size(kFrom80)) return kFrom80[byte - 0x80];
  if (byte == 0xE1) return "ss";
  return "";
}

// Adds the bytes' letters and digits to a slug, each other run of bytes a
// '-' (none at its start); code page 437's accented letters as their base
// letters when `folded`.
void append_slug(std::string& slug, std::string_view bytes, bool folded) {
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    std::string_view letters;
    char plain = ascii_lower(c);
    if ((plain >= 'a' && plain <= 'z') || (plain >= '0' && plain <= '9'))
      letters = std::string_view(&plain, 1);
    else if (folded)
      letters = folded_letters(byte);
    if (letters.empty()) {
      if (!slug.empty() && slug.back() != '-') slug += '-';
    } else {
      slug += letters;
    }
  }
}

void trim_slug(std::string& slug) {
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
}

// 32-bit FNV-1a: the same digits from every build on every machine.
struct Fnv1a {
  std::uint32_t hash = 2166136261u;
  void add(std::string_view bytes) {
    for (char c : bytes) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
  }
  void add_ended(std::string_view bytes) {
    add(bytes);
    add(std::string_view("\0", 1));
  }
  std::string digits() const { return format_text("%08x", static_cast<unsigned>(hash)); }
};

// The longest name of a season's folder: a label's path name of up to 100
// characters (as long as a label may be) is the name as it is, and the
// names of the pages that hold it stay well within a file name's 255 bytes.
constexpr std::size_t kFolderNameMost = 100;

// A name made unique among those taken: "-2" added to it, or "-3", and so on.
std::string take_unique(std::set<std::string>& taken, const std::string& name) {
  std::string unique = name;
  for (int n = 2; taken.count(unique); ++n) unique = name + format_text("-%d", n);
  taken.insert(unique);
  return unique;
}

// The last part of a site path, less its ".html", or a folder's name less
// its '/': "harborcity" of "teams/harborcity.html", "1987" of
// "seasons/1987/".
std::string stem_of(std::string path) {
  if (path.ends_with("/")) path.pop_back();
  if (path.ends_with(".html")) path.resize(path.size() - 5);
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

namespace {

// The team file base name of a team number's slot; empty for an empty slot
// or a number that is none.
std::string base_name_of(const Season& season, int number) {
  const models::LeagueSlot* slot = season.slot(number);
  return slot ? std::string(slot->team_file.bytes()) : std::string();
}

}  // namespace

TeamPages team_pages(const Season& season) {
  TeamPages pages;
  std::set<std::string> taken;
  for (const models::Team& team : season.teams) {
    std::string base = base_name_of(season, team.number);
    if (base.empty() || !pages.path_of_number[team.number].empty()) {
      pages.name_of_team.emplace_back();
      continue;
    }
    std::string name = base;
    for (char& c : name) c = ascii_lower(c);
    if (!plain_page_name(name) || taken.count(name)) name = format_text("team-%d", team.number);
    taken.insert(name);
    pages.path_of_number[team.number] = "teams/" + name + ".html";
    pages.name_of_team.push_back(name);
  }
  return pages;
}

std::string player_slug(std::string_view first, std::string_view second) {
  std::string slug;
  append_slug(slug, first, true);
  if (!slug.empty() && slug.back() != '-') slug += '-';
  append_slug(slug, second, true);
  // A name is at most 22 characters; a folded ligature or two may make it
  // a little longer, never enough to matter.
  trim_slug(slug);
  return slug.empty() ? "player" : slug;
}

std::string player_page_name(std::string_view team_base_name, const models::PlayerCard& player) {
  const models::FileText &first = player.name.first, &second = player.name.second;
  std::string slug = player_slug(first.bytes(), second.bytes());

  std::string team(team_base_name);
  for (char& c : team) c = ascii_lower(c);
  Fnv1a hash;
  hash.add_ended(team);
  hash.add_ended(first.bytes());
  hash.add_ended(second.bytes());
  char hands[2] = {player.bats, player.throws};
  hash.add(std::string_view(hands, 2));
  return slug + "-" + hash.digits();
}

PlayerPages player_pages(const Season& season, const TeamPages& teams) {
  PlayerPages pages;
  std::set<std::string> taken;
  for (std::size_t i = 0; i < season.teams.size(); ++i) {
    if (teams.name_of_team.at(i).empty()) continue;
    const models::Team& team = season.teams[i];
    std::string base = base_name_of(season, team.number);
    for (const models::PlayerCard& p : team.players) {
      if (p.name.first.empty() && p.name.second.empty()) continue;
      pages.path[team.number][p.player.slot] = "players/" + take_unique(taken, player_page_name(base, p)) + ".html";
    }
  }
  return pages;
}

std::string root_of(const std::string& path) {
  std::string root;
  for (char c : path)
    if (c == '/') root += "../";
  return root;
}

const std::string& SitePaths::team(int number) const {
  static const std::string kNone;
  return models::is_team_number(number) ? teams.path_of_number[number] : kNone;
}

const std::string& SitePaths::franchise(int number) const {
  static const std::string kNone;
  return models::is_team_number(number) ? franchises[number] : kNone;
}

namespace {

const std::string& path_of(const PlayerPages& pages, const models::PlayerId& id) {
  static const std::string kNone;
  if (!models::is_team_number(id.team) || id.slot < 0 || id.slot >= kRosterSlots) return kNone;
  return pages.path[id.team][id.slot];
}

}  // namespace

const std::string& SitePaths::player(const models::PlayerId& id) const { return path_of(players, id); }

const std::string& SitePaths::career(const models::PlayerId& id) const { return path_of(careers, id); }

const std::string& SitePaths::box(int day, int team) const {
  static const std::string kNone;
  auto it = boxes.find({day, team});
  return it == boxes.end() ? kNone : it->second;
}

const std::string& SitePaths::player_title(const models::PlayerId& id) const {
  static const std::string kNone;
  if (!models::is_team_number(id.team) || id.slot < 0 || id.slot >= kRosterSlots) return kNone;
  return player_titles[id.team][id.slot];
}

namespace {

// Every team's and player's page's title, told apart from one another's
// and from the titles of the catalogue's other pages.
void title_pages(const Season& season, SitePaths& paths) {
  std::set<std::string> taken;
  for (const catalogue::Entry* entry : catalogue::Reports::entries())
    if (*entry->page.title != '\0') taken.insert(entry->page.title);
  std::vector<Titled> teams, players;
  std::vector<models::PlayerId> of_player;
  for (std::size_t i = 0; i < season.teams.size(); ++i) {
    if (paths.teams.name_of_team[i].empty()) continue;
    const models::Team& team = season.teams[i];
    teams.push_back({team_title(season, team), {format_text("team %d", team.number)}, 0});
  }
  std::vector<std::string> team_titles = distinct_titles(teams, taken);
  for (std::size_t i = 0, t = 0; i < season.teams.size(); ++i) {
    if (paths.teams.name_of_team[i].empty()) continue;
    const models::Team& team = season.teams[i];
    paths.team_titles[team.number] = team_titles[t++];
    std::string title = team_title(season, team);
    for (const models::PlayerCard& card : team.players) {
      if (paths.player(card.player).empty()) continue;
      players.push_back({player_name(card.name),
                         {title, position_text(card.position1),
                          format_text("bats %c, throws %c", card.bats, card.throws),
                          format_text("roster slot %d", card.player.slot + 1)},
                         1});
      of_player.push_back(card.player);
    }
  }
  std::vector<std::string> titles = distinct_titles(players, taken);
  for (std::size_t i = 0; i < titles.size(); ++i)
    paths.player_titles[of_player[i].team][of_player[i].slot] = std::move(titles[i]);
}

}  // namespace

SitePaths site_paths(const Season& season) {
  SitePaths paths;
  paths.teams = team_pages(season);
  paths.players = player_pages(season, paths.teams);
  title_pages(season, paths);
  add_course_paths(paths, season.model<catalogue::Scores>());
  return paths;
}

// ---- An archive's site ------------------------------------------------------

std::string path_name(std::string_view text) {
  std::string name;
  append_slug(name, text, false);
  trim_slug(name);
  return name;
}

std::vector<std::string> season_folders(const std::vector<models::LabelledSeason>& seasons) {
  std::vector<std::string> folders;
  std::set<std::string> taken;
  for (const models::LabelledSeason& season : seasons) {
    std::string name = path_name(season.label);
    bool cut = name.size() > kFolderNameMost;
    if (cut) {
      // A label too long for a file name: its start, and its hash to keep
      // it apart from every other label that starts alike.
      name.resize(kFolderNameMost - 9);
      trim_slug(name);
    }
    if (name.empty() || cut || taken.count(name)) {
      if (!name.empty()) name += '-';
      Fnv1a hash;
      hash.add(season.label);
      name += hash.digits();
    }
    // Whatever made the name (a label like "A-e40c292c" has the very name
    // the hash gives "a" after "A"), it is free before it is taken.
    folders.push_back("seasons/" + take_unique(taken, name) + "/");
  }
  return folders;
}

std::string ArchivePaths::season_index(std::size_t season) const {
  return season_folder.at(season) + "index.html";
}

std::string ArchivePaths::team(std::size_t season, int number) const {
  const std::string& path = seasons.at(season).team(number);
  return path.empty() ? path : season_folder.at(season) + path;
}

std::string ArchivePaths::player(std::size_t season, const models::PlayerId& id) const {
  const std::string& path = seasons.at(season).player(id);
  return path.empty() ? path : season_folder.at(season) + path;
}

ArchivePaths archive_paths(const std::vector<models::LabelledSeason>& seasons,
                           const std::vector<models::Season>& models,
                           const std::vector<models::Franchise>& franchises, const models::Careers& careers) {
  ArchivePaths paths;
  paths.season_folder = season_folders(seasons);
  for (const models::Season& season : models) paths.seasons.push_back(site_paths(season));

  std::set<std::string> taken;
  for (const models::Franchise& franchise : franchises) {
    const models::FranchiseSeason& first = franchise.seasons.front();
    // Its first team's page name; one taken already is followed by the
    // season's name, then by a number.
    std::string name = stem_of(paths.team(first.season, first.team));
    if (taken.count(name)) {
      name += '-';
      name += stem_of(paths.season_folder[first.season]);
    }
    paths.franchise.push_back("franchises/" + take_unique(taken, name) + ".html");
    for (const models::FranchiseSeason& s : franchise.seasons)
      paths.seasons[s.season].franchises.at(s.team) = root_of(paths.season_folder[s.season]) + paths.franchise.back();
  }
  taken.clear();
  for (const models::Career& career : careers.careers) {
    // His name, then the season, team page and roster slot (from 1) where
    // his career began, which no other career shares and no later season
    // changes; names whose parts run together alike ("1-a" and "b", "1"
    // and "a-b") are told apart by a number.
    const models::CareerSeason& first = career.seasons.front();
    std::string name = player_slug(career.name.first.bytes(), career.name.second.bytes()) + "-" +
                       stem_of(paths.season_folder[first.season]) + "-" +
                       stem_of(paths.team(first.season, first.player.team)) + "-" +
                       std::to_string(first.player.slot + 1);
    paths.career.push_back("players/" + take_unique(taken, name) + ".html");
    for (const models::CareerSeason& s : career.seasons) {
      std::string from_season = root_of(paths.season_folder[s.season]) + paths.career.back();
      paths.seasons[s.season].careers.path.at(s.player.team).at(s.player.slot) = std::move(from_season);
    }
  }
  return paths;
}

}  // namespace dw::site
