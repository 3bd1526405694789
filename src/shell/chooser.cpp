// The team chooser.
#include <cctype>
#include <climits>
#include <cstring>
#include <optional>

#include "console/frame.h"
#include "shell/session.h"

namespace dw {

namespace {

// The number at the start of a line as "%d" takes it: leading white space,
// an optional sign, digits. nullopt when there is none, or when it does not
// fit an int (no team has such a number).
std::optional<int> number_at_start(const std::string& line) {
  // " 17abc" gives 17, while "abc", "-" and an empty line give nullopt. The casts matter because
  // isspace and isdigit are undefined for negative char values.
  std::size_t i = 0;
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  bool negative = false;
  // The index moves past either sign, but past one only: "+-5" then fails the digit test.
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return std::nullopt;
  long long value = 0;
  for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
    value = value * 10 + (line[i] - '0');
    // Checked after each digit, so value stays far too small to overflow long long. INT_MAX + 1 is
    // let through because "-2147483648" is a valid int; the range test after the sign is applied
    // rejects it when positive.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

const char* shown_name(const char* name) { return name[0] == '\0' ? "Not Available" : name; }

// Draws slot i of both leagues on row i + 4, numbered i + 1 on the left and i + 17 on the right.
// choose_team turns these numbers back into slots, so the two must change together.
void draw_team_list(Session& s) {
  Console& console = s.console;
  console.set_window(1, 1, 80, 25);
  console.set_attribute(0x1E);
  console.clear();
  draw_double_frame(console, 1, 1, 80, 25);
  console.move_to(20, 2);
  glyph_printf(console, "%9s League      %9s League", s.league_a.name, s.league_b.name);
  for (int i = 0; i < kTeamSlots; ++i) {
    console.move_to(17, i + 4);
    glyph_printf(console, "%2d.  %-14s      %2d.  %-14s", i + 1, shown_name(s.league_a.team_name[i]),
                   i + 17, shown_name(s.league_b.team_name[i]));
  }
  console.move_to(18, 22);
  console.write("Which team do you want to use (0 exits)?  ");
}

}  // namespace

// Repeats until a slot with a team file is picked, 0 is answered or reading fails. The caller must
// clear team_file_name first, as menu_pass does, because a name that is not empty is the sign of a
// valid pick.
Step choose_team(Session& s) {
  Console& console = s.console;
  for (;;) {
    draw_team_list(s);
    std::optional<std::string> line = read_answer(s);
    if (!line) return no_answer(s);
    std::optional<int> number = number_at_start(*line);
    if (number && *number >= 1 && *number <= 16)
      s.team_file_name = s.league_a.team_file[*number - 1];
    else if (number && *number >= 17 && *number <= 32)
      s.team_file_name = s.league_b.team_file[*number - 17];
    // A slot without a file name leaves team_number alone and is answered like a number out of
    // range.
    if (!s.team_file_name.empty()) s.team_number = *number;
    // An empty optional never equals 0, so a line without a number does not exit.
    if (number == 0) {
      console.set_attribute(0x07);
      show_closing_screen(console);
      return Ending{0};
    }
    if (!s.team_file_name.empty()) return {};

    if (!read_answer_char(s)) return no_answer(s);
    console.clear();
    console.move_to(15, 13);
    console.write("\n That team does not exist, please choose another.\n");
    console.move_to(15, 15);
    console.write(" Press the ENTER key to continue...");
    // Holds the message on screen; the next pass clears it when it draws the list.
    if (!read_answer_char(s)) return no_answer(s);
  }
}

}  // namespace dw
