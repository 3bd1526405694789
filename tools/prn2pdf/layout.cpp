#include "layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "console/cp437.h"

namespace prn {

Origin printable_origin(const Paper& paper) {
  return {(paper.width_in - kPrintableWidthIn) / 2, kTopMarginIn};
}

namespace {

class Printer {
 public:

  void character(unsigned char ch) {
    double advance = 1.0 / pitch_;
    if (x_ + advance > kPrintableWidthIn + 1e-9) {  // the carriage wraps
      x_ = 0;
      line_feed();
    }
    page().chars.push_back({ch, pitch_, x_, line_});
    touch();
    x_ += advance;
  }

  void tab() {
    // Tab stops every 8 columns at the pitch in force.
    double column = std::floor(x_ * pitch_ + 1e-9);
    double next = (std::floor(column / 8) + 1) * 8 / pitch_;
    x_ = std::min(next, kPrintableWidthIn);
  }

  void carriage_return() { x_ = 0; }

  void line_feed() {
    page();
    ++line_;
    if (line_ >= kPageLines) {  // past the foot of the paper: a new sheet
      finish_page(false);
      line_ = 0;
    }
  }

  void form_feed() {
    page();
    finish_page(true);
    x_ = 0;
    line_ = 0;
  }

  void set_pitch(int pitch) { pitch_ = pitch; }

  Layout take(std::vector<std::string> warnings) {
    if (open_) finish_page(false);
    Layout layout{std::move(pages_), std::move(warnings)};
    return layout;
  }

 private:
  // The page being printed, begun when something lands on it.
  Page& page() {
    if (!open_) {
      pages_.emplace_back();
      open_ = true;
    }
    return pages_.back();
  }
  void touch() { page().lines = std::max(page().lines, line_ + 1); }
  void finish_page(bool by_feed) {
    Page& p = page();
    p.ended_by_feed = by_feed;
    p.lines = std::max(p.lines, by_feed ? line_ + (x_ > 0 ? 1 : 0) : line_);
    p.lines = std::min(p.lines, kPageLines);
    open_ = false;
  }

  std::vector<Page> pages_;
  bool open_ = false;
  int pitch_ = 10;
  double x_ = 0;
  int line_ = 0;
};

}  // namespace

Layout lay_out(std::string_view spool) {
  Printer printer;
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < spool.size(); ++i) {
    auto ch = static_cast<unsigned char>(spool[i]);
    switch (ch) {
      case '\r':
        printer.carriage_return();
        break;
      case '\n':
        printer.carriage_return();
        printer.line_feed();
        break;
      case '\f':
        printer.form_feed();
        break;
      case '\t':
        printer.tab();
        break;
      case 0x1B: {
        if (i + 1 >= spool.size()) {
          warnings.push_back("ESC at the end of the spool, offset " + std::to_string(i));
          break;
        }
        auto command = static_cast<unsigned char>(spool[i + 1]);
        if (command == 'g') {
          printer.set_pitch(15);
        } else if (command == 'P') {
          printer.set_pitch(10);
        } else if (command == '@') {
          printer.set_pitch(10);
        } else {
          char name[32];
          if (command > 0x20 && command < 0x7F)
            std::snprintf(name, sizeof name, "ESC %c", command);
          else
            std::snprintf(name, sizeof name, "ESC 0x%02X", command);
          warnings.push_back(std::string("skipped ") + name + " at offset " + std::to_string(i));
        }
        ++i;
        break;
      }
      default:
        if (ch >= 0x20) printer.character(ch);  // other control bytes do nothing
        break;
    }
  }
  return printer.take(std::move(warnings));
}

std::vector<Run> runs(const Page& page) {
  std::vector<Run> found;
  // Positions compare to a millionth of an inch: sums of 1/10 and 1/15 drift
  // in the last bits.
  auto follows = [](const Run& run, const Placed& c) {
    double end = run.x_in + static_cast<double>(run.bytes.size()) / run.pitch;
    return run.line == c.line && run.pitch == c.pitch && std::abs(c.x_in - end) < 1e-6;
  };
  auto close = [&found] {
    Run& last = found.back();
    std::size_t end = last.bytes.find_last_not_of(' ');
    if (end == std::string::npos)
      found.pop_back();
    else
      last.bytes.resize(end + 1);
  };
  for (const Placed& c : page.chars) {
    if (!found.empty() && follows(found.back(), c)) {
      found.back().bytes += static_cast<char>(c.ch);
      continue;
    }
    if (!found.empty()) close();
    if (c.ch != ' ') found.push_back({c.line, c.pitch, c.x_in, std::string(1, static_cast<char>(c.ch))});
  }
  if (!found.empty()) close();
  return found;
}

std::string page_text(const Layout& layout) {
  std::string text;
  for (const Page& page : layout.pages) {
    // Characters by line, in column order; one printed over another keeps
    // the last.
    // Position keys in 1/3000 inch: exact for 10 and 15 characters per inch.
    std::vector<std::map<long, std::pair<unsigned char, int>>> lines(
        static_cast<std::size_t>(page.lines));
    for (const Placed& c : page.chars) {
      if (c.line >= page.lines) continue;
      lines[static_cast<std::size_t>(c.line)][std::lround(c.x_in * 3000)] = {c.ch, c.pitch};
    }
    for (const auto& line : lines) {
      std::string bytes;
      double next_x = 0;  // where the next character would stand
      for (const auto& [key, placed] : line) {
        double x = static_cast<double>(key) / 3000;
        // A gap (a tab, a carriage return) shows as blanks at that pitch.
        long blanks = std::lround((x - next_x) * placed.second);
        if (blanks > 0) bytes.append(static_cast<std::size_t>(blanks), ' ');
        bytes += static_cast<char>(placed.first);
        next_x = x + 1.0 / placed.second;
      }
      text += dw::cp437_to_utf8(bytes) + "\n";
    }
    if (page.ended_by_feed) text += "\f";
  }
  return text;
}

}  // namespace prn
