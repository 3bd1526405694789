#include "site/keys.h"

#include "base/digest.h"
#include "data/layout.h"
#include "system/program.h"

namespace dw::site {

namespace {

// Each digest starts with the program that builds and what it is of, so
// that another build of the program, or another kind of folder, makes
// everything anew.
void begin(Digest& d, std::string_view what) { d.text(program_identity()).text(what); }

void add(Digest& d, const LeagueSet& set) {
  layout::add_to_digest(d, set.a);
  layout::add_to_digest(d, set.b);
  d.number(set.teams.size());
  for (const models::SeasonTeam& team : set.teams) {
    d.number(static_cast<std::uint64_t>(team.number));
    layout::add_to_digest(d, team.data);
  }
}

void add(Digest& d, const PlayerPages& pages) {
  for (const auto& team : pages.path)
    for (const std::string& path : team) d.text(path);
}

// Every member of what a season's pages are made from. A member added to
// these structures changes their size and stops the build here, until it is
// added to the digest too.
void add(Digest& d, const InArchive& archive) {
  static_assert(sizeof(InArchive) == 2 * sizeof(std::string) + sizeof(SitePaths),
                "a member of InArchive that the season's key does not cover");
  static_assert(sizeof(SitePaths) == sizeof(TeamPages) + 2 * sizeof(PlayerPages),
                "a member of SitePaths that the season's key does not cover");
  static_assert(sizeof(TeamPages) == sizeof(TeamPages::path_of_number) + sizeof(std::vector<std::string>),
                "a member of TeamPages that the season's key does not cover");
  static_assert(sizeof(PlayerPages) == sizeof(PlayerPages::path),
                "a member of PlayerPages that the season's key does not cover");
  d.text(archive.label).text(archive.up);
  const SitePaths& paths = archive.paths;
  for (const std::string& path : paths.teams.path_of_number) d.text(path);
  d.number(paths.teams.name_of_team.size());
  for (const std::string& name : paths.teams.name_of_team) d.text(name);
  add(d, paths.players);
  add(d, paths.careers);
}

}  // namespace

std::string season_site_key(const LeagueSet& set) {
  Digest d;
  begin(d, "season site");
  add(d, set);
  return d.hex();
}

std::string season_key(const LeagueSet& set, const InArchive& archive) {
  Digest d;
  begin(d, "season of an archive");
  add(d, set);
  add(d, archive);
  return d.hex();
}

std::string archive_site_key(const std::vector<models::LabelledSeason>& seasons) {
  Digest d;
  begin(d, "archive site");
  d.number(seasons.size());
  for (const models::LabelledSeason& season : seasons) {
    d.text(season.label);
    add(d, season.set);
  }
  return d.hex();
}

}  // namespace dw::site
