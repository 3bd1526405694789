#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pdf.h"
#include "render.h"

namespace prn {
namespace {

namespace fs = std::filesystem;

// One rendered page, read back from its PNG.
class Picture {
 public:
  explicit Picture(std::string_view png) : surface_(cairo_image_surface_create_from_png_stream(read, &png)) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  // Ink on a quarter of the pixel or more; the page is black on white, and
  // a stroke thinner than a pixel may fall across two.
  bool dark(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);
    return ((pixel >> 8) & 0xFF) < 192;
  }

 private:
  static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
    auto* rest = static_cast<std::string_view*>(closure);
    if (rest->size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, rest->data(), length);
    rest->remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_t* surface_;
};

// Renders the first page of `spool` on Letter at `dpi`.
std::unique_ptr<Picture> render(const std::string& spool, double dpi) {
  dw::Result<std::unique_ptr<Typeface>> typeface = Typeface::find();
  EXPECT_TRUE(typeface) << typeface.failure().what;
  if (!typeface) return nullptr;
  dw::Result<std::string> png = PngPages(kLetter, **typeface, dpi).image(lay_out(spool).pages.at(0));
  EXPECT_TRUE(png) << png.failure().what;
  if (!png) return nullptr;
  auto picture = std::make_unique<Picture>(*png);
  EXPECT_TRUE(picture->ok());
  return picture;
}

// The middles of the dark stretches along a row or a column of pixels.
std::vector<int> strokes(int from, int to, const std::function<bool(int)>& dark) {
  std::vector<int> middles;
  for (int i = from; i < to; ++i) {
    if (!dark(i)) continue;
    int start = i;
    while (i < to && dark(i)) ++i;
    middles.push_back((start + i - 1) / 2);
  }
  return middles;
}

// A frame of each kind, drawn as a printer's graphics characters join: the
// strokes run on across the boundaries of lines and of columns.
TEST(Render, BoxDrawingCharactersJoinAcrossLinesAndColumns) {
  const std::string frame =
      "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n"  // ╔══════╗
      "\xBA      \xBA\r\n"                      // ║      ║
      "\xBA      \xBA\r\n"
      "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC\r\n"  // ╚══════╝
      "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF\r\n"  // ┌──────┐
      "\xB3      \xB3\r\n"                      // │      │
      "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9\r\n";  // └──────┘
  for (const char* pitch : {"\x1bP", "\x1bg"}) {
    for (double dpi : {100.0, 250.0}) {
      std::unique_ptr<Picture> page = render(pitch + frame + "\f", dpi);
      ASSERT_TRUE(page && page->ok());
      double column = dpi / (pitch[1] == 'P' ? 10 : 15), line = dpi / 6;
      double left = 0.25 * dpi, top = 0.25 * dpi;
      auto x_of = [&](double col) { return static_cast<int>(left + col * column); };
      auto y_of = [&](double row) { return static_cast<int>(top + row * line); };
      SCOPED_TRACE(std::string(pitch[1] == 'P' ? "10" : "15") + " per inch at " + std::to_string(dpi) + " dpi");

      // The vertical strokes of ║ (two) and │ (one), from the corner above
      // to the corner below, on both sides: clear of where the corners'
      // own horizontal strokes stand, a quarter line from their middles.
      struct Side {
        double first_line, last_line;
        std::size_t count;
      } sides[] = {{0, 3, 2}, {4, 6, 1}};
      for (const Side& side : sides) {
        for (double col : {0.0, 7.0}) {
          int y = y_of(side.first_line + 1.5);
          std::vector<int> xs = strokes(x_of(col), x_of(col + 1), [&](int x) { return page->dark(x, y); });
          // At 15 per inch and 100 dpi the two strokes of ║ blur into one.
          ASSERT_TRUE(!xs.empty() && xs.size() <= side.count) << "line " << side.first_line + 1 << " column " << col;
          for (int x : xs)
            for (int row = y_of(side.first_line + 0.75); row < y_of(side.last_line + 0.25); ++row)
              ASSERT_TRUE(page->dark(x, row)) << "gap at x " << x << " row " << row;
        }
      }
      // The horizontal strokes of ═ (two) and ─ (one), corner to corner,
      // on the top and bottom lines of both frames.
      for (auto [row, count] : {std::pair{0, 2u}, {3, 2u}, {4, 1u}, {6, 1u}}) {
        int x = x_of(3.5);
        std::vector<int> ys = strokes(y_of(row), y_of(row + 1), [&](int y) { return page->dark(x, y); });
        ASSERT_TRUE(!ys.empty() && ys.size() <= count) << "line " << row;
        for (int y : ys)
          for (int col = x_of(0.75); col < x_of(7.25); ++col)
            ASSERT_TRUE(page->dark(col, y)) << "gap at x " << col << " row " << y;
      }
    }
  }
}

// A full block fills the whole 1/6-inch line it stands on: no taller, so
// the strokes stand where the line's are, and no shorter, so they meet.
TEST(Render, AFullBlockFillsItsLine) {
  constexpr double kDpi = 300;  // 50 pixels a line
  std::unique_ptr<Picture> page = render("\r\n\xDB\r\n\xDB\r\n\xDB\r\n\f", kDpi);
  ASSERT_TRUE(page && page->ok());
  int x = static_cast<int>(0.25 * kDpi + kDpi / 20);  // the middle of the first column
  int first = -1, last = -1, light_between = 0;
  for (int y = 0; y < page->height(); ++y)
    if (page->dark(x, y)) {
      if (first < 0) first = y;
      if (last >= 0) light_between += y - last - 1;
      last = y;
    }
  EXPECT_EQ(light_between, 0);
  double top = 0.25 * kDpi + kDpi / 6;  // line 1
  EXPECT_NEAR(first, top, 1.5);
  EXPECT_NEAR(last + 1, top + 3 * kDpi / 6, 1.5);
}

// The outline of glyph `index` in font units, unhinted: its points, their
// flags and the contours' ends, and its advance.
std::string outline(FT_Face face, FT_UInt index) {
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return "unloadable";
  const FT_Outline& o = face->glyph->outline;
  std::string shape = "advance " + std::to_string(face->glyph->advance.x) + ":";
  for (int k = 0; k < o.n_points; ++k)
    shape += " " + std::to_string(o.points[k].x) + "," + std::to_string(o.points[k].y) + "/" +
             std::to_string(o.tags[k] & 1);
  for (int k = 0; k < o.n_contours; ++k) shape += " end " + std::to_string(o.contours[k]);
  return shape;
}

// Every code page 437 character, the composite ones (accented letters)
// among them, has in the subset the outline and advance it has in the
// font, and the subset's Windows symbol and Macintosh maps find it by code.
TEST(Pdf, TheFontSubsetHoldsEachCharactersOutlineUnderItsCode) {
  dw::Result<std::unique_ptr<Typeface>> typeface = Typeface::find();
  ASSERT_TRUE(typeface) << typeface.failure().what;
  std::map<unsigned char, std::uint16_t> codes;
  for (int code = 0x20; code < 0x100; ++code)
    codes[static_cast<unsigned char>(code)] = static_cast<std::uint16_t>((*typeface)->glyph(static_cast<unsigned char>(code)));
  dw::Result<std::string> subset = (*typeface)->outlines().subset(codes);
  ASSERT_TRUE(subset) << subset.failure().what;

  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face original, cut;
  ASSERT_EQ(FT_New_Face(library, (*typeface)->path().c_str(), 0, &original), 0);
  ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(subset->data()),
                               static_cast<FT_Long>(subset->size()), 0, &cut),
            0);
  EXPECT_EQ(cut->units_per_EM, original->units_per_EM);
  EXPECT_LT(cut->num_glyphs, 300);  // of the font's thousands
  int composites = 0;
  for (FT_CharMap map : std::vector<FT_CharMap>(cut->charmaps, cut->charmaps + cut->num_charmaps)) {
    SCOPED_TRACE("cmap " + std::to_string(map->platform_id) + "," + std::to_string(map->encoding_id));
    ASSERT_EQ(FT_Set_Charmap(cut, map), 0);
    FT_ULong base = map->platform_id == 3 ? 0xF000 : 0;
    for (auto [code, glyph] : codes) {
      FT_UInt index = FT_Get_Char_Index(cut, base + code);
      ASSERT_NE(index, 0u) << int(code);
      EXPECT_EQ(outline(cut, index), outline(original, glyph)) << int(code);
      FT_Load_Glyph(original, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE);
      composites += original->glyph->format == FT_GLYPH_FORMAT_COMPOSITE;
    }
  }
  EXPECT_EQ(cut->num_charmaps, 2);
  EXPECT_GT(composites, 0);
  FT_Done_Face(cut);
  FT_Done_Face(original);
  FT_Done_FreeType(library);
}

