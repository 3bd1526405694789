// Everything one run of the program works on, owned by the shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "console/console.h"
#include "console/printer.h"
#include "data/files.h"
#include "data/league.h"
#include "data/team.h"
#include "models/season.h"

namespace dw {

struct Session {
  Session(Console& console_in, PrinterStream& stream_in, FileOpener open, std::string folder_in = ".")
      : console(console_in), report_stream(stream_in), open_file(std::move(open)),
        folder(std::move(folder_in)) {}

  Console& console;
  PrinterStream& report_stream;
  FileOpener open_file;
  std::string folder;  // where the data files are looked for, as the user knows it
  LeagueData league_a{};
  LeagueData league_b{};
  // What the league files show, made once they are loaded.
  models::Season season;
  TeamData team{};
  std::string team_file_name;
  int team_number = 0;  // the chooser's number of the team named there, 0 when there is none
  // Lines for standard error, shown once the screen is gone: what went wrong
  // with a data file, and where.
  std::vector<std::string> diagnostics;
};

// The end of the program that a step comes to, with the exit status.
struct Ending {
  int status = 0;
};
// A step that goes on, or ends the program.
using Step = Result<void, Ending>;

// The maker's credits: each line centred on column 40 at the title screen's
// fixed columns (20, 22 and 24 characters).
inline constexpr char kMakerName[] = "Dugoutwise Softworks";
inline constexpr char kMakerStreet[] = "27 Bullpen Lane, Box 9";
inline constexpr char kMakerCity[] = "Riverbend, NA 00000-0000";

// A keyboard line, after the printer has been handed everything printed so
// far. nullopt when input ended.
std::optional<std::string> read_answer(Session& session);
// One keyboard character in the same way.
std::optional<char> read_answer_char(Session& session);
// What ends the program when a read gave no answer: a printer that failed
// ends it at once with status 1; input that ended runs the exit sequence.
Step no_answer(Session& session);

// Greets the user and waits for ENTER; an ending when input ended there.
Step show_title_screen(Session& session);
// The credits, left in light grey with the cursor at column 1, row 10.
void show_closing_screen(Console& console);

// Lists the 32 team slots and puts the chosen slot's team file base name in
// `session.team_file_name`; the answer 0 ends the program.
Step choose_team(Session& session);

// Asks which stretch of the season the schedule prints.
struct ScheduleAnswers {
  char first = '\0';
  char month = '\0';
};
std::optional<ScheduleAnswers> ask_schedule_stretch(Session& session);

// Shows what a data file load reported on standard output, as the program
// always has (`cannot_open_message` when the file could not be opened), and
// notes for standard error which file it was, where, and why. The ending
// (status 1) when the load failed.
Step report_load(Session& session, const LoadResult& load, const std::string& cannot_open_message);

// The main menu's prompt, which names the letters it shows.
std::string menu_prompt();
// What --help says of the menu's letters, a line or two to a line.
std::string menu_help();

// The main menu's exit sequence; it ends the program with status 0.
Step exit_program(Session& session);

// The whole run: start-up, then the main menu until the program ends.
// Returns the exit status.
int run(Session& session);

}  // namespace dw
