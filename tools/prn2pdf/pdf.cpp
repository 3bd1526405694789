#include "pdf.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "base/cp437.h"
#include "pdf_text.h"
#include "render.h"
#include "truetype.h"

namespace prn {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kLinePt = kPointsPerInch / kLinesPerInch;
// Every character stands at a whole number of 1/30 inch from the left edge
// of the printable area: 1/10 and 1/15 inch advances, tab stops at 8 of
// either.
constexpr double kSlotsPerInch = 30;
// A page-tree node's kids, and the objects packed into one object stream.
constexpr std::size_t kKids = 128;
constexpr std::size_t kPacked = 128;
constexpr std::size_t kPackedBytes = 1 << 15;
// The objects of known number: the rest are numbered as they are made.
enum : std::uint64_t { kCatalog = 1, kFont, kDescriptor, kFontFile, kToUnicode, kInfo, kFirstFree };

// A number as PDF writes it: at most four decimals, no trailing zeros.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string shown = text;
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  return shown == "-0" ? "0" : shown;
}
double as_written(double value) { return std::strtod(number(value).c_str(), nullptr); }

std::string ref(std::uint64_t object) { return std::to_string(object) + " 0 R"; }

// zlib's deflate, at its best compression, reused stream after stream.
class Deflater {
 public:
  Deflater() { ok_ = deflateInit(&stream_, Z_BEST_COMPRESSION) == Z_OK; }
  ~Deflater() {
    if (ok_) deflateEnd(&stream_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Compressed, or nothing when zlib fails (out of memory).
  std::optional<std::string> operator()(std::string_view data) {
    if (!ok_ || deflateReset(&stream_) != Z_OK) return std::nullopt;
    std::string out(deflateBound(&stream_, static_cast<uLong>(data.size())), '\0');
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream_.avail_in = static_cast<uInt>(data.size());
    stream_.next_out = reinterpret_cast<Bytef*>(out.data());
    stream_.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return std::nullopt;
    out.resize(stream_.total_out);
    return out;
  }

 private:
  z_stream stream_{};
  bool ok_ = false;
};

// Cross-reference entries, eight bytes each as the table is written: type,
// then five bytes of offset or object stream, then two of index. The first
// ones are kept in memory, the rest in an unnamed temporary file.
class Xref {
 public:
  explicit Xref(std::size_t in_memory) : in_memory_(in_memory) {}
  ~Xref() {
    if (spill_) std::fclose(spill_);
  }
  Xref(const Xref&) = delete;
  Xref& operator=(const Xref&) = delete;

  static std::uint64_t in_file(std::uint64_t offset) { return std::uint64_t{1} << 56 | offset << 16; }
  static std::uint64_t packed(std::uint64_t stream, std::size_t index) {
    return std::uint64_t{2} << 56 | stream << 16 | index;
  }

  void set(std::uint64_t object, std::uint64_t entry) {
    if (object < in_memory_) {
      if (near_.size() <= object) near_.resize(object + 1);
      near_[object] = entry;
      return;
    }
    if (!spill_ && !error_ && !(spill_ = std::tmpfile())) error_ = errno;
    std::array<unsigned char, 8> bytes = big_endian(entry);
    if (!error_ &&
        ::pwrite(::fileno(spill_), bytes.data(), bytes.size(), static_cast<off_t>(8 * (object - in_memory_))) != 8)
      error_ = errno ? errno : EIO;
    if (object >= cached_from_ && object < cached_from_ + cached_.size() / 8) cached_.clear();
  }

  // The entries of objects `from` to `to`, as written.
  std::string rows(std::uint64_t from, std::uint64_t to) {
    std::string out;
    for (std::uint64_t object = from; object < to; ++object) {
      std::array<unsigned char, 8> bytes{};
      if (object < in_memory_) {
        if (object < near_.size()) bytes = big_endian(near_[object]);
      } else {
        load(object);
        std::size_t at = 8 * (object - cached_from_);
        if (at + 8 <= cached_.size()) std::memcpy(bytes.data(), cached_.data() + at, 8);
      }
      out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return out;
  }

  int error() const { return error_; }

 private:
  static std::array<unsigned char, 8> big_endian(std::uint64_t entry) {
    std::array<unsigned char, 8> bytes;
    for (std::size_t k = 0; k < 8; ++k) bytes[k] = static_cast<unsigned char>(entry >> (56 - 8 * k));
    return bytes;
  }
  void load(std::uint64_t object) {
    if (object >= cached_from_ && object < cached_from_ + cached_.size() / 8) return;
    constexpr std::size_t kBlock = 1 << 16;
    cached_from_ = object;
    cached_.assign(8 * kBlock, '\0');
    ssize_t n = spill_ && !error_ ? ::pread(::fileno(spill_), cached_.data(), cached_.size(),
                                            static_cast<off_t>(8 * (object - in_memory_)))
                                  : 0;
    if (n < 0) error_ = errno;
    cached_.resize(n > 0 ? static_cast<std::size_t>(n) / 8 * 8 : 0);
  }

  std::size_t in_memory_;
  std::vector<std::uint64_t> near_;
  std::FILE* spill_ = nullptr;
  std::uint64_t cached_from_ = 0;
  std::string cached_;
  int error_ = 0;
};

}  // namespace

struct PdfWriter::State {
  State(Output& output, const Paper& sheet, const Typeface& face, PdfInfo about, PdfLimits bounds)
      : out(output), paper(sheet), typeface(face), info(std::move(about)), limits(bounds), xref(bounds.objects_in_memory) {}

  Output& out;
  Paper paper;
  const Typeface& typeface;
  PdfInfo info;
  std::string heading;  // the first report's, once a page has shown it
  PdfLimits limits;
  Xref xref;
  Deflater deflate;
  std::uint64_t offset = 0;  // bytes written
  uLong crc = crc32(0, nullptr, 0), adler = adler32(0, nullptr, 0);
  std::uint64_t next_object = kFirstFree;
  std::uint64_t pages = 0;
  std::bitset<256> used;  // the codes shown
  std::optional<dw::Failure> failure;  // the first

  // Objects waiting to be packed into the next object stream.
  std::vector<std::pair<std::uint64_t, std::string>> packed;
  std::size_t packed_bytes = 0;

  // The page tree, built as pages come: an open node at each level, whose
  // number its kids already name.
  struct Node {
    std::uint64_t object = 0;  // 0 while none is open
    std::vector<std::uint64_t> kids;
    std::uint64_t count = 0;  // pages below
  };
  std::vector<Node> levels;

  void emit(std::string_view bytes) {
    out.write(bytes);
    offset += bytes.size();
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    adler = adler32(adler, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  }
  void fail(const std::string& what, int error = 0) {
    if (!failure) failure = dw::Failure{what, error};
  }

  // A stream object, its data compressed.
  void stream(std::uint64_t object, const std::string& entries, std::string_view data) {
    std::optional<std::string> squeezed = deflate(data);
    if (!squeezed) return fail("zlib cannot compress");
    xref.set(object, Xref::in_file(offset));
    emit(std::to_string(object) + " 0 obj\n<<" + entries + "/Filter/FlateDecode/Length " +
         std::to_string(squeezed->size()) + ">>stream\n");
    emit(*squeezed);
    emit("\nendstream\nendobj\n");
  }

  void pack(std::uint64_t object, std::string text) {
    packed_bytes += text.size();
    packed.emplace_back(object, std::move(text));
    if (packed.size() >= kPacked || packed_bytes >= kPackedBytes) flush_packed();
  }
  void flush_packed() {
    if (packed.empty()) return;
    std::uint64_t object = next_object++;
    std::string index, body;
    for (const auto& [number, text] : packed) {
      index += std::to_string(number) + " " + std::to_string(body.size()) + " ";
      body += text + "\n";
    }
    stream(object, "/Type/ObjStm/N " + std::to_string(packed.size()) + "/First " + std::to_string(index.size()),
           index + body);
    for (std::size_t k = 0; k < packed.size(); ++k) xref.set(packed[k].first, Xref::packed(object, k));
    packed.clear();
    packed_bytes = 0;
  }

  std::uint64_t parent(std::size_t level) {
    if (levels.size() <= level) levels.resize(level + 1);
    if (!levels[level].object) levels[level].object = next_object++;
    return levels[level].object;
  }
  void add_kid(std::size_t level, std::uint64_t kid, std::uint64_t count) {
    Node& node = levels[level];
    node.kids.push_back(kid);
    node.count += count;
    if (node.kids.size() == kKids) close(level, false);
  }
  // Writes the open node of `level`, as the root when it is the top.
  void close(std::size_t level, bool root) {
    Node node = std::move(levels[level]);
    levels[level] = Node{};
    std::string kids;
    for (std::uint64_t kid : node.kids) {
      if (!kids.empty()) kids += ' ';
      kids += ref(kid);
    }
    std::string text = "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(node.count);
    if (root) {
      text += "/MediaBox[0 0 " + number(paper.width_in * kPointsPerInch) + " " +
              number(paper.height_in * kPointsPerInch) + "]/Resources<</Font<</F " + ref(kFont) + ">>>>>>";
      pack(node.object, text);
      return;
    }
    std::uint64_t up = parent(level + 1);
    pack(node.object, text + "/Parent " + ref(up) + ">>");
    add_kid(level + 1, node.object, node.count);
  }
  // Closes every open node; the root's object.
  std::uint64_t close_tree() {
    for (std::size_t level = 0;; ++level) {
      bool top = std::none_of(levels.begin() + static_cast<std::ptrdiff_t>(level) + 1, levels.end(),
                              [](const Node& node) { return node.object != 0; });
      std::uint64_t object = levels[level].object;
      if (top) {
        close(level, true);
        return object;
      }
      if (object) close(level, false);
    }
  }

  // The sizes the text is set in: the font's em as tall as a line is from
  // the ascent to the descent, and, through the horizontal scale, as wide
  // as the pitch makes a character.
  double font_size() const { return as_written(kLinePt / (typeface.ascent() + typeface.descent())); }
  double width() const { return as_written(typeface.advance() * 1000); }
  double scale(int pitch) const { return 100 * (kPointsPerInch / pitch) / (width() / 1000 * font_size()); }

  std::string content(const Page& page) {
    Origin origin = printable_origin(paper);
    double baseline = typeface.ascent() / (typeface.ascent() + typeface.descent()) * kLinePt;
    std::string text = "BT\n/F " + number(font_size()) + " Tf\n" + number(kLinePt) + " TL\n";
    int pitch = 0;
    long slot = 0;  // where the line the text stands on begins
    int line = -1;
    for (const Run& run : runs(page)) {
      if (run.pitch != pitch) {
        pitch = run.pitch;
        text += number(scale(pitch)) + " Tz\n";
      }
      long at = std::lround(run.x_in * kSlotsPerInch);
      std::string show = " Tj\n";
      if (line < 0) {
        text += number(origin.left_in * kPointsPerInch + at * kPointsPerInch / kSlotsPerInch) + " " +
                number(paper.height_in * kPointsPerInch - origin.top_in * kPointsPerInch - run.line * kLinePt -
                       baseline) +
                " Td\n";
      } else if (at == slot && (run.line == line + 1 || run.line == line + 2)) {
        // The next line, or the one after: what ' (and T*) move to.
        if (run.line == line + 2) text += "T*";
        show = "'\n";
      } else {
        text += number((at - slot) * kPointsPerInch / kSlotsPerInch) + " " + number((line - run.line) * kLinePt) +
                " Td\n";
      }
      slot = at;
      line = run.line;
      text += literal(run.bytes) + show;
      for (char c : run.bytes) used.set(static_cast<unsigned char>(c));
    }
    return line < 0 ? std::string() : text + "ET\n";
  }

  void font() {
    std::map<unsigned char, std::uint16_t> codes;
    for (int code = 0; code < 256; ++code)
      if (used[static_cast<std::size_t>(code)])
        codes[static_cast<unsigned char>(code)] = static_cast<std::uint16_t>(typeface.glyph(static_cast<unsigned char>(code)));
    dw::Result<std::string> program = typeface.outlines().subset(codes);
    if (!program) return fail(typeface.path() + " " + program.failure().what);
    stream(kFontFile, "/Length1 " + std::to_string(program->size()), *program);

    std::string map =
        "/CIDInit/ProcSet findresource begin 12 dict begin begincmap/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)"
        "/Supplement 0>>def/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
        "1 begincodespacerange <00><FF> endcodespacerange\n";
    std::vector<std::string> pairs;
    for (auto [code, glyph] : codes) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", code);
      pairs.push_back(hex + ("<" + utf16_hex(code_points(dw::cp437_glyph(code)))) + ">");
    }
    for (std::size_t k = 0; k < pairs.size(); k += 100) {
      std::size_t n = std::min<std::size_t>(100, pairs.size() - k);
      map += std::to_string(n) + " beginbfchar\n";
      for (std::size_t j = k; j < k + n; ++j) map += pairs[j] + "\n";
      map += "endbfchar\n";
    }
    map += "endcmap CMapName currentdict/CMap defineresource pop end end\n";
    stream(kToUnicode, "", map);

    // A subset's name begins with a tag of six capitals that tells it from
    // other subsets of the face: here drawn from the codes it maps.
    std::string set = used.to_string();
    uLong digest = crc32(0, reinterpret_cast<const Bytef*>(set.data()), static_cast<uInt>(set.size()));
    std::string name;
    for (int k = 0; k < 6; ++k, digest /= 26) name += static_cast<char>('A' + digest % 26);
    name += "+DejaVuSansMono";

    unsigned first = codes.empty() ? 0x20 : codes.begin()->first, last = codes.empty() ? 0x20 : codes.rbegin()->first;
    std::string widths;
    for (unsigned code = first; code <= last; ++code) widths += (code == first ? "" : " ") + number(width());
    pack(kFont, "<</Type/Font/Subtype/TrueType/BaseFont/" + name + "/FirstChar " + std::to_string(first) +
                    "/LastChar " + std::to_string(last) + "/Widths[" + widths + "]/FontDescriptor " +
                    ref(kDescriptor) + "/ToUnicode " + ref(kToUnicode) + ">>");
    FaceMetrics face = typeface.outlines().metrics();
    auto em = [&](double units) { return number(std::round(units * 1000 / face.units_per_em)); };
    // Flags: fixed pitch (1) and symbolic (4), the codes being glyphs of
    // the font's own cmap rather than of a standard encoding.
    pack(kDescriptor, "<</Type/FontDescriptor/FontName/" + name + "/Flags 5/FontBBox[" + em(face.x_min) + " " +
                          em(face.y_min) + " " + em(face.x_max) + " " + em(face.y_max) +
                          "]/ItalicAngle 0/Ascent " + number(std::round(typeface.ascent() * 1000)) + "/Descent " +
                          number(-std::round(typeface.descent() * 1000)) + "/CapHeight " +
                          number(std::round(typeface.ascent() * 1000)) + "/StemV 80/FontFile2 " + ref(kFontFile) +
                          ">>");
  }

  // The cross-reference streams: one for every `xref_section` objects, each
  // naming the one before, the last with the trailer's entries.
  void cross_references() {
    std::uint64_t objects = next_object;
    std::uint64_t per = std::max<std::uint64_t>(limits.xref_section, 1);
    std::uint64_t sections = (objects + per - 1) / per;
    std::uint64_t first_stream = objects, all = objects + sections;
    xref.set(0, std::uint64_t{0xFFFF});  // object 0: the head of the free list
    std::uint64_t previous = 0;
    std::string id;
    for (std::uint64_t section = 0; section < sections; ++section) {
      std::uint64_t from = section * per, to = section + 1 == sections ? all : from + per;
      std::uint64_t object = first_stream + section;
      std::uint64_t at = offset;
      xref.set(object, Xref::in_file(at));
      std::string rows = xref.rows(from, to);
      if (xref.error()) return fail(std::string("temporary file: ") + std::strerror(xref.error()), xref.error());
      // Each row as its difference from the row above (the PNG Up filter),
      // so the offsets that climb steadily compress to almost nothing.
      std::string filtered;
      filtered.reserve(rows.size() / 8 * 9);
      for (std::size_t k = 0; k < rows.size(); k += 8) {
        filtered += '\x02';
        for (std::size_t j = 0; j < 8; ++j)
          filtered += static_cast<char>(rows[k + j] - (k ? rows[k - 8 + j] : 0));
      }
      std::string entries = "/Type/XRef/W[1 5 2]/Index[" + std::to_string(from) + " " + std::to_string(to - from) +
                            "]/Size " + std::to_string(to) + "/DecodeParms<</Columns 8/Predictor 12>>";
      if (previous) entries += "/Prev " + std::to_string(previous);
      if (section + 1 == sections) {
        char digest[40];
        std::snprintf(digest, sizeof digest, "%08lX%08lX%016llX", crc, adler,
                      static_cast<unsigned long long>(offset ^ pages << 40));
        id = digest;
        entries += "/Root " + ref(kCatalog) + "/Info " + ref(kInfo) + "/ID[<" + id + "><" + id + ">]";
      }
      stream(object, entries, filtered);
      previous = at;
    }
    emit("startxref\n" + std::to_string(previous) + "\n%%EOF\n");
  }
};

PdfWriter::PdfWriter(Output& out, const Paper& paper, const Typeface& typeface, PdfInfo info, PdfLimits limits)
    : state_(std::make_unique<State>(out, paper, typeface, std::move(info), limits)) {
  state_->emit("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
}

PdfWriter::~PdfWriter() = default;

void PdfWriter::page(const Page& page) {
  State& s = *state_;
  if (s.heading.empty()) s.heading = first_heading(page);
  std::string text = s.content(page);
  std::string entries = "<</Type/Page/Parent " + ref(s.parent(0));
  if (!text.empty()) {
    std::uint64_t content = s.next_object++;
    s.stream(content, "", text);
    entries += "/Contents " + ref(content);
  }
  std::uint64_t object = s.next_object++;
  s.pack(object, entries + ">>");
  s.add_kid(0, object, 1);
  ++s.pages;
}

dw::Status PdfWriter::finish() {
  State& s = *state_;
  if (s.pages == 0) page(Page{});  // a PDF holds a page at least: a blank sheet
  std::uint64_t root = s.close_tree();
  s.font();
  std::string about = "<</Producer(prn2pdf \\(Dugoutwise\\) " DUGOUTWISE_VERSION ")";
  std::string date = pdf_date(s.info.date ? *s.info.date : std::time(nullptr));
  about += "/CreationDate" + date + "/ModDate" + date;
  const std::string& title = s.heading.empty() ? s.info.title : s.heading;
  if (!title.empty()) about += "/Title" + text_string(title);
  s.pack(kInfo, about + ">>");
  // The reports are in English: a screen reader reads them so.
  s.pack(kCatalog, "<</Type/Catalog/Pages " + ref(root) + "/Lang(en)>>");
  s.flush_packed();
  s.cross_references();
  dw::Status flushed = s.out.flush();
  if (!flushed) s.fail(flushed.failure().what, flushed.failure().error);
  if (s.failure) return *s.failure;
  return {};
}

}  // namespace prn
