// The schedule's questions: which stretch of the season to print.
#include "console/frame.h"
#include "shell/session.h"

namespace dw {

namespace {

// Asks the user which stretch of the schedule to print, in one or two screens. Each screen is a
// table of placed texts, which ask draws inside a frame before it reads a line and keeps its first
// character. ask_schedule_stretch shows the first screen and goes on to a month screen only for H
// or F. The answers go back as raw characters without a check that they are on the screen. An
// ended input at either question gives nullopt instead of answers.
struct Placed {
  int column, row;
  const char* text;
};

constexpr Placed kFirstScreen[] = {
    {31, 5, "Do you want to:"},
    {18, 7, "Print the schedule for a [4] Game Round Robin"},
    {18, 8, "Print the schedule for a [3] Game Round Robin"},
    {18, 9, "Print the schedule for a [2] Game Round Robin"},
    {18, 10, "Print the schedule for a [1] Game Round Robin"},
    {17, 11, "Print the schedule for a [H]alf Season (81 games)"},
    {17, 12, "Print the schedule for a [F]ull Season (162 games)"},
    {20, 14, "Any other key exits to the starting menu."},
    {27, 15, "Enter 1, 2, 3, 4, H, or F:"},
};

// The digits here differ in meaning from those of the full season screen: 1 is July here and April
// there. A month answer can therefore be read only together with the first answer.
constexpr Placed kHalfSeasonScreen[] = {
    {25, 5, "Do you want the schedule for:"},
    {34, 7, "1.  July"},
    {34, 8, "2.  August"},
    {34, 9, "3.  September"},
    {34, 10, "4.  October"},
    {29, 12, "Enter 1, 2, 3, or 4:  "},
};

constexpr Placed kFullSeasonScreen[] = {
    {25, 5, "Do you want the schedule for:"},
    {34, 7, "1.  April"},
    {34, 8, "2.  May"},
    {34, 9, "3.  June"},
    {34, 10, "4.  July"},
    {34, 11, "5.  August"},
    {34, 12, "6.  September"},
    {34, 13, "7.  October"},
    {25, 15, "Enter 1, 2, 3, 4, 5, 6, or 7:  "},
};

// Shows one question screen and takes the first character of the answer
// line, 'h' and 'f' folded to 'H' and 'F'; nullopt when input ended.
template <std::size_t N>
std::optional<char> ask(Session& s, const Placed (&screen)[N], bool first) {
  Console& console = s.console;
  // The first screen needs no clearing, as the caller has just done it; a second one would
  // otherwise be drawn over the first.
  if (!first) console.clear();
  draw_double_frame(console, 1, 1, 80, 25);
  for (const Placed& p : screen) {
    console.move_to(p.column, p.row);
    console.write(p.text);
  }
  std::optional<std::string> line = read_answer(s);
  if (!line) return std::nullopt;
  // An empty line counts as an answer, '\0', and so stays distinct from the end of input.
  char answer = line->empty() ? '\0' : (*line)[0];
  if (answer == 'h') answer = 'H';
  if (answer == 'f') answer = 'F';
  return answer;
}

}  // namespace

std::optional<ScheduleAnswers> ask_schedule_stretch(Session& s) {
  Console& console = s.console;
  console.clear();
  console.set_window(1, 1, 80, 25);
  console.set_attribute(0x1F);
  console.clear();
  ScheduleAnswers answers;
  std::optional<char> first = ask(s, kFirstScreen, true);
  if (!first) return std::nullopt;
  answers.first = *first;
  // For other answers month keeps its '\0'.
  if (answers.first == 'H' || answers.first == 'F') {
    // Each screen needs its own call because ask takes the array's length as a template argument,
    // 6 texts here against 9.
    std::optional<char> month =
        answers.first == 'H' ? ask(s, kHalfSeasonScreen, false) : ask(s, kFullSeasonScreen, false);
    if (!month) return std::nullopt;
    answers.month = *month;
  }
  return answers;
}

}  // namespace dw
