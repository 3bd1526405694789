// Each data file's layout, described once: the fields of a record in file
// order, each with its offset, size and type, and where it lives in memory.
// The readers go by these tables, and so does the demo league's writer, so
// the two cannot drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/digest.h"
#include "data/files.h"
#include "data/league.h"
#include "data/team.h"

namespace dw::layout {

enum class Type : std::uint8_t {
  reserved,  // not interpreted: the readers drop it, the writer writes zeros
  text,      // the bytes up to the first zero byte, or all of them; in memory
             // one byte longer than the field and always zero-ended
  bytes,     // unsigned bytes taken as they are
  u8,
  i8,
  u16,  // little-endian
  i16,
  record,  // a record of a table of its own
};

// What each element of a field is, where each is named on its own (the
// archive keeps every element as a column of its own).
enum class Elements : std::uint8_t {
  one,     // a field of one element, named as the field is
  hands,   // a pair split by the pitcher's hand: NAME_vs_lhp, NAME_vs_rhp
  halves,  // a pair whose sum is the figure, its halves told apart by no
           // report: NAME_0, NAME_1
  list,    // a list of like entries, known by their places in it
};

// The name of element `i` of a field of `name` so made, "hist_ab_vs_lhp";
// a list's elements and a single element have the field's name.
constexpr std::string_view element_suffix(Elements elements, std::size_t i) {
  switch (elements) {
    case Elements::hands: return i == 0 ? "_vs_lhp" : "_vs_rhp";
    case Elements::halves: return i == 0 ? "_0" : "_1";
    default: return "";
  }
}

// How a reader reads a field, and what a read that comes up short does.
enum class Read : std::uint8_t {
  // The outcome is not looked at, and what the read did not reach keeps its
  // value (the zeros of a fresh record).
  plain,
  // The end of the file inside an element ends the load; any other failure
  // is noted and reading goes on with what the read delivered. A record is
  // read whole into zeros: the bytes it did not reach are zero.
  verified,
  // One byte at a time; a byte that cannot be read keeps its value.
  bytewise,
};

struct Field {
  const char* name;
  std::size_t offset;  // in the file, or in the record of a record table
  std::size_t size;    // of one element in the file
  std::size_t count;   // elements, back to back
  Type type;
  Read read = Read::plain;
  std::size_t member = 0;  // where the first element lives in memory, from the record's start
  std::size_t stride = 0;  // from one element to the next in memory
  const Field* fields = nullptr;  // of a record
  std::size_t field_count = 0;
  Elements elements = Elements::one;

