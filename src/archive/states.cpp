/*
 * Turns a season into an image, a string of bytes, and back, and expresses one image as a change
 * from another. Writing and reading walk the same layout tables, so both meet the fields in one
 * order. In the state table a season's newest row has a NULL change; read_states starts from the
 * image of that season and applies the stored changes one by one, back in time. A change fits the
 * image it was made from, so the row order and the exact bytes matter.
 */
#include "archive/states.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "base/utf8.h"
#include "data/layout.h"

namespace dw::archive {

namespace {

constexpr std::string_view kImageMagic = "DWS1";

// The fields of a record, as an image holds them, written or read through
// the layout's table of the file the record is read from.
void put_fields(std::span<const layout::Field> fields, const void* record, std::string& out) {
  const auto* base = static_cast<const std::uint8_t*>(record);
  for (const layout::Field& f : fields)
    for (std::size_t i = 0; i < f.count; ++i) {
      // Element i lies stride * i bytes past the first: with member 10 and stride 4, the third is
      // at 18. Reserved fields add nothing to the image.
      const std::uint8_t* memory = base + f.member + f.stride * i;
      switch (f.type) {
        case layout::Type::reserved:
          break;
        case layout::Type::record:
          put_fields(std::span(f.fields, f.field_count), memory, out);
          break;
        case layout::Type::u16:
        case layout::Type::i16: {
          std::uint16_t value;
          std::memcpy(&value, memory, 2);
          // Low byte first, whatever the machine's own order: 0x1234 is written as 0x34, 0x12.
          out += static_cast<char>(value & 0xFF);
          out += static_cast<char>(value >> 8);
          break;
        }
        default:  // texts with every byte of their field, single bytes
          out.append(reinterpret_cast<const char*>(memory), f.size);
      }
    }
}

// False when the image ends first.
bool take_fields(std::span<const layout::Field> fields, void* record, std::string_view& in) {
  // Mirrors put_fields case for case, so the two must change together. On false the record is left
  // partly filled, and season_of_image drops it; reserved fields are not touched.
  auto* base = static_cast<std::uint8_t*>(record);
  for (const layout::Field& f : fields)
    for (std::size_t i = 0; i < f.count; ++i) {
      std::uint8_t* memory = base + f.member + f.stride * i;
      if (f.type == layout::Type::reserved) continue;
      if (f.type == layout::Type::record) {
        if (!take_fields(std::span(f.fields, f.field_count), memory, in)) return false;
        continue;
      }
      bool wide = f.type == layout::Type::u16 || f.type == layout::Type::i16;
      std::size_t size = wide ? 2 : f.size;
      if (in.size() < size) return false;
      if (wide) {
        auto value = static_cast<std::uint16_t>(static_cast<unsigned char>(in[0]) | static_cast<unsigned char>(in[1]) << 8);
        std::memcpy(memory, &value, 2);
      } else {
        std::memcpy(memory, in.data(), size);
      }
      in.remove_prefix(size);
    }
  return true;
}

// Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC, 0x02. Zero
// still takes one byte, as the loop body runs once.
void put_varint(std::string& out, std::size_t value) {
  do {
    unsigned char byte = value & 0x7F;
    value >>= 7;
    out += static_cast<char>(byte | (value != 0 ? 0x80 : 0));
  } while (value != 0);
}

// Takes at most nine bytes, 63 bits in all. None when the bytes run out, or the ninth still says
// more follow.
std::optional<std::size_t> take_varint(std::string_view& in) {
  std::size_t value = 0;
  for (int shift = 0; shift < 63 && !in.empty(); shift += 7) {
    auto byte = static_cast<unsigned char>(in.front());
    in.remove_prefix(1);
    value |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  return std::nullopt;
}

// A change's first byte: the image whole, or the runs that differ.
constexpr char kWhole = 'W';
constexpr char kRuns = 'R';
// Bytes alike between two that differ, up to which one run holds them all:
// a run's count and length cost two bytes at least.
constexpr std::size_t kJoined = 2;

// The magic, the count and one byte a team: 4 + 1 + 2 = 7 for two teams. It gives 0 for an image
// too short to hold a count.
std::size_t header_size(std::string_view image) {
  if (image.size() < kImageMagic.size() + 1) return 0;
  return kImageMagic.size() + 1 + static_cast<unsigned char>(image[kImageMagic.size()]);
}

}  // namespace

// The count and each team number take one byte, so they survive the way back only up to 255.
std::string state_image(const Season& season) {
  std::string out(kImageMagic);
  out += static_cast<char>(season.teams.size());
  for (const SeasonTeam& team : season.teams) out += static_cast<char>(team.number);
  out.reserve(out.size() + 2 * kLeagueFileSize + season.teams.size() * kTeamFileSize);
  put_fields(layout::kLeagueFile, &season.a, out);
  put_fields(layout::kLeagueFile, &season.b, out);
  for (const SeasonTeam& team : season.teams) put_fields(layout::kTeamFile, &team.data, out);
  return out;
}

std::optional<Season> season_of_image(std::string_view in) {
  if (in.substr(0, kImageMagic.size()) != kImageMagic || in.size() < kImageMagic.size() + 1) return std::nullopt;
  in.remove_prefix(kImageMagic.size());
  std::size_t teams = static_cast<unsigned char>(in.front());
  in.remove_prefix(1);
  if (in.size() < teams) return std::nullopt;
  Season season;
  season.teams.resize(teams);
  for (std::size_t t = 0; t < teams; ++t) season.teams[t].number = static_cast<unsigned char>(in[t]);
  in.remove_prefix(teams);
  if (!take_fields(layout::kLeagueFile, &season.a, in) || !take_fields(layout::kLeagueFile, &season.b, in))
    return std::nullopt;
  for (SeasonTeam& team : season.teams)
    if (!take_fields(layout::kTeamFile, &team.data, in)) return std::nullopt;
  // Bytes left over mean the image does not match the layout, so it is refused like one that ends
  // early.
  if (!in.empty()) return std::nullopt;
  for (int d = 0; d < kScheduleDays; ++d) {
    set_calendar_day(d, season.a.schedule[d]);
    set_calendar_day(d, season.b.schedule[d]);
  }
  return season;
}

// Runs are used only where sizes and headers agree, so both images have their fields at the same
// offsets. Equal images give the single byte R.
std::string image_change(std::string_view from, std::string_view to) {
  std::size_t header = header_size(to);
  if (from.size() != to.size() || header == 0 || from.substr(0, header) != to.substr(0, header))
    return kWhole + std::string(to);
  std::string out(1, kRuns);
  std::size_t done = 0;  // the end of the last run
  for (std::size_t i = header; i < to.size();) {
    if (from[i] == to[i]) {
      ++i;
      continue;
    }
    // A run: to the next byte that differs more than kJoined bytes on.
    std::size_t end = i + 1;
    // Here alike counts equal bytes past end. Two equal bytes and then a different one move end on
    // by 3, making a run of 1 into one of 4; a third equal byte closes the run where it was.
    for (std::size_t alike = 0; end + alike < to.size() && alike <= kJoined;) {
      if (from[end + alike] != to[end + alike]) {
        end += alike + 1;
        alike = 0;
      } else {
        ++alike;
      }
    }
    // The gap counts from the end of the last run, or from the image's start for the first. A
    // single run of 4 bytes at offset 40 gives R, 40, 4 and the bytes, 7 in all.
    put_varint(out, i - done);
    put_varint(out, end - i);
    out.append(to.substr(i, end - i));
    done = i = end;
  }
  return out;
}

std::optional<std::string> apply_change(std::string_view from, std::string_view change) {
  if (change.empty()) return std::nullopt;
  char kind = change.front();
  change.remove_prefix(1);
  if (kind == kWhole) return std::string(change);
  if (kind != kRuns) return std::nullopt;
  std::string to(from);
  std::size_t at = 0;
  while (!change.empty()) {
    std::optional<std::size_t> gap = take_varint(change), length = take_varint(change);
    // The order of the tests keeps the subtractions from wrapping: at never passes the size, and
    // the gap is known to fit before it is taken off.
    if (!gap || !length || *gap > to.size() - at || *length > to.size() - at - *gap || *length > change.size())
      return std::nullopt;
    at += *gap;
    // Puts in as many bytes as it takes out, so the size holds and bytes outside the runs stay as
    // in from.
    to.replace(at, *length, change.substr(0, *length));
    change.remove_prefix(*length);
    at += *length;
  }
  return to;
}

Result<std::vector<StateEntry>> state_entries(Database& db, std::int64_t id) {
  Result<Statement> query = db.prepare("SELECT seq, day, added FROM state WHERE season_id = ? ORDER BY seq");
  if (!query) return std::move(query).failure();
  query->bind(1, id);
  std::vector<StateEntry> entries;
  for (;;) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) return entries;
    StateEntry& e = entries.emplace_back();
    e.seq = query->integer(0);
    // A NULL would read as 0 and pass for a day, so the type is asked first.
    if (query->type(1) != SQLITE_NULL) e.day = static_cast<int>(query->integer(1));
    e.added = query->text(2);
  }
}

