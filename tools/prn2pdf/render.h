// Draws laid-out pages with cairo: a PDF, or one PNG image a page.
#pragma once

#include <string>

#include "layout.h"

namespace prn {

// Writes every page into one PDF at `path`. False and why on failure.
bool write_pdf(const Layout& layout, const Paper& paper, const std::string& path, std::string& why);

// Writes page N as `directory`/page-NNN.png at `dpi` dots per inch.
bool write_png(const Layout& layout, const Paper& paper, const std::string& directory, double dpi,
               std::string& why);

}  // namespace prn
