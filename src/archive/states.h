// The states of a season kept one after the other. The season's rows hold
// its newest state; each earlier state is kept as what changes the image of
// the state after it back into its own, so that a season kept every day
// takes little more than the days' changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/season.h"
#include "archive/sqlite.h"
#include "base/result.h"
#include "models/course.h"

namespace dw::archive {

// A season's records as bytes: its teams' numbers, then every field the
// readers fill, league by league and team by team, in the files' order:
// numbers little-endian, each text with all of its field's bytes. The same
// records give the same bytes on every machine.
std::string state_image(const Season& season);
// The season an image holds; none for bytes that are no image.
std::optional<Season> season_of_image(std::string_view image);

// What changes the image `from` into `to`: the runs of bytes that differ,
// each after the count of bytes that do not; `to` whole where the two are
// not of the same teams. apply_change undoes it; none for a change that
// does not fit `from`.
std::string image_change(std::string_view from, std::string_view to);
std::optional<std::string> apply_change(std::string_view from, std::string_view change);

// A state as the archive lists it.
struct StateEntry {
  std::int64_t seq = 0;     // 1 the first kept
  std::optional<int> day;   // the schedule day it stands at
  std::string added;        // UTC, "YYYY-MM-DD HH:MM:SS"
};
// The states of the season `id`, oldest first.
Result<std::vector<StateEntry>> state_entries(Database& db, std::int64_t id);

// Keeps `season`, just stored as the season `id`'s rows, as its state
// `seq`, newest now, kept when the season was last added; or as its one
// state, the states it had gone.
Status insert_state(Database& db, std::int64_t id, std::int64_t seq, const Season& season);
Status start_states(Database& db, std::int64_t id, const Season& season);

// Every state of the season `id`, oldest first, each whole: its newest from
// `newest`, the season's rows as read, each earlier one from the one after
// it. `label` names the season in a failure.
Result<std::vector<models::SeasonState>> read_states(Database& db, std::int64_t id, const std::string& label,
                                                     const Season& newest);

}  // namespace dw::archive
