// Code page 437 bytes to their UTF-8 glyphs.
#pragma once

#include <string>
#include <string_view>

namespace dw {

// The glyph of one code page 437 byte; control bytes give their picture glyphs.
std::string_view cp437_glyph(unsigned char byte);

// Every byte of a code page 437 text as its glyph.
std::string cp437_to_utf8(std::string_view bytes);

// The code page 437 byte whose glyph is the one character `glyph` (its
// UTF-8 bytes): "é" is 0x82, "☺" 0x01. -1 for a character the code page
// has no glyph of. (Its two blanks besides the space, 00 and FF, are never
// the answer: " " is 0x20.)
int cp437_byte_of(std::string_view glyph);

}  // namespace dw
