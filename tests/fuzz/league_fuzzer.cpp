// Any bytes as a league file: the reader, the standings, every answer of the
// schedule and the team chooser's list.
#include <cstring>

#include "console/memory_console.h"
#include "fuzz_common.h"
#include "reports/reports.h"
#include "shell/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dw;
  // Short files end the program with the memory-backed file only half read.
  std::FILE* file = fuzz::open_bytes(data, size);
  if (size == 0) std::fseek(file, 0, SEEK_END);
  LeagueData league{};
  LoadReport report = read_league(file, league);
  std::fclose(file);
  if (!report.read_failures.empty()) std::abort();
  if (report.outcome == LoadOutcome::ended_early) {
    if (size >= 497) std::abort();
    return 0;
  }
  if (report.outcome != LoadOutcome::loaded || size < 497) std::abort();

  fuzz::CheckingPrinter out;
  print_standings(league, league, out);
  out.expect_some();
  // Every answer pair of the schedule's questions. A fuzzing run takes one
  // pair an input, chosen by the input's length, so that it stays fast and
  // still meets every pair with every kind of file; a replay takes them all.
  const char* answers[] = {"4\n", "3\n", "2\n", "1\n", "x\n", "\n", "H\n1\n", "H\n2\n",
                           "h\n3\n", "H\n4\n", "H\n5\n", "F\n1\n", "F\n2\n", "F\n3\n",
                           "f\n4\n", "F\n5\n", "F\n6\n", "F\n7\n", "F\n8\n"};
  constexpr std::size_t kPairs = sizeof answers / sizeof answers[0];
#ifdef DW_REPLAY_EVERY_ANSWER
  for (std::size_t pair = 0; pair < kPairs; ++pair) {
#else
  for (std::size_t pair = size % kPairs; pair == size % kPairs; ++pair) {
#endif
    MemoryConsole questions(answers[pair]);
    fuzz::CheckingPrinter unused;
    Session asking(questions, unused, nullptr);
    std::optional<ScheduleAnswers> chosen = ask_schedule_stretch(asking);
    if (!chosen) std::abort();
    print_schedule(league, league, schedule_range(chosen->first, chosen->month), out);
    out.expect_some();
  }

  MemoryConsole chooser("0\n");
  CollectingPrinter printer;
  Session session(chooser, printer, nullptr);
  std::memcpy(&session.league_a, &league, sizeof league);
  std::memcpy(&session.league_b, &league, sizeof league);
  if (choose_team(session) != 0) std::abort();
  return 0;
}
