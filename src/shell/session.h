// Everything one run of the program works on, owned by the shell.
#pragma once

#include <string>

#include "console/console.h"
#include "console/printer.h"
#include "data/files.h"
#include "data/league.h"
#include "data/team.h"

namespace dw {

struct Session {
  Session(Console& console_in, PrinterStream& stream_in, FileOpener open = open_in_current_directory)
      : console(console_in), report_stream(stream_in), open_file(std::move(open)) {}

  Console& console;
  PrinterStream& report_stream;
  FileOpener open_file;
  LeagueData league_a{};
  LeagueData league_b{};
  TeamData team{};
  std::string team_file_name;
};

// The maker's credits.
inline constexpr char kMakerName[] = "Dugoutwise Software";
inline constexpr char kMakerStreet[] = "27 Bullpen Lane";
inline constexpr char kMakerCity[] = "Riverbend, NA 00000";

// Greets the user and waits for ENTER.
void show_title_screen(Console& console);
// The credits, left in light grey with the cursor at column 1, row 10.
void show_closing_screen(Console& console);

// Lists the 32 team slots and puts the chosen slot's team file base name in
// `session.team_file_name`; the answer 0 ends the program.
void choose_team(Session& session);

// The main menu's exit sequence; it ends the program with status 0.
[[noreturn]] void exit_program(Session& session);

// The whole run: start-up, the main menu until the program ends. It ends only
// by throwing ProgramExit; the end of input goes through the exit sequence.
[[noreturn]] void run(Session& session);

}  // namespace dw
