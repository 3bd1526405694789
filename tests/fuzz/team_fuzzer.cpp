// Any bytes as a team file, loaded over a demo team: the reader, every team
// report and the disabled-list lines.
#include "fuzz_common.h"
#include "console/printer.h"
#include "models/catalogue.h"
#include "writer.h"

// Reads arbitrary bytes over a copy of a demo team and aborts when read_team breaks its contract:
// no read failures, and a load that fails exactly when the input is shorter than kLineupOffset,
// with kind ended_early. A team that loads goes on through the report models and their printers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dw;
  static const TeamData previous = make_demo_season().teams[0].data;
  TeamData team = previous;
  std::FILE* file = fuzz::open_bytes(data, size);
  // With no bytes to read, the reader must meet the end of the file at once.
  if (size == 0) std::fseek(file, 0, SEEK_END);
  LoadResult load = read_team(file, team);
  std::fclose(file);
  if (!read_failures_of(load).empty()) std::abort();
  if (!load) {
    if (load.failure().kind != LoadFailure::Kind::ended_early ||
        size >= static_cast<std::size_t>(kLineupOffset))
      std::abort();
    return 0;
  }
  if (size < static_cast<std::size_t>(kLineupOffset)) std::abort();

  fuzz::CheckingPrinter out;
  catalogue::SeasonStatistics::print(models::season_statistics(team, 1), out);
  out.expect_some();
  catalogue::HistoricalStatistics::print(models::historical_statistics(team, 1), out);
  out.expect_some();
  catalogue::Ratings::print(models::ratings_listing(team, 1), out);
  out.expect_some();
  catalogue::Rotation::print(models::manager_tables(team, 1), out);
  out.expect_some();
  // Empty output is allowed here, since a team may have nobody hurt.
  catalogue::Injuries::print(models::DisabledList{models::injured_players(team, 1), {}}, out);
  return 0;
}
