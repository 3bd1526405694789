/*
 * Turns spool bytes into characters placed on pages, and turns finished pages into runs or text.
 * Printer::feed() dispatches each byte and keeps the position, pitch and a pending ESC between
 * calls; a page goes to the sink at the foot of the paper, at a form feed or in finish(). finish()
 * must follow the last feed(), or the page still open is not handed on. The functions after
 * lay_out() work on a finished page alone.
 */
#include "layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "base/cp437.h"

namespace prn {

Origin printable_origin(const Paper& paper) {
  return {(paper.width_in - kPrintableWidthIn) / 2, kTopMarginIn};
}

void Printer::character(unsigned char ch) {
  double advance = 1.0 / pitch_;
  // The 1e-9 absorbs rounding in the summed advances, so the 80th character at pitch 10 still fits
  // and the 81st wraps.
  if (x_ + advance > kPrintableWidthIn + 1e-9) {  // the carriage wraps
    x_ = 0;
    line_feed();
  }
  // Must come after the wrap, whose line feed may have just finished the page.
  open_page();
  if (page_.chars.size() < kPageCharacters) {
    page_.chars.push_back({ch, pitch_, x_, line_});
    page_.lines = std::max(page_.lines, line_ + 1);
  } else {
    warn(kPageFull, "left out a character past a page's " + std::to_string(kPageCharacters), offset_);
  }
  // Moves on even when the character was left out, so what follows keeps its place.
  x_ += advance;
}

void Printer::tab() {
  // Tab stops every 8 columns at the pitch in force.
  double column = std::floor(x_ * pitch_ + 1e-9);
  // At pitch 10, column 3 goes to column 8, 0.8 inch. Eight summed tenths fall just short of 0.8;
  // without the 1e-9 above they would count as column 7 and the tab would stay put.
  double next = (std::floor(column / 8) + 1) * 8 / pitch_;
  x_ = std::min(next, kPrintableWidthIn);
}

void Printer::line_feed() {
  open_page();
  ++line_;
  // Lines run from 0 to 62. The next page opens only when something lands on it, so a spool ending
  // here adds no blank sheet.
  if (line_ >= kPageLines) {  // past the foot of the paper: a new sheet
    finish_page(false);
    line_ = 0;
  }
}

void Printer::form_feed() {
  open_page();
  finish_page(true);
  x_ = 0;
  line_ = 0;
}

void Printer::escape(unsigned char command, std::uint64_t offset) {
  if (command == 'g') {
    pitch_ = 15;
  } else if (command == 'P' || command == '@') {
    pitch_ = 10;
  } else {
    char name[32];
    if (command > 0x20 && command < 0x7F)
      std::snprintf(name, sizeof name, "skipped ESC %c", command);
    else
      std::snprintf(name, sizeof name, "skipped ESC 0x%02X", command);
    warn(command, name, offset);
  }
}

// The page being printed, begun when something lands on it.
void Printer::open_page() {
  if (open_) return;
  page_.chars.clear();
  page_.lines = 0;
  open_ = true;
}

void Printer::finish_page(bool by_feed) {
  page_.ended_by_feed = by_feed;
  page_.lines = std::max(page_.lines, by_feed ? line_ + (x_ > 0 ? 1 : 0) : line_);
  page_.lines = std::min(page_.lines, kPageLines);
  open_ = false;
  sink_.page(page_);
}

void Printer::warn(std::size_t kind, const std::string& what, std::uint64_t offset) {
  Tally& tally = tallies_[kind];
  if (tally.count++ == 0) {
    tally.what = what;
    kinds_seen_.push_back(kind);
    sink_.warning(what + " at offset " + std::to_string(offset));
  }
  tally.last = offset;
}

void Printer::feed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i, ++offset_) {
    auto ch = static_cast<unsigned char>(bytes[i]);
    if (escaped_) {
      escaped_ = false;
      // The ESC was the byte before, perhaps in an earlier call; offset_ runs on across calls, so
      // this is still its offset.
      escape(ch, offset_ - 1);
      continue;
    }
    switch (ch) {
      case '\r':
        x_ = 0;
        break;
      case '\n':
        x_ = 0;
        line_feed();
        break;
      case '\f':
        form_feed();
        break;
      case '\t':
        tab();
        break;
      case 0x1B:
        escaped_ = true;
        break;
      default:
        if (ch >= 0x20) character(ch);  // other control bytes do nothing
        break;
    }
  }
}

