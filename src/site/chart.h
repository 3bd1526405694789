// Charts drawn as inline SVG: readable without a script, and described in
// words and figures for whoever cannot see them.
#pragma once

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

}  // namespace dw::site
