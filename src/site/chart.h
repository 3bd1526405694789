// Charts drawn as inline SVG: readable without a script, and described in
// words and figures for whoever cannot see them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dw::site {

// One bar: what it stands for, its length, and its figure as shown.
struct ChartBar {
  std::string label;  // UTF-8
  double value = 0;
  std::string figure;
};

// A chart of one bar a row, labels to the left, each bar's figure at its
// end, the longest bar the full width (a negative value draws no bar). The
// figure's caption names the chart, and the SVG's description holds every
// label with its figure, so a screen reader reads the whole chart.
std::string bar_chart(const std::string& id, const std::string& caption, const std::vector<ChartBar>& bars);

// One line of a line chart: what it stands for and its figure at each
// point, none where it has none.
struct ChartLine {
  std::string label;  // UTF-8
  std::vector<std::optional<double>> values;
};

// A mark along a line chart's foot: a day and what it says there ("MAY").
struct ChartTick {
  int day = 0;
  std::string label;
};

// A chart of lines over the days of a season (day indexes, in order), the
// figure growing downwards from 0 at the top, as games behind a leader
// are; each line in a colour and a dash of its own, named in a legend. The
// caption names the chart and `description` says in words what it shows,
// for whoever cannot see it (a table beside it holds every figure); the
// ticks, in day order, mark the foot.
std::string line_chart(const std::string& id, const std::string& caption, const std::string& description,
                       const std::vector<int>& days, const std::vector<ChartTick>& ticks,
                       const std::vector<ChartLine>& lines);

}  // namespace dw::site
