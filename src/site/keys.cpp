#include "site/keys.h"


#include "base/digest.h"
#include "data/layout.h"
#include "system/program.h"

namespace dw::site {

namespace {

// How many members an aggregate has: as many as it can be initialised
// from. Each structure a key covers is checked against the count of the
// members its digest adds, so that a member added to it stops the build
// here until the key covers it too.
struct AnyMember {
  template <typename T>
  operator T() const;
};
template <typename T, typename... Members>
constexpr std::size_t member_count() {
  if constexpr (requires { T{Members{}..., AnyMember{}}; })
    return member_count<T, Members..., AnyMember>();
  else
    return sizeof...(Members);
}

static_assert(member_count<models::LeagueSet>() == 3 && member_count<models::SeasonTeam>() == 2,
              "a member of a season that its keys do not cover");
static_assert(member_count<InArchive>() == 3 && member_count<SitePaths>() == 3 && member_count<TeamPages>() == 2 &&
                  member_count<PlayerPages>() == 1,
              "a member of what a season's pages are made from that the season's key does not cover");
static_assert(member_count<models::StoredHistory>() == 2 && member_count<models::LabelledSeason>() == 2 &&
                  member_count<models::HistoryIds>() == 2 && member_count<models::SeasonIds>() == 2,
              "a member of an archive's history that the archive site's key does not cover");

// Each digest starts with the program that builds and what it is of, so
// that another build of the program, or another kind of folder, makes
// everything anew.
void begin(Digest& d, std::string_view what) { d.text(program_identity()).text(what); }

void add(Digest& d, const models::LeagueSet& set) {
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

// Every member of what a season's pages are made from.
void add(Digest& d, const InArchive& archive) {
  d.text(archive.label).text(archive.up);
  const SitePaths& paths = archive.paths;
  for (const std::string& path : paths.teams.path_of_number) d.text(path);
  d.number(paths.teams.name_of_team.size());
  for (const std::string& name : paths.teams.name_of_team) d.text(name);
  add(d, paths.players);
  add(d, paths.careers);
}

}  // namespace

std::string season_site_key(const models::LeagueSet& set) {
  Digest d;
  begin(d, "season site");
  add(d, set);
  return d.hex();
}

std::string season_key(const models::LeagueSet& set, const InArchive& archive) {
  Digest d;
  begin(d, "season of an archive");
  add(d, set);
  add(d, archive);
  return d.hex();
}

std::string archive_site_key(const models::StoredHistory& history) {
  Digest d;
  begin(d, "archive site");
  d.number(history.seasons.size());
  for (const models::LabelledSeason& season : history.seasons) {
    d.text(season.label);
    add(d, season.set);
  }
  const models::HistoryIds& ids = history.ids;
  d.number(ids.seasons.size());
  for (const models::SeasonIds& season : ids.seasons) {
    d.number(season.careers.size());
    for (const auto& [player, id] : season.careers)
      d.number(static_cast<std::uint64_t>(player.first)).number(static_cast<std::uint64_t>(player.second)).number(
          static_cast<std::uint64_t>(id));
    d.number(season.franchises.size());
    for (const auto& [team, id] : season.franchises)
      d.number(static_cast<std::uint64_t>(team)).number(static_cast<std::uint64_t>(id));
  }
  d.number(ids.starts.size());
  for (const auto& [id, start] : ids.starts)
    d.number(static_cast<std::uint64_t>(id)).number(static_cast<std::uint64_t>(start));
  return d.hex();
}

}  // namespace dw::site
