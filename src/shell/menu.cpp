// Start-up, the main menu and its exit sequence.
#include <cstring>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/frame.h"
#include "models/catalogue.h"
#include "models/season.h"
#include "shell/session.h"

namespace dw {

namespace {

// The main menu: a heading, a line for every entry of the catalogue that
// the menu shows, in the catalogue's order, and a prompt that names their
// letters.
constexpr int kMenuColumn = 20, kFirstLine = 7, kPromptRow = 17;
constexpr char kMenuHeading[] = "     Do you want to print the: ";

// What standard output shows when a league file cannot be opened; a team
// file's message names the file.
constexpr char kCannotOpenLeague[] = "Cannot open file";

void draw_menu(Console& console) {
  console.set_window(1, 1, 80, 25);
  console.set_attribute(0x1E);
  console.clear();
  draw_double_frame(console, 1, 1, 80, 25);
  console.move_to(25, 5);
  console.write(kMenuHeading);
  int row = kFirstLine;
  for (const catalogue::Entry* entry : catalogue::Reports::entries()) {
    if (entry->menu.letter == '\0' || !entry->menu.shown) continue;
    console.move_to(kMenuColumn, row++);
    console.write(entry->menu.text);
  }
  console.move_to(kMenuColumn, kPromptRow);
  console.write(menu_prompt());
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

// The disabled list: every team of both leagues loaded in turn. A team
// that cannot be loaded ends the list, and the program, where it stands.
template <class R>
Step print_every_team(Session& s) {
  // The screen stays blank in the menu's colours while the report prints.
  s.console.clear();
  Step loaded;
  auto load = [&s, &loaded](const std::string& base_name) -> Result<const TeamData*> {
    s.team_file_name = base_name;
    loaded = load_chosen_team(s);
    if (!loaded) return Failure{team_file_name_of(base_name)};
    return &s.team;
  };
  R::print(R::every_team_model(s.league_a, s.league_b, load), s.report_stream);
  return loaded;
}

// What an entry of the menu does, by what it needs.
template <class R>
Step act(Session& s) {
  using catalogue::Needs;
  constexpr Needs needs = R::entry.needs;
  if constexpr (needs == Needs::team) {
    Step step = choose_and_load(s);
    if (step) R::print(R::team_model(s.team, s.team_number), s.report_stream);
    return step;
  } else if constexpr (needs == Needs::every_team) {
    return print_every_team<R>(s);
  } else if constexpr (needs == Needs::answers) {
    // The questions the menu asks are the schedule's: the stretch of the
    // season it prints.
    std::optional<ScheduleAnswers> answers = ask_schedule_stretch(s);
    if (!answers) return no_answer(s);
    R::print(R::select(s.season.model<R>(), models::schedule_range(answers->first, answers->month)),
             s.report_stream);
    return {};
  } else if constexpr (needs == Needs::leagues) {
    s.console.clear();
    R::print(s.season.model<R>(), s.report_stream);
    return {};
  } else if constexpr (needs == Needs::exit) {
    return exit_program(s);
  } else {
    return {};  // the site's alone: no letter names it
  }
}

// The entry whose letter an answer begins with, done; an answer that names
// none draws the menu again.
Step dispatch(Session& s, char letter) {
  Step step;
  bool matched = false;
  catalogue::Reports::for_each([&]<class R>() {
    constexpr char key = R::entry.menu.letter;
    if constexpr (key != '\0')
      if (!matched && (letter == key || letter == key - 'A' + 'a')) {
        matched = true;
        step = act<R>(s);
      }
  });
  return step;
}

// One pass of the menu: draw, read an answer, act on its first character.
Step menu_pass(Session& s) {
  s.team_file_name.clear();
  s.team_number = 0;
  draw_menu(s.console);
  std::optional<std::string> answer = read_answer(s);
  if (!answer) return no_answer(s);
  Step step = dispatch(s, answer->empty() ? '\0' : (*answer)[0]);
  // A printer that stopped taking bytes ends the program after the report
  // whose bytes it lost, not at the next E. The exit sequence's own ending
  // stands.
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

std::string menu_prompt() {
  std::vector<char> letters;
  for (const catalogue::Entry* entry : catalogue::Reports::entries())
    if (entry->menu.letter != '\0' && entry->menu.shown) letters.push_back(entry->menu.letter);
  std::string prompt = "Enter ";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i + 1 == letters.size() && i > 0) prompt += "or ";
    prompt += letters[i];
    prompt += i + 1 == letters.size() ? ": " : ", ";
  }
  return prompt;
}

std::string menu_help() {
  // Two entries to a line where both say it in 31 characters, the second
  // at column 37; one where either says more.
  constexpr std::size_t kShort = 31;
  std::vector<const catalogue::Entry*> keyed;
  for (const catalogue::Entry* entry : catalogue::Reports::entries())
    if (entry->menu.letter != '\0') keyed.push_back(entry);
  auto item = [](const catalogue::Entry& entry) {
    return std::string("  ") + entry.menu.letter + "  " + entry.menu.help;
  };
  std::string help;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    std::string line = item(*keyed[i]);
    if (i + 1 < keyed.size() && std::strlen(keyed[i]->menu.help) <= kShort &&
        std::strlen(keyed[i + 1]->menu.help) <= kShort) {
      line.resize(5 + kShort + 1, ' ');
      line += item(*keyed[++i]).substr(2);
    }
    help += line + "\n";
  }
  return help;
}

int run(Session& s) {
  s.report_stream.write(kEscCondensed);
  Step step = show_title_screen(s);
  if (step) step = report_load(s, load_league_files(s.open_file, s.league_a, s.league_b),
                               kCannotOpenLeague);
  // The models of the league files, made once: the teams' files are read
  // when a report asks for them, as they are then.
  if (step) s.season = models::season_model(models::LeagueSet{s.league_a, s.league_b, {}});
  while (step) step = menu_pass(s);
  return step.failure().status;
}

}  // namespace dw
