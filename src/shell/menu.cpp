// Start-up, the main menu and its exit sequence.
#include "data/program_exit.h"
#include "reports/reports.h"
#include "console/frame.h"
#include "shell/session.h"

namespace dw {

namespace {

struct MenuLine {
  int column, row;
  const char* text;
};

constexpr MenuLine kMenu[] = {
    {25, 5, "     Do you want to print the: "},
    {20, 7, "[P]itching Rotation/Lineup information"},
    {20, 8, "[S]tatistical Information"},
    {20, 9, "[H]istorical Stats"},
    {20, 10, "[I]njury Report"},
    {20, 11, "[G]ames Scheduled"},
    {20, 12, "[C]urrent Standings"},
    {20, 13, "[E]xit the program"},
    {20, 17, "Enter P, S, H, I, G, C, or E: "},
};

void draw_menu(Console& console) {
  console.set_window(1, 1, 80, 25);
  console.set_attribute(0x1E);
  console.clear();
  draw_double_frame(console, 1, 1, 80, 25);
  for (const MenuLine& line : kMenu) {
    console.move_to(line.column, line.row);
    console.write(line.text);
  }
}

// The chooser, then the chosen team loaded into the session.
const TeamData& chosen_team(Session& s) {
  choose_team(s);
  load_team_file(s.team_file_name, s.open_file, s.console, s.team);
  return s.team;
}

// One pass of the menu: draw, read an answer, act on its first character.
void menu_pass(Session& s) {
  s.team_file_name.clear();
  draw_menu(s.console);
  std::string answer = require_line(s.console);
  char menu_choice = answer.empty() ? '\0' : answer[0];
  switch (menu_choice) {
    case 'P':
    case 'p':
      print_rotation_report(chosen_team(s), s.report_stream);
      break;
    case 'S':
    case 's':
      print_season_statistics(chosen_team(s), s.report_stream);
      break;
    case 'H':
    case 'h':
      print_historical_statistics(chosen_team(s), s.report_stream);
      break;
    case 'B':
    case 'b':
      print_ratings_listing(chosen_team(s), s.report_stream);
      break;
    case 'I':
    case 'i':
      print_disabled_list(
          s.console, s.league_a, s.league_b,
          [&s](const std::string& base_name) -> const TeamData& {
            s.team_file_name = base_name;
            load_team_file(s.team_file_name, s.open_file, s.console, s.team);
            return s.team;
          },
          s.report_stream);
      break;
    case 'G':
    case 'g':
      print_schedule(s.console, s.league_a, s.league_b, s.report_stream);
      break;
    case 'C':
    case 'c':
      s.console.clear();
      print_standings(s.league_a, s.league_b, s.report_stream);
      break;
    case 'E':
    case 'e':
      exit_program(s);
    default:
      break;
  }
  // A printer that stopped taking bytes ends the run after the report.
  if (!s.report_stream.error().empty()) throw ProgramExit{1};
}

}  // namespace

void exit_program(Session& s) {
  s.console.set_attribute(0x07);
  s.console.clear();
  s.report_stream.write(kEscPica);
  s.report_stream.close();
  show_closing_screen(s.console);
  throw ProgramExit{0};
}

void run(Session& s) {
  try {
    s.report_stream.write(kEscCondensed);
    show_title_screen(s.console);
    load_league_files(s.open_file, s.console, s.league_a, s.league_b);
    for (;;) menu_pass(s);
  } catch (const EndOfInput&) {
    exit_program(s);
  }
}

}  // namespace dw
