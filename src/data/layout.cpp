#include "data/layout.h"

#include <cerrno>
#include <cstring>
#include <type_traits>
#include <utility>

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

// Every element of a figure of the records is named: a pair by what its
// halves are, a single figure by the field alone.
constexpr bool names_elements(std::span<const Field> fields) {
  for (const Field& f : fields) {
    if (!is_number(f.type)) continue;
    bool pair = f.elements == Elements::hands || f.elements == Elements::halves;
    if (f.count == 1 ? f.elements != Elements::one : f.count != 2 || !pair) return false;
  }
  return true;
}
static_assert(names_elements(kPlayerRecord));
static_assert(names_elements(kPitcherRecord));

static_assert(lays_out(kPlayerRecord, kPlayerRecordSize, sizeof(PlayerRecord)));
static_assert(lays_out(kPitcherRecord, kPitcherRecordSize, sizeof(PitcherRecord)));
static_assert(lays_out(kLeagueFile, kLeagueFileSize, sizeof(LeagueData)));
static_assert(lays_out(kTeamFile, kTeamFileSize, sizeof(TeamData)));

// The reader and the decoder below are unrolled at compile time, a field
// at a time: every offset, size and type is a constant, so that a record is
// decoded as fast as by code written out for it. A team file is read
// whenever a report needs its team, the disabled list all of them.

template <const Field* Table, std::size_t Count>
void decode_table(const std::uint8_t* bytes, std::uint8_t* memory);

// Sets one element in memory from the `got` bytes of it that were read: a
// text up to its first zero byte, zeros after it; a figure only when it was
// read whole. What the bytes do not reach keeps its value.
template <const Field* Table, std::size_t I>
inline void decode_element(const std::uint8_t* bytes, std::size_t got, std::uint8_t* memory) {
  constexpr Field f = Table[I];
  if constexpr (f.type == Type::u8 || f.type == Type::i8) {
    if (got == 1) *memory = *bytes;
  } else if constexpr (f.type == Type::u16 || f.type == Type::i16) {
    if (got < 2) return;
    auto value = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    std::memcpy(memory, &value, sizeof value);
  } else if constexpr (f.type == Type::text) {
    std::size_t n = 0;
    for (; n < got && bytes[n] != 0; ++n) memory[n] = bytes[n];
    if (n < got || got == f.size)
      for (; n < f.size; ++n) memory[n] = 0;
    memory[f.size] = 0;
  } else if constexpr (f.type == Type::bytes) {
    std::memcpy(memory, bytes, got);
  } else if constexpr (f.type == Type::record) {
    decode_table<f.fields, f.field_count>(bytes, memory);
  }
}

// Sets a record from the bytes of a whole record of its table.
template <const Field* Table, std::size_t Count>
void decode_table(const std::uint8_t* bytes, std::uint8_t* memory) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    auto field = [&]<std::size_t F>(std::integral_constant<std::size_t, F>) {
      constexpr Field f = Table[F];
      for (std::size_t i = 0; i < f.count; ++i)
        decode_element<Table, F>(bytes + f.offset + f.size * i, f.size, memory + f.member + f.stride * i);
    };
    (field(std::integral_constant<std::size_t, I>{}), ...);
  }(std::make_index_sequence<Count>{});
}

// Reads one field's elements.
template <const Field* Table, std::size_t I>
bool read_field(std::FILE* file, std::uint8_t* record, const std::string& file_name,
                const char* message, ReadFailures& failures) {
  constexpr Field f = Table[I];
  std::uint8_t bytes[f.size];
  for (std::size_t i = 0; i < f.count; ++i) {
    std::uint8_t* memory = record + f.member + f.stride * i;
    if constexpr (f.read == Read::bytewise) {
      for (std::size_t b = 0; b < f.size; ++b) {
        int ch = std::fgetc(file);
        if (ch == EOF)
          std::clearerr(file);
        else
          memory[b] = static_cast<std::uint8_t>(ch);
      }
      continue;
    }
    errno = 0;
    std::size_t got = std::fread(bytes, 1, f.size, file);
    if (got < f.size) {
      if (f.read == Read::verified && std::feof(file)) return false;
      if (f.read == Read::verified) failures.push_back({file_name, message, errno != 0 ? errno : EIO});
      std::clearerr(file);
      // A record is replaced whole, the bytes the read did not reach as zeros.
      if (f.type == Type::record) std::memset(bytes + got, 0, f.size - got);
    }
    decode_element<Table, I>(bytes, f.type == Type::record ? f.size : got, memory);
  }
  return true;
}

// Reads every field of a table in order; false at an end of the file that
// ends the load.
template <const Field* Table, std::size_t Count>
bool read_table(std::FILE* file, void* record, const std::string& file_name, const char* message,
                ReadFailures& failures) {
  auto* base = static_cast<std::uint8_t*>(record);
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (read_field<Table, I>(file, base, file_name, message, failures) && ...);
  }(std::make_index_sequence<Count>{});
}

}  // namespace

bool read_fields(std::FILE* file, LeagueData& league, const std::string& file_name,
                 const char* message, ReadFailures& failures) {
  return read_table<kLeagueFile, std::size(kLeagueFile)>(file, &league, file_name, message, failures);
}

bool read_fields(std::FILE* file, TeamData& team, const std::string& file_name, const char* message,
                 ReadFailures& failures) {
  return read_table<kTeamFile, std::size(kTeamFile)>(file, &team, file_name, message, failures);
}

namespace {

// The memory of each field, one after the other, into `out`.
void field_memory(std::span<const Field> fields, const std::uint8_t* record, std::string& out) {
  for (const Field& f : fields) {
    if (f.type == Type::reserved) continue;
    for (std::size_t i = 0; i < f.count; ++i) {
      const std::uint8_t* memory = record + f.member + f.stride * i;
      if (f.type == Type::record)
        field_memory(std::span(f.fields, f.field_count), memory, out);
      else
        out.append(reinterpret_cast<const char*>(memory), memory_size(f));
    }
  }
}

void digest_fields(Digest& digest, std::span<const Field> fields, const std::uint8_t* record, std::size_t size) {
  std::string memory;
  memory.reserve(size);
  field_memory(fields, record, memory);
  digest.bytes(memory.data(), memory.size());
}

}  // namespace

void add_to_digest(Digest& digest, const LeagueData& league) {
  digest_fields(digest, kLeagueFile, reinterpret_cast<const std::uint8_t*>(&league), sizeof league);
}

void add_to_digest(Digest& digest, const TeamData& team) {
  digest_fields(digest, kTeamFile, reinterpret_cast<const std::uint8_t*>(&team), sizeof team);
}

}  // namespace dw::layout
