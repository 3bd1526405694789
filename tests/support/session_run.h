// Runs the whole program in-process on the in-memory console and printer.
#pragma once

#include <memory>
#include <string>

#include "console/memory_console.h"
#include "console/printer.h"
#include "shell/session.h"
#include "support/memory_files.h"
#include "writer.h"

namespace dw::test {

struct ProgramRun {
  explicit ProgramRun(std::string typed) : console(std::move(typed)) {}
  MemoryConsole console;
  CollectingPrinter printer;
  int status = -1;
  std::vector<std::string> diagnostics;  // what standard error shows at the end
};

// The demo season's files in memory.
inline MemoryFiles demo_files(const DemoSeason& season = make_demo_season()) {
  MemoryFiles files;
  files.put("dh.lgu", encode_league(season.league_a));
  files.put("nondh.lgu", encode_league(season.league_b));
  for (const DemoTeam& team : season.teams) files.put(team.base_name + ".tms", encode_team(team.data));
  return files;
}

// Runs the program with `typed` as everything the user types.
inline std::unique_ptr<ProgramRun> run_program(const std::string& typed, MemoryFiles& files) {
  auto result = std::make_unique<ProgramRun>(typed);
  Session session(result->console, result->printer, files.opener());
  result->status = run(session);
  result->diagnostics = session.diagnostics;
  return result;
}

}  // namespace dw::test
