#include <gtest/gtest.h>

#include <set>

#include "archive/meanings.h"
#include "archive/schema.h"
#include "fixture.h"

namespace dw::archive {
namespace {

// Every table and view the latest schema makes, and every column of each,
// generated ones too, is said in words: a column added to the schema
// without a meaning fails here.
TEST(Meanings, EveryTableViewAndColumnOfTheSchemaIsDescribed) {
  TempFolder temp;
  Result<Database> db = Database::open(temp / "fresh.db", true);
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(migrate(*db, latest_version()).ok());
  Result<std::vector<TableMeaning>> tables = describe(*db);
  ASSERT_TRUE(tables.ok()) << tables.failure().what;
  std::set<std::string> names;
  std::size_t columns = 0;
  for (const TableMeaning& t : *tables) {
    names.insert(t.name);
    EXPECT_FALSE(t.description.empty()) << t.name;
    EXPECT_FALSE(t.columns.empty()) << t.name;
    for (const ColumnMeaning& c : t.columns) {
      EXPECT_FALSE(c.meaning.empty()) << t.name << "." << c.name;
      ++columns;
    }
  }
  for (const char* expected : {"season", "player", "pitcher", "career", "franchise", "batting", "pitching", "ratings"})
    EXPECT_EQ(names.count(expected), 1u) << expected;
  EXPECT_GT(columns, 200u);
  // The generated sums are listed, with what they sum.
  EXPECT_EQ(column_meaning("player", "hist_hr"),
            "Historical home runs, the pair's sum in 16 bits, wrapping around as the reports count it.");
  EXPECT_EQ(column_meaning("player", "hist_hr_vs_lhp"), "Historical home runs against left-handed pitchers.");
  EXPECT_EQ(column_meaning("pitcher", "season_h_1"), "This season's hits allowed, the second of the two halves the file keeps.");
  EXPECT_EQ(column_meaning("player", "season_runs"), "This season's runs scored.");
  // One name, two meanings: the table's own first.
  EXPECT_EQ(column_meaning("pitching", "h"), "Hits allowed.");
  EXPECT_EQ(column_meaning("batting", "h"), "Hits.");
  EXPECT_EQ(column_meaning("player", "no_such_column"), "");
}

}  // namespace
}  // namespace dw::archive
