// Each season's figures against its league, kept beside its rows for the
// batting and pitching views: worked out by the models from the season as
// stored, when it is stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/season.h"
#include "archive/sqlite.h"
#include "base/result.h"
#include "models/history.h"

namespace dw::archive {

// The figures of the season of `id`, whose rows `season` are: one row of
// batting_figures for every roster slot of its counted teams, one of
// pitching_figures for every pitching record that is a pitcher's.
Status store_figures(Database& db, std::int64_t id, const Season& season);

// The figures of every season stored: what schema version 5 adds to an
// archive made before it.
Status store_every_season_figures(Database& db);

// A line for each season whose stored figures are not those its files give.
Status figure_problems(Database& db, const models::StoredHistory& history, std::vector<std::string>& problems);

}  // namespace dw::archive
