// Code page 437, the console's character set, as UTF-8 glyphs.
#include "base/cp437.h"

namespace dw {

namespace {

// One entry a byte. Control bytes (00..1F, 7F) have glyphs of their own on the
// console, so a byte from a data file never reaches the terminal as a control.
constexpr std::string_view kGlyphs[256] = {
    " ",     // 00 nul shows as a blank
    "☺",     // 01 white smiling face
    "☻",     // 02 black smiling face
    "♥",     // 03 black heart suit
    "♦",     // 04 black diamond suit
    "♣",     // 05 black club suit
    "♠",     // 06 black spade suit
    "•",     // 07 bullet
    "◘",     // 08 inverse bullet
    "○",     // 09 white circle
    "◙",     // 0A inverse white circle
    "♂",     // 0B male sign
    "♀",     // 0C female sign
    "♪",     // 0D eighth note
    "♫",     // 0E beamed eighth notes
    "☼",     // 0F white sun with rays
    "►",     // 10 black right-pointing pointer
    "◄",     // 11 black left-pointing pointer
    "↕",     // 12 up down arrow
    "‼",     // 13 double exclamation mark
    "¶",     // 14 pilcrow sign
    "§",     // 15 section sign
    "▬",     // 16 black rectangle
    "↨",     // 17 up down arrow with base
    "↑",     // 18 upwards arrow
    "↓",     // 19 downwards arrow
    "→",     // 1A rightwards arrow
    "←",     // 1B leftwards arrow
    "∟",     // 1C right angle
    "↔",     // 1D left right arrow
    "▲",     // 1E black up-pointing triangle
    "▼",     // 1F black down-pointing triangle
    " ",     // 20 space
    "!",     // 21 exclamation mark
    "\"",    // 22 quotation mark
    "#",     // 23 number sign
    "$",     // 24 dollar sign
    "%",     // 25 percent sign
    "&",     // 26 ampersand
    "'",     // 27 apostrophe
    "(",     // 28 left parenthesis
    ")",     // 29 right parenthesis
    "*",     // 2A asterisk
    "+",     // 2B plus sign
    ",",     // 2C comma
    "-",     // 2D hyphen-minus
    ".",     // 2E full stop
    "/",     // 2F solidus
    "0",     // 30 digit zero
    "1",     // 31 digit one
    "2",     // 32 digit two
    "3",     // 33 digit three
    "4",     // 34 digit four
    "5",     // 35 digit five
    "6",     // 36 digit six
    "7",     // 37 digit seven
    "8",     // 38 digit eight
    "9",     // 39 digit nine
    ":",     // 3A colon
    ";",     // 3B semicolon
    "<",     // 3C less-than sign
    "=",     // 3D equals sign
    ">",     // 3E greater-than sign
    "?",     // 3F question mark
    "@",     // 40 commercial at
    "A",     // 41 latin capital letter a
    "B",     // 42 latin capital letter b
    "C",     // 43 latin capital letter c
    "D",     // 44 latin capital letter d
    "E",     // 45 latin capital letter e
    "F",     // 46 latin capital letter f
    "G",     // 47 latin capital letter g
    "H",     // 48 latin capital letter h
    "I",     // 49 latin capital letter i
    "J",     // 4A latin capital letter j
    "K",     // 4B latin capital letter k
    "L",     // 4C latin capital letter l
    "M",     // 4D latin capital letter m
    "N",     // 4E latin capital letter n
    "O",     // 4F latin capital letter o
    "P",     // 50 latin capital letter p
    "Q",     // 51 latin capital letter q
    "R",     // 52 latin capital letter r
    "S",     // 53 latin capital letter s
    "T",     // 54 latin capital letter t
    "U",     // 55 latin capital letter u
    "V",     // 56 latin capital letter v
    "W",     // 57 latin capital letter w
    "X",     // 58 latin capital letter x
    "Y",     // 59 latin capital letter y
    "Z",     // 5A latin capital letter z
    "[",     // 5B left square bracket
    "\\",    // 5C reverse solidus
    "]",     // 5D right square bracket
    "^",     // 5E circumflex accent
    "_",     // 5F low line
    "`",     // 60 grave accent
    "a",     // 61 latin small letter a
    "b",     // 62 latin small letter b
    "c",     // 63 latin small letter c
    "d",     // 64 latin small letter d
    "e",     // 65 latin small letter e
    "f",     // 66 latin small letter f
    "g",     // 67 latin small letter g
    "h",     // 68 latin small letter h
    "i",     // 69 latin small letter i
    "j",     // 6A latin small letter j
    "k",     // 6B latin small letter k
    "l",     // 6C latin small letter l
    "m",     // 6D latin small letter m
    "n",     // 6E latin small letter n
    "o",     // 6F latin small letter o
    "p",     // 70 latin small letter p
    "q",     // 71 latin small letter q
    "r",     // 72 latin small letter r
    "s",     // 73 latin small letter s
    "t",     // 74 latin small letter t
    "u",     // 75 latin small letter u
    "v",     // 76 latin small letter v
    "w",     // 77 latin small letter w
    "x",     // 78 latin small letter x
    "y",     // 79 latin small letter y
    "z",     // 7A latin small letter z
    "{",     // 7B left curly bracket
    "|",     // 7C vertical line
    "}",     // 7D right curly bracket
    "~",     // 7E tilde
    "⌂",     // 7F house
    "Ç",     // 80 latin capital letter c with cedilla
    "ü",     // 81 latin small letter u with diaeresis
    "é",     // 82 latin small letter e with acute
    "â",     // 83 latin small letter a with circumflex
    "ä",     // 84 latin small letter a with diaeresis
    "à",     // 85 latin small letter a with grave
    "å",     // 86 latin small letter a with ring above
    "ç",     // 87 latin small letter c with cedilla
    "ê",     // 88 latin small letter e with circumflex
    "ë",     // 89 latin small letter e with diaeresis
    "è",     // 8A latin small letter e with grave
    "ï",     // 8B latin small letter i with diaeresis
    "î",     // 8C latin small letter i with circumflex
    "ì",     // 8D latin small letter i with grave
    "Ä",     // 8E latin capital letter a with diaeresis
    "Å",     // 8F latin capital letter a with ring above
    "É",     // 90 latin capital letter e with acute
    "æ",     // 91 latin small letter ae
    "Æ",     // 92 latin capital letter ae
    "ô",     // 93 latin small letter o with circumflex
    "ö",     // 94 latin small letter o with diaeresis
    "ò",     // 95 latin small letter o with grave
    "û",     // 96 latin small letter u with circumflex
    "ù",     // 97 latin small letter u with grave
    "ÿ",     // 98 latin small letter y with diaeresis
    "Ö",     // 99 latin capital letter o with diaeresis
    "Ü",     // 9A latin capital letter u with diaeresis
    "¢",     // 9B cent sign
    "£",     // 9C pound sign
    "¥",     // 9D yen sign
    "₧",     // 9E peseta sign
    "ƒ",     // 9F latin small letter f with hook
    "á",     // A0 latin small letter a with acute
    "í",     // A1 latin small letter i with acute
    "ó",     // A2 latin small letter o with acute
    "ú",     // A3 latin small letter u with acute
    "ñ",     // A4 latin small letter n with tilde
    "Ñ",     // A5 latin capital letter n with tilde
    "ª",     // A6 feminine ordinal indicator
    "º",     // A7 masculine ordinal indicator
    "¿",     // A8 inverted question mark
    "⌐",     // A9 reversed not sign
    "¬",     // AA not sign
    "½",     // AB vulgar fraction one half
    "¼",     // AC vulgar fraction one quarter
    "¡",     // AD inverted exclamation mark
    "«",     // AE left-pointing double angle quotation mark
    "»",     // AF right-pointing double angle quotation mark
    "░",     // B0 light shade
    "▒",     // B1 medium shade
    "▓",     // B2 dark shade
    "│",     // B3 box drawings light vertical
    "┤",     // B4 box drawings light vertical and left
    "╡",     // B5 box drawings vertical single and left double
    "╢",     // B6 box drawings vertical double and left single
    "╖",     // B7 box drawings down double and left single
    "╕",     // B8 box drawings down single and left double
    "╣",     // B9 box drawings double vertical and left
    "║",     // BA box drawings double vertical
    "╗",     // BB box drawings double down and left
    "╝",     // BC box drawings double up and left
    "╜",     // BD box drawings up double and left single
    "╛",     // BE box drawings up single and left double
    "┐",     // BF box drawings light down and left
    "└",     // C0 box drawings light up and right
    "┴",     // C1 box drawings light up and horizontal
    "┬",     // C2 box drawings light down and horizontal
    "├",     // C3 box drawings light vertical and right
    "─",     // C4 box drawings light horizontal
    "┼",     // C5 box drawings light vertical and horizontal
    "╞",     // C6 box drawings vertical single and right double
    "╟",     // C7 box drawings vertical double and right single
    "╚",     // C8 box drawings double up and right
    "╔",     // C9 box drawings double down and right
    "╩",     // CA box drawings double up and horizontal
    "╦",     // CB box drawings double down and horizontal
    "╠",     // CC box drawings double vertical and right
    "═",     // CD box drawings double horizontal
    "╬",     // CE box drawings double vertical and horizontal
    "╧",     // CF box drawings up single and horizontal double
    "╨",     // D0 box drawings up double and horizontal single
    "╤",     // D1 box drawings down single and horizontal double
    "╥",     // D2 box drawings down double and horizontal single
    "╙",     // D3 box drawings up double and right single
    "╘",     // D4 box drawings up single and right double
    "╒",     // D5 box drawings down single and right double
    "╓",     // D6 box drawings down double and right single
    "╫",     // D7 box drawings vertical double and horizontal single
    "╪",     // D8 box drawings vertical single and horizontal double
    "┘",     // D9 box drawings light up and left
    "┌",     // DA box drawings light down and right
    "█",     // DB full block
    "▄",     // DC lower half block
    "▌",     // DD left half block
    "▐",     // DE right half block
    "▀",     // DF upper half block
    "α",     // E0 greek small letter alpha
    "ß",     // E1 latin small letter sharp s
    "Γ",     // E2 greek capital letter gamma
    "π",     // E3 greek small letter pi
    "Σ",     // E4 greek capital letter sigma
    "σ",     // E5 greek small letter sigma
    "µ",     // E6 micro sign
    "τ",     // E7 greek small letter tau
    "Φ",     // E8 greek capital letter phi
    "Θ",     // E9 greek capital letter theta
    "Ω",     // EA greek capital letter omega
    "δ",     // EB greek small letter delta
    "∞",     // EC infinity
    "φ",     // ED greek small letter phi
    "ε",     // EE greek small letter epsilon
    "∩",     // EF intersection
    "≡",     // F0 identical to
    "±",     // F1 plus-minus sign
    "≥",     // F2 greater-than or equal to
    "≤",     // F3 less-than or equal to
    "⌠",     // F4 top half integral
    "⌡",     // F5 bottom half integral
    "÷",     // F6 division sign
    "≈",     // F7 almost equal to
    "°",     // F8 degree sign
    "∙",     // F9 bullet operator
    "·",     // FA middle dot
    "√",     // FB square root
    "ⁿ",     // FC superscript latin small letter n
    "²",     // FD superscript two
    "■",     // FE black square
    " ",     // FF no-break space shows as a blank
};

}  // namespace

std::string_view cp437_glyph(unsigned char byte) { return kGlyphs[byte]; }

int cp437_byte_of(std::string_view glyph) {
  for (int byte = 0x01; byte < 0xFF; ++byte)
    if (kGlyphs[byte] == glyph) return byte;
  return -1;
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) out += kGlyphs[static_cast<unsigned char>(c)];
  return out;
}

}  // namespace dw
