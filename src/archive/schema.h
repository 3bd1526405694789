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

// Applies each version after the database's own, up to `target`, each in a
// transaction of its own (BEGIN IMMEDIATE). A version another program has
// applied meanwhile is not applied twice.
Status migrate(Database& db, int target);

}  // namespace dw::archive
