// Careers and franchises in the archive: every player's career_id and every
// team's franchise_id, as the rules of models/continuity.h give them, kept
// right by each add, replace and remove in its own transaction.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "archive/season.h"
#include "archive/sqlite.h"
#include "base/result.h"
#include "models/history.h"

namespace dw::archive {

// A place in season order: the seasons' (sort_key, label).
struct SeasonPlace {
  std::string sort_key, label;
};

// The ids a season's rows held before they went (replaced or removed).
struct FormerIds {
  std::int64_t season_id = 0;
  models::SeasonIds ids;
};

// Reads the ids a season's rows hold now.
Result<models::SeasonIds> season_ids(Database& db, std::int64_t season_id);

// Gives the seasons from `from` on, in season order, their careers and
// franchises anew, within the caller's transaction. The seasons before keep
// theirs, and with them the careers and franchises the later seasons may go
// on with. `stored` is a season just stored, whose records need not be read
// back; `former` the ids of a season's rows that are gone. A career or
// franchise that begins where one of the same player or team began before
// keeps its id; one that no row holds any more is taken out.
Status renumber(Database& db, const SeasonPlace& from, const std::pair<std::int64_t, const Season*>& stored,
                const FormerIds* former);

// The careers' reasons for beginning, as the archive's `began` column
// spells them.
const char* began_text(models::CareerStart start);
std::optional<models::CareerStart> began_of(const std::string& text);

}  // namespace dw::archive
