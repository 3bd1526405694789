/*
 * Turns the bytes of a TrueType font into a smaller font that holds just the glyphs a set of codes
 * needs. read() locates one face, records where its tables lie and refuses the file unless their
 * sizes fit its counts; the other methods rely on those checks and take views straight into file_.
 * subset() numbers the wanted glyphs and copies their outlines while composites add more glyphs to
 * its list, then builds the tables that depend on the final count and joins them. The checksum
 * over the whole font goes in last, once the other bytes are fixed.
 */
#include "truetype.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

namespace prn {

namespace {

// Big-endian numbers, as every table stores them; reads past the end give 0
// and are refused by the bounds checked before.
std::uint32_t u16(std::string_view data, std::size_t at) {
  if (at + 2 > data.size()) return 0;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at]) << 8 | static_cast<unsigned char>(data[at + 1]));
}
std::uint32_t u32(std::string_view data, std::size_t at) { return u16(data, at) << 16 | u16(data, at + 2); }
std::int16_t i16(std::string_view data, std::size_t at) { return static_cast<std::int16_t>(u16(data, at)); }

void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value >> 8 & 0xFF);
  out += static_cast<char>(value & 0xFF);
}
void put32(std::string& out, std::uint32_t value) {
  put16(out, value >> 16);
  put16(out, value & 0xFFFF);
}
// Overwrites bytes already in `out`, where put16 appends; nothing is bounds-checked, so `at + 1`
// must lie inside the string.
void set16(std::string& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<char>(value >> 8 & 0xFF);
  out[at + 1] = static_cast<char>(value & 0xFF);
}
void set32(std::string& out, std::size_t at, std::uint32_t value) {
  set16(out, at, value >> 16);
  set16(out, at + 2, value & 0xFFFF);
}

// The sum, modulo 2^32, of the big-endian 32-bit words, a short last word being filled up with
// zeros: bytes 00 00 00 01 02 give 1 + 0x02000000 = 0x02000001. A table therefore sums the same
// with or without its padding.
std::uint32_t checksum(std::string_view data) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < data.size(); at += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k)
      word = word << 8 | (at + k < data.size() ? static_cast<unsigned char>(data[at + k]) : 0u);
    sum += word;
  }
  return sum;
}

// Composite glyph flags.
constexpr std::uint32_t kArgsAreWords = 0x0001, kHaveScale = 0x0008, kMoreComponents = 0x0020,
                        kHaveXYScale = 0x0040, kHaveTwoByTwo = 0x0080, kHaveInstructions = 0x0100;

// A glyph without its hinting instructions, its components renumbered by
// `renumber`; empty when the glyph is malformed.
template <typename Renumber>
std::optional<std::string> without_instructions(std::string_view glyph, Renumber renumber) {
  if (glyph.empty()) return std::string();
  if (glyph.size() < 10) return std::nullopt;
  std::int16_t contours = i16(glyph, 0);
  std::string out(glyph.substr(0, 10));
  if (contours >= 0) {
    // The contour end points take two bytes each, followed by the instruction length and the
    // instructions. With 2 contours the length is at 14, and 5 bytes of instructions put the point
    // data at 21; a length of 0 replaces them in the copy.
    std::size_t ends = 10 + 2 * static_cast<std::size_t>(contours);
    if (ends + 2 > glyph.size()) return std::nullopt;
    std::size_t skipped = u16(glyph, ends);
    if (ends + 2 + skipped > glyph.size()) return std::nullopt;
    out.append(glyph.substr(10, ends - 10));
    put16(out, 0);
    out.append(glyph.substr(ends + 2 + skipped));
    return out;
  }
  std::size_t at = 10;
  std::uint32_t flags;
  do {
    if (at + 4 > glyph.size()) return std::nullopt;
    flags = u16(glyph, at);
    // Flags and glyph index take 4 bytes, the arguments 4 or 2, the transform 2, 4, 8 or none:
    // word arguments with separate x and y scales make 4 + 4 + 4 = 12.
    std::size_t size = 4 + ((flags & kArgsAreWords) ? 4 : 2) +
                       ((flags & kHaveScale) ? 2 : (flags & kHaveXYScale) ? 4 : (flags & kHaveTwoByTwo) ? 8 : 0);
    if (at + size > glyph.size()) return std::nullopt;
    // The flag is cleared because the loop ends at the last component and drops the instructions
    // after it; left set, it would make a reader look for them.
    put16(out, flags & ~kHaveInstructions);
    put16(out, renumber(static_cast<std::uint16_t>(u16(glyph, at + 2))));
    out.append(glyph.substr(at + 4, size - 4));
    at += size;
  } while (flags & kMoreComponents);
  return out;
}

}  // namespace

