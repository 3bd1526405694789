// Careers and franchises as the archive keeps them: whatever the order of
// the adds, replaces and removes that made an archive, its ids are those the
// rules give its seasons, each career and franchise keeps its id while its
// beginning stays, and none is left without a season. An archive of the
// version before gets them on open.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "archive/archive.h"
#include "archive/schema.h"
#include "archive/sqlite.h"
#include "fixture.h"
#include "models/history.h"

namespace dw::archive {
namespace {

// The demo league's seasons 1 to `count`, labelled 1987 on.
std::vector<Season> demo_seasons(const TempFolder& temp, int count) {
  std::vector<Season> seasons;
  for (int k = 1; k <= count; ++k)
    seasons.push_back(season_from(temp / ("season" + std::to_string(k)), season_files(make_demo_year(k).season)));
  return seasons;
}

std::string label_of(int k) { return std::to_string(1986 + k); }

models::StoredHistory stored(const std::string& path) {
  Result<Archive> archive = Archive::open(path, Archive::Access::read);
  EXPECT_TRUE(archive.ok()) << archive.failure().what;
  if (!archive) return {};
  Result<models::StoredHistory> history = archive->every_season();
  EXPECT_TRUE(history.ok()) << history.failure().what;
  return history.ok() ? std::move(*history) : models::StoredHistory{};
}

// Each stored id stands for one of the ids the rules give the same seasons,
// and each of those for one stored: the same players in each career, the
// same teams in each franchise, each career begun for the same reason.
void expect_the_rules_ids(const models::StoredHistory& history) {
  models::HistoryIds ruled = models::rule_ids(history.seasons);
  ASSERT_EQ(ruled.seasons.size(), history.ids.seasons.size());
  std::map<std::int64_t, std::int64_t> career_rule, rule_career, franchise_rule, rule_franchise;
  std::size_t players = 0;
  for (std::size_t k = 0; k < ruled.seasons.size(); ++k) {
    const models::SeasonIds& want = ruled.seasons[k];
    const models::SeasonIds& have = history.ids.seasons[k];
    ASSERT_EQ(have.careers.size(), want.careers.size()) << history.seasons[k].label;
    for (const auto& [where, id] : want.careers) {
      auto it = have.careers.find(where);
      ASSERT_NE(it, have.careers.end()) << history.seasons[k].label << " team " << where.first;
      EXPECT_EQ(career_rule.try_emplace(it->second, id).first->second, id)
          << history.seasons[k].label << " team " << where.first << " slot " << where.second;
      EXPECT_EQ(rule_career.try_emplace(id, it->second).first->second, it->second)
          << history.seasons[k].label << " team " << where.first << " slot " << where.second;
      EXPECT_EQ(history.ids.starts.at(it->second), ruled.starts.at(id));
      ++players;
    }
    ASSERT_EQ(have.franchises.size(), want.franchises.size());
    for (const auto& [number, id] : want.franchises) {
      std::int64_t got = have.franchises.at(number);
      EXPECT_EQ(franchise_rule.try_emplace(got, id).first->second, id) << history.seasons[k].label << " " << number;
      EXPECT_EQ(rule_franchise.try_emplace(id, got).first->second, got) << history.seasons[k].label << " " << number;
    }
  }
  EXPECT_GT(players, 0u);
}

std::int64_t count(Database& db, const std::string& sql) {
  Result<std::int64_t> n = db.integer(sql);
  EXPECT_TRUE(n.ok()) << sql;
  return n.ok() ? *n : -1;
}

// Whole: no career or franchise without a season, no key that leads
// nowhere, and nothing check finds.
void expect_whole(const std::string& path) {
  Result<Archive> archive = Archive::open(path, Archive::Access::read);
  ASSERT_TRUE(archive.ok()) << archive.failure().what;
  Database& db = archive->database();
  EXPECT_EQ(count(db, "SELECT count(*) FROM career WHERE career_id NOT IN "
                      "(SELECT career_id FROM player WHERE career_id IS NOT NULL)"),
            0);
  EXPECT_EQ(count(db, "SELECT count(*) FROM franchise WHERE franchise_id NOT IN "
                      "(SELECT franchise_id FROM team WHERE franchise_id IS NOT NULL)"),
            0);
  Result<std::vector<std::string>> problems = archive->check();
  ASSERT_TRUE(problems.ok()) << problems.failure().what;
  EXPECT_TRUE(problems->empty()) << problems->front();
}

// Every player row's career and every team row's franchise, by where the
// row is.
std::map<std::string, std::int64_t> ids_by_row(const std::string& path) {
  Result<Archive> archive = Archive::open(path, Archive::Access::read);
  EXPECT_TRUE(archive.ok());
  std::map<std::string, std::int64_t> ids;
  if (!archive) return ids;
  for (const char* sql : {"SELECT label || ' ' || number || ' ' || roster_slot, career_id FROM player JOIN season "
                          "USING (season_id) WHERE career_id IS NOT NULL",
                          "SELECT label || ' team ' || number, franchise_id FROM team JOIN season USING (season_id)"}) {
    Result<Statement> query = archive->database().prepare(sql);
    EXPECT_TRUE(query.ok());
    while (query && *query->step()) ids[query->text(0)] = query->integer(1);
  }
  return ids;
}

void add(const std::string& path, int k, const Season& season, bool replace = false) {
  Result<Added> added = add_season(path, label_of(k), season, replace);
  ASSERT_TRUE(added.ok()) << added.failure().what;
}

TEST(ArchiveIds, AreTheRulesWhateverTheOrderOfAddsReplacesAndRemoves) {
  TempFolder temp;
  std::vector<Season> seasons = demo_seasons(temp, 5);
  std::string in_order = temp / "in-order.db", shuffled = temp / "shuffled.db";
  for (int k = 1; k <= 5; ++k) add(in_order, k, seasons[k - 1]);
  for (int k : {3, 1, 5, 2, 4}) add(shuffled, k, seasons[k - 1]);
  for (const std::string& path : {in_order, shuffled}) {
    SCOPED_TRACE(path);
    models::StoredHistory history = stored(path);
    ASSERT_EQ(history.seasons.size(), 5u);
    expect_the_rules_ids(history);
    expect_whole(path);
  }

  // A season stored again with a player of another name: he and those who
  // would have gone on from him are followed anew, here and after.
  Season changed = seasons[2];
  set_text(changed.teams[0].data.players[20].name1, "Renamed");
  set_text(changed.teams[3].data.players[4].name2, "Other");
  add(shuffled, 3, changed, true);
  expect_the_rules_ids(stored(shuffled));
  expect_whole(shuffled);

  // A season taken out of the middle: the careers that ran through it are
  // followed over the gap as the rules follow them.
  Result<Archive> archive = Archive::open(shuffled, Archive::Access::write);
  ASSERT_TRUE(archive.ok());
  ASSERT_TRUE(archive->remove(label_of(2)).ok());
  models::StoredHistory after = stored(shuffled);
  ASSERT_EQ(after.seasons.size(), 4u);
  expect_the_rules_ids(after);
  expect_whole(shuffled);
  for (int k : {5, 4, 3, 1}) ASSERT_TRUE(archive->remove(label_of(k)).ok());
  EXPECT_EQ(count(archive->database(), "SELECT count(*) FROM career"), 0);
  EXPECT_EQ(count(archive->database(), "SELECT count(*) FROM franchise"), 0);
}

TEST(ArchiveIds, StayWhileWhereTheyBeganStays) {
  TempFolder temp;
  std::vector<Season> seasons = demo_seasons(temp, 4);
  std::string path = temp / "history.db";
  for (int k : {1, 2, 4}) add(path, k, seasons[k - 1]);
  std::map<std::string, std::int64_t> before = ids_by_row(path);

  // The same files stored again: not an id changes.
  add(path, 4, seasons[3], true);
  std::map<std::string, std::int64_t> again = ids_by_row(path);
  for (const auto& [row, id] : before)
    if (again[row] != id) ADD_FAILURE() << row << ": " << id << " then " << again[row];

  // A season put between: the careers and franchises of the seasons before
  // it keep their ids, and those after it that began before it.
  add(path, 3, seasons[2]);
  std::map<std::string, std::int64_t> after = ids_by_row(path);
  std::set<std::int64_t> earlier;
  for (const auto& [row, id] : before)
    if (row.rfind("1987 ", 0) == 0 || row.rfind("1988 ", 0) == 0) {
      EXPECT_EQ(after.at(row), id) << row;
      earlier.insert(id);
    }
  std::size_t kept = 0;
  for (const auto& [row, id] : after)
    if (row.rfind("1990 ", 0) == 0 && earlier.count(id)) ++kept;
  EXPECT_GT(kept, 500u);  // most of the 1990 players began by 1988
  expect_the_rules_ids(stored(path));
}

// An archive of version 3, the version before careers, with its seasons:
// made here from the program's own rows, as version 3 held them.
TEST(ArchiveIds, AnArchiveOfTheVersionBeforeGetsThemOnOpen) {
  TempFolder temp;
  std::vector<Season> seasons = demo_seasons(temp, 3);
  std::string now = temp / "now.db", old = temp / "old.db";
  for (int k = 1; k <= 3; ++k) add(now, k, seasons[k - 1]);
  std::int64_t empty = 0;  // the empty division places
  {
    Result<Database> db = Database::open(old, true);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(migrate(*db, 3).ok());
    ASSERT_TRUE(db->exec("ATTACH '" + now + "' AS now").ok());
    for (const char* table : {"season", "league", "league_slot", "division", "game", "team", "player", "pitcher", "lineup"}) {
      std::string columns;
      Result<Statement> info = db->prepare(std::string("SELECT name FROM pragma_table_info('") + table + "', 'main')");
      ASSERT_TRUE(info.ok());
      while (*info->step()) columns += (columns.empty() ? "" : ", ") + info->text(0);
      std::string from = columns;
      if (std::string(table) == "division") from.replace(from.find("team_slot"), 9, "coalesce(team_slot, -1)");
      ASSERT_TRUE(db->exec(std::string("INSERT INTO main.") + table + " (" + columns + ") SELECT " + from +
                           " FROM now." + table)
                      .ok())
          << table;
    }
    empty = count(*db, "SELECT count(*) FROM now.division WHERE team_slot IS NULL");
    EXPECT_GT(empty, 0);
    EXPECT_EQ(count(*db, "SELECT count(*) FROM division WHERE team_slot = -1"), empty);
  }
  models::StoredHistory history = stored(old);
  ASSERT_EQ(history.seasons.size(), 3u);
  expect_the_rules_ids(history);
  expect_whole(old);
  Result<Archive> archive = Archive::open(old, Archive::Access::read);
  ASSERT_TRUE(archive.ok());
  Database& db = archive->database();
  EXPECT_EQ(count(db, "PRAGMA user_version"), latest_version());
  EXPECT_EQ(count(db, "SELECT count(*) FROM division WHERE team_slot IS NULL"), empty);
  EXPECT_EQ(count(db, "SELECT count(*) FROM division WHERE team_slot < 0"), 0);
  // The season as it was stored comes back the same.
  Result<Season> back = archive->season("1988");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(0, std::memcmp(&back->a.east_order, &seasons[1].a.east_order, sizeof seasons[1].a.east_order));
  EXPECT_EQ(count(db, "SELECT count(*) FROM batting"), count(db, "SELECT count(*) FROM player WHERE name1 <> '' OR name2 <> ''"));
}

}  // namespace
}  // namespace dw::archive
