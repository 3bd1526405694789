// The archive's schema against the records' layout: the stored schema is a
// format that users query, written by hand, and the layout is what the
// program reads and stores by. Each field of a record is a column of the
// same name, every element of a pair by its layout's name, so that neither
// can be renamed without the other: a rename of a column is a migration.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <span>
#include <type_traits>
#include <string>
#include <vector>

#include "archive/records.h"
#include "archive/schema.h"
#include "archive/sqlite.h"
#include "data/layout.h"

namespace dw::archive {
namespace {

struct Column {
  std::string name;
  bool generated;
};

// The columns of a table of an empty archive that the whole schema file
// makes, as sqlite3 would make it from the installed file.
std::vector<Column> columns_of(const std::string& table) {
  Result<Database> db = Database::open(":memory:", true);
  EXPECT_TRUE(db.ok());
  if (!db) return {};
  Status made = db->exec(std::string(schema_sql()));
  EXPECT_TRUE(made.ok()) << (made ? "" : made.failure().what);
  Result<Statement> info = db->prepare("SELECT name, hidden FROM pragma_table_xinfo('" + table + "')");
  EXPECT_TRUE(info.ok());
  std::vector<Column> columns;
  while (info && *info->step()) columns.push_back({info->text(0), info->integer(1) != 0});
  return columns;
}

// The columns that are no field of the record: keys, and ids that tie a
// row to others.
bool key_column(const std::string& name, const std::set<std::string>& keys) {
  return keys.count(name) != 0 || (name.size() > 3 && name.ends_with("_id"));
}

// The names a visitor of a record's numbers gives, in order.
template <typename Record, typename Visitor>
std::vector<std::string> visited_names(Visitor visitor) {
  Record record{};
  std::vector<std::string> names;
  visitor(record, [&](const char* column, auto&) { names.emplace_back(column); });
  return names;
}

// The layout's own names of a table's numbers: each field, each element
// of a pair with its suffix; and the names of the pairs.
std::vector<std::string> layout_names(std::span<const layout::Field> fields, std::set<std::string>& pairs) {
  std::vector<std::string> names;
  for (const layout::Field& f : fields) {
    if (!layout::is_number(f.type)) continue;
    if (f.count == 2) pairs.insert(f.name);
    for (std::size_t e = 0; e < f.count; ++e)
      names.push_back(std::string(f.name) + std::string(layout::element_suffix(f.elements, e)));
  }
  return names;
}

void expect_columns_are_the_layouts(const std::string& table, std::span<const layout::Field> fields,
                                    const std::vector<std::string>& visited, const std::set<std::string>& keys) {
  SCOPED_TRACE(table);
  std::set<std::string> pairs;
  std::vector<std::string> names = layout_names(fields, pairs);
  // What the archive stores and reads back by is the layout's list, in
  // file order.
  EXPECT_EQ(visited, names);

  std::set<std::string> stored, generated;
  for (const Column& c : columns_of(table)) {
    if (c.generated)
      generated.insert(c.name);
    else if (!key_column(c.name, keys))
      stored.insert(c.name);
  }
  // Every number's element is a column of its own, and the table stores
  // nothing else of the record.
  EXPECT_EQ(stored, std::set<std::string>(names.begin(), names.end()));
  // Every pair's sum, as the reports count it, is a generated column named
  // as the field.
  EXPECT_EQ(generated, pairs);
}

TEST(ArchiveColumns, AreTheRecordsLayoutElementByElement) {
  auto players = [](auto& p, auto&& visit) { player_numbers(p, visit); };
  auto pitchers = [](auto& q, auto&& visit) { pitcher_numbers(q, visit); };
  expect_columns_are_the_layouts("player", layout::kPlayerRecord, visited_names<PlayerRecord>(players),
                                 {"season_id", "number", "roster_slot", "name1", "name2", "name1_raw", "name2_raw"});
  expect_columns_are_the_layouts("pitcher", layout::kPitcherRecord, visited_names<PitcherRecord>(pitchers),
                                 {"season_id", "number", "roster_slot"});
}

TEST(ArchiveColumns, ThePairsAreNamedByWhatTheirHalvesAre) {
  // A batter's historical counts are split by the pitcher's hand; his
  // season's, and a pitcher's, are two halves that no report tells apart.
  std::set<std::string> pairs;
  std::vector<std::string> names = layout_names(layout::kPlayerRecord, pairs);
  for (const char* name : {"hist_ab_vs_lhp", "hist_ab_vs_rhp", "season_ab_0", "season_ab_1", "hist_k_vs_rhp"})
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  names = layout_names(layout::kPitcherRecord, pairs);
  for (const char* name : {"hist_h_0", "hist_h_1", "season_hr_1"})
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

TEST(ArchiveColumns, TheVisitorsReachEveryElementAsItsOwnType) {
  PitcherRecord q{};
  int seen = 0;
  pitcher_numbers(q, [&](const char* column, auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    if (std::string(column) == "hist_h_1") {
      static_assert(!std::is_const_v<Field>);
      if constexpr (std::is_same_v<Field, std::int16_t>) field = -1234;
      ++seen;
    }
    if (std::string(column) == "season_ip_tenths" && std::is_same_v<Field, std::uint16_t>) ++seen;
  });
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(q.hist_h[1], -1234);
  EXPECT_EQ(q.hist_h[0], 0);
}

TEST(ArchiveColumns, TheLineupListsAreTheManagersTables) {
  // The lists the lineup table keeps are the team file's tables, by name
  // and size, end to end; and the schema's description names each.
  std::size_t at = 0;
  std::string sql(schema_sql());
  for (const LineupList& list : kLineupLists) {
    EXPECT_EQ(list.offset, at) << list.name;
    at += list.size;
    EXPECT_NE(sql.find(list.name), std::string::npos) << list.name;
  }
  EXPECT_EQ(at, static_cast<std::size_t>(kLineupTablesSize));
}

}  // namespace
}  // namespace dw::archive