// The parameters are 1 the seq, 2 the day, 3 the season. The season's row must exist already:
// without it the SELECT gives nothing, and the insert succeeds without adding a state.
Status insert_state(Database& db, std::int64_t id, std::int64_t seq, const Season& season) {
  // Kept when the season's rows were: the time the season was last added.
  Result<Statement> insert = db.prepare(
      "INSERT INTO state (season_id, seq, day, added, back) SELECT season_id, ?, ?, added, NULL FROM season "
      "WHERE season_id = ?");
  if (!insert) return std::move(insert).failure();
  insert->bind(1, seq).bind(3, id);
  if (std::optional<int> day = models::state_day(season))
    insert->bind(2, *day);
  else
    insert->bind_null(2);
  return insert->run();
}

// Opens no transaction itself: the caller must hold one if the old states are to survive a failed
// insert.
Status start_states(Database& db, std::int64_t id, const Season& season) {
  Result<Statement> clear = db.prepare("DELETE FROM state WHERE season_id = ?");
  if (!clear) return std::move(clear).failure();
  if (Status done = clear->bind(1, id).run(); !done) return done;
  return insert_state(db, id, 1, season);
}

// With three states, row 3 gives newest as it is, row 2's change turns image 3 into image 2, and
// row 1's turns image 2 into image 1; the list is then reversed. A season without rows gives an
// empty list.
Result<std::vector<models::SeasonState>> read_states(Database& db, std::int64_t id, const std::string& label,
                                                     const Season& newest) {
  Result<Statement> query =
      db.prepare("SELECT seq, day, added, back FROM state WHERE season_id = ? ORDER BY seq DESC");
  if (!query) return std::move(query).failure();
  query->bind(1, id);
  std::vector<models::SeasonState> states;
  std::string image = state_image(newest);
  for (bool first = true;; first = false) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) break;
    std::string damaged =
        db.path() + ": damaged: season '" + shown_on_terminal(label) + "', state " + std::to_string(query->integer(0));
    // Refuses both a newest row that has a change and an earlier row that has none.
    if (first != (query->type(3) == SQLITE_NULL)) return Failure{damaged + ": its change is missing or too many"};
    std::optional<Season> set = first ? std::optional<Season>(newest) : std::nullopt;
    if (!first) {
      std::optional<std::string> earlier = apply_change(image, query->blob(3));
      if (earlier) set = season_of_image(*earlier);
      // One message serves a change that does not fit and a result that is no image. Past this
      // line earlier holds a value.
      if (!set) return Failure{damaged + ": its change does not apply"};
      image = std::move(*earlier);
    }
    models::SeasonState& s = states.emplace_back();
    s.set = std::move(*set);
    if (query->type(1) != SQLITE_NULL) s.day = static_cast<int>(query->integer(1));
    s.added = query->text(2);
  }
  std::reverse(states.begin(), states.end());
  return states;
}

}  // namespace dw::archive
