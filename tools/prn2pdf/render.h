// Draws laid-out pages with cairo: a PDF, or one PNG image a page.
#pragma once

#include <cairo.h>

#include <array>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "layout.h"

namespace prn {

// The typeface every page is printed in: DejaVu Sans Mono, found through
// fontconfig, so prn2pdf needs nothing but the installed font.
class Typeface {
 public:
  // The typeface, or nullptr and why when fontconfig has no DejaVu Sans Mono
  // (fontconfig would offer another face in its place, of other widths or
  // with boxes for the line-drawing characters).
  static std::unique_ptr<Typeface> find(std::string& why);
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

 private:
  Typeface() = default;
  cairo_font_face_t* face_ = nullptr;
  std::array<unsigned long, 256> glyphs_{};
  double advance_ = 0, ascent_ = 0, descent_ = 0;
};

// What a PDF says about itself besides its pages.
struct PdfInfo {
  std::string title;               // none when empty
  std::optional<std::time_t> date;  // made and changed then; else now
};

// Writes every page into one PDF at `path`. False and why on failure.
bool write_pdf(const Layout& layout, const Paper& paper, const Typeface& typeface, const PdfInfo& info,
               const std::string& path, std::string& why);

// The name of page `number` (from 1) in a folder of PNG pages.
std::string png_page_name(std::size_t number);

// Writes page N as `directory`/page-NNN.png at `dpi` dots per inch.
bool write_png(const Layout& layout, const Paper& paper, const Typeface& typeface,
               const std::string& directory, double dpi, std::string& why);

}  // namespace prn