// What a command prints, its standard error included.
std::string run(const std::string& command) {
  std::string shown;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return "cannot run " + command;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) shown.append(buffer, n);
  ::pclose(pipe);
  return shown;
}

// A PDF of `spool` written with `limits`, as poppler reads it back: the
// page count, then the text.
std::string read_back(const std::string& spool, const PdfLimits& limits, const fs::path& pdf) {
  dw::Result<std::unique_ptr<Typeface>> typeface = Typeface::find();
  EXPECT_TRUE(typeface) << typeface.failure().what;
  if (!typeface) return "";
  int fd = ::open(pdf.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  {
    Output out(fd);
    PdfWriter writer(out, kLetter, **typeface, PdfInfo{"spool", 0}, limits);
    for (const Page& page : lay_out(spool).pages) writer.page(page);
    dw::Status written = writer.finish();
    EXPECT_TRUE(written) << written.failure().what;
  }
  ::close(fd);
  return run("pdfinfo " + pdf.string() + " | grep Pages") + run("pdftotext -layout " + pdf.string() + " -");
}

// Past the objects it keeps in memory the writer keeps the rest of the
// cross-reference table in a temporary file, and a long table goes out in
// sections, each naming the one before: poppler reads all of it, without a
// complaint, as it reads a PDF of one section from memory.
TEST(Pdf, CrossReferencesFromTheTemporaryFileAndInSectionsReadAlike) {
  std::string spool, expected;
  for (int n = 1; n <= 300; ++n) {
    std::string line = n % 3 ? "page " + std::to_string(n) : "";  // every third one blank
    spool += line + (line.empty() ? "" : "\r\n") + "\f";
    expected += line + (line.empty() ? "" : "\n") + "\f";
  }
  fs::path folder = fs::temp_directory_path() / ("prn2pdf-pdf-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string in_memory = read_back(spool, PdfLimits{}, folder / "memory.pdf");
  std::string spilled = read_back(spool, PdfLimits{5, 40}, folder / "spilled.pdf");
  fs::remove_all(folder);
  EXPECT_EQ(in_memory, "Pages:           300\n" + expected);
  EXPECT_EQ(spilled, in_memory);
}

}  // namespace
}  // namespace prn
