// Code page 437 bytes to their UTF-8 glyphs.
#pragma once

#include <string>
#include <string_view>

namespace dw {

// The glyph of one code page 437 byte; control bytes give their picture glyphs.
std::string_view cp437_glyph(unsigned char byte);

// Every byte of a code page 437 text as its glyph.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace dw
