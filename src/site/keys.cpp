#include "site/keys.h"


#include "base/digest.h"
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
// An InArchive's careers are its players' careers up to its season, made
// from the seasons up to it and the archive's ids: its through_keys entry.
static_assert(member_count<InArchive>() == 4 && member_count<SitePaths>() == 6 && member_count<TeamPages>() == 2 &&
                  member_count<PlayerPages>() == 1,
              "a member of what a season's pages are made from that the season's key does not cover");
static_assert(member_count<models::StoredHistory>() == 2 && member_count<models::LabelledSeason>() == 2 &&
                  member_count<models::HistoryIds>() == 2 && member_count<models::SeasonIds>() == 2,
              "a member of an archive's history that the archive site's key does not cover");
static_assert(member_count<SiteOptions>() == 1 && member_count<models::Qualifiers>() == 2,
              "a member of a site's options that its keys do not cover");

// Each digest starts with the program that builds and what it is of, so
// that another build of the program, or another kind of folder, makes
// everything anew.
void begin(Digest& d, std::string_view what) { d.text(program_identity()).text(what); }

void add(Digest& d, const models::LeagueSet& set) { models::add_to_digest(d, set); }

void add(Digest& d, const PlayerPages& pages) {
  for (const auto& team : pages.path)
    for (const std::string& path : team) d.text(path);
}

void add(Digest& d, const SiteOptions& options) {
  const models::Qualifiers& q = options.qualifiers;
  d.bytes(&q.plate_appearances_per_game, sizeof q.plate_appearances_per_game);
  d.bytes(&q.innings_per_game, sizeof q.innings_per_game);
}

void add(Digest& d, const models::SeasonIds& season) {
  d.number(season.careers.size());
  for (const auto& [player, id] : season.careers)
    d.number(static_cast<std::uint64_t>(player.first)).number(static_cast<std::uint64_t>(player.second)).number(
        static_cast<std::uint64_t>(id));
  d.number(season.franchises.size());
  for (const auto& [team, id] : season.franchises)
    d.number(static_cast<std::uint64_t>(team)).number(static_cast<std::uint64_t>(id));
}

void add_starts(Digest& d, const models::HistoryIds& ids) {
  d.number(ids.starts.size());
  for (const auto& [id, start] : ids.starts)
    d.number(static_cast<std::uint64_t>(id)).number(static_cast<std::uint64_t>(start));
}

// Every member of what a season's pages are made from but its careers.
void add(Digest& d, const InArchive& archive) {
  d.text(archive.label).text(archive.up);
  const SitePaths& paths = archive.paths;
  for (const std::string& path : paths.teams.path_of_number) d.text(path);
  d.number(paths.teams.name_of_team.size());
  for (const std::string& name : paths.teams.name_of_team) d.text(name);
  add(d, paths.players);
  add(d, paths.careers);
  for (const std::string& path : paths.franchises) d.text(path);
  // A page's title tells it from every other page's of the archive's site.
  for (const std::string& title : paths.team_titles) d.text(title);
  for (const auto& team : paths.player_titles)
    for (const std::string& title : team) d.text(title);
}

}  // namespace

std::string season_site_key(const models::LeagueSet& set, const SiteOptions& options) {
  Digest d;
  begin(d, "season site");
  add(d, set);
  add(d, options);
  return d.hex();
}

std::vector<std::string> through_keys(const models::StoredHistory& history) {
  std::vector<std::string> keys;
  std::string before;
  for (std::size_t k = 0; k < history.seasons.size(); ++k) {
    Digest d;
    begin(d, "seasons through one");
    d.text(before).text(history.seasons[k].label);
    add(d, history.seasons[k].set);
    if (k < history.ids.seasons.size()) add(d, history.ids.seasons[k]);
    add_starts(d, history.ids);
    before = keys.emplace_back(d.hex());
  }
  return keys;
}

std::string season_key(const models::LeagueSet& set, const InArchive& archive, const SiteOptions& options,
                       const std::string& through) {
  Digest d;
  begin(d, "season of an archive");
  add(d, set);
  add(d, archive);
  add(d, options);
  d.text(through);
  return d.hex();
}

std::string archive_site_key(const models::StoredHistory& history, const SiteOptions& options,
                             const SiteFiles& extra) {
  Digest d;
  begin(d, "archive site");
  d.number(history.seasons.size());
  for (const models::LabelledSeason& season : history.seasons) {
    d.text(season.label);
    add(d, season.set);
  }
  const models::HistoryIds& ids = history.ids;
  d.number(ids.seasons.size());
  for (const models::SeasonIds& season : ids.seasons) add(d, season);
  add_starts(d, ids);
  add(d, options);
  d.number(extra.size());
  for (const auto& [path, bytes] : extra) d.text(path).text(bytes);
  return d.hex();
}

}  // namespace dw::site
