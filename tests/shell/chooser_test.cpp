/*
 * Plays the team chooser through whole program runs: typed lines go in, and the team files tried,
 * the screens recorded at reads and the printer's bytes are checked. Reads count from zero, with
 * the title at 0, the menu at 1 and the chooser's list at 2, so each typed string starts with a
 * line end for the title. The file store records what was tried, so each run gets a fresh one.
 */
#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/session_run.h"

namespace dw {
namespace {

using test::MemoryFiles;
using test::run_program;

// A league pair with the slots the chooser's rules tell apart.
MemoryFiles chooser_files() {
  LeagueData a{}, b{};
  set_text(a.name, "Atlantic");
  set_text(b.name, "Frontier");
  // Sets the name and the file apart, because the name decides what the list shows and the file
  // decides whether the number can be chosen.
  auto slot = [](LeagueData& league, int index, const char* name, const char* file) {
    set_text(league.team_name[index], name);
    set_text(league.team_file[index], file);
  };
  slot(a, 0, "First A", "firsta");
  slot(a, 3, "", "noname");         // shown as Not Available, still chosen
  slot(a, 4, "Ghost Town", "");      // shown, but cannot be chosen
  // Numbers on the list start at 1, so slot 6 answers to 7. League b goes on from 17, which makes
  // its slot 15 number 32.
  slot(a, 6, "Seventh", "seven");
  slot(a, 15, "Fourteen Chars", "lasta");
  slot(b, 0, "First B", "firstb");
  slot(b, 15, "Last B", "lastb");
  slot(b, 14, "Line\nEnd\x1b", "");  // data bytes are glyphs, not controls
  MemoryFiles files;
  files.put("dh.lgu", encode_league(a));
  files.put("nondh.lgu", encode_league(b));
  TeamData team{};
  for (const char* name : {"firsta", "noname", "seven", "lasta", "firstb", "lastb"}) {
    set_text(team.team_name, name);
    files.put(std::string(name) + ".tms", encode_team(team));
  }
  return files;
}

// A run opens the league files too, so names are kept by their .tms ending. The length test keeps
// the subtraction from going below zero.
std::vector<std::string> team_files_tried(const MemoryFiles& files) {
  std::vector<std::string> tried;
  for (const std::string& name : files.tried())
    if (name.size() > 4 && name.substr(name.size() - 4) == ".tms") tried.push_back(name);
  return tried;
}

TEST(TeamChooser, TakesTheNumberAtTheStartOfTheLine) {
  // Leading blanks, a tab or a plus are accepted, and whatever follows the digits is ignored.
  // Number 5 has a name but no file and is refused. 4294967297 is 2 to the 32nd plus 1 and must be
  // refused too, not wrap round to team 1.
  struct Case {
    const char* answer;
    const char* file;  // nullptr: the message path
  } cases[] = {
      {"1", "firsta.tms"}, {"16", "lasta.tms"},  {"17", "firstb.tms"}, {"32", "lastb.tms"},
      {" 7", "seven.tms"}, {"7abc", "seven.tms"}, {"+7", "seven.tms"},  {"\t 7 9", "seven.tms"},
      {"4", "noname.tms"}, {"33", nullptr},       {"-1", nullptr},      {"", nullptr},
      {"x", nullptr},      {"5", nullptr},        {"6", nullptr},       {"- 7", nullptr},
      {"99999999999999999999", nullptr},          {"4294967297", nullptr},
  };
  for (const Case& c : cases) {
    MemoryFiles files = chooser_files();
    // On the message path: two ENTERs, the list again, then 0.
    std::string typed = std::string("\ns\n") + c.answer + "\n" + (c.file ? "e\n" : "\n\n0\n");
    auto r = run_program(typed, files);
    EXPECT_EQ(r->status, 0) << c.answer;
    std::vector<std::string> expected;
    if (c.file) expected.push_back(c.file);
    EXPECT_EQ(team_files_tried(files), expected) << c.answer;
    // Reads: title, menu, the number, then the menu again and e; or the two
    // silent reads, the list again and 0.
    EXPECT_EQ(r->console.reads(), c.file ? 4 : 6) << c.answer;
    if (!c.file) {
      test::expect_screen(r->console.screen_at_read(4), "no_such_team",
                          "The answer to a team's number that names no team, as it waits for ENTER.");
      // The silent read shows the list still.
      EXPECT_EQ(r->console.screen_at_read(3).text_at(18, 22, 40),
                "Which team do you want to use (0 exits)?");
    }
  }
}

TEST(TeamChooser, ShowsBothLeaguesSideBySide) {
  MemoryFiles files = chooser_files();
  auto r = run_program("\nb\n0\n", files);
  const Screen& list = r->console.screen_at_read(2);
  EXPECT_EQ(list.text_at(1, 1, 1), "\xC9");
  EXPECT_EQ(list.text_at(79, 24, 1), "\xBC");
  EXPECT_EQ(list.text_at(20, 2, 38), " Atlantic League       Frontier League");
  EXPECT_EQ(list.text_at(17, 4, 44), " 1.  First A             17.  First B       ");
  // Slot n sits on row 4 plus n, so slot 3 is on row 7 and slot 15 on row 19. League b's half
  // starts 25 columns further right.
  EXPECT_EQ(list.text_at(17, 7, 44), " 4.  Not Available       20.  Not Available ");
  EXPECT_EQ(list.text_at(17, 8, 44), " 5.  Ghost Town          21.  Not Available ");
  EXPECT_EQ(list.text_at(17, 19, 44), "16.  Fourteen Chars      32.  Last B        ");
  EXPECT_EQ(list.text_at(47, 18, 14), "Line\nEnd\x1b     ");
  EXPECT_EQ(list.text_at(18, 22, 42), "Which team do you want to use (0 exits)?  ");
  for (int row = 2; row <= 23; ++row)
    for (int column = 2; column <= 78; ++column)
      ASSERT_EQ(list.cell(column, row).attribute, 0x1E) << column << "," << row;
  // The prompt starts at column 18 and has 42 characters with its two closing blanks, which puts
  // the cursor at 60.
  EXPECT_EQ(list.cursor_column, 60);
  EXPECT_EQ(list.cursor_row, 22);
}

// Choosing 0 ends the program with status 0 but skips the printer's closing: it has had ESC g from
// the start and nothing more, and it stays open.
TEST(TeamChooser, ZeroEndsWithoutEscP) {
  MemoryFiles files = chooser_files();
  auto r = run_program("\np\n0\n", files);
  EXPECT_EQ(r->status, 0);
  EXPECT_EQ(r->printer.bytes(), "\x1bg");
  EXPECT_FALSE(r->printer.closed());
  EXPECT_EQ(r->console.text_at(1, 1, 20), "Dugoutwise Softworks");
  EXPECT_EQ(r->console.attribute(), 0x07);
  EXPECT_EQ(r->console.cursor_row(), 10);
  EXPECT_TRUE(team_files_tried(files).empty());
}

TEST(TeamChooser, DigitAtTheSilentReadLeavesItsLineEndForTheNext) {
  MemoryFiles files = chooser_files();
  // "9" answers the silent read, its line end the "Press ENTER" read.
  auto r = run_program("\nh\n33\n9\n1\ne\n", files);
  EXPECT_EQ(r->status, 0);
  // This file shows that the 1 reached the list: had the 9 taken its line end along, the ENTER
  // read would have used up the 1.
  EXPECT_EQ(team_files_tried(files), std::vector<std::string>{"firsta.tms"});
}

TEST(TeamChooser, EveryTeamKeyLoadsTheChosenTeam) {
  for (const char* key : {"p", "S", "h", "B"}) {
    MemoryFiles files = chooser_files();
    auto r = run_program(std::string("\n") + key + "\n32\ne\n", files);
    EXPECT_EQ(r->status, 0) << key;
    EXPECT_EQ(team_files_tried(files), std::vector<std::string>{"lastb.tms"}) << key;
  }
  for (const char* key : {"c", "G", "i"}) {  // these never show the chooser
    MemoryFiles files = chooser_files();
    auto r = run_program(std::string("\n") + key + "\n1\ne\n", files);
    // Read 2 is the first one after the menu's answer, where the chooser would show its question.
    EXPECT_NE(r->console.screen_at_read(2).text_at(18, 22, 5), "Which") << key;
  }
}

TEST(TeamChooser, MissingTeamFileEndsWithItsName) {
  MemoryFiles files = chooser_files();
  files.remove("seven.tms");
  // The standings are printed first, so the printer already holds a full report when team 7 fails
  // to load.
  auto r = run_program("\nc\nS\n7\n", files);
  EXPECT_EQ(r->status, 1);
  EXPECT_EQ(r->console.messages(), "Cannot open file seven.tms\n");
  std::string bytes = r->printer.bytes();
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\r\n\f");  // the standings stay, no ESC P
  EXPECT_FALSE(r->printer.closed());
}

}  // namespace
}  // namespace dw
