// A season kept day by day: each state comes back as it was kept, the rows
// and the careers are always the newest state's, an update of the newest
// changes nothing, one behind it is refused or, taken, drops the states
// after it, and an archive of the version before gets its seasons' states.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/archive.h"
#include "archive/schema.h"
#include "archive/states.h"
#include "fixture.h"
#include "models/course_fixture.h"

namespace dw::archive {
namespace {

// Day indexes of the demo's second season: days 60 and 61 (the second a
// day off, on which only the disabled list counts down), 62, 100, its end.
constexpr int kDay60 = 59, kDay61 = 60, kDay62 = 61, kDay100 = 99, kEnd = kScheduleDays - 1;

const test::DemoCourse& demo() {
  static const test::DemoCourse c = test::demo_course(2, {kDay60, kDay61, kDay62, kDay100, kEnd});
  return c;
}
const Season& state_at(std::size_t i) { return demo().states[i].set; }

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every row of every table but the states and the times things were kept,
// and who is whose career and which team whose franchise: what the views,
// the careers and the franchises mean. The ids themselves are the order
// careers began in, which a season kept day by day gives in its own order.
std::string rows(Database& db) {
  auto texts = [&](const std::string& sql) {
    std::vector<std::string> out;
    Result<Statement> query = db.prepare(sql);
    EXPECT_TRUE(query.ok()) << sql;
    if (query)
      while (*query->step()) out.push_back(query->text(0));
    return out;
  };
  std::string out;
  for (const std::string& table : texts("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")) {
    if (table == "state") continue;
    std::string columns;
    for (const std::string& column : texts("SELECT name FROM pragma_table_info('" + table + "')"))
      if (column != "added" && column != "career_id" && column != "franchise_id")
        columns += (columns.empty() ? "" : " || '|' || ") + std::string("quote(") + column + ")";
    for (const std::string& row : texts("SELECT " + columns + " FROM " + table + " ORDER BY 1")) out += table + ":" + row + "\n";
  }
  for (const char* sql : {"SELECT group_concat(season_id || '/' || number || '/' || roster_slot, ' ') FROM "
                          "(SELECT * FROM player ORDER BY 1, 2, 3) GROUP BY career_id ORDER BY 1",
                          "SELECT group_concat(season_id || '/' || number, ' ') FROM (SELECT * FROM team ORDER BY 1, 2) "
                          "GROUP BY franchise_id ORDER BY 1"})
    for (const std::string& row : texts(sql)) out += "one of:" + row + "\n";
  return out;
}

TEST(States, AnImageGivesBackItsSeasonAndAChangeTurnsOneStateIntoAnother) {
  Season season = state_at(0);
  // Bytes after a name's zero byte are the field's, and kept.
  std::memcpy(season.teams[0].data.team_name, "Bears\0garbage-bytes", 20);
  std::string image = state_image(season);
  std::optional<Season> back = season_of_image(image);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(state_image(*back), image);
  EXPECT_EQ(std::memcmp(back->teams[0].data.team_name, "Bears\0garbage-bytes", 20), 0);
  EXPECT_STREQ(back->a.schedule[kDay62].month, "JUN");
  EXPECT_FALSE(season_of_image(image.substr(0, image.size() - 1)).has_value());
  EXPECT_FALSE(season_of_image(image + "x").has_value());

  // A day's change: the runs that differ, far smaller than the image.
  std::string later = state_image(state_at(2));
  std::string change = image_change(later, state_image(state_at(0)));
  EXPECT_EQ(change.front(), 'R');
  EXPECT_LT(change.size() * 10, later.size());
  EXPECT_EQ(apply_change(later, change), state_image(state_at(0)));
  // Another team list is the image whole; a change cut short applies to
  // nothing.
  Season fewer = state_at(0);
  fewer.teams.pop_back();
  EXPECT_EQ(image_change(later, state_image(fewer)).front(), 'W');
  EXPECT_EQ(apply_change(later, image_change(later, state_image(fewer))), state_image(fewer));
  EXPECT_FALSE(apply_change(later, change.substr(0, change.size() - 1)).has_value());
  EXPECT_FALSE(apply_change(later, "").has_value());
}

TEST(States, EachUpdateKeepsAStateAndTheRowsAreTheNewestsAsAnAddMakesThem) {
  TempFolder temp;
  std::string daily = temp / "daily.db", once = temp / "once.db";
  for (const std::string& path : {daily, once}) ASSERT_TRUE(add_season(path, "1987", demo().before, false).ok());
  using Kind = Updated::Kind;
  struct Step {
    std::size_t state;
    Kind kind;
    std::optional<int> day;
    std::size_t states;
  } steps[] = {{0, Kind::started, kDay60, 1},
               {1, Kind::kept, kDay60, 2},  // the day off's state: its day is day 60's
               {2, Kind::kept, kDay62, 3},
               {4, Kind::kept, kDemoLastGameDay, 4}};
  for (const Step& s : steps) {
    Result<Updated> u = update_season(daily, "1988", state_at(s.state), false);
    ASSERT_TRUE(u.ok()) << u.failure().what;
    EXPECT_EQ(u->kind, s.kind) << s.state;
    EXPECT_EQ(u->day, s.day) << s.state;
    EXPECT_EQ(u->states, s.states) << s.state;
  }
  ASSERT_TRUE(add_season(once, "1988", state_at(4), false).ok());

  // The newest state's rows, careers and franchises, as an add of it made.
  Result<Archive> archive = Archive::open(daily, Archive::Access::write);
  Result<Archive> added = Archive::open(once, Archive::Access::read);
  ASSERT_TRUE(archive.ok() && added.ok());
  EXPECT_EQ(rows(archive->database()), rows(added->database()));
  // Each state as it was kept, with its day, oldest first.
  Result<std::vector<SeasonEntry>> listed = archive->seasons();
  ASSERT_TRUE(listed.ok());
  std::vector<std::optional<int>> days;
  for (const StateEntry& e : (*listed)[1].states) days.push_back(e.day);
  EXPECT_EQ(days, (std::vector<std::optional<int>>{kDay60, kDay60, kDay62, kDemoLastGameDay}));
  EXPECT_EQ((*listed)[0].states.size(), 1u);
  Result<std::vector<models::SeasonState>> states = read_states(archive->database(), 2, "1988", state_at(4));
  ASSERT_TRUE(states.ok()) << states.failure().what;
  ASSERT_EQ(states->size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(state_image((*states)[i].set), state_image(state_at(steps[i].state))) << i;

  // The newest again changes nothing, not a byte of the file.
  std::string before = file_bytes(daily);
  Result<Updated> same = archive->update("1988", state_at(4), false);
  ASSERT_TRUE(same.ok());
  EXPECT_EQ(same->kind, Kind::unchanged);
  EXPECT_EQ(file_bytes(daily), before);

  // A state behind the newest is refused, and nothing written.
  Result<Updated> behind = archive->update("1988", state_at(3), false);
  ASSERT_FALSE(behind.ok());
  ASSERT_TRUE(demo().states[3].day.has_value());
  EXPECT_EQ(behind.failure().what, daily + ": season '1988': the folder is behind its newest state (through OCT 30): "
                                           "its games stand at " + models::day_text(*demo().states[3].day) +
                                           ", before OCT 30; --replace takes it and drops the states after it");
  EXPECT_EQ(file_bytes(daily), before);
}

TEST(States, AStateBehindTheNewestTakenDropsTheStatesAfterIt) {
  TempFolder temp;
  std::string path = temp / "history.db";
  for (std::size_t i : {0u, 2u, 4u}) ASSERT_TRUE(update_season(path, "1988", state_at(i), false).ok());
  Result<Archive> archive = Archive::open(path, Archive::Access::write);
  ASSERT_TRUE(archive.ok());
  // Day 100, kept after day 62: the end goes, day 100 follows day 62.
  Result<Updated> between = archive->update("1988", state_at(3), true);
  ASSERT_TRUE(between.ok()) << between.failure().what;
  EXPECT_EQ(between->kind, Updated::Kind::rewound);
  EXPECT_EQ(between->dropped, 1u);
  EXPECT_EQ(between->states, 3u);
  EXPECT_EQ(between->day, demo().states[3].day);
  // Day 60 again, a state kept before: it is the newest, the two after it gone.
  Result<Updated> again = archive->update("1988", state_at(0), true);
  ASSERT_TRUE(again.ok()) << again.failure().what;
  EXPECT_EQ(again->dropped, 2u);
  EXPECT_EQ(again->states, 1u);
  Result<Season> rows_now = archive->season("1988");
  ASSERT_TRUE(rows_now.ok());
  EXPECT_EQ(state_image(*rows_now), state_image(state_at(0)));
  Result<std::vector<models::SeasonState>> states = read_states(archive->database(), 1, "1988", *rows_now);
  ASSERT_TRUE(states.ok());
  EXPECT_EQ(states->size(), 1u);
}

TEST(States, AStateOfNoOneDayIsKeptWithItsDayUnknownAndOneWhoseFiguresFallIsNot) {
  TempFolder temp;
  std::string path = temp / "history.db";
  ASSERT_TRUE(update_season(path, "1988", state_at(0), false).ok());
  // A team's win more than its schedule's games: no day fits.
  Season odd = state_at(2);
  odd.a.won_lost[0].wins = static_cast<std::int8_t>(odd.a.won_lost[0].wins + 1);
  Result<Updated> u = update_season(path, "1988", odd, false);
  ASSERT_TRUE(u.ok()) << u.failure().what;
  EXPECT_FALSE(u->day.has_value());
  // The same day, a batter's at-bats fewer.
  Season fewer = odd;
  fewer.teams[0].data.players[12].season_ab[0] = 0;
  Result<Updated> refused = update_season(path, "1988", fewer, false);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.failure().what.find("the season figures of team 1's roster slot 13 fall"), std::string::npos)
      << refused.failure().what;
}

TEST(States, TheArchivesCourseIsTheCourseOfTheStatesKept) {
  TempFolder temp;
  std::string path = temp / "history.db";
  ASSERT_TRUE(add_season(path, "1987", demo().before, false).ok());
  for (std::size_t i : {0u, 1u, 2u, 4u}) ASSERT_TRUE(update_season(path, "1988", state_at(i), false).ok());
  Result<Archive> archive = Archive::open(path, Archive::Access::read);
  ASSERT_TRUE(archive.ok());
  Result<KeptHistory> kept = archive->every_course();
  ASSERT_TRUE(kept.ok()) << kept.failure().what;
  ASSERT_EQ(kept->courses.size(), 2u);
  std::vector<models::SeasonState> states;
  for (std::size_t i : {0u, 1u, 2u, 4u}) states.push_back(demo().states[i]);
  models::SeasonCourse direct = models::season_course(states, &demo().before);
  const models::SeasonCourse& read = kept->courses[1];
  EXPECT_EQ(read.days, direct.days);
  ASSERT_EQ(read.spans.size(), direct.spans.size());
  for (std::size_t i = 0; i < read.spans.size(); ++i) {
    EXPECT_EQ(read.spans[i].games.size(), direct.spans[i].games.size()) << i;
    EXPECT_EQ(read.spans[i].transactions.size(), direct.spans[i].transactions.size()) << i;
    EXPECT_EQ(read.spans[i].milestones.size(), direct.spans[i].milestones.size()) << i;
  }
  EXPECT_EQ(read.spans[2].games.size(), 13u);
  EXPECT_EQ(kept->courses[0].days, (std::vector<std::optional<int>>{kDemoLastGameDay}));
}

TEST(States, AChangeThatDoesNotApplyIsSaidAsDamagedByCheckAndByWhatReadsTheStates) {
  TempFolder temp;
  std::string path = temp / "history.db";
  for (std::size_t i : {0u, 2u}) ASSERT_TRUE(update_season(path, "1988", state_at(i), false).ok());
  {
    Result<Archive> archive = Archive::open(path, Archive::Access::read);
    ASSERT_TRUE(archive.ok());
    Result<std::vector<std::string>> sound = archive->check();
    ASSERT_TRUE(sound.ok());
    EXPECT_TRUE(sound->empty());
  }
  {
    Result<Database> db = Database::open(path, false);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db->exec("UPDATE state SET back = x'52ffffff' WHERE seq = 1").ok());
  }
  Result<Archive> archive = Archive::open(path, Archive::Access::read);
  ASSERT_TRUE(archive.ok());
  Result<std::vector<std::string>> problems = archive->check();
  ASSERT_TRUE(problems.ok());
  EXPECT_EQ(*problems, (std::vector<std::string>{"damaged: season '1988', state 1: its change does not apply"}));
  Result<KeptHistory> kept = archive->every_course();
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.failure().what, path + ": damaged: season '1988', state 1: its change does not apply");
}

