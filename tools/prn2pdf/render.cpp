#include "render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "console/cp437.h"

namespace prn {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr char kFont[] = "DejaVu Sans Mono";
constexpr double kGlyphAdvanceEm = 1233.0 / 2048.0;  // DejaVu Sans Mono's advance
constexpr double kGlyphHeightPt = 10.5;              // the em, whatever the pitch
constexpr double kBaselinePt = 9.0;                  // from the top of a line

// Draws pages on a cairo context, one character size a pitch.
class PageDrawer {
 public:
  PageDrawer(cairo_t* cr, const Paper& paper) : cr_(cr), paper_(paper) {
    cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    glyph_index_.fill(-1);
  }

  void draw(const Page& page) {
    double left = (paper_.width_in - kPrintableWidthIn) / 2 * kPointsPerInch;
    double top = kTopMarginIn * kPointsPerInch;
    double line_pt = kPointsPerInch / kLinesPerInch;
    cairo_set_source_rgb(cr_, 0, 0, 0);
    for (int pitch : {10, 15}) {
      std::vector<cairo_glyph_t> glyphs;
      for (const Placed& c : page.chars) {
        if (c.pitch != pitch || c.ch == ' ') continue;
        glyphs.push_back({glyph(c.ch, pitch), left + c.x_in * kPointsPerInch,
                          top + c.line * line_pt + kBaselinePt});
      }
      if (glyphs.empty()) continue;
      use_pitch(pitch);
      cairo_show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
    }
  }

 private:
  // Characters as wide as the pitch makes them, as tall at every pitch.
  void use_pitch(int pitch) {
    cairo_matrix_t matrix;
    double advance_pt = kPointsPerInch / pitch;
    cairo_matrix_init_scale(&matrix, advance_pt / kGlyphAdvanceEm, kGlyphHeightPt);
    cairo_set_font_matrix(cr_, &matrix);
  }

  unsigned long glyph(unsigned char ch, int pitch) {
    if (glyph_index_[ch] < 0) {
      use_pitch(pitch);
      std::string_view utf8 = dw::cp437_glyph(ch);
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
      if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           &glyphs, &count, nullptr, nullptr, nullptr) ==
              CAIRO_STATUS_SUCCESS &&
          count > 0)
        glyph_index_[ch] = static_cast<long>(glyphs[0].index);
      else
        glyph_index_[ch] = 0;
      cairo_glyph_free(glyphs);
    }
    return static_cast<unsigned long>(glyph_index_[ch]);
  }

  cairo_t* cr_;
  Paper paper_;
  std::array<long, 256> glyph_index_;
};

std::string cairo_error(cairo_status_t status) { return cairo_status_to_string(status); }

}  // namespace

bool write_pdf(const Layout& layout, const Paper& paper, const std::string& path, std::string& why) {
  cairo_surface_t* surface = cairo_pdf_surface_create(
      path.c_str(), paper.width_in * kPointsPerInch, paper.height_in * kPointsPerInch);
  cairo_t* cr = cairo_create(surface);
  {
    PageDrawer drawer(cr, paper);
    for (const Page& page : layout.pages) {
      drawer.draw(page);
      cairo_show_page(cr);
    }
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    why = cairo_error(status);
    return false;
  }
  return true;
}

bool write_png(const Layout& layout, const Paper& paper, const std::string& directory, double dpi,
               std::string& why) {
  int width = static_cast<int>(paper.width_in * dpi + 0.5);
  int height = static_cast<int>(paper.height_in * dpi + 0.5);
  for (std::size_t n = 0; n < layout.pages.size(); ++n) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dpi / kPointsPerInch, dpi / kPointsPerInch);
    PageDrawer(cr, paper).draw(layout.pages[n]);
    cairo_destroy(cr);
    char name[32];
    std::snprintf(name, sizeof name, "/page-%03zu.png", n + 1);
    cairo_status_t status = cairo_surface_write_to_png(surface, (directory + name).c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      why = directory + name + ": " + cairo_error(status);
      return false;
    }
  }
  return true;
}

}  // namespace prn
