/*
 * Checks the disabled list and the season schedule from data built in memory, with the printed
 * text as the main evidence. Some tests hand the leagues to the models directly, while others run
 * the whole program on typed input, which needs the league files in the store before the run
 * starts. For the schedule, typed answers become a day range, the range becomes days, and the
 * printed days are parsed back into date labels and page ends.
 */
#include <gtest/gtest.h>

#include <regex>

#include "console/memory_console.h"
#include "console/printer.h"
#include "models/catalogue.h"
#include "support/memory_files.h"
#include "support/session_run.h"
#include "writer.h"

namespace dw {
namespace {

// Two leagues whose team files hold injured and healthy players.
struct InjuryLeague {
  LeagueData a{}, b{};
  test::MemoryFiles files;

  InjuryLeague() {
    set_text(a.team_file[0], "hurt");
    set_text(a.team_file[2], "healthy");   // slot 1 is empty: no file is opened for it
    set_text(b.team_file[5], "late");
    TeamData hurt{};
    set_text(hurt.team_name, "Hurt Club");  // the name from the team file itself
    // The day counts straddle the edge of a signed byte: 127 and 1 are listed, while 0, 128 and
    // 255 must leave their players off the list.
    set_player(hurt, 3, "Bruised", "Bo", 127);
    set_player(hurt, 7, "Zero", "Days", 0);
    set_player(hurt, 9, "Sprained", "Sid", 1);
    set_player(hurt, 11, "Big", "Number", 128);
    set_player(hurt, 20, "Biggest", "Number", 255);
    TeamData healthy{};
    set_text(healthy.team_name, "Fit Nine");
    TeamData late{};
    set_text(late.team_name, "Fourteen Chars");
    // Slot 29 is filled before slot 2, yet the expected list has slot 2 first, which ties the
    // order to the slot number.
    set_player(late, 29, "Elevenchars", "Tenletters", 60);
    set_player(late, 2, "Early", "Slot", 5);
    files.put("hurt.tms", encode_team(hurt));
    files.put("healthy.tms", encode_team(healthy));
    files.put("late.tms", encode_team(late));
  }

  static void set_player(TeamData& team, int slot, const char* name1, const char* name2, int days) {
    set_text(team.players[slot].name1, name1);
    set_text(team.players[slot].name2, name2);
    team.players[slot].dl_days = static_cast<std::uint8_t>(days);
  }