  constexpr std::size_t end() const { return offset + size * count; }
};

// A field of a record member, its memory stride taken from the member.
#define DW_MEMBER(Record, member) offsetof(Record, member), sizeof(Record::member)
constexpr Field member_field(const char* name, std::size_t offset, std::size_t size,
                             std::size_t count, Type type, Read read, std::size_t member,
                             std::size_t member_size) {
  return {name, offset, size, count, type, read, member, member_size / count, nullptr, 0,
          count == 1 ? Elements::one : Elements::list};
}
// A figure of two 16-bit elements, its elements so named.
constexpr Field pair_field(const char* name, std::size_t offset, Elements elements,
                           std::size_t member, std::size_t member_size) {
  return {name, offset, 2, 2, Type::i16, Read::plain, member, member_size / 2, nullptr, 0, elements};
}
#define DW_MEMBER(Record, member) offsetof(Record, member), sizeof(Record::member)
constexpr Field reserved(std::size_t offset, std::size_t size, Read read = Read::plain) {
  return {"reserved", offset, size, 1, Type::reserved, read};
}

// A player record, 120 bytes.
inline constexpr Field kPlayerRecord[] = {
    member_field("name1", 0, 12, 1, Type::text, Read::plain, DW_MEMBER(PlayerRecord, name1)),
    member_field("name2", 12, 11, 1, Type::text, Read::plain, DW_MEMBER(PlayerRecord, name2)),
    member_field("dl_days", 23, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, dl_days)),
    member_field("hist_runs", 24, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, hist_runs)),
    member_field("hist_rbi", 25, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, hist_rbi)),
    reserved(26, 1),
    member_field("hist_sb", 27, 1, 1, Type::i8, Read::plain, DW_MEMBER(PlayerRecord, hist_sb)),
    member_field("hist_cs", 28, 1, 1, Type::i8, Read::plain, DW_MEMBER(PlayerRecord, hist_cs)),
    reserved(29, 1),
    pair_field("hist_ab", 30, Elements::hands, DW_MEMBER(PlayerRecord, hist_ab)),
    pair_field("hist_h", 34, Elements::hands, DW_MEMBER(PlayerRecord, hist_h)),
    pair_field("hist_2b", 38, Elements::hands, DW_MEMBER(PlayerRecord, hist_2b)),
    pair_field("hist_3b", 42, Elements::hands, DW_MEMBER(PlayerRecord, hist_3b)),
    pair_field("hist_hr", 46, Elements::hands, DW_MEMBER(PlayerRecord, hist_hr)),
    pair_field("hist_bb", 50, Elements::hands, DW_MEMBER(PlayerRecord, hist_bb)),
    pair_field("hist_k", 54, Elements::hands, DW_MEMBER(PlayerRecord, hist_k)),
    reserved(58, 17),
    member_field("season_runs", 75, 1, 1, Type::i8, Read::plain, DW_MEMBER(PlayerRecord, season_runs)),
    member_field("season_rbi", 76, 1, 1, Type::i8, Read::plain, DW_MEMBER(PlayerRecord, season_rbi)),
    member_field("season_sb", 77, 1, 1, Type::i8, Read::plain, DW_MEMBER(PlayerRecord, season_sb)),
    member_field("season_cs", 78, 1, 1, Type::i8, Read::plain, DW_MEMBER(PlayerRecord, season_cs)),
    reserved(79, 3),
    pair_field("season_ab", 82, Elements::halves, DW_MEMBER(PlayerRecord, season_ab)),
    pair_field("season_h", 86, Elements::halves, DW_MEMBER(PlayerRecord, season_h)),
    pair_field("season_2b", 90, Elements::halves, DW_MEMBER(PlayerRecord, season_2b)),
    pair_field("season_3b", 94, Elements::halves, DW_MEMBER(PlayerRecord, season_3b)),
    pair_field("season_hr", 98, Elements::halves, DW_MEMBER(PlayerRecord, season_hr)),
    pair_field("season_bb", 102, Elements::halves, DW_MEMBER(PlayerRecord, season_bb)),
    pair_field("season_k", 106, Elements::halves, DW_MEMBER(PlayerRecord, season_k)),
    member_field("power_speed", 110, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, power_speed)),
    member_field("bunt_hitrun", 111, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, bunt_hitrun)),
    member_field("range_arm", 112, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, range_arm)),
    member_field("injury_streak", 113, 1, 1, Type::u8, Read::plain,
                 DW_MEMBER(PlayerRecord, injury_streak)),
    member_field("clutch", 114, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, clutch)),
    reserved(115, 1),
    member_field("throws", 116, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, throws)),
    reserved(117, 1),
    member_field("bats", 118, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, bats)),
    member_field("positions", 119, 1, 1, Type::u8, Read::plain, DW_MEMBER(PlayerRecord, positions)),
};

