// A demo season kept on a few of its days, as the archive would hold it:
// the states of a season's course, and the season before at its end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demo_league.h"
#include "models/course.h"
#include "support/memory_files.h"
#include "writer.h"

namespace dw::test {

inline models::LeagueSet demo_set(const DemoSeason& season) {
  MemoryFiles files;
  for (const SeasonFile& file : season_files(season)) files.put(file.name, file.bytes);
  models::LeagueSet set;
  EXPECT_TRUE(models::load_league_set(files.opener(), set));
  return set;
}

struct DemoCourse {
  models::LeagueSet before;                // the season before, at its end
  std::vector<models::SeasonState> states;  // after each day asked for
  // Each player's age, which the files do not hold: by team (in the order
  // of the sets' teams) and roster slot, at the season before's end and at
  // the first state.
  std::vector<std::vector<int>> ages_before, ages;
};

// Season `number` (2 on) kept after each day index of `days`, and the season
// before it at its end.
inline DemoCourse demo_course(int number, const std::vector<int>& days) {
  DemoCourse c;
  play_demo_years(number - 1, [&](int k, const DemoYear& year) {
    if (k != number - 1) return;
    c.before = demo_set(year.season);
    c.ages_before = year.ages;
  });
  play_demo_year(number, [&](int day, const DemoYear& year) {
    if (std::find(days.begin(), days.end(), day) == days.end()) return;
    models::SeasonState& s = c.states.emplace_back();
    s.set = demo_set(year.season);
    s.day = models::state_day(s.set);
    s.added = "2024-05-0" + std::to_string(c.states.size()) + " 12:00:00";
    if (c.states.size() == 1) c.ages = year.ages;
  });
  return c;
}

}  // namespace dw::test
