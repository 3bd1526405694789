/*
 * Checks the printed standings of two leagues against exact text, and the rule that turns control
 * bytes in a file's text into question marks. The helpers fill team records and division orders,
 * the model makes standings of them, and a collecting printer keeps the result both as text and as
 * the bytes sent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "reports/printed.h"
#include "console/printer.h"
#include "models/catalogue.h"
#include "writer.h"

namespace dw {
namespace {

// Wins and losses narrow to a signed byte, so 128 is stored as -128 and 200 as -56, and the report
// counts with those.
void team(LeagueData& league, int index, const char* name, int wins, int losses) {
  set_text(league.team_name[index], name);
  league.won_lost[index] = {static_cast<std::int8_t>(wins), static_cast<std::int8_t>(losses)};
}

// The list may be shorter than eight, which leaves the other entries as they were, but must not be
// longer.
template <std::size_t N>
void order(std::int8_t (&field)[8], const int (&entries)[N]) {
  for (std::size_t i = 0; i < N; ++i) field[i] = static_cast<std::int8_t>(entries[i]);
}

TEST(Standings, PrintsBothLeaguesExactly) {
  LeagueData a{}, b{};
  set_text(a.name, "Atlantic");
  team(a, 0, "Leaders", 90, 60);
  team(a, 1, "Chasers", 85, 67);     // 6.0 behind
  team(a, 2, "Halfway", 84, 65);     // 5.5
  team(a, 3, "Level", 90, 60);       // 0.0
  team(a, 4, "Better", 91, 58);      // ahead of the leader: -1.5
  team(a, 5, "", 0, 0);              // an empty name
  team(a, 6, "Negative", 200, 10);   // a wins byte of 200 is -56
  team(a, 8, "Westlead", 127, 0);
  // Games behind is half the sum of the two differences, here against Westlead at 127 and 0: 127
  // minus -128 is 255, plus 127 losses makes 382, so 191.0.
  team(a, 9, "Far Back", 128, 127);  // 191.0 behind: the field grows
  team(a, 10, "Ten", 100, 20);
  team(a, 11, "Eleven", 127, 0);
  team(a, 12, "Twelve", 120, 10);
  team(a, 13, "Thirteen", 117, 9);
  team(a, 14, "Fourteen Chars", 50, 50);
  // The eighth places, 99 here and -5 in the West, name no team, and the expected text has seven
  // rows for this league.
  order(a.east_order, {0, 1, 2, 3, 4, 5, 6, 99});
  order(a.west_order, {8, 9, 10, 11, 12, 13, 14, -5});
  // Entries that name no team leave their half blank; so does a West whose
  // leader entry names none, for games behind.
  team(b, 0, "Alpha", 10, 5);
  team(b, 1, "Beta", 8, 7);
  team(b, 2, "Gamma", 3, 12);
  team(b, 3, "Delta", 7, 8);
  order(b.east_order, {0, 1, 16, 2, -1, 3, 0, 0});
  // West lists the same four teams as East, since the order entries and not the slots decide the
  // half. The last two places name Alpha and Beta again, yet the expected text ends after six
  // rows.
  order(b.west_order, {-128, 3, 2, 1, 0, 127, 1, 1});

  CollectingPrinter out;
  catalogue::Standings::print(models::standings(a, b), out);
  EXPECT_EQ(out.text(),
            "      Atlantic League Standings\n"
            "     East             W   L   GB   West            W   L   GB\n"
            "     ___________________________   __________________________\n"
            "     Leaders         90  60   -    Westlead       127   0   - \n"
            "     Chasers         85  67  6.0   Far Back       -128 127  191.0\n"
            "     Halfway         84  65  5.5   Ten            100  20  23.5\n"
            "     Level           90  60  0.0   Eleven         127   0  0.0 \n"
            "     Better          91  58  -1.5  Twelve         120  10  8.5 \n"
            "                      0   0  15.0  Thirteen       117   9  9.5 \n"
            "     Negative       -56  10  48.0  Fourteen Chars  50  50  63.5\n"
            "\n"
            "               League Standings\n"
            "     East             W   L   GB   West            W   L   GB\n"
            "     ___________________________   __________________________\n"
            "     Alpha           10   5   -                               \n"
            "     Beta             8   7  2.0   Delta            7   8      \n"
            "                                   Gamma            3  12      \n"
            "     Gamma            3  12  7.0   Beta             8   7      \n"
            "                                   Alpha           10   5      \n"
            "     Delta            7   8  3.0                               \n"
            "\f");
  // Every line end reaches the printer as CR LF.
  EXPECT_EQ(out.bytes().substr(0, 33), "      Atlantic League Standings\r\n");
}

TEST(PrinterText, ControlBytesOfAFileTextGoToThePrinterAsQuestionMarks) {
  // The field is a std::string so that a case can hold a zero byte. Some literals are split after
  // an escape because the C that follows would be read as one more hex digit.
  struct Case {
    std::string field;  // the file's bytes
    std::string printed;
  } cases[] = {
      {"Plain Name", "Plain Name"},
      {"\x1b" "C\x01" "Club", "?C?Club"},  // ESC C 1: a page length of one line
      {"Page\fBreak", "Page?Break"},
      {"CR\rLF\nEnd", "CR?LF?End"},
      {"Tab\tbed", "Tab?bed"},
      {std::string("Short\0\x1b" "hidden", 12), "Short"},  // the text ends at its zero byte
      {"Rub\x7Fout", "Rub?out"},
      {"\x1f\x20\x7e", "? ~"},
      {"\x80\x9b\xe1\xff", "\x80\x9b\xe1\xff"},  // code page 437 letters and lines print as they are
  };
  for (const Case& c : cases) {
    // At most 14 bytes are copied into 15 zeroed ones, so the text always ends in a zero byte.
    char field[15] = {};
    std::copy(c.field.begin(), c.field.begin() + std::min<std::size_t>(c.field.size(), 14), field);
    CollectingPrinter printed;
    report_printf(printed, "%s", printer_text(models::FileText(field)));
    EXPECT_EQ(printed.text(), c.printed) << c.field;
  }

  // In a report every column stays where it was.
  LeagueData a{}, b{};
  team(a, 0, "\x1b" "C\x01\f\r\nX", 9, 1);
  CollectingPrinter out;
  catalogue::Standings::print(models::standings(a, b), out);
  std::string text = out.text();
  EXPECT_NE(text.find("     ?C????X          9   1   -    "), std::string::npos) << text;
  // Line feeds are left out of this search because the report ends its own rows with them. The
  // form feed is counted instead, and the one allowed is the report's close.
  EXPECT_EQ(text.find_first_of("\x01\x1b\r"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
}

}  // namespace
}  // namespace dw
