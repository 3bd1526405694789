// The keys that tell whether a site's pages are to be made again: each
// changes with every input the pages are made from, and with nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/layout.h"
#include "models/course.h"
#include "models/history.h"
#include "models/season.h"
#include "reports/fixture_team.h"
#include "site/archive_site.h"
#include "site/keys.h"
#include "site/paths.h"

namespace dw::site {
namespace {

// Takes a key from a small league, alters one input and compares the new key with the first, going
// from one season's files out to a whole archive. The league built here is the common base: one
// fixture team held under numbers 1 and 2, the second renamed, and built afresh on every call so
// that no test sees another's edits. Record fields are altered through the layout's tables, other
// inputs through lists of small functions run on copies. The last test reaches the keys from
// outside, by building an archive's site with callbacks that note the key offered for a season's
// folder.
models::LeagueSet two_teams() {
  models::LeagueSet set;
  set_text(set.a.name, "Atlantic");
  set_text(set.a.team_file[0], "edge");
  set_text(set.a.team_file[1], "other");
  set.teams = {{1, test::edge_team()}, {2, test::edge_team()}};
  set_text(set.teams[1].data.team_name, "Other");
  return set;
}

// Every field a reader fills, its first element's first byte changed in
// turn, through the layout's own tables.
void each_field(std::span<const layout::Field> fields, std::uint8_t* record, const std::string& prefix,
                const std::function<void(const std::string&)>& changed) {
  // Recurses into nested records, joining the names with dots, so a field that fails is reported
  // by its whole path. Reserved fields are passed over, since no key is asked to follow them.
  for (const layout::Field& f : fields) {
    if (f.type == layout::Type::reserved) continue;
    std::uint8_t* memory = record + f.member;
    if (f.type == layout::Type::record) {
      each_field(std::span(f.fields, f.field_count), memory, prefix + f.name + ".", changed);
      continue;
    }
    // XOR with a value other than zero always changes the byte, and the same XOR after the call
    // puts it back: the 'O' of "Other", 0x4F, becomes 0x0E and then 0x4F again. The callback must
    // therefore compute its key before it returns.
    memory[0] ^= 0x41;
    changed(prefix + f.name);
    memory[0] ^= 0x41;
  }
}

TEST(SiteKeys, ASeasonsKeyChangesWithEveryFieldOfEveryFileAndWithItsTeams) {
  models::LeagueSet set = two_teams();
  const std::string key = season_site_key(set, {});
  // A second set built from nothing must give the same key, so the key can rest on contents alone
  // and not on where they lie in memory.
  EXPECT_EQ(season_site_key(two_teams(), {}), key);  // the same files, the same key
  std::set<std::string> same;
  // Holds the set by reference and so sees the byte that is changed at that moment. Fields that
  // leave the key as it was are gathered by name, so one failure shows them all instead of
  // stopping at the first.
  auto check = [&](const std::string& what) {
    if (season_site_key(set, {}) == key) same.insert(what);
  };
  each_field(layout::kTeamFile, reinterpret_cast<std::uint8_t*>(&set.teams[1].data), "team.", check);
  each_field(layout::kLeagueFile, reinterpret_cast<std::uint8_t*>(&set.b), "league.", check);
  EXPECT_EQ(same, std::set<std::string>{});

  EXPECT_NE(season_site_key(set, SiteOptions{{3.0, 1.0}}), key) << "the plate appearances to qualify";
  EXPECT_NE(season_site_key(set, SiteOptions{{3.1, 0.5}}), key) << "the innings to qualify";
  // This edit is not undone, but the team removed next is the same one, so the last comparison is
  // of the first set less its second team and nothing else.
  set.teams[1].number = 3;
  EXPECT_NE(season_site_key(set, {}), key) << "a team's number";
  set.teams.pop_back();
  EXPECT_NE(season_site_key(set, {}), key) << "a team fewer";
}

TEST(SiteKeys, ASeasonOfAnArchiveIsKeyedByItsPlaceTooAndTheSiteByEverySeasonAndId) {
  models::LeagueSet set = two_teams();
  InArchive archive{"1987", "../../", site_paths(models::season_model(set)), {}};
  // Gives team 1's roster slot 0 a career page of 1987, which a change below turns into one of
  // 1986.
  archive.paths.careers.path[1][0] = "../../players/ace-arms-1987-edge-1.html";
  const std::string key = season_key(set, archive, {}, "through", "course");
  EXPECT_NE(key, season_site_key(set, {}));
  // Team 1 is reached in two ways here: by its number, as in path_of_number[1], and by its
  // position among the set's teams, as in name_of_team[0].
  std::vector<std::function<void(InArchive&)>> changes = {
      [](InArchive& a) { a.label = "1988"; },
      [](InArchive& a) { a.up = "../"; },
      [](InArchive& a) { a.paths.teams.path_of_number[1] = "teams/edge-2.html"; },
      [](InArchive& a) { a.paths.teams.name_of_team[0] = "edge-2"; },
      [](InArchive& a) { a.paths.players.path[1][0] = "players/x.html"; },
      [](InArchive& a) { a.paths.careers.path[1][0] = "../../players/ace-arms-1986-edge-1.html"; },
      [](InArchive& a) { a.paths.franchises[1] = "../../franchises/edge.html"; },
      [](InArchive& a) { a.paths.team_titles[1] = "Edge (1)"; },
      [](InArchive& a) { a.paths.player_titles[1][0] = "Ace Arms, Edge, P"; },
      [](InArchive& a) { a.boxes_apart = !a.boxes_apart; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // A fresh copy for each change, so that one change can't hide behind an earlier one. The
    // number in a failure's message counts from 0 in the list above.
    InArchive changed = archive;
    changes[i](changed);
    EXPECT_NE(season_key(set, changed, {}, "through", "course"), key) << "change " << i;
  }
  EXPECT_NE(season_key(set, archive, SiteOptions{{2.0, 1.0}}, "through", "course"), key) << "the qualifiers";
  EXPECT_NE(season_key(set, archive, {}, "through another", "course"), key) << "the seasons up to it";
  EXPECT_NE(season_key(set, archive, {}, "through", "another course"), key) << "its course";

  models::StoredHistory history{{{"1987", set}, {"1988", set}}, {}};
  // The ids run parallel to the seasons, so there must be two entries before they are indexed.
  // Only the first season is given any: career 7 for team 1's slot 0, and franchise 3 for team 1.
  // The start is stored under that career's id.
  history.ids.seasons.resize(2);
  history.ids.seasons[0].careers[{1, 0}] = 7;
  history.ids.seasons[0].franchises[1] = 3;
  history.ids.starts[7] = models::CareerStart::first;
  // Worked out once and passed unchanged with every altered history below, so a different key
  // there comes from the history itself and not from courses that moved with it.
  const std::vector<models::SeasonCourse> courses =
      models::history_courses(history.seasons, models::careers(history.seasons, history.ids), nullptr);
  const std::string whole = archive_site_key(history, courses, {}, {});
  EXPECT_NE(archive_site_key(history, courses, SiteOptions{{2.0, 1.0}}, {}), whole) << "the qualifiers";
  EXPECT_NE(archive_site_key(history, courses, {}, {{"metadata.json", "{}"}}), whole) << "a file beside";
  const std::vector<std::string> through = through_keys(history);
  ASSERT_EQ(through.size(), 2u);
  EXPECT_NE(through[0], through[1]);
  std::vector<std::function<void(models::StoredHistory&)>> history_changes = {
      [](models::StoredHistory& h) { h.seasons[1].label = "1989"; },
      [](models::StoredHistory& h) { h.seasons[1].set.teams[0].data.players[0].dl_days = 3; },
      [](models::StoredHistory& h) { std::swap(h.seasons[0].label, h.seasons[1].label); },
      [](models::StoredHistory& h) { h.ids.seasons[0].careers[{1, 0}] = 8; },
      [](models::StoredHistory& h) { h.ids.seasons[1].careers[{1, 0}] = 7; },
      [](models::StoredHistory& h) { h.ids.seasons[0].franchises[1] = 4; },
      [](models::StoredHistory& h) { h.ids.starts[7] = models::CareerStart::tie; },
  };
  for (std::size_t i = 0; i < history_changes.size(); ++i) {
    models::StoredHistory changed = history;
    history_changes[i](changed);
    EXPECT_NE(archive_site_key(changed, courses, {}, {}), whole) << "change " << i;
    // The seasons up to the second change with every change here; the
    // first season's alone with what is of the first.
    std::vector<std::string> now = through_keys(changed);
    EXPECT_NE(now[1], through[1]) << "change " << i;
    // Changes 0, 1 and 4 touch the second season alone, so the first season's key must stay equal.
    // The swap of labels, the first season's ids and the start of career 7, which the first season
    // has, must all change it.
    EXPECT_EQ(now[0] == through[0], i < 2 || i == 4) << "change " << i;
  }
}

TEST(SiteKeys, ACoursesKeyChangesWithWhatItShowsAndTheSitesWithEveryCourse) {
  const models::SeasonCourse course = models::season_course({{two_teams(), std::nullopt, "1987-05-01 12:00:00"}});
  const std::string key = course_key(course);
  EXPECT_EQ(course_key(models::season_course({{two_teams(), std::nullopt, "1987-05-01 12:00:00"}})), key);
  // The changes below write to spans[0], so the test stops here unless there is exactly one span.
  ASSERT_EQ(course.spans.size(), 1u);
  std::vector<std::function<void(models::SeasonCourse&)>> changes = {
      [](models::SeasonCourse& c) { c.added[0] = "1987-05-02 12:00:00"; },
      [](models::SeasonCourse& c) { c.days[0] = 12; },
      [](models::SeasonCourse& c) { c.spans[0].last_day = 12; },
      [](models::SeasonCourse& c) { c.spans[0].transactions.push_back({}); },
      [](models::SeasonCourse& c) {
        models::Transaction retired;
        retired.kind = models::TransactionKind::retired;
        c.spans[0].transactions.push_back(retired);
      },
      [](models::SeasonCourse& c) { c.spans[0].milestones.push_back({}); },
      [](models::SeasonCourse& c) { c.spans[0].games.push_back({}); },
      [](models::SeasonCourse& c) { c.logs.push_back({}); },
      [](models::SeasonCourse& c) { c.divisions.push_back({}); },
      [](models::SeasonCourse& c) { c.form.push_back({}); },
  };
  // Starts with the unchanged course's key, and an insertion fails if the key is there already.
  // Each changed course must thus differ from the original and from all the changes before it: an
  // empty transaction from a retired one, and an empty entry in one list from an empty entry in
  // another.
  std::set<std::string> keys{key};
  for (std::size_t i = 0; i < changes.size(); ++i) {
    models::SeasonCourse changed = course;
    changes[i](changed);
    EXPECT_TRUE(keys.insert(course_key(changed)).second) << "change " << i;
  }

  models::StoredHistory history{{{"1987", two_teams()}}, {}};
  std::vector<models::SeasonCourse> courses{course};
  const std::string whole = archive_site_key(history, courses, {}, {});
  // The history stays as it was, so only the course can account for the new key.
  courses[0].added[0] = "1987-05-02 12:00:00";
  EXPECT_NE(archive_site_key(history, courses, {}, {}), whole) << "a season's course";
}

// What an archive's site asks the writer to keep of each season: a season
// whose course alone changed (a player of the season before it plays on
// in a later one, and so retired no more) is made again, the others kept.
TEST(SiteKeys, AnArchivesSeasonIsMadeAgainWhenItsCourseAloneChanges) {
  models::StoredHistory history{{{"1987", two_teams()}, {"1988", two_teams()}}, {}};
  history.ids = models::rule_ids(history.seasons);
  // Builds the whole site but drops the pages, keeping only the key passed with each folder. The
  // courses are taken by value because the build is handed a pointer to them, which leaves the
  // caller's list apart.
  auto keys_of = [&](std::vector<models::SeasonCourse> courses) {
    std::map<std::string, std::string> keys;
    std::mutex mutex;
    ArchiveOutput out{[](const std::string&, const std::string&) {},
                      [&](const std::string& folder, const std::string& key) {
                        // The map is filled under a lock, so the callback may be called from
                        // several threads at once.
                        std::lock_guard hold(mutex);
                        keys[folder] = key;
                        return true;
                      },
                      [] { return false; }};
    build_archive_site(history, {}, out, &courses);
    return keys;
  };
  const std::vector<models::SeasonCourse> courses =
      models::history_courses(history.seasons, models::careers(history.seasons, history.ids), nullptr);
  const std::map<std::string, std::string> kept = keys_of(courses);
  ASSERT_EQ(kept.size(), 2u);
  // The same courses must give the same keys on a second build, or the differences looked for
  // below would prove nothing.
  EXPECT_EQ(keys_of(courses), kept);
  std::vector<models::SeasonCourse> changed = courses;
  // Checked first, since the retirement is added to the second season's first span.
  ASSERT_FALSE(changed[1].spans.empty());
  models::Transaction retired;
  retired.kind = models::TransactionKind::retired;
  retired.between_seasons = true;
  changed[1].spans[0].transactions.push_back(retired);
  const std::map<std::string, std::string> now = keys_of(changed);
  ASSERT_EQ(now.size(), 2u);
  // The map is sorted by folder, and the folder of 1987 sorts before that of 1988, so begin() is
  // the first season and rbegin() the second. The size checked above makes sure that they are two
  // entries.
  EXPECT_EQ(now.begin()->second, kept.begin()->second) << "the first season";
  EXPECT_NE(now.rbegin()->second, kept.rbegin()->second) << "the second season, whose course changed";
}

}  // namespace
}  // namespace dw::site