// A pitching record, 74 bytes.
inline constexpr Field kPitcherRecord[] = {
    member_field("hist_w", 0, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, hist_w)),
    member_field("hist_l", 1, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, hist_l)),
    member_field("hist_g", 2, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, hist_g)),
    member_field("hist_cg", 3, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, hist_cg)),
    member_field("hist_gs", 4, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, hist_gs)),
    member_field("hist_sho", 5, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, hist_sho)),
    member_field("hist_sv", 6, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, hist_sv)),
    reserved(7, 1),
    member_field("hist_ip_tenths", 8, 2, 1, Type::u16, Read::plain,
                 DW_MEMBER(PitcherRecord, hist_ip_tenths)),
    member_field("hist_era_x100", 10, 2, 1, Type::u16, Read::plain,
                 DW_MEMBER(PitcherRecord, hist_era_x100)),
    reserved(12, 4),
    pair_field("hist_h", 16, Elements::halves, DW_MEMBER(PitcherRecord, hist_h)),
    pair_field("hist_bb", 20, Elements::halves, DW_MEMBER(PitcherRecord, hist_bb)),
    pair_field("hist_k", 24, Elements::halves, DW_MEMBER(PitcherRecord, hist_k)),
    pair_field("hist_hr", 28, Elements::halves, DW_MEMBER(PitcherRecord, hist_hr)),
    reserved(32, 1),
    member_field("season_w", 33, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, season_w)),
    member_field("season_l", 34, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, season_l)),
    member_field("season_g", 35, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, season_g)),
    member_field("season_cg", 36, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, season_cg)),
    member_field("season_gs", 37, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, season_gs)),
    member_field("season_sho", 38, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, season_sho)),
    member_field("season_sv", 39, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, season_sv)),
    member_field("season_ip_tenths", 40, 2, 1, Type::u16, Read::plain,
                 DW_MEMBER(PitcherRecord, season_ip_tenths)),
    member_field("season_er", 42, 2, 1, Type::u16, Read::plain, DW_MEMBER(PitcherRecord, season_er)),
    reserved(44, 4),
    pair_field("season_h", 48, Elements::halves, DW_MEMBER(PitcherRecord, season_h)),
    reserved(52, 8),
    pair_field("season_bb", 60, Elements::halves, DW_MEMBER(PitcherRecord, season_bb)),
    pair_field("season_k", 64, Elements::halves, DW_MEMBER(PitcherRecord, season_k)),
    pair_field("season_hr", 68, Elements::halves, DW_MEMBER(PitcherRecord, season_hr)),
    reserved(72, 1),
    member_field("endurance", 73, 1, 1, Type::u8, Read::plain, DW_MEMBER(PitcherRecord, endurance)),
};

// A league file, 2816 bytes. Its schedule days' months and days of the
// month are no part of it: the reader sets them from the calendar.
inline constexpr Field kLeagueFile[] = {
    reserved(0, 2),
    member_field("name", 2, 8, 1, Type::text, Read::plain, DW_MEMBER(LeagueData, name)),
    reserved(10, 7),
    member_field("team_file", 17, 13, kTeamSlots, Type::text, Read::verified,
                 DW_MEMBER(LeagueData, team_file)),
    member_field("team_name", 225, 14, kTeamSlots, Type::text, Read::verified,
                 DW_MEMBER(LeagueData, team_name)),
    // Sixteen 3-byte records, read with the names' test and dropped.
    {"reserved", 449, 3, kTeamSlots, Type::reserved, Read::verified},
    reserved(497, 1),
    reserved(498, 1),
    {"games", 499, kGamesPerDay, kScheduleDays, Type::bytes, Read::plain,
     offsetof(LeagueData, schedule) + offsetof(ScheduleDay, games), sizeof(ScheduleDay)},
    reserved(2211, 557),
    member_field("east_order", 2768, 1, 8, Type::i8, Read::plain, DW_MEMBER(LeagueData, east_order)),
    member_field("west_order", 2776, 1, 8, Type::i8, Read::plain, DW_MEMBER(LeagueData, west_order)),
    {"wins", 2784, 1, kTeamSlots, Type::i8, Read::plain,
     offsetof(LeagueData, won_lost) + offsetof(WonLost, wins), sizeof(WonLost)},
    {"losses", 2800, 1, kTeamSlots, Type::i8, Read::plain,
     offsetof(LeagueData, won_lost) + offsetof(WonLost, losses), sizeof(WonLost)},
};

