#include <gtest/gtest.h>

#include "layout.h"

namespace prn {
namespace {

TEST(SpoolLayout, FormFeedsMakePagesAndAFinalOneNoEmptyPage) {
  struct Case {
    const char* spool;
    std::size_t pages;
  } cases[] = {{"", 0},           {"a\r\n", 1},     {"a\r\n\f", 1},       {"a\f\f", 2},
               {"\f", 1},         {"a\fb", 2},      {"\x1bg" "a\f\x1bP", 1}, {"a\f\f\f", 3}};
  for (const Case& c : cases) EXPECT_EQ(lay_out(c.spool, kLetter).pages.size(), c.pages) << c.spool;
}

TEST(SpoolLayout, PitchSetsTheCharacterAdvance) {
  Layout layout = lay_out("AB\x1bgCD\x1bP" "E\x1b@" "F", kLetter);
  const auto& chars = layout.pages.at(0).chars;
  ASSERT_EQ(chars.size(), 6u);
  EXPECT_DOUBLE_EQ(chars[1].x_in, 0.1);
  EXPECT_DOUBLE_EQ(chars[2].x_in, 0.2);
  EXPECT_EQ(chars[2].pitch, 15);
  EXPECT_NEAR(chars[3].x_in, 0.2 + 1.0 / 15, 1e-12);
  EXPECT_EQ(chars[4].pitch, 10);
  EXPECT_NEAR(chars[5].x_in, 0.2 + 2.0 / 15 + 0.1, 1e-12);
  EXPECT_TRUE(layout.warnings.empty());
}

TEST(SpoolLayout, LongLinesWrapAndLongPagesContinue) {
  std::string line(129, 'x');
  Layout wrapped = lay_out("\x1bg" + line + "\r\nnext\r\n", kLetter);
  EXPECT_EQ(page_text(wrapped), std::string(120, 'x') + "\n" + std::string(9, 'x') + "\nnext\n");
  EXPECT_EQ(lay_out(std::string(81, 'y'), kLetter).pages[0].chars.back().line, 1);

  std::string lines;
  for (int i = 0; i < 70; ++i) lines += std::to_string(i) + "\r\n";
  Layout long_page = lay_out(lines + "\f", kLetter);
  ASSERT_EQ(long_page.pages.size(), 2u);
  EXPECT_EQ(lines_per_page(kLetter), 63);
  EXPECT_EQ(lines_per_page(kA4), 67);
  EXPECT_EQ(long_page.pages[1].chars.front().ch, '6');  // line 63 opens the second sheet
  EXPECT_EQ(long_page.pages[1].chars.front().line, 0);
  EXPECT_EQ(lay_out(lines + "\f", kA4).pages.size(), 2u);
}

TEST(SpoolLayout, LineEndsTabsAndCarriageReturns) {
  EXPECT_EQ(page_text(lay_out("a\nb\r\n\tc\r\nxyz\rA\r\n\x07\f", kLetter)),
            "a\nb\n        c\nAyz\n\f");
  // Code page 437 bytes come out as their glyphs.
  EXPECT_EQ(page_text(lay_out("\xC9\xCD\xBB\r\n", kLetter)), "╔═╗\n");
}

TEST(SpoolLayout, UnknownEscapeSequencesAreSkippedWithAWarning) {
  Layout layout = lay_out("ab\x1b" "E" "cd\x1b\x0f", kLetter);
  EXPECT_EQ(page_text(layout), "abcd\n");
  EXPECT_EQ(layout.warnings,
            (std::vector<std::string>{"skipped ESC E at offset 2", "skipped ESC 0x0F at offset 6"}));
}

}  // namespace
}  // namespace prn
