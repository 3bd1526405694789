#include "site/paths.h"

#include <cstdint>
#include <set>

#include "data/stats.h"
#include "site/text.h"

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

void append_slug(std::string& slug, std::string_view bytes) {
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    std::string_view letters;
    char plain = ascii_lower(c);
    if ((plain >= 'a' && plain <= 'z') || (plain >= '0' && plain <= '9'))
      letters = std::string_view(&plain, 1);
    else
      letters = folded_letters(byte);
    if (letters.empty()) {
      if (!slug.empty() && slug.back() != '-') slug += '-';
    } else {
      slug += letters;
    }
  }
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
};

}  // namespace

TeamPages team_pages(const LeagueSet& set) {
  TeamPages pages;
  std::set<std::string> taken;
  for (const models::SeasonTeam& team : set.teams) {
    std::string base = models::base_name_of(set, team.number);
    if (base.empty() || !pages.path_of_number[team.number].empty()) {
      pages.name_of_team.emplace_back();
      continue;
    }
    std::string name = base;
    for (char& c : name) c = ascii_lower(c);
    if (!plain_page_name(name) || taken.count(name)) name = format("team-%d", team.number);
    taken.insert(name);
    pages.path_of_number[team.number] = "teams/" + name + ".html";
    pages.name_of_team.push_back(name);
  }
  return pages;
}

std::string player_page_name(std::string_view team_base_name, const PlayerRecord& player) {
  models::FileText first(player.name1), second(player.name2);
  std::string slug;
  append_slug(slug, first.bytes());
  if (!slug.empty() && slug.back() != '-') slug += '-';
  append_slug(slug, second.bytes());
  // A name is at most 22 characters; a folded ligature or two may make it
  // a little longer, never enough to matter.
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  if (slug.empty()) slug = "player";

  std::string team(team_base_name);
  for (char& c : team) c = ascii_lower(c);
  Fnv1a hash;
  hash.add_ended(team);
  hash.add_ended(first.bytes());
  hash.add_ended(second.bytes());
  char hands[2] = {bats_letter(player), throws_letter(player)};
  hash.add(std::string_view(hands, 2));
  return slug + format("-%08x", static_cast<unsigned>(hash.hash));
}

PlayerPages player_pages(const LeagueSet& set, const TeamPages& teams) {
  PlayerPages pages;
  std::set<std::string> taken;
  for (std::size_t i = 0; i < set.teams.size(); ++i) {
    if (teams.name_of_team.at(i).empty()) continue;
    const models::SeasonTeam& team = set.teams[i];
    std::string base = models::base_name_of(set, team.number);
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = team.data.players[slot];
      if (models::FileText(p.name1).empty() && models::FileText(p.name2).empty()) continue;
      std::string name = player_page_name(base, p);
      std::string unique = name;
      for (int n = 2; taken.count(unique); ++n) unique = name + format("-%d", n);
      taken.insert(unique);
      pages.path[team.number][slot] = "players/" + unique + ".html";
    }
  }
  return pages;
}

const std::string& SitePaths::team(int number) const {
  static const std::string kNone;
  return models::is_team_number(number) ? teams.path_of_number[number] : kNone;
}

const std::string& SitePaths::player(const models::PlayerId& id) const {
  static const std::string kNone;
  if (!models::is_team_number(id.team) || id.slot < 0 || id.slot >= kRosterSlots) return kNone;
  return players.path[id.team][id.slot];
}

SitePaths site_paths(const LeagueSet& set) {
  SitePaths paths;
  paths.teams = team_pages(set);
  paths.players = player_pages(set, paths.teams);
  return paths;
}

}  // namespace dw::site
