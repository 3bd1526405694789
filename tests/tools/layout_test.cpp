/*
 * Checks how a printer's byte stream becomes pages of placed characters, each with a line, a pitch
 * and an x in inches, and which warnings come with them. Most tests give a whole spool to lay_out
 * and compare its pages, the text from page_text or the stretches from runs. One drives a Printer
 * through feed and finish instead, collecting pages and warnings in a PageSink, and expects the
 * same result wherever the spool is cut. Offsets in warnings count bytes from the start of the
 * spool.
 */
#include <gtest/gtest.h>

#include "layout.h"

namespace prn {
namespace {

// The text of every page of a spool.
std::string text_of(std::string_view spool) {
  std::string text;
  // Nothing is put between pages, because the text of a page ended by a form feed already closes
  // with \f.
  for (const Page& page : lay_out(spool).pages) text += page_text(page);
  return text;
}

TEST(SpoolLayout, FormFeedsMakePagesAndAFinalOneNoEmptyPage) {
  // A form feed ends the current page even when it is blank, so "a\f\f" makes two. A pitch change
  // after the last feed prints nothing and opens no page.
  struct Case {
    const char* spool;
    std::size_t pages;
  } cases[] = {{"", 0},           {"a\r\n", 1},     {"a\r\n\f", 1},       {"a\f\f", 2},
               {"\f", 1},         {"a\fb", 2},      {"\x1bg" "a\f\x1bP", 1}, {"a\f\f\f", 3}};
  for (const Case& c : cases) EXPECT_EQ(lay_out(c.spool).pages.size(), c.pages) << c.spool;
}

TEST(SpoolLayout, PitchSetsTheCharacterAdvance) {
  Layout layout = lay_out("AB\x1bgCD\x1bP" "E\x1b@" "F");
  const auto& chars = layout.pages.at(0).chars;
  ASSERT_EQ(chars.size(), 6u);
  EXPECT_DOUBLE_EQ(chars[1].x_in, 0.1);
  EXPECT_DOUBLE_EQ(chars[2].x_in, 0.2);
  EXPECT_EQ(chars[2].pitch, 15);
  // Each character advances by the pitch in force when it prints: C and D take 1/15 inch each, so
  // E stands at 0.2 + 2/15 and F a tenth further on.
  EXPECT_NEAR(chars[3].x_in, 0.2 + 1.0 / 15, 1e-12);
  EXPECT_EQ(chars[4].pitch, 10);
  EXPECT_NEAR(chars[5].x_in, 0.2 + 2.0 / 15 + 0.1, 1e-12);
  EXPECT_TRUE(layout.warnings.empty());
}

TEST(SpoolLayout, LongLinesWrapAndLongPagesContinue) {
  std::string line(129, 'x');
  EXPECT_EQ(text_of("\x1bg" + line + "\r\nnext\r\n"), std::string(120, 'x') + "\n" + std::string(9, 'x') + "\nnext\n");
  EXPECT_EQ(lay_out(std::string(81, 'y')).pages[0].chars.back().line, 1);

  std::string lines;
  for (int i = 0; i < 70; ++i) lines += std::to_string(i) + "\r\n";
  Layout long_page = lay_out(lines + "\f");
  ASSERT_EQ(long_page.pages.size(), 2u);
  EXPECT_EQ(long_page.pages[0].lines, kPageLines);
  EXPECT_EQ(long_page.pages[1].chars.front().ch, '6');  // line 63 opens the second sheet
  EXPECT_EQ(long_page.pages[1].chars.front().line, 0);
}

TEST(SpoolLayout, ThePrintableAreaIsCentredAcrossLetterAndA4) {
  for (const Paper& paper : {kLetter, kA4}) {
    Origin origin = printable_origin(paper);
    double right = paper.width_in - origin.left_in - kPrintableWidthIn;
    EXPECT_NEAR(origin.left_in, right, 1e-12) << paper.name;
    EXPECT_DOUBLE_EQ(origin.top_in, kTopMarginIn) << paper.name;
    // The 63 lines leave at least the top margin at the foot of either sheet.
    EXPECT_LE(origin.top_in * 2 + kPageLines / kLinesPerInch, paper.height_in + 1e-12) << paper.name;
  }
  // Half of what the paper leaves beside the printable width: 8.5 inches less 8 gives 0.25 on each
  // side.
  EXPECT_DOUBLE_EQ(printable_origin(kLetter).left_in, 0.25);
  EXPECT_NEAR(printable_origin(kA4).left_in, 0.135, 1e-12);
}

TEST(SpoolLayout, LineEndsTabsAndCarriageReturns) {
  // A bare LF also returns to the left edge, a tab from column 0 goes to column 8, and after a
  // lone CR the A replaces the x in the text. The 0x07 byte leaves no mark.
  EXPECT_EQ(text_of("a\nb\r\n\tc\r\nxyz\rA\r\n\x07\f"),
            "a\nb\n        c\nAyz\n\f");
  // Code page 437 bytes come out as their glyphs.
  EXPECT_EQ(text_of("\xC9\xCD\xBB\r\n"), "╔═╗\n");
}

TEST(SpoolLayout, UnknownEscapeSequencesAreSkippedWithAWarning) {
  // The literal is split before E because E is a hex digit and would be read as part of \x1b.
  Layout layout = lay_out("ab\x1b" "E" "cd\x1b\x0f");
  EXPECT_EQ(page_text(layout.pages.at(0)), "abcd\n");
  EXPECT_EQ(layout.warnings,
            (std::vector<std::string>{"skipped ESC E at offset 2", "skipped ESC 0x0F at offset 6"}));
}

TEST(SpoolLayout, RunsAreStretchesOfOneLineAtOnePitch) {
  // Spaces inside a run stay in it and those around it go; a pitch change,
  // a tab and a carriage return begin a new run; a line of blanks has none.
  Layout layout = lay_out("  ab cd  \x1bg" "ef\x1bP\tgh\rXY \r\n   \r\n\x1bgz");
  // The nine characters at 10 per inch put "ef" at 0.9; it ends near 1.03, and the tab moves on to
  // column 16, at 1.6.
  std::vector<prn::Run> found = runs(layout.pages.at(0));
  struct Expected {
    int line, pitch;
    double x_in;
    const char* bytes;
  } expected[] = {{0, 10, 0.2, "ab cd"}, {0, 15, 0.9, "ef"}, {0, 10, 1.6, "gh"}, {0, 10, 0.0, "XY"},
                  {2, 15, 0.0, "z"}};
  // Must stop the test on a mismatch, since the loop indexes expected by found's size.
  ASSERT_EQ(found.size(), std::size(expected));
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].line, expected[i].line) << i;
    EXPECT_EQ(found[i].pitch, expected[i].pitch) << i;
    EXPECT_NEAR(found[i].x_in, expected[i].x_in, 1e-9) << i;
    EXPECT_EQ(found[i].bytes, expected[i].bytes) << i;
  }
}

}  // namespace
}  // namespace prn

