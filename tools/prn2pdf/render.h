// The typeface the pages are printed in, and pages drawn as PNG images.
#pragma once

#include <cairo.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "layout.h"
#include "truetype.h"

namespace prn {

// The typeface every page is printed in: DejaVu Sans Mono, found through
// fontconfig, so prn2pdf needs nothing but the installed font.
class Typeface {
 public:
  // The typeface; it fails when fontconfig has no DejaVu Sans Mono
  // (fontconfig would offer another face in its place, of other widths or
  // with boxes for the line-drawing characters).
  static dw::Result<std::unique_ptr<Typeface>> find();
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  cairo_font_face_t* face() const { return face_; }
  unsigned long glyph(unsigned char cp437) const { return glyphs_[cp437]; }
  // In ems: the advance of every character, and the height above and depth
  // below the baseline of the character cell.
  double advance() const { return advance_; }
  double ascent() const { return ascent_; }
  double descent() const { return descent_; }
  // The font file, which a PDF embeds the glyphs of.
  const std::string& path() const { return path_; }
  const TrueType& outlines() const { return *outlines_; }

 private:
  Typeface() = default;
  cairo_font_face_t* face_ = nullptr;
  std::array<unsigned long, 256> glyphs_{};
  double advance_ = 0, ascent_ = 0, descent_ = 0;
  std::string path_;
  std::optional<TrueType> outlines_;
};

// The name of page `number` (from 1) in a folder of PNG pages.
std::string png_page_name(std::size_t number);

// Draws pages as greyscale PNG images at `dpi` dots per inch.
class PngPages {
 public:
  PngPages(const Paper& paper, const Typeface& typeface, double dpi);

  // The PNG file of `page`; it fails when cairo does.
  dw::Result<std::string> image(const Page& page);

 private:
  Paper paper_;
  const Typeface& typeface_;
  double dpi_;
  std::string blank_;  // the image of a page without a character, made once
};

}  // namespace prn
