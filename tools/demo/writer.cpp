/*
 * Turns a season held in memory into the bytes of its league and team files, and puts finished
 * bytes on disk. Both kinds of record go through one walk over a field table, which writes through
 * a ByteBuilder at absolute offsets, so the file layout lives in the tables and not in this code.
 * Writing to disk is a separate step that takes bytes already encoded.
 */
#include "writer.h"

#include <span>

#include "data/layout.h"
#include "system/new_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dw {

// Grows only, filling with zeros, so setters may run in any order and skipped bytes read as zero.
void ByteBuilder::need(std::size_t end) {
  if (bytes_.size() < end) bytes_.resize(end, 0);
}

ByteBuilder& ByteBuilder::u8(std::size_t offset, unsigned value) {
  need(offset + 1);
  bytes_[offset] = static_cast<std::uint8_t>(value);
  return *this;
}

// Keeps the low 16 bits, low byte first: -2 becomes 0xFFFE and is stored as FE, FF.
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

// Text longer than the field is cut, and text that fills it gets no zero byte at its end.
ByteBuilder& ByteBuilder::text(std::size_t offset, std::size_t field, std::string_view text) {
  need(offset + field);
  for (std::size_t i = 0; i < field; ++i)
    bytes_[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
  return *this;
}

// Unlike need(), this can also shrink, dropping the bytes past `size`.
ByteBuilder& ByteBuilder::resize(std::size_t size) {
  bytes_.resize(size, 0);
  return *this;
}

namespace {

// Writes the record at `record` as the fields of its table say, from
// `offset` on: a text's bytes up to its zero byte and zeros after them,
// figures little-endian, zeros for the reserved bytes.
void encode_fields(std::span<const layout::Field> fields, const void* record, ByteBuilder& out,
                   std::size_t offset) {
  const auto* base = static_cast<const std::uint8_t*>(record);
  for (const layout::Field& f : fields) {
    for (std::size_t i = 0; i < f.count; ++i) {
      // Elements lie `stride` apart in memory but `size` apart in the file, so padding between
      // them in memory is not written.
      const std::uint8_t* memory = base + f.member + f.stride * i;
      std::size_t at = offset + f.offset + f.size * i;
      switch (f.type) {
        case layout::Type::reserved:
          out.text(at, f.size, "");
          break;
        case layout::Type::text:
          // strnlen stops at the field's size, since a full field may have no zero byte.
          out.text(at, f.size, std::string_view(reinterpret_cast<const char*>(memory),
                                                strnlen(reinterpret_cast<const char*>(memory), f.size)));
          break;
        case layout::Type::bytes:
        case layout::Type::u8:
        case layout::Type::i8:
          for (std::size_t b = 0; b < f.size; ++b) out.u8(at + b, memory[b]);
          break;
        case layout::Type::u16:
        case layout::Type::i16: {
          std::uint16_t value;
          // Signed figures pass through unsigned with their bits unchanged, so one case serves
          // both types.
          std::memcpy(&value, memory, 2);
          out.i16(at, value);
          break;
        }
        case layout::Type::record:
          // A nested record's offsets count from its own start, hence `memory` and `at` as the new
          // bases.
          encode_fields(std::span(f.fields, f.field_count), memory, out, at);
          break;
      }
    }
  }
}

}  // namespace

std::vector<std::uint8_t> encode_league(const LeagueData& league) {
  ByteBuilder b(kLeagueFileSize);
  encode_fields(layout::kLeagueFile, &league, b, 0);
  return b.bytes();
}

std::vector<std::uint8_t> encode_team(const TeamData& team) {
  ByteBuilder b(kTeamFileSize);
  encode_fields(layout::kTeamFile, &team, b, 0);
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
  Status written = replace_file(AT_FDCWD, path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // `why` is left as it was on success.
  if (!written) why = std::strerror(written.failure().error);
  return written.ok();
}

}  // namespace dw
