#include "data/layout.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace dw::layout {

namespace {

// How many bytes of memory an element of a field takes.
constexpr std::size_t memory_size(const Field& f) {
  switch (f.type) {
    case Type::text: return f.size + 1;
    case Type::u8:
    case Type::i8: return 1;
    case Type::u16:
    case Type::i16: return 2;
    case Type::record: return f.stride;  // the record's own in-memory size
    default: return f.size;
  }
}

// A figure's width in the file is its type's.
constexpr bool sized_as_typed(const Field& f) {
  switch (f.type) {
    case Type::u8:
    case Type::i8: return f.size == 1;
    case Type::u16:
    case Type::i16: return f.size == 2;
    default: return true;
  }
}

// A table lays out a record of `size` bytes: its fields follow each other
// from offset 0 with no gap and no overlap, each as wide as its type, and
// every element lies inside the in-memory record of `memory` bytes.
constexpr bool lays_out(std::span<const Field> fields, std::size_t size, std::size_t memory) {
  std::size_t at = 0;
  for (const Field& f : fields) {
    if (f.offset != at || f.count == 0 || !sized_as_typed(f)) return false;
    at = f.end();
    if (f.type == Type::reserved) continue;
    if (f.type == Type::record && !lays_out(std::span(f.fields, f.field_count), f.size, f.stride))
      return false;
    if (f.count > 1 && f.stride < memory_size(f)) return false;
    if (f.member + f.stride * (f.count - 1) + memory_size(f) > memory) return false;
  }
  return at == size;
}

static_assert(lays_out(kPlayerRecord, kPlayerRecordSize, sizeof(PlayerRecord)));
static_assert(lays_out(kPitcherRecord, kPitcherRecordSize, sizeof(PitcherRecord)));
static_assert(lays_out(kLeagueFile, kLeagueFileSize, sizeof(LeagueData)));
static_assert(lays_out(kTeamFile, kTeamFileSize, sizeof(TeamData)));

void decode_record(std::span<const Field> fields, const std::uint8_t* bytes, void* record);

// Sets one element in memory from the `got` bytes of it that were read: a
// text up to its first zero byte, zeros after it; a figure only when it was
// read whole. What the bytes do not reach keeps its value.
void decode_element(const Field& f, const std::uint8_t* bytes, std::size_t got, std::uint8_t* memory) {
  switch (f.type) {
    case Type::reserved: return;
    case Type::text: {
      std::size_t n = 0;
      while (n < got && bytes[n] != 0) ++n;
      std::memcpy(memory, bytes, n);
      if (n < got || got == f.size) std::memset(memory + n, 0, f.size - n);
      memory[f.size] = 0;
      return;
    }
    case Type::bytes:
    case Type::u8:
    case Type::i8: std::memcpy(memory, bytes, got); return;
    case Type::u16:
    case Type::i16: {
      if (got < 2) return;
      auto value = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
      std::memcpy(memory, &value, 2);
      return;
    }
    case Type::record: decode_record(std::span(f.fields, f.field_count), bytes, memory); return;
  }
}

// Sets the record at `record` from the bytes of a whole record of `fields`.
void decode_record(std::span<const Field> fields, const std::uint8_t* bytes, void* record) {
  auto* base = static_cast<std::uint8_t*>(record);
  for (const Field& f : fields)
    for (std::size_t i = 0; i < f.count; ++i)
      decode_element(f, bytes + f.offset + f.size * i, f.size, base + f.member + f.stride * i);
}

}  // namespace

bool read_fields(std::FILE* file, std::span<const Field> fields, void* record,
                 const std::string& file_name, const char* message, ReadFailures& failures) {
  auto* base = static_cast<std::uint8_t*>(record);
  std::vector<std::uint8_t> bytes;
  for (const Field& f : fields) {
    bytes.assign(f.size, 0);
    for (std::size_t i = 0; i < f.count; ++i) {
      std::uint8_t* memory = base + f.member + f.stride * i;
      if (f.read == Read::bytewise) {
        for (std::size_t b = 0; b < f.size; ++b) {
          int ch = std::fgetc(file);
          if (ch == EOF)
            std::clearerr(file);
          else
            memory[b] = static_cast<std::uint8_t>(ch);
        }
        continue;
      }
      if (f.type == Type::record) std::fill(bytes.begin(), bytes.end(), 0);
      errno = 0;
      std::size_t got = std::fread(bytes.data(), 1, f.size, file);
      if (got < f.size) {
        if (f.read == Read::verified && std::feof(file)) return false;
        if (f.read == Read::verified) failures.push_back({file_name, message, errno != 0 ? errno : EIO});
        std::clearerr(file);
      }
      // A record is replaced whole, the bytes the read did not reach as zeros.
      decode_element(f, bytes.data(), f.type == Type::record ? f.size : got, memory);
    }
  }
  return true;
}

}  // namespace dw::layout
