// Start-up, the main menu and its exit sequence.
#include <cstring>

#include "console/cp437.h"
#include "console/frame.h"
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

// "dugoutwise: WHAT FILE in FOLDER". The file's name comes from a league
// file, so it is shown as glyphs: no byte of it acts as a control on the
// terminal that standard error goes to.
std::string diagnostic(const Session& s, const std::string& file_name, const std::string& what) {
  return "dugoutwise: " + what + " " + cp437_to_utf8(file_name) + " in " + s.folder;
}

// Loads the team named by `team_file_name` into the session's team.
Ending load_chosen_team(Session& s) {
  return report_load(s, load_team_file(s.team_file_name, s.open_file, s.team),
                     "Cannot open file " + team_file_name_of(s.team_file_name) + "\n");
}

// The chooser, then the chosen team loaded; an ending when either ends the
// program.
Ending choose_and_load(Session& s) {
  if (Ending ending = choose_team(s)) return ending;
  return load_chosen_team(s);
}

Ending disabled_list(Session& s) {
  // The screen stays blank in the menu's colours while the report prints.
  s.console.clear();
  Ending failed;
  auto load = [&s, &failed](const std::string& base_name) -> Result<const TeamData*> {
    s.team_file_name = base_name;
    failed = load_chosen_team(s);
    if (failed) return Failure{team_file_name_of(base_name)};
    return &s.team;
  };
  print_disabled_list(models::disabled_list(s.league_a, s.league_b, load), s.report_stream);
  return failed;
}

Ending schedule(Session& s) {
  std::optional<ScheduleAnswers> answers = ask_schedule_stretch(s);
  if (!answers) return no_answer(s);
  models::DayRange range = models::schedule_range(answers->first, answers->month);
  print_schedule(models::schedule_days(s.league_a, s.league_b, range), s.report_stream);
  return std::nullopt;
}

// One pass of the menu: draw, read an answer, act on its first character.
Ending menu_pass(Session& s) {
  s.team_file_name.clear();
  s.team_number = 0;
  draw_menu(s.console);
  std::optional<std::string> answer = read_answer(s);
  if (!answer) return no_answer(s);
  char menu_choice = answer->empty() ? '\0' : (*answer)[0];
  Ending ending;
  switch (menu_choice) {
    case 'P':
    case 'p':
      if (!(ending = choose_and_load(s)))
        print_rotation_report(models::manager_tables(s.team, s.team_number), s.report_stream);
      break;
    case 'S':
    case 's':
      if (!(ending = choose_and_load(s)))
        print_season_statistics(models::season_statistics(s.team, s.team_number), s.report_stream);
      break;
    case 'H':
    case 'h':
      if (!(ending = choose_and_load(s)))
        print_historical_statistics(models::historical_statistics(s.team, s.team_number),
                                    s.report_stream);
      break;
    case 'B':
    case 'b':
      if (!(ending = choose_and_load(s)))
        print_ratings_listing(models::ratings_listing(s.team, s.team_number), s.report_stream);
      break;
    case 'I':
    case 'i':
      ending = disabled_list(s);
      break;
    case 'G':
    case 'g':
      ending = schedule(s);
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
  if (!ending && printer_failed(s)) return 1;
  return ending;
}

}  // namespace

Ending no_answer(Session& s) {
  if (printer_failed(s)) return 1;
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

Ending report_load(Session& s, const LoadReport& report, const std::string& cannot_open_message) {
  for (const ReadFailure& failure : report.read_failures) {
    s.console.message(failure.message);
    s.diagnostics.push_back(diagnostic(s, failure.file_name, "cannot read") + ": " +
                            std::strerror(failure.error));
  }
  switch (report.outcome) {
    case LoadOutcome::loaded:
      return std::nullopt;
    case LoadOutcome::cannot_open:
      s.console.message(cannot_open_message);
      s.diagnostics.push_back(diagnostic(s, report.file_name, "cannot open") + ": " +
                              std::strerror(report.open_error));
      return 1;
    case LoadOutcome::ambiguous: {
      std::string names;
      for (const std::string& name : report.matches)
        names.append(names.empty() ? "" : ", ").append(cp437_to_utf8(name));
      s.diagnostics.push_back(diagnostic(s, report.file_name, "cannot open") +
                              ": several files match it when case is ignored: " + names);
      return 1;
    }
    case LoadOutcome::ended_early:
      s.diagnostics.push_back(diagnostic(s, report.file_name, "cannot load") +
                              ": the file ends before its records do");
      return 1;
  }
  return 1;
}

Ending exit_program(Session& s) {
  s.console.set_attribute(0x07);
  s.console.clear();
  s.report_stream.write(kEscPica);
  s.report_stream.close();
  show_closing_screen(s.console);
  return 0;
}

int run(Session& s) {
  s.report_stream.write(kEscCondensed);
  if (Ending ending = show_title_screen(s)) return *ending;
  LoadReport leagues = load_league_files(s.open_file, s.league_a, s.league_b);
  if (Ending ending = report_load(s, leagues, kCannotOpenLeague)) return *ending;
  for (;;)
    if (Ending ending = menu_pass(s)) return *ending;
}

}  // namespace dw
