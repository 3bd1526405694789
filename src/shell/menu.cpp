// Start-up, the main menu and its exit sequence.
#include <cstring>

#include "base/cp437.h"
#include "console/frame.h"
#include "models/injuries.h"
#include "models/schedule.h"
#include "models/standings.h"
#include "models/statistics.h"
#include "reports/reports.h"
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

// What standard output shows when a league file cannot be opened; a team
// file's message names the file.
constexpr char kCannotOpenLeague[] = "Cannot open file";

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

bool printer_failed(const Session& s) { return !s.report_stream.error().empty(); }

// Loads the team named by `team_file_name` into the session's team.
Step load_chosen_team(Session& s) {
  return report_load(s, load_team_file(s.team_file_name, s.open_file, s.team),
                     "Cannot open file " + team_file_name_of(s.team_file_name) + "\n");
}

// The chooser, then the chosen team loaded; the ending when either ends the
// program.
Step choose_and_load(Session& s) {
  if (Step step = choose_team(s); !step) return step;
  return load_chosen_team(s);
}

Step disabled_list(Session& s) {
  // The screen stays blank in the menu's colours while the report prints.
  s.console.clear();
  Step loaded;
  auto load = [&s, &loaded](const std::string& base_name) -> Result<const TeamData*> {
    s.team_file_name = base_name;
    loaded = load_chosen_team(s);
    if (!loaded) return Failure{team_file_name_of(base_name)};
    return &s.team;
  };
  print_disabled_list(models::disabled_list(s.league_a, s.league_b, load), s.report_stream);
  return loaded;
}

Step schedule(Session& s) {
  std::optional<ScheduleAnswers> answers = ask_schedule_stretch(s);
  if (!answers) return no_answer(s);
  models::DayRange range = models::schedule_range(answers->first, answers->month);
  print_schedule(models::schedule_days(s.league_a, s.league_b, range), s.report_stream);
  return {};
}

// One pass of the menu: draw, read an answer, act on its first character.
Step menu_pass(Session& s) {
  s.team_file_name.clear();
  s.team_number = 0;
  draw_menu(s.console);
  std::optional<std::string> answer = read_answer(s);
  if (!answer) return no_answer(s);
  char menu_choice = answer->empty() ? '\0' : (*answer)[0];
  Step step;
  switch (menu_choice) {
    case 'P':
    case 'p':
      if ((step = choose_and_load(s)))
        print_rotation_report(models::manager_tables(s.team, s.team_number), s.report_stream);
      break;
    case 'S':
    case 's':
      if ((step = choose_and_load(s)))
        print_season_statistics(models::season_statistics(s.team, s.team_number), s.report_stream);
      break;
    case 'H':
    case 'h':
      if ((step = choose_and_load(s)))
        print_historical_statistics(models::historical_statistics(s.team, s.team_number),
                                    s.report_stream);
      break;
    case 'B':
    case 'b':
      if ((step = choose_and_load(s)))
        print_ratings_listing(models::ratings_listing(s.team, s.team_number), s.report_stream);
      break;
    case 'I':
    case 'i':
      step = disabled_list(s);
      break;
    case 'G':
    case 'g':
      step = schedule(s);
      break;
    case 'C':
    case 'c':
      s.console.clear();
      print_standings(models::standings(s.league_a, s.league_b), s.report_stream);
      break;
    case 'E':
    case 'e':
      return exit_program(s);
    default:
      break;
  }
  // A printer that stopped taking bytes ends the program after the report
  // whose bytes it lost, not at the next E.
  if (step && printer_failed(s)) return Ending{1};
  return step;
}

}  // namespace

Step no_answer(Session& s) {
  if (printer_failed(s)) return Ending{1};
  return exit_program(s);
}

std::optional<std::string> read_answer(Session& s) {
  s.report_stream.flush();
  if (printer_failed(s)) return std::nullopt;
  return s.console.read_line();
}

std::optional<char> read_answer_char(Session& s) {
  s.report_stream.flush();
  if (printer_failed(s)) return std::nullopt;
  return s.console.read_char();
}

Step report_load(Session& s, const LoadResult& load, const std::string& cannot_open_message) {
  for (const ReadFailure& failure : read_failures_of(load)) s.console.message(failure.message);
  if (!load && load.failure().kind == LoadFailure::Kind::cannot_open)
    s.console.message(cannot_open_message);
  // A file's name comes from a league file: standard error shows it as
  // glyphs, so that no byte of it acts as a control on the terminal.
  for (const std::string& line : load_diagnostics(load, s.folder, cp437_to_utf8))
    s.diagnostics.push_back("dugoutwise: " + line);
  if (!load) return Ending{1};
  return {};
}

Step exit_program(Session& s) {
  s.console.set_attribute(0x07);
  s.console.clear();
  s.report_stream.write(kEscPica);
  s.report_stream.close();
  show_closing_screen(s.console);
  return Ending{0};
}

int run(Session& s) {
  s.report_stream.write(kEscCondensed);
  Step step = show_title_screen(s);
  if (step) step = report_load(s, load_league_files(s.open_file, s.league_a, s.league_b),
                               kCannotOpenLeague);
  while (step) step = menu_pass(s);
  return step.failure().status;
}

}  // namespace dw
