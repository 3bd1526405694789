// Cuts a TrueType font down to the glyphs a document shows, for embedding
// in a PDF.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/result.h"

namespace prn {

// What a PDF's font descriptor says of the face, in thousandths of an em.
struct FaceMetrics {
  double units_per_em = 0;
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;  // the bounding box of every glyph
};

// A TrueType font file (or one face of a collection) read for subsetting.
class TrueType {
 public:
  // The face at `index` of the font file's bytes `file`.
  static dw::Result<TrueType> read(std::string file, int index);

  FaceMetrics metrics() const;

  // A font of glyph 0 and the glyphs `codes` maps to, with the glyphs their
  // composites are made of, and a cmap that maps each code to its glyph (a
  // Macintosh byte table, and the Windows symbol table at 0xF000 + code):
  // what a PDF embeds for a symbolic TrueType font shown by one-byte codes.
  // Hinting instructions are left out: the glyphs are drawn unhinted.
  // Fails when a glyph of the file is malformed.
  dw::Result<std::string> subset(const std::map<unsigned char, std::uint16_t>& codes) const;

 private:
  struct Table {
    std::size_t offset = 0, length = 0;
  };
  TrueType() = default;
  std::string_view table(const Table& table) const { return std::string_view(file_).substr(table.offset, table.length); }
  std::string_view glyph(std::uint16_t index) const;

  std::string file_;
  Table head_, hhea_, maxp_, hmtx_, loca_, glyf_, post_;
  std::uint16_t glyph_count_ = 0, metric_count_ = 0;
  bool long_offsets_ = false;
};

}  // namespace prn
