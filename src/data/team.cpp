#include "data/team.h"

#include <cerrno>
#include <cstring>

namespace dw {

namespace {

std::int16_t i16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::int8_t i8(std::uint8_t b) { return static_cast<std::int8_t>(b); }

void pair(const std::uint8_t* p, std::int16_t (&out)[2]) {
  out[0] = i16(p);
  out[1] = i16(p + 2);
}

// A text field: its bytes up to the first zero, or all of them.
template <std::size_t N>
void text(const std::uint8_t* p, std::size_t field, char (&out)[N]) {
  static_assert(N > 0);
  std::size_t n = 0;
  while (n < field && n + 1 < N && p[n] != 0) ++n;
  std::memcpy(out, p, n);
  std::memset(out + n, 0, N - n);
}

// A record read whose outcome counts, as in the league reader: false when the
// end of the file ends the load.
bool verified_read(std::FILE* file, std::uint8_t* bytes, std::size_t size,
                   const std::string& file_name, ReadFailures& failures) {
  errno = 0;
  if (std::fread(bytes, 1, size, file) == size) return true;
  if (std::feof(file)) return false;
  failures.push_back({file_name, kTeamReadErrorMessage, errno != 0 ? errno : EIO});
  std::clearerr(file);
  return true;
}

}  // namespace

PlayerRecord decode_player(const std::uint8_t (&b)[kPlayerRecordSize]) {
  PlayerRecord p{};
  text(b + 0, 12, p.name1);
  text(b + 12, 11, p.name2);
  p.dl_days = b[23];
  p.hist_runs = b[24];
  p.hist_rbi = b[25];
  p.hist_sb = i8(b[27]);
  p.hist_cs = i8(b[28]);
  pair(b + 30, p.hist_ab);
  pair(b + 34, p.hist_h);
  pair(b + 38, p.hist_2b);
  pair(b + 42, p.hist_3b);
  pair(b + 46, p.hist_hr);
  pair(b + 50, p.hist_bb);
  pair(b + 54, p.hist_k);
  p.season_runs = i8(b[75]);
  p.season_rbi = i8(b[76]);
  p.season_sb = i8(b[77]);
  p.season_cs = i8(b[78]);
  pair(b + 82, p.season_ab);
  pair(b + 86, p.season_h);
  pair(b + 90, p.season_2b);
  pair(b + 94, p.season_3b);
  pair(b + 98, p.season_hr);
  pair(b + 102, p.season_bb);
  pair(b + 106, p.season_k);
  p.power_speed = b[110];
  p.bunt_hitrun = b[111];
  p.range_arm = b[112];
  p.injury_streak = b[113];
  p.clutch = b[114];
  p.throws = b[116];
  p.bats = b[118];
  p.positions = b[119];
  return p;
}

PitcherRecord decode_pitcher(const std::uint8_t (&b)[kPitcherRecordSize]) {
  PitcherRecord q{};
  q.hist_w = b[0];
  q.hist_l = b[1];
  q.hist_g = b[2];
  q.hist_cg = b[3];
  q.hist_gs = b[4];
  q.hist_sho = b[5];
  q.hist_sv = b[6];
  q.hist_ip_tenths = u16(b + 8);
  q.hist_era_x100 = u16(b + 10);
  pair(b + 16, q.hist_h);
  pair(b + 20, q.hist_bb);
  pair(b + 24, q.hist_k);
  pair(b + 28, q.hist_hr);
  q.season_w = b[33];
  q.season_l = b[34];
  q.season_g = b[35];
  q.season_cg = b[36];
  q.season_gs = b[37];
  q.season_sho = b[38];
  q.season_sv = b[39];
  q.season_ip_tenths = u16(b + 40);
  q.season_er = u16(b + 42);
  pair(b + 48, q.season_h);
  pair(b + 60, q.season_bb);
  pair(b + 64, q.season_k);
  pair(b + 68, q.season_hr);
  q.endurance = b[73];
  return q;
}

LoadResult read_team(std::FILE* file, TeamData& team, const std::string& file_name) {
  ReadFailures failures;
  // The name read is not verified: a short read keeps the rest of the field.
  std::uint8_t name[kTeamNameSize];
  std::size_t got = std::fread(name, 1, sizeof name, file);
  if (got < sizeof name) std::clearerr(file);
  std::memcpy(team.team_name, name, got);
  team.team_name[kTeamNameSize] = '\0';

  for (auto& player : team.players) {
    std::uint8_t bytes[kPlayerRecordSize] = {};
    if (!verified_read(file, bytes, sizeof bytes, file_name, failures))
      return ended_early(file_name, std::move(failures));
    player = decode_player(bytes);
  }
  for (auto& pitcher : team.pitchers) {
    std::uint8_t bytes[kPitcherRecordSize] = {};
    if (!verified_read(file, bytes, sizeof bytes, file_name, failures))
      return ended_early(file_name, std::move(failures));
    pitcher = decode_pitcher(bytes);
  }
  // One byte at a time; a byte that cannot be read keeps the previous entry.
  auto* entries = reinterpret_cast<std::uint8_t*>(&team.lineup);
  for (int i = 0; i < kLineupTablesSize; ++i) {
    int ch = std::fgetc(file);
    if (ch == EOF) {
      std::clearerr(file);
      continue;
    }
    entries[i] = static_cast<std::uint8_t>(ch);
  }
  return failures;
}

LoadResult load_team_file(const std::string& base_name, const FileOpener& open, TeamData& team) {
  std::string file_name = team_file_name_of(base_name);
  OpenResult opened = open(file_name);
  if (!opened) return std::move(opened).failure();
  return read_team(opened->get(), team, file_name);
}

}  // namespace dw
