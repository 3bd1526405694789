#include "render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>
#ifdef PRN2PDF_QPDF
#include <qpdf/qpdf-c.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/cp437.h"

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

// How the characters go down: as text in a PDF, where a reader keeps it
// text; as outlines filled together on an image, where cairo would place
// each glyph at a whole pixel and the strokes of box-drawing characters
// would then meet with a pixel's seam or overlap.
enum class Ink { kText, kOutlines };

// Draws pages on a cairo context whose user space is in points.
class PageDrawer {
 public:
  PageDrawer(cairo_t* cr, const Paper& paper, const Typeface& typeface, Ink ink)
      : cr_(cr), origin_(printable_origin(paper)), typeface_(typeface), ink_(ink) {
    cairo_font_options_t* options = unhinted_options();
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr_, typeface_.face());
  }

  void draw(const Page& page) {
    double left = origin_.left_in * kPointsPerInch;
    double top = origin_.top_in * kPointsPerInch;
    // The cell of a character is the whole 1/6-inch line, from the font's
    // ascent to its descent: the box-drawing and block characters are drawn
    // to fill the cell, so they join the lines above and below.
    double cell_em = typeface_.ascent() + typeface_.descent();
    double baseline = typeface_.ascent() / cell_em * kLinePt;
    cairo_set_source_rgb(cr_, 0, 0, 0);
    std::vector<cairo_glyph_t> glyphs;
    for (const Run& run : runs(page)) {
      // As wide as the pitch makes a character, as tall as a line, so one
      // run is one string of glyphs at the font's own advance.
      double advance = kPointsPerInch / run.pitch;
      cairo_matrix_t matrix;
      cairo_matrix_init_scale(&matrix, advance / typeface_.advance(), kLinePt / cell_em);
      cairo_set_font_matrix(cr_, &matrix);
      glyphs.clear();
      double y = top + run.line * kLinePt + baseline;
      for (std::size_t k = 0; k < run.bytes.size(); ++k) {
        double x = left + (run.x_in + static_cast<double>(k) / run.pitch) * kPointsPerInch;
        glyphs.push_back({typeface_.glyph(static_cast<unsigned char>(run.bytes[k])), x, y});
      }
      if (ink_ == Ink::kText)
        cairo_show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
      else
        cairo_glyph_path(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
    }
    if (ink_ == Ink::kOutlines) cairo_fill(cr_);
  }

 private:
  cairo_t* cr_;
  Origin origin_;
  const Typeface& typeface_;
  Ink ink_;
};

std::string cairo_error(cairo_status_t status) { return cairo_status_to_string(status); }

// cairo takes metadata as UTF-8 only; a file name that is not keeps its
// ASCII and shows '?' for the rest.
std::string as_utf8(const std::string& name) {
  int chars = 0, width = 0;
  if (FcUtf8Len(reinterpret_cast<const FcChar8*>(name.data()), static_cast<int>(name.size()), &chars,
                &width))
    return name;
  std::string ascii = name;
  for (char& c : ascii)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return ascii;
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// cairo writes four objects for every page, the same ones each time; qpdf
// packs them into compressed object streams, which halves what a page of
// text costs besides its text. Its /ID is a digest of the content, so the
// same pages give the same bytes.
// Built without qpdf, cairo's PDF is written as it is.
bool pack(const std::string& pdf, std::string& packed, std::string& why) {
#ifndef PRN2PDF_QPDF
  (void)why;
  packed = pdf;
  return true;
#else
  qpdf_data qpdf = qpdf_init();
  qpdf_silence_errors(qpdf);
  qpdf_set_suppress_warnings(qpdf, QPDF_TRUE);
  bool ok = (qpdf_read_memory(qpdf, "cairo's PDF", pdf.data(), pdf.size(), nullptr) & QPDF_ERRORS) == 0 &&
            (qpdf_init_write_memory(qpdf) & QPDF_ERRORS) == 0;
  if (ok) {
    qpdf_set_object_stream_mode(qpdf, qpdf_o_generate);
    qpdf_set_deterministic_ID(qpdf, QPDF_TRUE);
    ok = (qpdf_write(qpdf) & QPDF_ERRORS) == 0;
  }
  if (ok)
    packed.assign(reinterpret_cast<const char*>(qpdf_get_buffer(qpdf)), qpdf_get_buffer_length(qpdf));
  else
    why = qpdf_has_error(qpdf) ? qpdf_get_error_full_text(qpdf, qpdf_get_error(qpdf)) : "qpdf failed";
  qpdf_cleanup(&qpdf);
  return ok;
#endif
}

bool write_file(const std::string& path, const std::string& bytes, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int error = errno;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) why = std::strerror(error);
  return ok;
}

}  // namespace

std::unique_ptr<Typeface> Typeface::find(std::string& why) {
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
    why = std::string("fontconfig finds no ") + kFamily + " (on Debian: apt install fonts-dejavu-core)";
    return nullptr;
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
  why.clear();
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
  if (!why.empty()) return nullptr;
  return typeface;
}

Typeface::~Typeface() { cairo_font_face_destroy(face_); }

bool write_pdf(const Layout& layout, const Paper& paper, const Typeface& typeface, const PdfInfo& info,
               const std::string& path, std::string& why) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      append_bytes, &pdf, paper.width_in * kPointsPerInch, paper.height_in * kPointsPerInch);
  if (!info.title.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, as_utf8(info.title).c_str());
  if (info.date) {
    // cairo 1.16 dates a PDF by the clock unless told, and writes nothing
    // else that changes from run to run (no /ID; its font subset tags come
    // from the glyphs used). It writes a date it is told without the "D:"
    // that its own carries; readers take both.
    char iso[32];
    std::tm utc{};
    gmtime_r(&*info.date, &utc);
    std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%SZ", &utc);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, iso);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, iso);
  }
  cairo_t* cr = cairo_create(surface);
  {
    PageDrawer drawer(cr, paper, typeface, Ink::kText);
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
  std::string packed;
  return pack(pdf, packed, why) && write_file(path, packed, why);
}

std::string png_page_name(std::size_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "page-%03zu.png", number);
  return name;
}

bool write_png(const Layout& layout, const Paper& paper, const Typeface& typeface,
               const std::string& directory, double dpi, std::string& why) {
  int width = static_cast<int>(paper.width_in * dpi + 0.5);
  int height = static_cast<int>(paper.height_in * dpi + 0.5);
  for (std::size_t n = 0; n < layout.pages.size(); ++n) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dpi / kPointsPerInch, dpi / kPointsPerInch);
    PageDrawer(cr, paper, typeface, Ink::kOutlines).draw(layout.pages[n]);
    cairo_destroy(cr);
    std::string path = directory + "/" + png_page_name(n + 1);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      why = path + ": " + cairo_error(status);
      return false;
    }
  }
  return true;
}

}  // namespace prn
