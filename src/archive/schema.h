// The archive's schema, version by version, and bringing a file up to date.
#pragma once

#include <cstdint>
#include <string_view>

#include "archive/sqlite.h"
#include "base/result.h"

namespace dw::archive {

// PRAGMA application_id of every archive: "Dugw".
constexpr std::int64_t kApplicationId = 0x44756777;

// The newest schema version this program knows.
int latest_version();

// The text of archive-schema.sql, as installed.
std::string_view schema_sql();

// Checks that the schema of `db`, which says it is of `version`, is exactly
// the one this program makes for that version, row for row of
// sqlite_schema (their comments aside): no view, trigger, index or table
// more, none less, none made otherwise. The statistics tables ANALYZE
// makes may be there besides.
Status check_schema(Database& db, int version);

// Applies each version after the database's own, up to `target`, all in
// one transaction (BEGIN IMMEDIATE). A version another program has applied
// meanwhile is not applied twice.
Status migrate(Database& db, int target);

}  // namespace dw::archive
