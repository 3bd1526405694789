// Writes league and team files: the demo league's generator and the tests'
// fixture builder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/league.h"
#include "data/team.h"

namespace dw {

// A file's bytes, set field by field at their offsets.
class ByteBuilder {
 public:
  explicit ByteBuilder(std::size_t size = 0) : bytes_(size, 0) {}
  ByteBuilder(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  ByteBuilder& u8(std::size_t offset, unsigned value);
  ByteBuilder& i16(std::size_t offset, int value);  // little-endian
  ByteBuilder& pair(std::size_t offset, int first, int second);
  // A text field: the text's bytes, then zeros to the end of the field; a
  // text that fills the field has no zero byte.
  ByteBuilder& text(std::size_t offset, std::size_t field, std::string_view text);
  ByteBuilder& resize(std::size_t size);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::string str() const { return std::string(bytes_.begin(), bytes_.end()); }

 private:
  void need(std::size_t end);
  std::vector<std::uint8_t> bytes_;
};

// The file bytes of a league, 2816 bytes, and of a team, 4624, laid out as
// the tables of data/layout.h say.
std::vector<std::uint8_t> encode_league(const LeagueData& league);
std::vector<std::uint8_t> encode_team(const TeamData& team);

// Sets a text field of a record in memory.
template <std::size_t N>
void set_text(char (&field)[N], std::string_view text) {
  std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  for (std::size_t i = 0; i < N; ++i) field[i] = i < n ? text[i] : '\0';
}

// A whole season of two leagues, made up from a seed.
struct DemoTeam {
  std::string base_name;
  TeamData data;
};
struct DemoSeason {
  LeagueData league_a{};
  LeagueData league_b{};
  std::vector<DemoTeam> teams;
};
DemoSeason make_demo_season(std::uint32_t seed = 1987);

// One file of a season: its name in the league's folder, and its bytes.
struct SeasonFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
// "dh.lgu" (the first league), "nondh.lgu" (the second) and every team's
// NAME.tms, in that order.
std::vector<SeasonFile> season_files(const DemoSeason& season);

// Writes `bytes` as the file `path`, in place of what is there: a new file
// made beside it and renamed into its place, so that a link there is
// replaced rather than written through, and a file with other names keeps
// its bytes under them. Returns false (and why, the system's reason) when
// it cannot.
bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& why);

}  // namespace dw

namespace dw {

// Season `number` (1, 2, ...) of the demo league. The first is
// make_demo_season()'s; each after it follows from the one before: its
// historical figures grow by that season's, every player is a year older
// and his ratings move with his age, some retire and rookies take their
// roster slots, a few are traded for the player of the same roster slot of
// another team, and the schedule, results and season figures are played
// anew. The same number always gives the same season.
struct DemoYear {
  DemoSeason season;
  // Each player's age, by team (in season.teams order) and roster slot: the
  // files hold no ages.
  std::vector<std::vector<int>> ages;
};
DemoYear make_demo_year(int number);

}  // namespace dw
