// What each table and view of an archive holds, and each of its columns,
// in words: for whoever reads the archive in SQL, as Datasette shows it
// beside the data (the archive site's metadata.json).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archive/sqlite.h"
#include "base/result.h"

namespace dw::archive {

struct ColumnMeaning {
  std::string name;
  std::string meaning;
};

struct TableMeaning {
  std::string name;
  bool view = false;
  std::string description;
  std::vector<ColumnMeaning> columns;  // as PRAGMA table_xinfo lists them
};

// Every table and view of the archive's schema, in the order the schema
// makes them, each with every column SQLite lists for it, generated ones
// too. A table or column this program does not describe has an empty
// meaning, which its tests do not let pass.
Result<std::vector<TableMeaning>> describe(Database& db);

// What a table or view holds; what one of its columns holds. Empty for a
// name this program does not know.
std::string table_meaning(std::string_view table);
std::string column_meaning(std::string_view table, std::string_view column);

}  // namespace dw::archive
