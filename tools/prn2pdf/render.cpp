#include "render.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/cp437.h"

namespace prn {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kLinePt = kPointsPerInch / kLinesPerInch;
constexpr char kFamily[] = "DejaVu Sans Mono";

// Outlines as drawn, neither hinted nor with advances rounded to the pixel:
// every glyph stands where the layout puts it and keeps its designed
// height, at any resolution.
cairo_font_options_t* unhinted_options() {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  return options;
}

bool has_family(FcPattern* pattern, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  return false;
}

// Characters past this many on one page are filled in another pass: a
// page of one pass holds up to twice the characters of a full page at 15
// per inch, and a page printed over again and again is drawn in bounded
// memory.
constexpr std::size_t kGlyphsAFill = 1 << 14;

// Draws a page's characters as outlines filled together, where cairo would
// place each glyph of text at a whole pixel and the strokes of box-drawing
// characters would then meet with a pixel's seam or overlap. The context's
// user space is in points; the ink clears the alpha of an A8 surface.
void draw(cairo_t* cr, const Page& page, const Paper& paper, const Typeface& typeface) {
  cairo_font_options_t* options = unhinted_options();
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_face(cr, typeface.face());
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  Origin origin = printable_origin(paper);
  double left = origin.left_in * kPointsPerInch;
  double top = origin.top_in * kPointsPerInch;
  // The cell of a character is the whole 1/6-inch line, from the font's
  // ascent to its descent: the box-drawing and block characters are drawn
  // to fill the cell, so they join the lines above and below.
  double cell_em = typeface.ascent() + typeface.descent();
  double baseline = typeface.ascent() / cell_em * kLinePt;
  std::vector<cairo_glyph_t> glyphs;
  std::size_t in_path = 0;
  for (const Run& run : runs(page)) {
    // As wide as the pitch makes a character, as tall as a line, so one
    // run is one string of glyphs at the font's own advance.
    double advance = kPointsPerInch / run.pitch;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, advance / typeface.advance(), kLinePt / cell_em);
    cairo_set_font_matrix(cr, &matrix);
    glyphs.clear();
    double y = top + run.line * kLinePt + baseline;
    for (std::size_t k = 0; k < run.bytes.size(); ++k) {
      double x = left + (run.x_in + static_cast<double>(k) / run.pitch) * kPointsPerInch;
      glyphs.push_back({typeface.glyph(static_cast<unsigned char>(run.bytes[k])), x, y});
    }
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    in_path += glyphs.size();
    if (in_path >= kGlyphsAFill) {
      cairo_fill(cr);
      in_path = 0;
    }
  }
  cairo_fill(cr);
}

std::string cairo_error(cairo_status_t status) { return cairo_status_to_string(status); }

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// False and errno when the file cannot be read.
bool read_file(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

dw::Result<std::unique_ptr<Typeface>> Typeface::find() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  int index = 0;
  if (!match || !has_family(match, kFamily) ||
      FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    if (match) FcPatternDestroy(match);
    return dw::Failure{std::string("fontconfig finds no ") + kFamily + " (on Debian: apt install fonts-dejavu-core)"};
  }
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  // The font file alone, without the rendering settings fontconfig matched
  // along with it: cairo's font options decide those.
  FcPattern* source = FcPatternCreate();
  FcPatternAddString(source, FC_FILE, file);
  FcPatternAddInteger(source, FC_INDEX, index);
  std::string path = reinterpret_cast<const char*>(file);
  FcPatternDestroy(match);

  std::unique_ptr<Typeface> typeface(new Typeface);
  typeface->face_ = cairo_ft_font_face_create_for_pattern(source);
  FcPatternDestroy(source);
  cairo_matrix_t em;
  cairo_matrix_init_identity(&em);
  cairo_font_options_t* options = unhinted_options();
  cairo_scaled_font_t* font = cairo_scaled_font_create(typeface->face_, &em, &em, options);
  cairo_font_options_destroy(options);
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(font, &extents);
  typeface->advance_ = extents.max_x_advance;
  typeface->ascent_ = extents.ascent;
  typeface->descent_ = extents.descent;
  std::string why;
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS || extents.max_x_advance <= 0 ||
      extents.ascent + extents.descent <= 0)
    why = path + ": " + cairo_error(cairo_scaled_font_status(font));
  // Every printable byte's glyph, found once.
  for (int byte = 0x20; byte < 0x100 && why.empty(); ++byte) {
    std::string_view utf8 = dw::cp437_glyph(static_cast<unsigned char>(byte));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1 && glyphs[0].index != 0)
      typeface->glyphs_[static_cast<std::size_t>(byte)] = glyphs[0].index;
    else
      why = path + " has no glyph for " + std::string(utf8);
    cairo_glyph_free(glyphs);
  }
  cairo_scaled_font_destroy(font);
  if (!why.empty()) return dw::Failure{why};
  std::string program;
  if (!read_file(path, program)) return dw::Failure{path + ": " + std::strerror(errno), errno};
  dw::Result<TrueType> outlines = TrueType::read(std::move(program), index);
  if (!outlines) return dw::Failure{path + " " + outlines.failure().what};
  typeface->outlines_ = std::move(outlines).value();
  typeface->path_ = path;
  return typeface;
}

Typeface::~Typeface() { cairo_font_face_destroy(face_); }

std::string png_page_name(std::size_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "page-%03zu.png", number);
  return name;
}

PngPages::PngPages(const Paper& paper, const Typeface& typeface, double dpi)
    : paper_(paper), typeface_(typeface), dpi_(dpi) {}

dw::Result<std::string> PngPages::image(const Page& page) {
  if (page.chars.empty() && !blank_.empty()) return blank_;
  // One byte a pixel: white where the alpha stays, black where the ink
  // clears it. A page at 1200 dots per inch takes 135 MB so.
  int width = static_cast<int>(paper_.width_in * dpi_ + 0.5);
  int height = static_cast<int>(paper_.height_in * dpi_ + 0.5);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_paint(cr);
  cairo_scale(cr, dpi_ / kPointsPerInch, dpi_ / kPointsPerInch);
  draw(cr, page, paper_, typeface_);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  std::string png;
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, append_bytes, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return dw::Failure{cairo_error(status)};
  if (page.chars.empty()) blank_ = png;
  return png;
}

}  // namespace prn
