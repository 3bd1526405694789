#include "site/keys.h"

#include <array>
#include <optional>

#include "base/digest.h"
#include "system/program.h"

namespace dw::site {

// How many members an aggregate has: as many as it can be initialised
// from. Each structure a key covers is checked against the count of the
// members its digest adds, so that a member added to it stops the build
// here until the key covers it too. Outside the unnamed namespace: the
// conversion is only ever named in unevaluated code and never defined,
// which clang does not allow of a function with internal linkage.
namespace member_counting {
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
}  // namespace member_counting

namespace {

using member_counting::member_count;

static_assert(member_count<models::LeagueSet>() == 3 && member_count<models::SeasonTeam>() == 2,
              "a member of a season that its keys do not cover");
// An InArchive's careers are its players' careers up to its season, made
// from the seasons up to it and the archive's ids: its through_keys entry.
static_assert(member_count<InArchive>() == 5 && member_count<SitePaths>() == 8 && member_count<TeamPages>() == 2 &&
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
  d.number(archive.boxes_apart ? 1 : 0);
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
  // The course's pages, made from the season's course, which its key covers.
  for (const std::string& path : paths.game_log) d.text(path);
  d.number(paths.boxes.size());
  for (const auto& [day_team, path] : paths.boxes)
    d.number(static_cast<std::uint64_t>(day_team[0])).number(static_cast<std::uint64_t>(day_team[1])).text(path);
}

// ---- A season's course ---------------------------------------------------------------
//
// The course is what its pages show of the states kept of a season, of the
// season before it and of the careers that go on after it (who retired):
// its key is of the course itself, made from all of these, so that it is as
// exact as the course is.

static_assert(member_count<models::SeasonCourse>() == 6 && member_count<models::Span>() == 10 &&
                  member_count<models::TeamSpan>() == 5 && member_count<models::DayGames>() == 4 &&
                  member_count<models::BoxSide>() == 9 && member_count<models::BoxBatting>() == 3 &&
                  member_count<models::BoxPitching>() == 3 && member_count<models::Transaction>() == 10 &&
                  member_count<models::Milestone>() == 7 && member_count<models::StandingMove>() == 7 &&
                  member_count<models::DivisionLeader>() == 6 && member_count<models::TeamLog>() == 3 &&
                  member_count<models::LogLine>() == 12 && member_count<models::DivisionCourse>() == 6 &&
                  member_count<models::TeamForm>() == 6 && member_count<models::Streak>() == 3 &&
                  member_count<models::PlayerId>() == 2,
              "a member of a season's course that its key does not cover");
static_assert(sizeof(models::BattingCounts) == 11 * sizeof(int) && sizeof(models::PitchingCounts) == 13 * sizeof(int),
              "a figure of a box score's line that the course's key does not cover");

void put(Digest& d, std::int64_t n) { d.number(static_cast<std::uint64_t>(n)); }
void put(Digest& d, int n) { put(d, static_cast<std::int64_t>(n)); }
void put(Digest& d, std::size_t n) { d.number(n); }
void put(Digest& d, bool b) { d.number(b ? 1 : 0); }
void put(Digest& d, char c) { d.number(static_cast<unsigned char>(c)); }
void put(Digest& d, float f) { d.bytes(&f, sizeof f); }
void put(Digest& d, const std::string& s) { d.text(s); }
void put(Digest& d, const models::FileText& t) { d.text(t.bytes()); }
void put(Digest& d, const models::PlayerId& p) { put(d, p.team); put(d, p.slot); }
void put(Digest& d, const models::TransactionKind& k) { put(d, static_cast<int>(k)); }
void put(Digest& d, const models::MilestoneKind& k) { put(d, static_cast<int>(k)); }
void put(Digest& d, const models::BattingCounts& c) {
  for (int n : {c.ab, c.h, c.doubles, c.triples, c.hr, c.runs, c.rbi, c.bb, c.k, c.sb, c.cs}) put(d, n);
}
void put(Digest& d, const models::PitchingCounts& c) {
  for (int n : {c.wins, c.losses, c.saves, c.games, c.started, c.complete, c.shutouts, c.outs, c.hits, c.earned,
                c.walks, c.strikeouts, c.homers})
    put(d, n);
}
template <typename T>
void put(Digest& d, const std::optional<T>& x);
template <typename T>
void put(Digest& d, const std::vector<T>& xs);
template <typename T, std::size_t N>
void put(Digest& d, const std::array<T, N>& xs) {
  for (const T& x : xs) put(d, x);
}
void put(Digest& d, const models::CourseName& n) {
  put(d, n.name.first);
  put(d, n.name.second);
  put(d, n.bats);
  put(d, n.throws);
  put(d, n.newest);
}
void put(Digest& d, const models::BoxBatting& b) { put(d, b.who); put(d, b.at); put(d, b.line); }
void put(Digest& d, const models::BoxPitching& b) { put(d, b.who); put(d, b.at); put(d, b.line); }
void put(Digest& d, const models::BoxSide& s) {
  put(d, s.team); put(d, s.name); put(d, s.wins); put(d, s.losses); put(d, s.runs); put(d, s.allowed);
  put(d, s.opponents); put(d, s.batting); put(d, s.pitching);
}
void put(Digest& d, const models::DayGames& g) { put(d, g.day); put(d, g.games); put(d, g.sides); put(d, g.winner); }
void put(Digest& d, const models::TeamSpan& t) {
  put(d, t.team); put(d, t.wins); put(d, t.losses); put(d, t.runs); put(d, t.earned_allowed);
}
void put(Digest& d, const models::Transaction& x) {
  put(d, x.day); put(d, x.kind); put(d, x.who); put(d, x.from); put(d, x.to); put(d, x.from_name);
  put(d, x.to_name); put(d, x.between_seasons); put(d, x.before); put(d, x.days);
}
void put(Digest& d, const models::Milestone& m) {
  put(d, m.kind); put(d, m.mark); put(d, m.value); put(d, m.who); put(d, m.team); put(d, m.team_name); put(d, m.day);
}
void put(Digest& d, const models::StandingMove& m) {
  put(d, m.team); put(d, m.name); put(d, m.league); put(d, m.east); put(d, m.from_place); put(d, m.to_place);
  put(d, m.games_behind);
}
void put(Digest& d, const models::DivisionLeader& l) {
  put(d, l.league); put(d, l.east); put(d, l.team); put(d, l.name); put(d, l.wins); put(d, l.losses);
}
void put(Digest& d, const models::Span& s) {
  put(d, s.state); put(d, s.first_day); put(d, s.last_day); put(d, s.one_day); put(d, s.teams); put(d, s.games);
  put(d, s.transactions); put(d, s.milestones); put(d, s.moves); put(d, s.leaders);
}
void put(Digest& d, const models::LogLine& l) {
  put(d, l.span); put(d, l.games); put(d, l.first_day); put(d, l.last_day); put(d, l.opponents); put(d, l.wins);
  put(d, l.losses); put(d, l.runs); put(d, l.allowed); put(d, l.earned_allowed); put(d, l.record_wins);
  put(d, l.record_losses);
}
void put(Digest& d, const models::TeamLog& l) { put(d, l.team); put(d, l.name); put(d, l.lines); }
void put(Digest& d, const models::DivisionCourse& c) {
  put(d, c.league); put(d, c.east); put(d, c.teams); put(d, c.names); put(d, c.days); put(d, c.behind);
}
void put(Digest& d, const models::Streak& s) { put(d, s.wins); put(d, s.count); put(d, s.at_least); }
void put(Digest& d, const models::TeamForm& f) {
  put(d, f.team); put(d, f.name); put(d, f.wins); put(d, f.losses); put(d, f.streak); put(d, f.last_ten);
}
template <typename T>
void put(Digest& d, const std::optional<T>& x) {
  put(d, x.has_value());
  if (x) put(d, *x);
}
template <typename T>
void put(Digest& d, const std::vector<T>& xs) {
  d.number(xs.size());
  for (const T& x : xs) put(d, x);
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

std::string course_key(const models::SeasonCourse& course) {
  Digest d;
  begin(d, "season's course");
  put(d, course.days);
  put(d, course.added);
  put(d, course.spans);
  put(d, course.logs);
  put(d, course.divisions);
  put(d, course.form);
  return d.hex();
}

std::string season_key(const models::LeagueSet& set, const InArchive& archive, const SiteOptions& options,
                       const std::string& through, const std::string& course) {
  Digest d;
  begin(d, "season of an archive");
  add(d, set);
  add(d, archive);
  add(d, options);
  d.text(through);
  d.text(course);
  return d.hex();
}

std::string archive_site_key(const models::StoredHistory& history,
                             const std::vector<models::SeasonCourse>& courses, const SiteOptions& options,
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
  // The pages over all seasons, the feed and the digest show the courses.
  d.number(courses.size());
  for (const models::SeasonCourse& course : courses) d.text(course_key(course));
  add(d, options);
  d.number(extra.size());
  for (const auto& [path, bytes] : extra) d.text(path).text(bytes);
  return d.hex();
}

}  // namespace dw::site
