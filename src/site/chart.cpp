#include "site/chart.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "site/text.h"

namespace dw::site {

namespace {

// The chart's measures, in the SVG's own units: the style sheet scales the
// whole to the width there is.
constexpr int kWidth = 360;
constexpr int kRow = 22;
constexpr int kBarHeight = 16;
constexpr int kPad = 4;
constexpr int kLabelEnd = 84;  // labels end here, right-aligned
constexpr int kBarStart = 90;
constexpr int kBarMost = 216;  // the longest bar; its figure follows
constexpr std::size_t kLabelMost = 11;  // characters shown of a label

// At most `most` characters of UTF-8 text, cut with an ellipsis.
std::string shortened(const std::string& text, std::size_t most) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++characters > most) return text.substr(0, i) + "\xE2\x80\xA6";
  }
  return text;
}

}  // namespace

std::string bar_chart(const std::string& id, const std::string& caption, const std::vector<ChartBar>& bars) {
  double most = 0;
  for (const ChartBar& bar : bars) most = std::max(most, bar.value);
  int height = 2 * kPad + kRow * static_cast<int>(bars.size());
  std::string desc;
  for (const ChartBar& bar : bars) desc += (desc.empty() ? "" : "; ") + bar.label + ": " + bar.figure;
  std::string safe_id = html_escape(id);
  std::string out = "<figure class=\"chart\">\n<figcaption id=\"" + safe_id + "-caption\">" +
                    html_escape(caption) + "</figcaption>\n" +
                    format_text("<svg viewBox=\"0 0 %d %d\" width=\"%d\" height=\"%d\"", kWidth, height, kWidth, height) +
                    " role=\"img\" aria-labelledby=\"" + safe_id + "-caption\" aria-describedby=\"" + safe_id +
                    "-desc\">\n<desc id=\"" + safe_id + "-desc\">" + html_escape(desc) + ".</desc>\n";
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const ChartBar& bar = bars[i];
    int top = kPad + kRow * static_cast<int>(i);
    double length = most > 0 && bar.value > 0 ? kBarMost * bar.value / most : 0;
    out += format_text("<text class=\"label\" x=\"%d\" y=\"%d\" text-anchor=\"end\">", kLabelEnd, top + 15) +
           html_escape(shortened(bar.label, kLabelMost)) + "</text>";
    if (length > 0)
      out += format_text("<rect class=\"bar\" x=\"%d\" y=\"%d\" width=\"%.1f\" height=\"%d\"/>", kBarStart, top + 3,
                    length, kBarHeight);
    out += format_text("<text class=\"figure\" x=\"%.1f\" y=\"%d\">", kBarStart + length + 4, top + 15) +
           html_escape(bar.figure) + "</text>\n";
  }
  return out + "</svg>\n</figure>\n";
}

namespace {

// The line chart's measures.
constexpr int kLineWidth = 640;
constexpr int kLineHeight = 260;
constexpr int kPlotLeft = 36, kPlotTop = 10, kPlotRight = 470, kPlotBottom = 228;
constexpr int kLegendLeft = 484;
constexpr std::size_t kLineStyles = 8;  // the style sheet's .line-0 to .line-7

// Grid lines every `step`: 1, 2, 5, 10, ... so that there are at most eight.
double grid_step(double most) {
  for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0})
    if (most / step <= 8) return step;
  return 100.0;
}

}  // namespace

std::string line_chart(const std::string& id, const std::string& caption, const std::string& description,
                       const std::vector<int>& days, const std::vector<ChartTick>& ticks,
                       const std::vector<ChartLine>& lines) {
  double most = 1;
  for (const ChartLine& line : lines)
    for (const std::optional<double>& v : line.values)
      if (v) most = std::max(most, *v);
  double step = grid_step(most);
  most = step * std::ceil(most / step);
  int first = days.empty() ? 0 : days.front(), last = days.empty() ? 0 : days.back();
  auto x_of = [&](int day) {
    if (last == first) return (kPlotLeft + kPlotRight) / 2.0;
    return kPlotLeft + (kPlotRight - kPlotLeft) * double(day - first) / double(last - first);
  };
  auto y_of = [&](double value) { return kPlotTop + (kPlotBottom - kPlotTop) * std::max(value, 0.0) / most; };

  std::string safe_id = html_escape(id);
  std::string out = "<figure class=\"chart wide\">\n<figcaption id=\"" + safe_id + "-caption\">" + html_escape(caption) +
                    "</figcaption>\n" +
                    format_text("<svg viewBox=\"0 0 %d %d\" width=\"%d\" height=\"%d\"", kLineWidth, kLineHeight,
                                kLineWidth, kLineHeight) +
                    " role=\"img\" aria-labelledby=\"" + safe_id + "-caption\" aria-describedby=\"" + safe_id +
                    "-desc\">\n<desc id=\"" + safe_id + "-desc\">" + html_escape(description) + "</desc>\n";
  // The grid: a line and a figure at every step down, the months along
  // the foot.
  for (double v = 0; v <= most + 1e-9; v += step) {
    double y = y_of(v);
    out += format_text("<line class=\"grid\" x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\"/>", kPlotLeft, y, kPlotRight, y);
    out += format_text("<text class=\"axis\" x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%ld</text>\n", kPlotLeft - 4, y + 4,
                       std::lround(v));
  }
  // Each mark along the foot where its day is; the first, before the first
  // day, at the start, where the next leaves it room.
  double named_until = kPlotRight + 1.0;
  for (std::size_t t = ticks.size(); t-- > 0;) {
    const ChartTick& tick = ticks[t];
    if (tick.day > last) continue;
    double x = x_of(std::max(tick.day, first));
    if (tick.day < first && (x + 32 > named_until || (t + 1 < ticks.size() && ticks[t + 1].day <= first))) continue;
    out += format_text("<text class=\"axis\" x=\"%.1f\" y=\"%d\">", x, kPlotBottom + 20) + html_escape(tick.label) +
           "</text>";
    named_until = x;
  }
  out += "\n";
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const ChartLine& line = lines[l];
    std::string style = format_text("line line-%zu", l % kLineStyles);
    // A run of points with figures is one polyline; a point without one
    // breaks it; a lone point is a dot.
    std::string points;
    std::size_t count = 0;
    auto flush = [&]() {
      if (count == 1) {
        out += "<circle class=\"" + style + "\" r=\"2.5\" " + points + "/>";
      } else if (count > 1) {
        out += "<polyline class=\"" + style + "\" points=\"" + points + "\"/>";
      }
      points.clear();
      count = 0;
    };
    for (std::size_t i = 0; i < days.size() && i < line.values.size(); ++i) {
      if (!line.values[i]) {
        flush();
        continue;
      }
      double x = x_of(days[i]), y = y_of(*line.values[i]);
      if (count == 0 && (i + 1 >= line.values.size() || !line.values[i + 1]))
        points = format_text("cx=\"%.1f\" cy=\"%.1f\"", x, y);
      else
        points += format_text("%s%.1f,%.1f", points.empty() ? "" : " ", x, y);
      ++count;
    }
    flush();
    int y = kPlotTop + 6 + 16 * static_cast<int>(l);
    out += format_text("<line class=\"%s\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>", style.c_str(), kLegendLeft, y - 4,
                       kLegendLeft + 24, y - 4);
    out += format_text("<text class=\"legend\" x=\"%d\" y=\"%d\">", kLegendLeft + 30, y) +
           html_escape(shortened(line.label, 18)) + "</text>\n";
  }
  return out + "</svg>\n</figure>\n";
}

}  // namespace dw::site
