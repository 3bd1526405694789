#include "writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dw {

void ByteBuilder::need(std::size_t end) {
  if (bytes_.size() < end) bytes_.resize(end, 0);
}

ByteBuilder& ByteBuilder::u8(std::size_t offset, unsigned value) {
  need(offset + 1);
  bytes_[offset] = static_cast<std::uint8_t>(value);
  return *this;
}

ByteBuilder& ByteBuilder::i16(std::size_t offset, int value) {
  need(offset + 2);
  auto v = static_cast<std::uint16_t>(value);
  bytes_[offset] = static_cast<std::uint8_t>(v & 0xFF);
  bytes_[offset + 1] = static_cast<std::uint8_t>(v >> 8);
  return *this;
}

ByteBuilder& ByteBuilder::pair(std::size_t offset, int first, int second) {
  return i16(offset, first).i16(offset + 2, second);
}

ByteBuilder& ByteBuilder::text(std::size_t offset, std::size_t field, std::string_view text) {
  need(offset + field);
  for (std::size_t i = 0; i < field; ++i)
    bytes_[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
  return *this;
}

ByteBuilder& ByteBuilder::resize(std::size_t size) {
  bytes_.resize(size, 0);
  return *this;
}

std::vector<std::uint8_t> encode_league(const LeagueData& league) {
  ByteBuilder b(kLeagueFileSize);
  b.text(2, 8, league.name);
  for (int t = 0; t < kTeamSlots; ++t) {
    b.text(17 + 13 * t, 13, league.team_file[t]);
    b.text(225 + 14 * t, 14, league.team_name[t]);
  }
  for (int d = 0; d < kScheduleDays; ++d)
    for (int g = 0; g < kGamesPerDay; ++g) b.u8(499 + 8 * d + g, league.schedule[d].games[g]);
  for (int i = 0; i < 8; ++i) {
    b.u8(2768 + i, static_cast<std::uint8_t>(league.east_order[i]));
    b.u8(2776 + i, static_cast<std::uint8_t>(league.west_order[i]));
  }
  for (int t = 0; t < kTeamSlots; ++t) {
    b.u8(2784 + t, static_cast<std::uint8_t>(league.won_lost[t].wins));
    b.u8(2800 + t, static_cast<std::uint8_t>(league.won_lost[t].losses));
  }
  return b.bytes();
}

void encode_player(const PlayerRecord& p, ByteBuilder& b, std::size_t o) {
  b.text(o + 0, 12, p.name1).text(o + 12, 11, p.name2);
  b.u8(o + 23, p.dl_days).u8(o + 24, p.hist_runs).u8(o + 25, p.hist_rbi);
  b.u8(o + 27, static_cast<std::uint8_t>(p.hist_sb)).u8(o + 28, static_cast<std::uint8_t>(p.hist_cs));
  b.pair(o + 30, p.hist_ab[0], p.hist_ab[1]).pair(o + 34, p.hist_h[0], p.hist_h[1]);
  b.pair(o + 38, p.hist_2b[0], p.hist_2b[1]).pair(o + 42, p.hist_3b[0], p.hist_3b[1]);
  b.pair(o + 46, p.hist_hr[0], p.hist_hr[1]).pair(o + 50, p.hist_bb[0], p.hist_bb[1]);
  b.pair(o + 54, p.hist_k[0], p.hist_k[1]);
  b.u8(o + 75, static_cast<std::uint8_t>(p.season_runs)).u8(o + 76, static_cast<std::uint8_t>(p.season_rbi));
  b.u8(o + 77, static_cast<std::uint8_t>(p.season_sb)).u8(o + 78, static_cast<std::uint8_t>(p.season_cs));
  b.pair(o + 82, p.season_ab[0], p.season_ab[1]).pair(o + 86, p.season_h[0], p.season_h[1]);
  b.pair(o + 90, p.season_2b[0], p.season_2b[1]).pair(o + 94, p.season_3b[0], p.season_3b[1]);
  b.pair(o + 98, p.season_hr[0], p.season_hr[1]).pair(o + 102, p.season_bb[0], p.season_bb[1]);
  b.pair(o + 106, p.season_k[0], p.season_k[1]);
  b.u8(o + 110, p.power_speed).u8(o + 111, p.bunt_hitrun).u8(o + 112, p.range_arm);
  b.u8(o + 113, p.injury_streak).u8(o + 114, p.clutch).u8(o + 116, p.throws);
  b.u8(o + 118, p.bats).u8(o + 119, p.positions);
}

void encode_pitcher(const PitcherRecord& q, ByteBuilder& b, std::size_t o) {
  b.u8(o + 0, q.hist_w).u8(o + 1, q.hist_l).u8(o + 2, q.hist_g).u8(o + 3, q.hist_cg);
  b.u8(o + 4, q.hist_gs).u8(o + 5, q.hist_sho).u8(o + 6, q.hist_sv);
  b.i16(o + 8, q.hist_ip_tenths).i16(o + 10, q.hist_era_x100);
  b.pair(o + 16, q.hist_h[0], q.hist_h[1]).pair(o + 20, q.hist_bb[0], q.hist_bb[1]);
  b.pair(o + 24, q.hist_k[0], q.hist_k[1]).pair(o + 28, q.hist_hr[0], q.hist_hr[1]);
  b.u8(o + 33, q.season_w).u8(o + 34, q.season_l).u8(o + 35, q.season_g).u8(o + 36, q.season_cg);
  b.u8(o + 37, q.season_gs).u8(o + 38, q.season_sho).u8(o + 39, q.season_sv);
  b.i16(o + 40, q.season_ip_tenths).i16(o + 42, q.season_er);
  b.pair(o + 48, q.season_h[0], q.season_h[1]).pair(o + 60, q.season_bb[0], q.season_bb[1]);
  b.pair(o + 64, q.season_k[0], q.season_k[1]).pair(o + 68, q.season_hr[0], q.season_hr[1]);
  b.u8(o + 73, q.endurance);
}

std::vector<std::uint8_t> encode_team(const TeamData& team) {
  ByteBuilder b(kTeamFileSize);
  b.text(0, kTeamNameSize, team.team_name);
  for (int i = 0; i < kRosterSlots; ++i)
    encode_player(team.players[i], b, kPlayersOffset + kPlayerRecordSize * i);
  for (int i = 0; i < kPitchingRecords; ++i)
    encode_pitcher(team.pitchers[i], b, kPitchersOffset + kPitcherRecordSize * i);
  const auto* entries = reinterpret_cast<const std::uint8_t*>(&team.lineup);
  for (int i = 0; i < kLineupTablesSize; ++i) b.u8(kLineupOffset + i, entries[i]);
  return b.bytes();
}

std::vector<SeasonFile> season_files(const DemoSeason& season) {
  std::vector<SeasonFile> files;
  files.push_back({"dh.lgu", encode_league(season.league_a)});
  files.push_back({"nondh.lgu", encode_league(season.league_b)});
  for (const DemoTeam& team : season.teams) files.push_back({team.base_name + ".tms", encode_team(team.data)});
  return files;
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fclose(file) == 0 && ok;
  if (!ok) why = std::strerror(errno);
  return ok;
}

}  // namespace dw
