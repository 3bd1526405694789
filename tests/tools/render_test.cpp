#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render.h"

namespace prn {
namespace {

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

}  // namespace
}  // namespace prn
