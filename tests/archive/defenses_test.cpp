// An archive is data, never code: a connection runs no trigger and no
// statement past its bounds, and an archive whose schema is not exactly one
// this program made is refused, whatever else it holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/archive.h"
#include "archive/schema.h"
#include "archive/sqlite.h"
#include "fixture.h"

namespace dw::archive {
namespace {

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `sql` on `path` through SQLite's own connection, as another program
// would, with none of this program's settings.
void outside(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// An archive of one demo season.
std::string one_season(const TempFolder& temp, const std::string& name) {
  std::string path = temp / name;
  Season season = season_from(temp / ("league-" + name), season_files(make_demo_season()));
  Result<Added> added = add_season(path, "1987", season, false);
  EXPECT_TRUE(added.ok()) << (added.ok() ? "" : added.failure().what);
  return path;
}

TEST(Connection, StopsAStatementPastItsStepsAndATextPastItsLength) {
  Result<Database> db = Database::open(":memory:", true);
  ASSERT_TRUE(db.ok());
  db->limit_steps(1'000'000);
  Result<Statement> endless =
      db->prepare("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT count(*) FROM r");
  ASSERT_TRUE(endless.ok());
  Result<bool> row = endless->step();
  ASSERT_FALSE(row.ok());
  EXPECT_EQ(row.failure().what, ":memory:: a statement ran past 1 million steps and was stopped");
  // The next statement has its own steps.
  EXPECT_EQ(*db->integer("SELECT count(*) FROM (WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r "
                         "WHERE i < 1000) SELECT i FROM r)"),
            1000);
  Result<std::int64_t> long_blob = db->integer("SELECT length(zeroblob(" + std::to_string(kLengthLimit + 1) + "))");
  ASSERT_FALSE(long_blob.ok());
  EXPECT_NE(long_blob.failure().what.find("too big"), std::string::npos) << long_blob.failure().what;
  EXPECT_EQ(*db->integer("PRAGMA temp_store"), 2);  // in memory
}

// A write transaction ends at its first failed statement: nothing after it
// runs, the commit gives that failure too, and nothing of it is kept, even
// where SQLite itself would have carried on (a constraint refused) or would
// have run the next statement on its own (the transaction rolled back under
// it). After it the connection works as before.
TEST(Connection, AWriteTransactionEndsAtItsFirstFailedStatement) {
  Result<Database> db = Database::open(":memory:", true);
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(db->exec("CREATE TABLE t (x INTEGER PRIMARY KEY)").ok());
  for (const char* breaks : {"INSERT INTO t VALUES (1)", "ROLLBACK"}) {
    SCOPED_TRACE(breaks);
    {
      Result<Transaction> transaction = Transaction::begin(*db);
      ASSERT_TRUE(transaction.ok());
      ASSERT_TRUE(db->exec("INSERT INTO t VALUES (1)").ok());
      Status first = db->exec(breaks);
      if (std::string(breaks) == "ROLLBACK") {
        ASSERT_TRUE(first.ok());
        first = db->exec("INSERT INTO t VALUES (2)");
      }
      ASSERT_FALSE(first.ok());
      Result<Statement> insert = db->prepare("INSERT INTO t VALUES (3)");
      EXPECT_FALSE(insert.ok());
      EXPECT_EQ(db->integer("SELECT count(*) FROM t").failure().what, first.failure().what);
      Status committed = transaction->commit();
      ASSERT_FALSE(committed.ok());
      EXPECT_EQ(committed.failure().what, first.failure().what);
    }
    EXPECT_EQ(*db->integer("SELECT count(*) FROM t"), 0);
  }
  ASSERT_TRUE(db->exec("INSERT INTO t VALUES (4)").ok());
  EXPECT_EQ(*db->integer("SELECT count(*) FROM t"), 1);
}

TEST(Connection, RunsNoTriggerAndCannotWriteTheSchemaDirectly) {
  TempFolder temp;
  std::string path = one_season(temp, "history.db");
  outside(path, "CREATE TABLE seen (what TEXT); CREATE TRIGGER t AFTER INSERT ON season "
                "BEGIN DELETE FROM season WHERE season_id <> new.season_id; INSERT INTO seen VALUES ('ran'); END");
  Result<Database> db = Database::open(path, false);
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(db->exec("INSERT INTO season (label, added, sort_key) VALUES ('1988', '', '')").ok());
  EXPECT_EQ(*db->integer("SELECT count(*) FROM season"), 2);
  EXPECT_EQ(*db->integer("SELECT count(*) FROM seen"), 0);
  ASSERT_TRUE(db->exec("PRAGMA writable_schema = ON").ok());
  EXPECT_FALSE(db->exec("UPDATE sqlite_schema SET sql = 'CREATE TABLE x (y)' WHERE name = 'seen'").ok());
  // The views read as ever under these settings.
  EXPECT_EQ(*db->integer("SELECT count(*) FROM batting"), *db->integer("SELECT count(*) FROM player WHERE "
                                                                        "name1 <> '' OR name2 <> ''"));
}

TEST(Schema, OnlyOneThisProgramMadeIsOpenedAndTheFileIsLeftAsItWas) {
  TempFolder temp;
  std::string base = one_season(temp, "base.db");
  struct Case {
    const char* name;
    std::string sql;     // run on a copy by another program
    std::string reason;  // what the refusal says, after the file's name
  };
  const std::string prefix =
      ": its schema is not one dugoutwise-archive made (version " + std::to_string(latest_version()) + "): ";
  const Case cases[] = {
      {"trigger", "CREATE TRIGGER t AFTER INSERT ON season BEGIN DELETE FROM season; END",
       prefix + "a trigger 't' that it has not"},
      {"view", "CREATE VIEW endless AS WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT i FROM r",
       prefix + "a view 'endless' that it has not"},
      {"a view in a table's place",
       "ALTER TABLE season RENAME TO season_was; CREATE VIEW season AS WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL "
       "SELECT i + 1 FROM r) SELECT i AS season_id, '' AS label, '' AS added, '' AS sort_key FROM r",
       prefix},
      {"a view made otherwise", "DROP VIEW batting; CREATE VIEW batting AS SELECT * FROM player",
       prefix + "a view 'batting' that it makes otherwise"},
      {"index", "CREATE INDEX mine ON player (name1)", prefix + "an index 'mine' that it has not"},
      {"a check left out", "DROP INDEX player_career", prefix + "no index 'player_career'"},
      {"another version's", "PRAGMA user_version = 3", ": its schema is not one dugoutwise-archive made (version 3): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = temp / "copy.db";
    std::filesystem::copy_file(base, path, std::filesystem::copy_options::overwrite_existing);
    outside(path, c.sql);
    std::string before = bytes_of(path);
    for (Archive::Access access : {Archive::Access::read, Archive::Access::write}) {
      Result<Archive> archive = Archive::open(path, access);
      ASSERT_FALSE(archive.ok());
      EXPECT_EQ(archive.failure().what.rfind(path + c.reason, 0), 0u) << archive.failure().what;
    }
    EXPECT_EQ(bytes_of(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  }

  // The statistics ANALYZE keeps for SQLite's planner hold no code: an
  // archive with them opens.
  outside(base, "ANALYZE");
  EXPECT_TRUE(Archive::open(base, Archive::Access::write).ok());
}

// An archive made from an older copy of the schema file, whose comments
// inside its statements were worded otherwise, is one this program made.
TEST(Schema, CommentsAndSpacesAreNotPartOfIt) {
  TempFolder temp;
  std::string sql(schema_sql());
  const std::string now = "name_raw BLOB NOT NULL,  -- the field's bytes as read, up to its first zero";
  ASSERT_NE(sql.find(now), std::string::npos);
  std::string older = sql;
  older.replace(older.find(now), now.size(), "name_raw BLOB   NOT NULL, /* all 20 bytes */ -- of the field, 'as read'");
  std::string otherwise = sql;
  otherwise.replace(otherwise.find("CHECK (number BETWEEN 1 AND 32)"), 31, "CHECK (number BETWEEN 1 AND 99)");
  for (const auto& [name, text, opens] : {std::tuple{"older.db", older, true}, std::tuple{"otherwise.db", otherwise, false}}) {
    std::string path = temp / name;
    outside(path, text);
    Result<Archive> archive = Archive::open(path, Archive::Access::write);
    EXPECT_EQ(archive.ok(), opens) << name << ": " << (archive.ok() ? "opened" : archive.failure().what);
  }
}

}  // namespace
}  // namespace dw::archive