  // Each successful call overwrites the caller's team and returns a pointer to it, so a result
  // holds good only until the next call. The function also refers to this league and to team, and
  // both must outlive it.
  models::TeamLoader loader(TeamData& team) {
    return [this, &team](const std::string& name) -> Result<const TeamData*> {
      if (!load_team_file(name, files.opener(), team)) return Failure{name};
      return &team;
    };
  }
};

constexpr char kDisabledHeading[] =
    "\x1bg"
    "\t   Disabled List for all teams\n"
    "\t   Name                 Team            Days Remaining\n";

// Compares whole rows, so column widths count too: the ten letters of Tenletters overflow a column
// of eight and push the rest of that row two places right instead of being cut.
TEST(DisabledList, ListsInjuredPlayersLeagueByLeagueInRosterOrder) {
  InjuryLeague league;
  TeamData team{};
  CollectingPrinter out;
  models::DisabledList list = models::disabled_list(league.a, league.b, league.loader(team));
  EXPECT_TRUE(list.loaded);
  catalogue::Injuries::print(list, out);
  EXPECT_EQ(out.text(), std::string(kDisabledHeading) +
                            "           Bruised     Bo       Hurt Club      127 Days\n"
                            "           Sprained    Sid      Hurt Club        1 Days\n"
                            "           Early       Slot     Fourteen Chars   5 Days\n"
                            "           Elevenchars Tenletters Fourteen Chars  60 Days\n"
                            "\f");
  EXPECT_EQ(league.files.tried(), (std::vector<std::string>{"hurt.tms", "healthy.tms", "late.tms"}));
}

TEST(DisabledList, TheMenuClearsTheScreenForIt) {
  InjuryLeague league;
  league.files.put("dh.lgu", encode_league(league.a));
  league.files.put("nondh.lgu", encode_league(league.b));
  // The same passes of the menu, one with the report and one without.
  auto with_report = test::run_program("\ni\n", league.files);
  // x picks nothing, so the menu is merely drawn again. Both inputs then run out at the same
  // prompt, and the one clear left over belongs to the report.
  auto without = test::run_program("\nx\n", league.files);
  EXPECT_EQ(with_report->console.clears(), without->console.clears() + 1);
}

TEST(DisabledList, NoInjuredPlayerGivesHeadingAndFormFeed) {
  LeagueData a{}, b{};
  TeamData team{};
  CollectingPrinter out;
  catalogue::Injuries::print(
      models::disabled_list(a, b, [&team](const std::string&) -> Result<const TeamData*> { return &team; }), out);
  EXPECT_EQ(out.text(), std::string(kDisabledHeading) + "\f");
}

TEST(DisabledList, MissingTeamFileEndsTheProgramAndKeepsWhatWasPrinted) {
  InjuryLeague league;
  // This file belongs to league b, so the failure comes after league a has been read and its two
  // rows printed.
  league.files.remove("late.tms");
  league.files.put("dh.lgu", encode_league(league.a));
  league.files.put("nondh.lgu", encode_league(league.b));
  auto r = test::run_program("\ni\n", league.files);
  EXPECT_EQ(r->status, 1);
  EXPECT_EQ(r->console.messages(), "Cannot open file late.tms\n");
  EXPECT_EQ(r->diagnostics,
            std::vector<std::string>{"dugoutwise: cannot open late.tms in .: No such file or directory"});
  // The run sends its own escape at the start and the heading brings another, hence two. No form
  // feed follows the rows, because the report never reached its end.
  EXPECT_EQ(r->printer.text(), std::string("\x1bg") + kDisabledHeading +
                                   "           Bruised     Bo       Hurt Club      127 Days\n"
                                   "           Sprained    Sid      Hurt Club        1 Days\n");
}

// Ranges count days from zero at April 1 and leave out the end: F with 1 gives 7 to 30, which is
// April 8 to April 30. Answers that fit no choice give the empty range 0 to 0. A digit ignores the
// second answer, and a small h fits nothing here because this step does not fold case.
TEST(Schedule, AnswersSelectTheirDayRanges) {
  struct Case {
    char first, month;
    int begin, end;
  } cases[] = {
      {'4', 0, 131, 213},   {'3', 0, 146, 213},   {'2', 0, 161, 213},   {'1', 0, 176, 213},
      {'H', '1', 91, 122},  {'H', '2', 122, 153}, {'H', '3', 153, 183}, {'H', '4', 183, 214},
      {'F', '1', 7, 30},    {'F', '2', 30, 61},   {'F', '3', 61, 91},   {'F', '4', 91, 122},
      {'F', '5', 122, 153}, {'F', '6', 153, 183}, {'F', '7', 183, 214}, {'H', '5', 0, 0},
      {'F', '8', 0, 0},     {'F', '0', 0, 0},     {'x', 0, 0, 0},       {' ', 0, 0, 0},
      {'\0', 0, 0, 0},      {'5', 0, 0, 0},       {'h', '1', 0, 0},     {'4', 'x', 131, 213},
  };
  for (const Case& c : cases) {
    models::DayRange range = models::schedule_range(c.first, c.month);
    EXPECT_EQ(range.first, c.begin) << c.first << c.month;
    EXPECT_EQ(range.end, c.end) << c.first << c.month;
  }
}

// Leagues whose every team slot has a name: "A0".."A15", "B0".."B15".
void name_teams(LeagueData& a, LeagueData& b) {
  for (int t = 0; t < kTeamSlots; ++t) {
    set_text(a.team_name[t], std::string("A").append(std::to_string(t)));
    set_text(b.team_name[t], std::string("B").append(std::to_string(t)));
  }
  for (int d = 0; d < kScheduleDays; ++d) {
    set_calendar_day(d, a.schedule[d]);
    set_calendar_day(d, b.schedule[d]);
  }
}

// A day takes four lines, two for league a and then two for league b, and a game is read downwards
// as a name with the one beneath it.
TEST(Schedule, DaysPrintCompactListsInFourLines) {
  LeagueData a{}, b{};
  name_teams(a, b);
  // The high four bits of a game byte pick the team on the upper line and the low four the one
  // below: 0x3A gives A3 over A10, 0x51 gives A5 over A1. Zero bytes are skipped and the games
  // close up to the left.
  const std::uint8_t sparse[8] = {0x00, 0x3A, 0x00, 0x51, 0, 0, 0, 0};
  std::copy(std::begin(sparse), std::end(sparse), a.schedule[7].games);
  // The bytes run from 0xF0 to 0xF7, which is B15 over B0 to B7. The first shows that a zero in
  // one half still makes a game.
  for (int g = 0; g < 8; ++g) b.schedule[8].games[g] = static_cast<std::uint8_t>(0xF0 + g);
  CollectingPrinter out;
  catalogue::Schedule::print(models::schedule_days(a, b, {7, 10}), out);
  std::string eight_first, eight_second;
  for (int g = 0; g < 8; ++g) {
    eight_first += "B15            ";
    eight_second += std::string("B").append(std::to_string(g)).append(13, ' ');
  }
  std::string expected =
      " APR  8: A3             A5             \n"
      "         A10            A1             \n"
      "         \n"
      "         \n"
      " APR  9: \n"
      "         \n"
      "         ";
  expected.append(eight_first).append("\n         ").append(eight_second).append("\n");
  expected.append(
      " APR 10: \n"
      "         \n"
      "         \n"
      "         \n"
      "\f");
  EXPECT_EQ(out.text(), expected);
  EXPECT_EQ(std::string(9, ' ').append(eight_first).size(), 129u);
}

struct Printed {
  std::vector<std::string> labels;  // every date label, in order
  std::vector<int> feeds_after;     // the number of days printed before each form feed
};

// Reads the report back by counting rows: a day takes four, and only the first of them is searched
// for a date. It relies on each row ending in a line feed.
Printed printed_days(const std::string& text) {
  Printed p;
  std::regex label(R"(^ ([A-Z]{3}) ([ 0-9]{2}): )");
  std::size_t start = 0;
  int line = 0;
  while (start < text.size()) {
    // A form feed is stepped over without counting a row, which keeps the groups of four in step
    // across pages.
    if (text[start] == '\f') {
      p.feeds_after.push_back(static_cast<int>(p.labels.size()));
      ++start;
      continue;
    }
    std::size_t end = text.find('\n', start);
    std::string row = text.substr(start, end - start);
    std::smatch m;
    if (line++ % 4 == 0 && std::regex_search(row, m, label)) p.labels.push_back(m[1].str() + m[2].str());
    start = end + 1;
  }
  return p;
}

// The schedule that answers typed at the shell's questions print.
std::string schedule_for(const std::string& typed, const LeagueData& a, const LeagueData& b,
                         MemoryConsole* keep = nullptr) {
  MemoryConsole console(typed);
  CollectingPrinter out;
  test::MemoryFiles none;
  // With keep given, its input is read and typed is ignored, so the caller can look at the
  // recorded screens afterwards.
  Session session(keep ? *keep : console, out, none.opener());
  // No answers means the input ended, and nothing prints. An answer that fits no choice still
  // counts as one and prints an empty range, which is a lone form feed.
  std::optional<ScheduleAnswers> answers = ask_schedule_stretch(session);
  if (answers)
    catalogue::Schedule::print(models::schedule_days(a, b, models::schedule_range(answers->first, answers->month)), out);
  return out.text();
}

TEST(Schedule, PagesOfFifteenDaysAndTheClosingFormFeed) {
  LeagueData a{}, b{};
  name_teams(a, b);
  // The feeds are running totals: answer 4 spans days 131 to 212, which is 82 days, so the last
  // page ends at 82. A month of 30 days fills its second page exactly and has 30 twice, once for
  // the full page and once for the close.
  struct Case {
    const char* typed;
    const char* first;
    const char* last;
    std::vector<int> feeds;
  } cases[] = {
      {"4\n", "AUG10", "OCT30", {15, 30, 45, 60, 75, 82}},
      {"1\n", "SEP24", "OCT30", {15, 30, 37}},
      {"F\n1\n", "APR 8", "APR30", {15, 23}},
      {"f\n1\n", "APR 8", "APR30", {15, 23}},
      {"F\n3\n", "JUN 1", "JUN30", {15, 30, 30}},
      {"H\n3\n", "SEP 1", "SEP30", {15, 30, 30}},
      {"F\n6\n", "SEP 1", "SEP30", {15, 30, 30}},
      {"h\n4\n", "OCT 1", "OCT31", {15, 30, 31}},
      {"F\n2 and more\n", "MAY 1", "MAY31", {15, 30, 31}},
  };
  for (const Case& c : cases) {
    Printed p = printed_days(schedule_for(c.typed, a, b));
    ASSERT_FALSE(p.labels.empty()) << c.typed;
    EXPECT_EQ(p.labels.front(), c.first) << c.typed;
    EXPECT_EQ(p.labels.back(), c.last) << c.typed;
    EXPECT_EQ(p.feeds_after, c.feeds) << c.typed;
  }
  for (const char* typed : {"x\n", "\n", " 4\n", "H\n5\n", "F\n8\n", "h\n\n", "5\n"})
    EXPECT_EQ(schedule_for(typed, a, b), "\f") << typed;
  // Input that ends at a question gives no answer: nothing is printed, and
  // the shell runs its exit sequence instead.
  for (const char* typed : {"", "F\n"}) EXPECT_EQ(schedule_for(typed, a, b), "") << typed;
}

// Besides the given texts, checks what the question screens share: two frame corners and one
// attribute on every cell, column 80 and row 25 outside the frame included.
void expect_frame_and(const Screen& screen, std::vector<std::tuple<int, int, std::string>> texts) {
  EXPECT_EQ(screen.text_at(1, 1, 2), "\xC9\xCD");
  EXPECT_EQ(screen.text_at(78, 24, 2), "\xCD\xBC");
  for (auto& [column, row, text] : texts)
    EXPECT_EQ(screen.text_at(column, row, static_cast<int>(text.size())), text) << row;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(screen.cell(column, row).attribute, 0x1F) << column << "," << row;
}

TEST(Schedule, QuestionScreens) {
  LeagueData a{}, b{};
  MemoryConsole half("H\n1\n");
  schedule_for("", a, b, &half);
  expect_frame_and(half.screen_at_read(0),
                   {{31, 5, "Do you want to:"},
                    {18, 7, "Print the schedule for a [4] Game Round Robin"},
                    {18, 8, "Print the schedule for a [3] Game Round Robin"},
                    {18, 9, "Print the schedule for a [2] Game Round Robin"},
                    {18, 10, "Print the schedule for a [1] Game Round Robin"},
                    {17, 11, "Print the schedule for a [H]alf Season (81 games)"},
                    {17, 12, "Print the schedule for a [F]ull Season (162 games)"},
                    {20, 14, "Any other key exits to the starting menu."},
                    {27, 15, "Enter 1, 2, 3, 4, H, or F:"}});
  // The prompt starts at column 27 and has 26 characters, so the cursor waits right behind the
  // colon.
  EXPECT_EQ(half.screen_at_read(0).cursor_column, 53);
  EXPECT_EQ(half.screen_at_read(0).cursor_row, 15);
  // The blank row 11 covers the place of the Half Season line on the first screen, which shows
  // that the old text is gone.
  expect_frame_and(half.screen_at_read(1), {{25, 5, "Do you want the schedule for:"},
                                            {34, 7, "1.  July"},
                                            {34, 8, "2.  August"},
                                            {34, 9, "3.  September"},
                                            {34, 10, "4.  October"},
                                            {29, 12, "Enter 1, 2, 3, or 4:  "},
                                            {2, 11, std::string(77, ' ')}});
  EXPECT_EQ(half.screen_at_read(1).cursor_column, 51);

  MemoryConsole full("f\n7\n");
  schedule_for("", a, b, &full);
  expect_frame_and(full.screen_at_read(1), {{25, 5, "Do you want the schedule for:"},
                                            {34, 7, "1.  April"},
                                            {34, 8, "2.  May"},
                                            {34, 9, "3.  June"},
                                            {34, 10, "4.  July"},
                                            {34, 11, "5.  August"},
                                            {34, 12, "6.  September"},
                                            {34, 13, "7.  October"},
                                            {25, 15, "Enter 1, 2, 3, 4, 5, 6, or 7:  "}});
  EXPECT_EQ(full.screen_at_read(1).cursor_column, 56);
  EXPECT_EQ(full.screen_at_read(1).cursor_row, 15);
}

}  // namespace
}  // namespace dw
