// The checks made on an archive's bytes before SQLite opens it. An archive
// may come from anywhere, so whatever can be told without SQL is told from
// the file itself, before SQLite acts on what the file holds.
#pragma once

#include <string>

#include "base/result.h"

namespace dw::archive {

// Checks that `path` names a regular file, not through a link, that holds a
// SQLite database in rollback journal mode marked as a Dugoutwise archive of
// a schema version this program knows, whose size is what its header says;
// that no write-ahead log lies beside it, and that a journal left beside it
// by a writer that was stopped is that writer's: SQLite rolls such a
// journal back into the file, and one left by another file or by an earlier
// change would write what is not this archive's. `writing`: the program
// means to write to it, which it refuses for a file that has other names (a
// hard link), as it would change them too; so does a file of an older
// schema, which the program brings up to date. Gives the file's schema
// version, as it will be once a stopped writer's journal is rolled back.
Result<int> inspect_archive(const std::string& path, bool writing);

}  // namespace dw::archive