TEST(States, AnArchiveOfTheVersionBeforeKeepsEachSeasonAsOneStateAtItsDay) {
  TempFolder temp;
  std::string path = temp / "old.db";
  ASSERT_TRUE(add_season(path, "1987", demo().before, false).ok());
  ASSERT_TRUE(add_season(path, "1988", state_at(2), false).ok());
  {
    // As version 5 left it: no states.
    Result<Database> db = Database::open(path, false);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db->exec("DROP TABLE state; PRAGMA user_version = 5").ok());
  }
  Result<Archive> archive = Archive::open(path, Archive::Access::read);
  ASSERT_TRUE(archive.ok()) << archive.failure().what;
  EXPECT_EQ(*archive->database().integer("PRAGMA user_version"), latest_version());
  Result<std::vector<SeasonEntry>> listed = archive->seasons();
  ASSERT_TRUE(listed.ok());
  ASSERT_EQ(listed->size(), 2u);
  EXPECT_EQ((*listed)[0].states.size(), 1u);
  EXPECT_EQ((*listed)[0].states[0].day, kDemoLastGameDay);
  EXPECT_EQ((*listed)[1].states[0].day, kDay62);
  EXPECT_EQ((*listed)[1].states[0].added, (*listed)[1].added);
}

}  // namespace
}  // namespace dw::archive