// A team file, 4624 bytes: the team's name, its roster, its pitching
// records, and the manager's tables, one byte an entry.
#define DW_TABLE(table) offsetof(TeamData, lineup) + offsetof(LineupTables, table), 1
inline constexpr Field kTeamFile[] = {
    member_field("team_name", 0, kTeamNameSize, 1, Type::text, Read::plain,
                 DW_MEMBER(TeamData, team_name)),
    {"players", kPlayersOffset, kPlayerRecordSize, kRosterSlots, Type::record, Read::verified,
     offsetof(TeamData, players), sizeof(PlayerRecord), kPlayerRecord, std::size(kPlayerRecord)},
    {"pitchers", kPitchersOffset, kPitcherRecordSize, kPitchingRecords, Type::record,
     Read::verified, offsetof(TeamData, pitchers), sizeof(PitcherRecord), kPitcherRecord,
     std::size(kPitcherRecord)},
#define DW_TABLE_FIELD(table, entries)                                                         \
  {#table, kLineupOffset + offsetof(LineupTables, table), 1, entries, Type::u8, Read::bytewise, \
   DW_TABLE(table), nullptr, 0, Elements::list},
    DW_MANAGER_TABLES(DW_TABLE_FIELD)
#undef DW_TABLE_FIELD
};
#undef DW_TABLE
#undef DW_MEMBER

// ---- The numbers of a record, each element by its name ----------------------

constexpr bool is_number(Type type) {
  return type == Type::u8 || type == Type::i8 || type == Type::u16 || type == Type::i16;
}
template <Type> struct NumberOf;
template <> struct NumberOf<Type::u8> { using type = std::uint8_t; };
template <> struct NumberOf<Type::i8> { using type = std::int8_t; };
template <> struct NumberOf<Type::u16> { using type = std::uint16_t; };
template <> struct NumberOf<Type::i16> { using type = std::int16_t; };

// The name of element E of field F of a table, as a column is named: the
// field's name and the element's suffix ("hist_ab_vs_lhp").
template <const Field* Table, std::size_t F, std::size_t E>
constexpr auto make_element_name() {
  constexpr std::string_view name = Table[F].name, suffix = element_suffix(Table[F].elements, E);
  std::array<char, name.size() + suffix.size() + 1> text{};
  std::size_t at = 0;
  for (char c : name) text[at++] = c;
  for (char c : suffix) text[at++] = c;
  return text;
}
template <const Field* Table, std::size_t F, std::size_t E>
inline constexpr auto kElementName = make_element_name<Table, F, E>();

// Calls visit(name, element) for every element of every number of a
// record that `Table` lays out (a PlayerRecord for kPlayerRecord, const or
// not), in file order, each element as its own type: so that what stores
// a record's figures one by one, and reads them back, names them as the
// layout does.
template <const Field* Table, std::size_t Count, typename Record, typename Visit>
void for_each_number(Record& record, Visit&& visit) {
  using Byte = std::conditional_t<std::is_const_v<Record>, const std::uint8_t, std::uint8_t>;
  auto* base = reinterpret_cast<Byte*>(&record);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    auto field = [&]<std::size_t F>(std::integral_constant<std::size_t, F>) {
      constexpr Field f = Table[F];
      if constexpr (is_number(f.type)) {
        static_assert(f.elements != Elements::list, "a list's entries have no names of their own");
        using Number = typename NumberOf<f.type>::type;
        using Element = std::conditional_t<std::is_const_v<Record>, const Number, Number>;
        [&]<std::size_t... E>(std::index_sequence<E...>) {
          (visit(kElementName<Table, F, E>.data(), *reinterpret_cast<Element*>(base + f.member + f.stride * E)),
           ...);
        }(std::make_index_sequence<f.count>{});
      }
    };
    (field(std::integral_constant<std::size_t, I>{}), ...);
  }(std::make_index_sequence<Count>{});
}

// The size of a table's record: the end of its last field.
constexpr std::size_t record_size(std::span<const Field> fields) { return fields.back().end(); }

// Reads a league file's or a team file's fields from `file` in order into
// the record, as each field's Read says; the reads that fail are noted in
// `failures` with `message`. False when the end of the file inside a
// verified element ends the load.
bool read_fields(std::FILE* file, LeagueData& league, const std::string& file_name,
                 const char* message, ReadFailures& failures);
bool read_fields(std::FILE* file, TeamData& team, const std::string& file_name, const char* message,
                 ReadFailures& failures);

// Adds to `digest` what the record holds: the memory of each of its fields
// as the table lists them, and nothing between them. Two records the same
// in every field the readers fill give the same digest.
void add_to_digest(Digest& digest, const LeagueData& league);
void add_to_digest(Digest& digest, const TeamData& team);

}  // namespace dw::layout
