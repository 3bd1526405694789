// Any bytes as a league file: the reader, the standings, every answer of the
// schedule and the team chooser's list.
#include <cstring>
#include <string>
#include <vector>

#include "console/memory_console.h"
#include "fuzz_common.h"
#include "console/printer.h"
#include "models/catalogue.h"
#include "shell/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dw;
  // Short files end the program with the memory-backed file only half read.
  std::FILE* file = fuzz::open_bytes(data, size);
  if (size == 0) std::fseek(file, 0, SEEK_END);
  LeagueData league{};
  LoadResult load = read_league(file, league);
  std::fclose(file);
  if (!read_failures_of(load).empty()) std::abort();
  if (!load) {
    if (load.failure().kind != LoadFailure::Kind::ended_early || size >= 497) std::abort();
    return 0;
  }
  if (size < 497) std::abort();

  fuzz::CheckingPrinter out;
  catalogue::Standings::print(models::standings(league, league), out);
  out.expect_some();
  // The schedule's answers. The reader ignores the bytes after the first
  // 2816, so a whole file takes its two answers from there and reaches every
  // stretch of the season; a shorter file takes one answer pair by its
  // length. A replay takes every pair as well.
  const char* answers[] = {"4\n", "3\n", "2\n", "1\n", "x\n", "\n", "H\n1\n", "H\n2\n",
                           "h\n3\n", "H\n4\n", "H\n5\n", "F\n1\n", "F\n2\n", "F\n3\n",
                           "f\n4\n", "F\n5\n", "F\n6\n", "F\n7\n", "F\n8\n"};
  constexpr std::size_t kPairs = sizeof answers / sizeof answers[0];
  std::vector<std::string> typed;
  if (size > static_cast<std::size_t>(kLeagueFileSize)) {
    std::string pair(1, static_cast<char>(data[kLeagueFileSize]));
    pair += '\n';
    if (size > static_cast<std::size_t>(kLeagueFileSize) + 1) pair += static_cast<char>(data[kLeagueFileSize + 1]);
    typed.push_back(pair + "\n");
  } else {
    typed.push_back(answers[size % kPairs]);
  }
#ifdef DW_REPLAY_EVERY_ANSWER
  typed.assign(std::begin(answers), std::end(answers));
#endif
  for (const std::string& keys : typed) {
    MemoryConsole questions(keys);
    fuzz::CheckingPrinter unused;
    Session asking(questions, unused, nullptr);
    std::optional<ScheduleAnswers> chosen = ask_schedule_stretch(asking);
    if (!chosen) std::abort();
    models::DayRange range = models::schedule_range(chosen->first, chosen->month);
    if (range.first < 0 || range.end > kScheduleDays || range.first > range.end) std::abort();
    catalogue::Schedule::print(models::schedule_days(league, league, range), out);
    out.expect_some();
  }

  MemoryConsole chooser("0\n");
  CollectingPrinter printer;
  Session session(chooser, printer, nullptr);
  std::memcpy(&session.league_a, &league, sizeof league);
  std::memcpy(&session.league_b, &league, sizeof league);
  Step chosen = choose_team(session);
  if (chosen || chosen.failure().status != 0) std::abort();
  return 0;
}
