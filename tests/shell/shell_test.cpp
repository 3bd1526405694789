#include <gtest/gtest.h>

#include "console/printer.h"
#include "models/catalogue.h"
#include "support/session_run.h"

namespace dw {
namespace {

using test::demo_files;
using test::run_program;

constexpr char kCredits[] = "Dugoutwise Softworks, 27 Bullpen Lane, Box 9, Riverbend, NA 00000-0000";

void expect_text(const Screen& screen, int column, int row, const std::string& text,
                 Attribute attribute) {
  EXPECT_EQ(screen.text_at(column, row, static_cast<int>(text.size())), text)
      << "at " << column << "," << row;
  for (int c = column; c < column + static_cast<int>(text.size()); ++c)
    EXPECT_EQ(screen.cell(c, row).attribute, attribute) << "at " << c << "," << row;
}

// The frame the menus share: corners at columns 1 and 79 of rows 1 and 24,
// nothing in column 80 or row 25.
void expect_frame(const Screen& screen, Attribute attribute) {
  expect_text(screen, 1, 1, "\xC9" + std::string(77, '\xCD') + "\xBB", attribute);
  expect_text(screen, 1, 24, "\xC8" + std::string(77, '\xCD') + "\xBC", attribute);
  for (int row = 2; row <= 23; ++row) {
    expect_text(screen, 1, row, "\xBA", attribute);
    expect_text(screen, 79, row, "\xBA", attribute);
  }
  for (int row = 1; row <= 25; ++row) expect_text(screen, 80, row, " ", attribute);
  expect_text(screen, 1, 25, std::string(80, ' '), attribute);
}

TEST(TitleScreen, ShowsEveryTextInItsColour) {
  auto files = demo_files();
  auto r = run_program("\n", files);
  const Screen& title = r->console.screen_at_read(0);
  expect_frame(title, 0x0D);
  expect_text(title, 35, 10, "WELCOME TO", 0x0E);
  expect_text(title, 33, 13, "DUGOUTWISE 1.0", 0x8C);
  expect_text(title, 39, 15, "by", 0x0A);
  expect_text(title, 30, 17, "Dugoutwise Softworks", 0x09);
  expect_text(title, 29, 18, "27 Bullpen Lane, Box 9", 0x09);
  expect_text(title, 28, 19, "Riverbend, NA 00000-0000", 0x09);
  expect_text(title, 26, 22, "Press ENTER for the Main Menu.", 0x09);
  expect_text(title, 2, 2, std::string(77, ' '), 0x0D);
  EXPECT_EQ(title.cursor_column, 56);
  EXPECT_EQ(title.cursor_row, 22);
}

TEST(MainMenu, ShowsEveryChoiceInYellowOnBlue) {
  auto files = demo_files();
  auto r = run_program("\n", files);
  const Screen& menu = r->console.screen_at_read(1);
  expect_frame(menu, 0x1E);
  expect_text(menu, 25, 5, "     Do you want to print the: ", 0x1E);
  expect_text(menu, 20, 7, "[P]itching Rotation/Lineup information", 0x1E);
  expect_text(menu, 20, 8, "[S]tatistical Information", 0x1E);
  expect_text(menu, 20, 9, "[H]istorical Stats", 0x1E);
  expect_text(menu, 20, 10, "[I]njury Report", 0x1E);
  expect_text(menu, 20, 11, "[G]ames Scheduled", 0x1E);
  expect_text(menu, 20, 12, "[C]urrent Standings", 0x1E);
  expect_text(menu, 20, 13, "[E]xit the program", 0x1E);
  expect_text(menu, 20, 17, "Enter P, S, H, I, G, C, or E: ", 0x1E);
  for (int row : {6, 14, 15, 16}) expect_text(menu, 2, row, std::string(77, ' '), 0x1E);
  EXPECT_EQ(menu.cursor_column, 50);
  EXPECT_EQ(menu.cursor_row, 17);
}

std::string standings_of(const DemoSeason& season) {
  CollectingPrinter out;
  catalogue::Standings::print(models::standings(season.league_a, season.league_b), out);
  return out.bytes();
}

TEST(MainMenu, RestOfTheTitleLineIsTheFirstAnswer) {
  DemoSeason season = make_demo_season();
  auto files = demo_files(season);
  auto r = run_program("xc\ne\n", files);
  EXPECT_EQ(r->status, 0);
  EXPECT_EQ(r->printer.bytes(), "\x1bg" + standings_of(season) + "\x1bP");
  EXPECT_TRUE(r->printer.closed());
  EXPECT_EQ(r->console.reads(), 3);  // title, "c", "e"
}

TEST(MainMenu, AnswersActOnTheirFirstCharacterOnly) {
  DemoSeason season = make_demo_season();
  struct Case {
    const char* typed;
    int reads;
    bool standings;
  } cases[] = {
      {"c\nE\n", 3, false},             // title takes c; the menu sees an empty line
      {"\n \nx\nExit\n", 4, false},     // a blank, x: redrawn; Exit acts as E
      {"\nCurrent\ne\n", 3, true},      // a word beginning with C
      {"\nc\nC\ne\n", 4, true},         // twice
  };
  for (const Case& c : cases) {
    auto files = demo_files(season);
    auto r = run_program(c.typed, files);
    EXPECT_EQ(r->status, 0) << c.typed;
    EXPECT_EQ(r->console.reads(), c.reads) << c.typed;
    std::string standings = c.standings ? standings_of(season) : "";
    if (std::string(c.typed) == "\nc\nC\ne\n") standings += standings;
    EXPECT_EQ(r->printer.bytes(), "\x1bg" + standings + "\x1bP") << c.typed;
  }
}

TEST(ExitSequence, ClosesThePrinterThenShowsTheCredits) {
  auto files = demo_files();
  auto r = run_program("\ne\n", files);
  EXPECT_EQ(r->status, 0);
  EXPECT_EQ(r->printer.bytes(), "\x1bg\x1bP");
  EXPECT_TRUE(r->printer.closed());
  Screen screen = r->console.screen();
  expect_text(screen, 1, 1, kCredits, 0x0D);
  expect_text(screen, 1 + static_cast<int>(sizeof kCredits - 1), 1, "     ", 0x07);
  expect_text(screen, 1, 2, std::string(80, ' '), 0x07);
  expect_text(screen, 1, 25, std::string(80, ' '), 0x07);
  EXPECT_EQ(r->console.attribute(), 0x07);
  EXPECT_EQ(screen.cursor_column, 1);
  EXPECT_EQ(screen.cursor_row, 10);
}

TEST(ExitSequence, EndOfInputAtAnyPromptEndsThroughIt) {
  for (const char* typed : {"", "\n", "\ns\n", "\ns\n-1\n", "\ng\n", "\ng\nh\n", "\ng\nF\n"}) {
    auto files = demo_files();
    auto r = run_program(typed, files);
    EXPECT_EQ(r->status, 0) << typed;
    EXPECT_TRUE(r->printer.closed()) << typed;
    std::string bytes = r->printer.bytes();
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 2), "\x1bg") << typed;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x1bP") << typed;
    expect_text(r->console.screen(), 1, 1, kCredits, 0x0D);
  }
}

