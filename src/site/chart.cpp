#include "site/chart.h"

#include <algorithm>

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

}  // namespace dw::site
