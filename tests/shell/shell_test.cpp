#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "console/printer.h"
#include "models/catalogue.h"
#include "support/screens.h"
#include "support/session_run.h"

namespace dw {
namespace {

using test::demo_files;
using test::run_program;

// The screens, cell by cell: each kept once in tests/screens/, where the
// tests on a real terminal read them too.

TEST(TitleScreen, ShowsEveryTextInItsColour) {
  auto files = demo_files();
  auto r = run_program("\n", files);
  test::expect_screen(r->console.screen_at_read(0), "title", "The title screen, as it waits for ENTER.");
}

TEST(MainMenu, ShowsEveryChoiceInYellowOnBlue) {
  auto files = demo_files();
  auto r = run_program("\n", files);
  test::expect_screen(r->console.screen_at_read(1), "menu", "The main menu, as it waits for the answer.");
}

TEST(MainMenu, TheLettersAreOneEachAndSayWhatTheyDo) {
  std::set<char> letters;
  int shown = 0;
  for (const catalogue::Entry* entry : catalogue::Reports::entries()) {
    char letter = entry->menu.letter;
    if (letter == '\0') continue;
    EXPECT_TRUE(letter >= 'A' && letter <= 'Z') << entry->name;
    EXPECT_TRUE(letters.insert(letter).second) << entry->name;
    EXPECT_STRNE(entry->menu.help, "") << entry->name;
    if (entry->menu.shown) {
      ++shown;
      EXPECT_NE(std::string(entry->menu.text).find(std::string("[") + letter + "]"), std::string::npos)
          << entry->name;
    }
    // What the menu does needs a letter; what the site alone has, none.
    EXPECT_NE(entry->needs, catalogue::Needs::site) << entry->name;
  }
  // The menu's lines from row 7 to the blank row above the prompt.
  EXPECT_LE(shown, 9);
}

// The lines of a file that match a pattern, each as its first group.
std::set<std::string> matches_in(const std::string& path, const std::regex& pattern) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::set<std::string> found;
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_match(line, m, pattern)) found.insert(m[1]);
  return found;
}

TEST(MainMenu, TheManualsTellOfEveryLetter) {
  // A report added to the catalogue is added to the manual page's list of
  // letters and to the README's table, and one that goes leaves both.
  std::set<std::string> letters;
  for (const catalogue::Entry* entry : catalogue::Reports::entries())
    if (entry->menu.letter != '\0') letters.insert(std::string(1, entry->menu.letter));
  std::string source = DW_SOURCE_DIR;
  EXPECT_EQ(matches_in(source + "/man/dugoutwise.1", std::regex("\\.It Ic ([A-Z])")), letters);
  EXPECT_EQ(matches_in(source + "/README.md", std::regex("\\| ([A-Z]) \\| .*")), letters);
}

TEST(MainMenu, TheTeamListShowsBothLeaguesSlots) {
  auto files = demo_files();
  auto r = run_program("\ns\n", files);
  test::expect_screen(r->console.screen_at_read(2), "teams",
                      "The demo league's team list, as it waits for a team's number.");
}

TEST(MainMenu, ATeamThatIsNoneIsToldSo) {
  auto files = demo_files();
  auto r = run_program("\ns\n33\n\n\n0\n", files);
  test::expect_screen(r->console.screen_at_read(4), "no_such_team",
                      "The answer to a team's number that names no team, as it waits for ENTER.");
}

TEST(MainMenu, TheScheduleAsksWhichStretch) {
  auto files = demo_files();
  auto r = run_program("\ng\n", files);
  test::expect_screen(r->console.screen_at_read(2), "schedule",
                      "The schedule's first question, as it waits for the answer.");
}

std::string standings_of(const DemoSeason& season) {
  CollectingPrinter out;
  catalogue::Standings::print(models::standings(season.league_a, season.league_b), out);
  return out.bytes();
}

TEST(MainMenu, RestOfTheTitleLineIsTheFirstAnswer) {
  DemoSeason season = make_demo_season();
  auto files = demo_files(season);
  // The title takes the x alone and leaves "c" and its line end for the menu. If it took the whole
  // line, the menu would read e first and print nothing.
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
    // The title's read counts too: in the first case the title, the empty line and E make 3.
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
    // This input asks twice, so the report must come twice in a row between a single ESC g and a
    // single ESC P.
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
  test::expect_screen(r->console.screen(), "closing", "The closing screen, as the program ends.");
  EXPECT_EQ(r->console.attribute(), 0x07);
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
    test::expect_screen(r->console.screen(), "closing", "The closing screen, as the program ends.");
  }
}

TEST(LeagueFiles, FailuresEndWithStatusOneAfterTheTitle) {
  struct Case {
    const char* missing;
    // 496 bytes are too few and 497 load without a message, so the two cases pin the limit to the
    // byte.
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
    // This must follow the put: when dh.lgu is the missing file, a later put would bring it back.
    files.remove(c.missing);
    auto r = run_program("\ne\n", files);
    if (c.message == nullptr) {
      EXPECT_EQ(r->status, 0);
      EXPECT_TRUE(r->diagnostics.empty());
      continue;
    }
    EXPECT_EQ(r->status, 1) << c.missing << c.dh_size;
    // When a league file cannot be opened, the screen shows neither its name nor a line end,
    // unlike the message for a team file; the name is in the diagnostic.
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
  // The messages have no line end, so all seventeen run together in one string.
  for (int i = 0; i < 17; ++i) expected += "File read error";
  EXPECT_EQ(r->console.messages(), expected);
  // ASSERT, because the next line indexes the first diagnostic.
  ASSERT_EQ(r->diagnostics.size(), 17u);
  EXPECT_EQ(r->diagnostics[0], "dugoutwise: cannot read nondh.lgu in .: Input/output error");
}

// A printer that stops taking bytes ends the program after the report it
// lost, with status 1; the rest of the session never runs.
class FailingPrinter : public PrinterStream {
 public:
  // write returns nothing, so a failure shows only through error(). The first call passes; the
  // second sets the text, which then stays set.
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
  // Put together by hand so that the session prints to the failing printer.
  Session session(console, printer, files.opener());
  EXPECT_EQ(run(session), 1);
  // The second c and the e stay unread: the error is acted on after the first report, before the
  // menu asks again.
  EXPECT_EQ(console.reads(), 2);  // the title and the menu's first answer only
  EXPECT_FALSE(printer.closed_);
}

}  // namespace
}  // namespace dw