TEST(LeagueFiles, FailuresEndWithStatusOneAfterTheTitle) {
  struct Case {
    const char* missing;
    std::size_t dh_size;
    const char* message;     // on standard output; nullptr: the files load
    const char* diagnostic;  // on standard error
  } cases[] = {
      {"dh.lgu", 2816, "Cannot open file",
       "dugoutwise: cannot open dh.lgu in .: No such file or directory"},
      {"nondh.lgu", 2816, "Cannot open file",
       "dugoutwise: cannot open nondh.lgu in .: No such file or directory"},
      {"", 496, "", "dugoutwise: cannot load dh.lgu in .: the file ends before its records do"},
      {"", 497, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    auto files = demo_files();
    files.put("dh.lgu", std::string(c.dh_size, '\0'));
    files.remove(c.missing);
    auto r = run_program("\ne\n", files);
    if (c.message == nullptr) {
      EXPECT_EQ(r->status, 0);
      EXPECT_TRUE(r->diagnostics.empty());
      continue;
    }
    EXPECT_EQ(r->status, 1) << c.missing << c.dh_size;
    EXPECT_EQ(r->console.messages(), c.message);
    EXPECT_EQ(r->diagnostics, std::vector<std::string>{c.diagnostic});
    EXPECT_EQ(r->console.reads(), 1);  // the title screen was answered
    EXPECT_EQ(r->printer.bytes(), "\x1bg");
    EXPECT_FALSE(r->printer.closed());
  }
}

TEST(LeagueFiles, ReadFailuresAreShownAndLoadingGoesOn) {
  auto files = demo_files();
  files.fail_after("nondh.lgu", 17 + 13 * 16 + 14 * 15);  // the last team name fails
  auto r = run_program("\ne\n", files);
  EXPECT_EQ(r->status, 0);
  // The last team name and the sixteen records after it: each read fails.
  std::string expected;
  for (int i = 0; i < 17; ++i) expected += "File read error";
  EXPECT_EQ(r->console.messages(), expected);
  ASSERT_EQ(r->diagnostics.size(), 17u);
  EXPECT_EQ(r->diagnostics[0], "dugoutwise: cannot read nondh.lgu in .: Input/output error");
}

// A printer that stops taking bytes ends the program after the report it
// lost, with status 1; the rest of the session never runs.
class FailingPrinter : public PrinterStream {
 public:
  void write(std::string_view bytes) override {
    if (++writes_ > 1) error_ = "No space left on device";  // ESC g gets through
    (void)bytes;
  }
  void close() override { closed_ = true; }
  std::string error() const override { return error_; }
  bool closed_ = false;

 private:
  int writes_ = 0;
  std::string error_;
};

TEST(Printer, FailureEndsTheProgramAfterTheReport) {
  auto files = demo_files();
  MemoryConsole console("\nc\nc\ne\n");
  FailingPrinter printer;
  Session session(console, printer, files.opener());
  EXPECT_EQ(run(session), 1);
  EXPECT_EQ(console.reads(), 2);  // the title and the menu's first answer only
  EXPECT_FALSE(printer.closed_);
}

}  // namespace
}  // namespace dw