dw::Result<TrueType> TrueType::read(std::string file, int index) {
  TrueType font;
  font.file_ = std::move(file);
  std::string_view data = font.file_;
  std::size_t start = 0;
  if (data.substr(0, 4) == "ttcf") {
    // The sign is tested before the cast, which would turn -1 into a huge number. For a file that
    // is no collection `index` is not looked at.
    if (index < 0 || static_cast<std::uint32_t>(index) >= u32(data, 8)) {
      return dw::Failure{"has no face " + std::to_string(index)};
    }
    start = u32(data, 12 + 4 * static_cast<std::size_t>(index));
  }
  std::uint32_t version = u32(data, start);
  if (version != 0x00010000 && version != 0x74727565) {  // 'true'
    return dw::Failure{"is not a font of TrueType outlines"};
  }
  std::size_t tables = u16(data, start + 4);
  if (start + 12 + 16 * tables > data.size()) {
    return dw::Failure{"is cut short"};
  }
  struct Wanted {
    const char* tag;
    Table* table;
  } wanted[] = {{"head", &font.head_}, {"hhea", &font.hhea_}, {"maxp", &font.maxp_}, {"hmtx", &font.hmtx_},
                {"loca", &font.loca_}, {"glyf", &font.glyf_}, {"post", &font.post_}};
  for (std::size_t k = 0; k < tables; ++k) {
    std::size_t record = start + 12 + 16 * k;
    for (Wanted& w : wanted)
      if (data.substr(record, 4) == w.tag) *w.table = {u32(data, record + 8), u32(data, record + 12)};
  }
  for (const Wanted& w : wanted) {
    bool optional = w.table == &font.post_;
    // A missing post keeps offset and length 0 and passes, but one that is present must lie inside
    // the file. This has to precede the first table() call, whose substr throws on an offset past
    // the end.
    if ((w.table->length == 0 && !optional) || w.table->offset + w.table->length > data.size()) {
      return dw::Failure{std::string("has no whole ") + w.tag + " table"};
    }
  }
  std::string_view head = font.table(font.head_), hhea = font.table(font.hhea_);
  font.glyph_count_ = static_cast<std::uint16_t>(u16(font.table(font.maxp_), 4));
  font.metric_count_ = static_cast<std::uint16_t>(u16(hhea, 34));
  font.long_offsets_ = u16(head, 50) != 0;
  // Later hmtx and loca reads lean on this for glyphs below glyph_count_: 3 full metrics and 5
  // glyphs need 4 * 3 + 2 * 2 = 16 bytes of hmtx, and 6 loca offsets, the last marking where glyph
  // 4 ends.
  if (head.size() < 54 || hhea.size() < 36 || font.maxp_.length < 6 || font.metric_count_ == 0 ||
      font.metric_count_ > font.glyph_count_ ||
      font.hmtx_.length < 4u * font.metric_count_ + 2u * (font.glyph_count_ - font.metric_count_) ||
      font.loca_.length < (font.long_offsets_ ? 4u : 2u) * (font.glyph_count_ + 1u)) {
    return dw::Failure{"has malformed tables"};
  }
  return font;
}