namespace prn {
namespace {

// What a printer handed on, and when: pages counted as they came.
struct Recorded : PageSink {
  std::vector<std::string> pages;  // each page's text, pitches and lines
  std::vector<std::string> warnings;
  void page(const Page& page) override {
    // Flattened to one string so that whole pages compare with ==.
    std::string seen = page_text(page) + (page.ended_by_feed ? "|fed " : "|") + std::to_string(page.lines);
    for (const Placed& c : page.chars) seen += " " + std::to_string(c.pitch);
    pages.push_back(seen);
  }
  void warning(const std::string& text) override { warnings.push_back(text); }
};

TEST(SpoolLayout, ASpoolFedInPiecesPrintsAsWholeWhereverItIsCut) {
  // Cut anywhere, an ESC sequence among them, and a page is handed on as
  // soon as it is finished, before the spool ends.
  const std::string spool = "ab\x1bgcd\x1b" "E\r\n\tx\f\x1bPyz\r\n\fq\x1b";
  Recorded whole;
  Printer printer(whole);
  printer.feed(spool);
  // The two form feeds have finished two pages; the one holding q waits for finish, as more input
  // could still follow.
  EXPECT_EQ(whole.pages.size(), 2u);
  printer.finish();
  ASSERT_EQ(whole.pages.size(), 3u);
  EXPECT_EQ(whole.warnings, (std::vector<std::string>{"skipped ESC E at offset 6",
                                                      "ESC at the end of the spool, offset 21"}));
  // Both ends are included, so one piece may be empty. A cut at 7 parts ESC from its E, which the
  // Printer must remember between calls.
  for (std::size_t cut = 0; cut <= spool.size(); ++cut) {
    Recorded pieces;
    Printer fed(pieces);
    fed.feed(std::string_view(spool).substr(0, cut));
    fed.feed(std::string_view(spool).substr(cut));
    fed.finish();
    EXPECT_EQ(pieces.pages, whole.pages) << "cut at " << cut;
    EXPECT_EQ(pieces.warnings, whole.warnings) << "cut at " << cut;
  }
}

TEST(SpoolLayout, RepeatedWarningsAreCountedAndToldOnceAtTheEnd) {
  // ESC X stands at offsets 0, 4 and 8: the first is reported at once, the other two only in the
  // closing count.
  Layout layout = lay_out("\x1bX\x1bY\x1bX..\x1bX\x1b\x01");
  EXPECT_EQ(layout.warnings, (std::vector<std::string>{"skipped ESC X at offset 0", "skipped ESC Y at offset 2",
                                                       "skipped ESC 0x01 at offset 10",
                                                       "skipped ESC X: 2 more times, the last at offset 8"}));
}

TEST(SpoolLayout, APagePrintedOverAndOverKeepsItsFirstCharactersOnly) {
  std::string spool = "\x1bg";
  for (std::size_t i = 0; i < kPageCharacters + 3; ++i) spool += "A\r";
  Layout layout = lay_out(spool + "\fB");
  ASSERT_EQ(layout.pages.size(), 2u);
  EXPECT_EQ(layout.pages[0].chars.size(), kPageCharacters);
  EXPECT_EQ(page_text(layout.pages[0]), "A\n\f");
  EXPECT_EQ(page_text(layout.pages[1]), "B\n");  // the next sheet is not held back
  std::string limit = std::to_string(kPageCharacters);
  EXPECT_EQ(layout.warnings,
            (std::vector<std::string>{
                "left out a character past a page's " + limit + " at offset " + std::to_string(2 + 2 * kPageCharacters),
                "left out a character past a page's " + limit + ": 2 more times, the last at offset " +
                    std::to_string(2 + 2 * (kPageCharacters + 2))}));
}

}  // namespace
}  // namespace prn
