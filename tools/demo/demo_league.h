// The demo league day by day: a season as it stood after any day of its
// schedule.
#pragma once

#include <functional>

#include "writer.h"

namespace dw {

// The day indexes (0 is April 1) of the demo league's first and last games:
// April 8 and October 30.
inline constexpr int kDemoFirstGameDay = 7;
inline constexpr int kDemoLastGameDay = 212;

// Season `number` (1, 2, ...) as it stood after day index `through`: the
// games of that day and every day before it played, the day's moves made,
// nothing of the days after it. Before the first game day it is the season
// about to begin; from the last game day on it is make_demo_year(number).
DemoYear make_demo_year(int number, int through);

// Season `number` played day by day: `after` sees it after each day index
// from 0 to 213, as make_demo_year(number, day) gives it.
void play_demo_year(int number, const std::function<void(int day, const DemoYear& year)>& after);

// Seasons 1 to `last`, each played once: `after` sees each at its end, as
// make_demo_year(number) gives it.
void play_demo_years(int last, const std::function<void(int number, const DemoYear& year)>& after);

}  // namespace dw