// The values are as head stores them, in font units and unscaled. The box corners are signed, so
// 0xFF00 reads as -256.
FaceMetrics TrueType::metrics() const {
  std::string_view head = table(head_);
  return {static_cast<double>(u16(head, 18)), static_cast<double>(i16(head, 36)), static_cast<double>(i16(head, 38)),
          static_cast<double>(i16(head, 40)), static_cast<double>(i16(head, 42))};
}

// Neighbouring loca entries bound the glyph; short entries hold half the offset, so 0x0010 means
// byte 32. An index or range out of bounds gives an empty view, which subset() copies as a glyph
// without an outline.
std::string_view TrueType::glyph(std::uint16_t index) const {
  if (index >= glyph_count_) return {};
  std::string_view loca = table(loca_);
  std::size_t from = long_offsets_ ? u32(loca, 4u * index) : 2 * u16(loca, 2u * index);
  std::size_t to = long_offsets_ ? u32(loca, 4u * index + 4) : 2 * u16(loca, 2u * index + 2);
  if (from > to || to > glyf_.length) return {};
  return table(glyf_).substr(from, to - from);
}

dw::Result<std::string> TrueType::subset(const std::map<unsigned char, std::uint16_t>& codes) const {
  // The new glyph numbers: .notdef, the glyphs of the codes in code order,
  // then the components they take, so every code's glyph is below 256.
  std::vector<std::uint16_t> old_of{0};
  std::map<std::uint16_t, std::uint16_t> new_of{{0, 0}};
  // Gives each old glyph one new number, however often it is asked for, so codes may share a glyph
  // and the copying loop ends even if composites refer to each other. Codes 65 and 66 on glyphs 36
  // and 37 get 1 and 2; a component 68 found later gets 3.
  auto renumber = [&](std::uint16_t old) {
    auto [it, added] = new_of.emplace(old, static_cast<std::uint16_t>(old_of.size()));
    if (added) old_of.push_back(old);
    return it->second;
  };
  std::map<unsigned char, std::uint16_t> mapped;
  for (auto [code, old] : codes) mapped[code] = renumber(old);

  std::string glyf, loca_offsets;
  std::vector<std::size_t> offsets;
  for (std::size_t n = 0; n < old_of.size(); ++n) {  // old_of grows by the components found
    std::optional<std::string> data = without_instructions(glyph(old_of[n]), renumber);
    if (!data) {
      return dw::Failure{"has a malformed glyph " + std::to_string(old_of[n])};
    }
    offsets.push_back(glyf.size());
    glyf += *data;
    glyf.append((4 - glyf.size() % 4) % 4, '\0');
  }
  offsets.push_back(glyf.size());
  // Short offsets are stored halved, which the four-byte padding of glyphs keeps exact. A glyf of
  // 131068 bytes still fits, as 65534; 131072 would need 65536 and switches to long offsets.
  bool long_offsets = glyf.size() / 2 > 0xFFFF;
  std::string loca;
  for (std::size_t offset : offsets)
    long_offsets ? put32(loca, static_cast<std::uint32_t>(offset)) : put16(loca, static_cast<std::uint32_t>(offset / 2));

  auto count = static_cast<std::uint32_t>(old_of.size());
  std::string head(table(head_).substr(0, 54));
  set32(head, 8, 0);  // checkSumAdjustment, set last
  set16(head, 50, long_offsets ? 1 : 0);
  std::string hhea(table(hhea_).substr(0, 36));
  set16(hhea, 34, count);
  std::string maxp(table(maxp_));
  set16(maxp, 4, count);
  std::string hmtx;
  std::string_view metrics = table(hmtx_);
  for (std::uint16_t old : old_of) {
    bool full = old < metric_count_;
    // Glyphs from metric_count_ on share the last advance and have just a bearing of their own:
    // with 3 full metrics, glyph 5 takes its advance from byte 8 and its bearing from 12 + 4 = 16.
    // The copy writes full pairs throughout, hence the glyph count in hhea.
    put16(hmtx, u16(metrics, 4u * (full ? old : metric_count_ - 1u)));
    put16(hmtx, full ? u16(metrics, 4u * old + 2) : u16(metrics, 4u * metric_count_ + 2u * (old - metric_count_)));
  }
  std::string post(32, '\0');
  if (post_.length >= 32) post = std::string(table(post_).substr(0, 32));
  set32(post, 0, 0x00030000);  // no glyph names

  // cmap: Macintosh (1, 0) format 0, and Windows symbol (3, 0) format 4 with
  // one segment over the codes at 0xF000 and the closing segment.
  std::string cmap;
  put16(cmap, 0);
  put16(cmap, 2);
  put16(cmap, 1), put16(cmap, 0), put32(cmap, 20);
  put16(cmap, 3), put16(cmap, 0), put32(cmap, 20 + 262);
  put16(cmap, 0), put16(cmap, 262), put16(cmap, 0);
  for (int code = 0; code < 256; ++code) {
    auto it = mapped.find(static_cast<unsigned char>(code));
    cmap += static_cast<char>(it == mapped.end() ? 0 : it->second);
  }
  unsigned first = mapped.empty() ? 0x20 : mapped.begin()->first, last = mapped.empty() ? 0x20 : mapped.rbegin()->first;
  std::size_t span = last - first + 1;
  // The length counts 16 bytes of fixed fields, four arrays of two 2-byte entries, and one glyph
  // number per code in the span; codes 65 to 70 give 16 + 16 + 12 = 44.
  put16(cmap, 4), put16(cmap, static_cast<std::uint32_t>(16 + 2 * 8 + 2 * span)), put16(cmap, 0);
  put16(cmap, 4), put16(cmap, 4), put16(cmap, 1), put16(cmap, 0);  // two segments
  put16(cmap, 0xF000 + last), put16(cmap, 0xFFFF), put16(cmap, 0);
  put16(cmap, 0xF000 + first), put16(cmap, 0xFFFF);
  // A delta of 0 leaves the numbers from the glyph array as they are; the delta of 1 takes 0xFFFF
  // round to glyph 0.
  put16(cmap, 0), put16(cmap, 1);  // idDelta
  put16(cmap, 4), put16(cmap, 0);  // idRangeOffset: the first points at the glyph array after it
  for (unsigned code = first; code <= last; ++code) {
    auto it = mapped.find(static_cast<unsigned char>(code));
    put16(cmap, it == mapped.end() ? 0 : it->second);
  }

  // The tables in the order of their tags, each on a four-byte boundary.
  std::array<std::pair<const char*, const std::string*>, 8> tables{{{"cmap", &cmap}, {"glyf", &glyf},
                                                                    {"head", &head}, {"hhea", &hhea},
                                                                    {"hmtx", &hmtx}, {"loca", &loca},
                                                                    {"maxp", &maxp}, {"post", &post}}};
  std::string font;
  put32(font, 0x00010000);
  put16(font, tables.size()), put16(font, 128), put16(font, 3), put16(font, 0);
  std::size_t offset = 12 + 16 * tables.size(), head_at = 0;
  for (auto [tag, data] : tables) {
    font += tag;
    put32(font, checksum(*data));
    put32(font, static_cast<std::uint32_t>(offset));
    put32(font, static_cast<std::uint32_t>(data->size()));
    // Must advance exactly as the padding below does: a 34-byte table moves the next one by 36,
    // while its directory entry keeps the length 34.
    offset += (data->size() + 3) / 4 * 4;
  }
  for (auto [tag, data] : tables) {
    if (data == &head) head_at = font.size();
    font += *data;
    font.append((4 - font.size() % 4) % 4, '\0');
  }
  // Computed while the field in head is still 0, as it was for head's own directory checksum;
  // storing it makes the words of the whole font sum to 0xB1B0AFBA.
  set32(font, head_at + 8, 0xB1B0AFBAu - checksum(font));
  return font;
}

}  // namespace prn
