// Writes laid-out pages as a PDF as they come, keeping only what a page
// takes: the text of each page goes out when the page is done, the font
// (the glyphs the pages used) and the page tree's root at the end.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "layout.h"
#include "output.h"

namespace prn {

class Typeface;

// What a PDF says about itself besides its pages.
struct PdfInfo {
  // The title, where the pages hold no heading: the first line of the
  // first page that holds any text, its runs of blanks made one, stands
  // for the document, as a report's heading does. None when empty.
  std::string title;
  std::optional<std::time_t> date;  // made and changed then; else now
};

// How much of the cross-reference table is kept in memory; the rest waits
// in an unnamed temporary file. Only a spool of millions of pages goes
// past the defaults.
struct PdfLimits {
  std::size_t objects_in_memory = std::size_t{1} << 22;  // 32 MiB
  std::size_t xref_section = std::size_t{1} << 20;       // objects a cross-reference stream covers
};

class PdfWriter {
 public:
  PdfWriter(Output& out, const Paper& paper, const Typeface& typeface, PdfInfo info, PdfLimits limits = {});
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void page(const Page& page);
  // Writes the rest and flushes `out`.
  dw::Status finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace prn