void Printer::finish() {
  if (escaped_) {
    escaped_ = false;
    sink_.warning("ESC at the end of the spool, offset " + std::to_string(offset_ - 1));
  }
  if (open_) finish_page(false);
  for (std::size_t kind : kinds_seen_) {
    const Tally& tally = tallies_[kind];
    // The first was told when it arose, so only the others are counted here.
    if (tally.count > 1)
      sink_.warning(tally.what + ": " + std::to_string(tally.count - 1) + " more times, the last at offset " +
                    std::to_string(tally.last));
  }
  kinds_seen_.clear();
}

Layout lay_out(std::string_view spool) {
  struct Collect : PageSink {
    Layout layout;
    // Copies the page, since the printer clears and refills its own for the next sheet.
    void page(const Page& page) override { layout.pages.push_back(page); }
    void warning(const std::string& text) override { layout.warnings.push_back(text); }
  } collect;
  Printer printer(collect);
  printer.feed(spool);
  printer.finish();
  return std::move(collect.layout);
}

std::vector<Run> runs(const Page& page) {
  std::vector<Run> found;
  // Positions compare to a millionth of an inch: sums of 1/10 and 1/15 drift
  // in the last bits.
  auto follows = [](const Run& run, const Placed& c) {
    // Worked out from the run's start, so rounding does not build up: three characters at pitch 10
    // from 0 end at 0.3.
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
    // May trim the same run twice when blanks that begin no run lie between; the second time
    // changes nothing.
    if (!found.empty()) close();
    if (c.ch != ' ') found.push_back({c.line, c.pitch, c.x_in, std::string(1, static_cast<char>(c.ch))});
  }
  if (!found.empty()) close();
  return found;
}

std::string page_text(const Page& page) {
  // Characters by line, in column order; one printed over another keeps
  // the last.
  // Position keys in 1/3000 inch: exact for 10 and 15 characters per inch.
  std::vector<std::map<long, std::pair<unsigned char, int>>> lines(static_cast<std::size_t>(page.lines));
  for (const Placed& c : page.chars) {
    if (c.line >= page.lines) continue;
    // One column is 300 units at pitch 10 and 200 at pitch 15; the map sorts them from left to
    // right.
    lines[static_cast<std::size_t>(c.line)][std::lround(c.x_in * 3000)] = {c.ch, c.pitch};
  }
  std::string text;
  for (const auto& line : lines) {
    std::string bytes;
    double next_x = 0;  // where the next character would stand
    for (const auto& [key, placed] : line) {
      double x = static_cast<double>(key) / 3000;
      // A gap (a tab, a carriage return) shows as blanks at that pitch.
      long blanks = std::lround((x - next_x) * placed.second);
      // After one character at pitch 10, a tab to 0.8 inch gives (0.8 - 0.1) * 10 = 7 blanks;
      // overlapping characters give none.
      if (blanks > 0) bytes.append(static_cast<std::size_t>(blanks), ' ');
      bytes += static_cast<char>(placed.first);
      next_x = x + 1.0 / placed.second;
    }
    // Converted only now, so that each byte is one column while the blanks are counted.
    text += dw::cp437_to_utf8(bytes) + "\n";
  }
  if (page.ended_by_feed) text += "\f";
  return text;
}

std::string first_heading(const Page& page) {
  std::string text = page_text(page);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string heading;
    for (std::size_t i = start; i < end; ++i) {
      // page_text() puts the form feed after the last newline, where it must not pass for a
      // heading.
      bool blank = text[i] == ' ' || text[i] == '\f';
      if (!blank)
        heading += text[i];
      else if (!heading.empty() && heading.back() != ' ')
        heading += ' ';
    }
    while (!heading.empty() && heading.back() == ' ') heading.pop_back();
    if (!heading.empty()) return heading;
    start = end + 1;
  }
  return "";
}

}  // namespace prn
