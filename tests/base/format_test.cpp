#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/format.h"
#include "base/utf8.h"

namespace dw {
namespace {

TEST(Cp437, BytesBecomeTheirGlyphs) {
  EXPECT_EQ(cp437_to_utf8("\xC9\xCD\xBB\xBA\xC8\xBC"), "╔═╗║╚╝");
  EXPECT_EQ(cp437_to_utf8("A z~"), "A z~");
  // Control bytes are pictures, never controls.
  EXPECT_EQ(cp437_to_utf8("\x1b\x07\x0d\x0a\x08\x7f\x9b"), "←•♪◙◘⌂¢");
  for (int b = 0; b < 256; ++b) {
    for (unsigned char ch : cp437_glyph(static_cast<unsigned char>(b)))
      EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << "byte " << b;
  }
}

// Text from outside, shown: on a terminal no control may act (C0 and DEL
// as their code page 437 pictures, C1 and bytes that are no UTF-8 as
// U+FFFD); on a page every control is U+FFFD. Other text, accents and
// U+00A0 too, stays as it is.
TEST(Utf8, TextFromOutsideIsShownWithoutItsControls) {
  struct Case {
    std::string text, terminal, page;
  } cases[] = {
      {"1987 été", "1987 été", "1987 été"},
      {"\x1b]0;PWNED\x07\x1b[2J", "←]0;PWNED•←[2J", "\uFFFD]0;PWNED\uFFFD\uFFFD[2J"},
      {std::string("a\0b\x7f", 4), "a b⌂", "a\uFFFDb\uFFFD"},
      {"\xC2\x9B" "2J \xC2\x85x \xC2\xA0", "\uFFFD" "2J \uFFFDx \xC2\xA0", "\uFFFD" "2J \uFFFDx \xC2\xA0"},
      {"\xC3 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80", "\uFFFD \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD",
       "\uFFFD \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x9F\x8E\x89", "\xF0\x9F\x8E\x89", "\xF0\x9F\x8E\x89"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown_on_terminal(c.text), c.terminal) << c.text;
    EXPECT_EQ(shown_on_page(c.text), c.page) << c.text;
  }
}

std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The formatter against the C library's printf: the same bytes for every
// conversion the program uses, over widths, precisions, flags and values
// that round every way, and formats it leaves to the C library.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string ours(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  return text;
}

template <typename... Values>
std::string theirs(const char* format, Values... values) {
  int n = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, values...);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

TEST(Format, GivesPrintfsBytes) {
  std::mt19937 rng(1987);
  const char* flags[] = {"", "-", "0", "-0"};
  const int ints[] = {0, 1, -1, 7, -42, 999, 1000, -2147483647 - 1, 2147483647};
  const double doubles[] = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.0625, 0.0005, -0.0004,
                            0.3333333333, 2.0 / 3.0, 123456.789, 1e20, 1e-10, -99.995, 0.1, 7.0};
  int checked = 0;
  for (const char* flag : flags) {
    const bool zero = std::string_view(flag).find('0') != std::string_view::npos;
    for (int width : {0, 1, 3, 5, 8, 14}) {
      std::string w = std::string("%") + flag + (width ? std::to_string(width) : "");
      for (int v : ints) {
        EXPECT_EQ(ours((w + "d").c_str(), v), theirs((w + "d").c_str(), v)) << w << " " << v;
        EXPECT_EQ(ours((w + "u|%i").c_str(), v, v), theirs((w + "u|%i").c_str(), v, v)) << w;
        EXPECT_EQ(ours((w + "ld").c_str(), long(v) * 3000000000L), theirs((w + "ld").c_str(), long(v) * 3000000000L));
        EXPECT_EQ(ours((w + "x|%lx").c_str(), v, long(v) * 3000000000L),
                  theirs((w + "x|%lx").c_str(), v, long(v) * 3000000000L)) << w;
        EXPECT_EQ(ours((w + "zu|%zx").c_str(), std::size_t(v), std::size_t(v)),
                  theirs((w + "zu|%zx").c_str(), std::size_t(v), std::size_t(v))) << w;
        checked += 5;
      }
      for (int precision : {-1, 0, 1, 2, 3, 6}) {
        std::string f = w + (precision >= 0 ? "." + std::to_string(precision) : "") + "f";
        for (double v : doubles) {
          EXPECT_EQ(ours(f.c_str(), v), theirs(f.c_str(), v)) << f << " " << v;
          ++checked;
        }
        for (int i = 0; i < 50; ++i) {
          double v = std::ldexp(static_cast<double>(rng() % 2000000) - 1000000.0, static_cast<int>(rng() % 40) - 30);
          EXPECT_EQ(ours(f.c_str(), v), theirs(f.c_str(), v)) << f << " " << v;
          ++checked;
        }
        if (zero) continue;  // "0" is not for strings
        std::string s = w + (precision >= 0 ? "." + std::to_string(precision) : "") + "s";
        for (const char* text : {"", "a", "Harbor City", "a name longer than fourteen", "\xC9\xCD"}) {
          EXPECT_EQ(ours((s + "|").c_str(), text), theirs((s + "|").c_str(), text)) << s << " " << text;
          ++checked;
        }
        EXPECT_EQ(ours(s.c_str(), static_cast<const char*>(nullptr)), precision < 0 || precision >= 6 ? theirs(s.c_str(), "(null)") : theirs(s.c_str(), ""));
      }
      if (!zero) {
        EXPECT_EQ(ours((w + "c.").c_str(), 'x'), theirs((w + "c.").c_str(), 'x')) << w;
      }
    }
  }
  EXPECT_GT(checked, 5000);
  // Formats and values the C library writes.
  EXPECT_EQ(ours("%+d %x %5.1e %*d %.3d %ls|%%|%5%", 5, 255, 12345.678, 4, 7, 9, L"w"),
            theirs("%+d %x %5.1e %*d %.3d %ls|%%|%5%", 5, 255, 12345.678, 4, 7, 9, L"w"));
  for (double odd : {HUGE_VAL, -HUGE_VAL, std::nan("")})
    EXPECT_EQ(ours("[%5.2f|%-6.1f]", odd, odd), theirs("[%5.2f|%-6.1f]", odd, odd));
  EXPECT_EQ(ours("%s%s%s%s", "a", "", "b\n", "\f"), "ab\n\f");
  EXPECT_EQ(ours("100%%"), "100%");
  EXPECT_EQ(ours("%-3.3f %3u", 0.2857, 42u), "0.286  42");
  // Texts longer than the formatter's buffer on the stack, and widths and
  // precisions it leaves to the C library.
  std::string long_text(3000, 'n');
  EXPECT_EQ(ours("[%s|%-2000s]", long_text.c_str(), "x"), theirs("[%s|%-2000s]", long_text.c_str(), "x"));
  EXPECT_EQ(ours((long_text + "%d" + long_text).c_str(), 5), theirs((long_text + "%d" + long_text).c_str(), 5));
  EXPECT_EQ(ours("%600d|%.700f|%x", 1, 0.5, 4096), theirs("%600d|%.700f|%x", 1, 0.5, 4096));
}

// The pieces between conversions and the paddings of every length up to
// well past the ones copied and filled a few bytes at a time.
TEST(Format, CopiesAndPadsEveryLength) {
  for (int n = 0; n <= 40; ++n) {
    std::string literal(static_cast<std::size_t>(n), 'q');
    std::string f = literal + "%d" + literal + "%s" + literal;
    EXPECT_EQ(ours(f.c_str(), -3, "ab"), theirs(f.c_str(), -3, "ab")) << n;
    for (const char* flag : {"", "-", "0"}) {
      std::string d = std::string("[%") + flag + std::to_string(n) + "d]";
      EXPECT_EQ(ours(d.c_str(), -42), theirs(d.c_str(), -42)) << d;
      if (*flag == '0') continue;
      std::string t = std::string("[%") + flag + std::to_string(n) + "s]";
      EXPECT_EQ(ours(t.c_str(), "Harbor City"), theirs(t.c_str(), "Harbor City")) << t;
    }
  }
}

// %f over the whole range of doubles: any bit pattern, binary fractions
// that fall exactly halfway (rounded to even), decimal ones that only seem
// to, and averages; precisions on either side of the ones done in integer
// arithmetic.
TEST(Format, FixedGivesPrintfsDigitsOverTheWholeRange) {
  std::mt19937_64 rng(1987);
  const double powers[] = {1, 10, 100, 1000, 10000, 100000};
  for (int i = 0; i < 40000; ++i) {
    double v = 0;
    switch (i % 4) {
      case 0:
        v = std::bit_cast<double>(rng());
        break;
      case 1:
        v = std::ldexp(static_cast<double>(rng() % (1u << 20)) - (1 << 19), static_cast<int>(rng() % 90) - 70);
        break;
      case 2:
        v = (static_cast<double>(rng() % 200000) + 0.5) / powers[rng() % 6];
        break;
      default:
        v = static_cast<double>(static_cast<float>(static_cast<double>(rng() % 2000000) / 1000.0 - 1000.0));
        break;
    }
    std::string f = "%." + std::to_string(i % 12) + "f";
    ASSERT_EQ(ours(f.c_str(), v), theirs(f.c_str(), v)) << f << " " << std::hexfloat << v;
  }
}

template <typename... Args>
std::string checked(CheckedFormat<std::type_identity_t<Args>...> format, const Args&... args) {
  FormattedText text;
  text.printf(format, args...);
  return std::string(text.view());
}

// A format read when the program is compiled takes each argument as printf
// would take it once promoted, whatever its own type.
TEST(Format, FormatsReadWhenCompiledTakeTheirArgumentsAsPrintf) {
  const short negative = -5;
  const std::uint16_t count = 65535;
  const unsigned char byte = 0xC9;
  const char letter = 'R';
  EXPECT_EQ(checked("%3d|%-6d|%04d|%d|%i", negative, count, 7, -2147483647 - 1, byte),
            theirs("%3d|%-6d|%04d|%d|%i", -5, 65535, 7, -2147483647 - 1, 0xC9));
  EXPECT_EQ(checked("%u|%3u|%ld|%lu|%d", -1, 7u, -3000000000L, 18446744073709551615UL, 4294967295u),
            theirs("%u|%3u|%ld|%lu|%d", -1, 7u, -3000000000L, 18446744073709551615UL, -1));
  const std::size_t size = 65536;
  EXPECT_EQ(checked("%x|%04x|%-5x|%08x|%x|%lx|%zu|%zx|%zu", 255, byte, 10, -1, negative, 0xFFFFFFFFFFFFFFFFUL, size,
                    size, std::size_t{0}),
            theirs("%x|%04x|%-5x|%08x|%x|%lx|%zu|%zx|%zu", 255, 0xC9, 10, -1, -5, 0xFFFFFFFFFFFFFFFFUL, size, size,
                   std::size_t{0}));
  EXPECT_EQ(checked("%c|%-3c|%2c", letter, 0xC9, byte), theirs("%c|%-3c|%2c", 'R', 0xC9, 0xC9));
  EXPECT_EQ(checked("%5.2f|%-3.3f|%.1f|%f", 0.125f, 0.2857, 2.675f, -0.0),
            theirs("%5.2f|%-3.3f|%.1f|%f", 0.125, 0.2857, static_cast<double>(2.675f), -0.0));

  // Texts: zero-ended, arrays, views that end where they say, none.
  const std::string name = "Harbor City Lights";
  const std::string_view cut = std::string_view(name).substr(0, 6);
  const char position[4] = "1B";
  const char* none = nullptr;
  EXPECT_EQ(checked("[%-8s|%9s|%.3s|%-5.2s|%s]", cut, cut, cut, position, "x"), "[Harbor  |   Harbor|Har|1B   |x]");
  EXPECT_EQ(checked("[%s|%.3s]", none, none), "[(null)|]");
  static constexpr char kEsc[] = "\x1bg";  // an array of the program's, as the printer's codes are
  EXPECT_EQ(checked("%s", kEsc), "\x1bg");
  EXPECT_EQ(checked("no conversion\n"), "no conversion\n");

  // A file's text with its control bytes as "?", one byte for one.
  const std::string field = "\x1b" "C\x01" "Rub\x7F" "\x80\xff";
  EXPECT_EQ(checked("[%-10s|%8.4s|%s]", QuestionedText{field}, QuestionedText{field}, QuestionedText{""}),
            "[?C?Rub?\x80\xff |    ?C?R|]");

  // More than the bytes kept on the stack.
  const std::string long_text(3000, 'n');
  EXPECT_EQ(checked("%s|%-500s|%-500s|%d", long_text.c_str(), std::string_view(long_text), "x", 5),
            theirs("%s|%-500s|%-500s|%d", long_text.c_str(), long_text.c_str(), "x", 5));
}

// Control bytes at every place of texts of every length up to past two
// words: each one becomes a "?", and nothing else does.
TEST(Format, QuestionsEveryControlByteWhereverItIs) {
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (int control : {0x00, 0x01, 0x0A, 0x0C, 0x1B, 0x1F, 0x7F}) {
        std::string text(length, 'a');
        text[length - 1] = static_cast<char>(0x80);  // letters of the upper half stay
        text[at] = static_cast<char>(control);
        std::string expected = text;
        expected[at] = '?';
        EXPECT_EQ(checked("%s", QuestionedText{text}), expected) << length << " " << at << " " << control;
      }
    }
    const std::string clean = std::string(length, ' ') + "\x20\x7E\x80\xFF";
    EXPECT_EQ(checked("%s", QuestionedText{clean}), clean);
  }
}

// Every conversion the program's reports and screens use, with the values
// where printf's bytes are easy to get wrong: the ends of the 16-bit counts,
// widths overrun, floats (as stored, in single precision too) that round at
// the last digit shown, infinities and NaNs, long texts, texts cut by a
// precision. The C library's bytes are the ones wanted.
TEST(Format, EveryConversionTheProgramUsesGivesPrintfsBytes) {
  const std::vector<std::string> integer = {"%d", "%2d", "%3d", "%4d"};
  const std::vector<std::string> natural = {"%3u"};
  const std::vector<std::string> text = {"%s", "%-3s", "%-8s", "%9s", "%-12s", "%-14s", "%.3s", "%-5.2s", "%.0s"};
  const std::vector<std::string> character = {"%c"};
  const std::vector<std::string> hex = {"%04x", "%08x"};
  const std::vector<std::string> fixed = {"%-3.3f", "%5.2f", "%5.1f", "%-5.1f", "%-4.2f", "%-4.1f",
                                          "%.0f",   "%.1f",  "%.2f",   "%.3f",   "%.4f"};
  const std::vector<std::string> long_integer = {"%ld"};
  const std::vector<std::string> size = {"%zu"};
  const int ints[] = {0, 1, -1, 9, 10, -9, -10, 99, 100, -99, -100, 999, 1000, -999, 9999, 10000,
                      -32768, 32767, -2147483647 - 1, 2147483647};
  const unsigned naturals[] = {0, 1, 99, 999, 1000, 32768, 65535, 4294967295u};
  const std::string long_text(5000, 'n');
  const char* texts[] = {"", "a", "abc", "Harbor City", "Fourteen chars", "Fifteen letters", "\xC9\xCD\xBB\xFF",
                         long_text.c_str()};
  const int characters[] = {'x', ' ', 0xC9, 0x01};
  const double doubles[] = {0.0, -0.0, 0.0005, 0.0015, 0.0025, 0.0035, 0.1235, 0.2345, 0.3335, 0.9995,
                            1.0005, 0.05, 0.15, 0.25, 0.35, 0.45, 0.95, 9.95, 99.95, 999.95, 12345.678,
                            -0.0005, -0.05, -1.25, 1e20, -1e-10, HUGE_VAL, -HUGE_VAL, std::nan(""),
                            -std::nan("")};
  int checked = 0;
  auto check = [&checked](const std::string& f, auto value) {
    EXPECT_EQ(ours(f.c_str(), value), theirs(f.c_str(), value)) << f << " " << value;
    ++checked;
  };
  for (const std::string& f : integer)
    for (int v : ints) check(f, v);
  for (const std::string& f : hex)
    for (unsigned v : naturals) check(f, v);
  for (const std::string& f : long_integer)
    for (int v : ints) check(f, long(v) * 3000000001L);
  for (const std::string& f : size)
    for (unsigned v : naturals) check(f, std::size_t(v) * 4294967297u);
  for (const std::string& f : natural)
    for (unsigned v : naturals) check(f, v);
  for (const std::string& f : text)
    for (const char* v : texts) check(f, v);
  for (const std::string& f : character)
    for (int v : characters) check(f, v);
  for (const std::string& f : fixed)
    for (double v : doubles)
      for (double stored : {v, static_cast<double>(static_cast<float>(v))}) check(f, stored);

  // The table holds every conversion the sources of the reports, the
  // screens and the site write.
  std::set<std::string> tabled;
  for (const auto* group : {&integer, &natural, &hex, &text, &character, &fixed, &long_integer, &size})
    tabled.insert(group->begin(), group->end());
  const std::regex literal("\"(?:[^\"\\\\]|\\\\.)*\"");
  const std::regex conversion("%[-0 +#]*[0-9]*(?:\\.[0-9]+)?[lz]?[a-zA-Z%]");
  int found = 0;
  for (const char* folder : {"src/reports", "src/shell", "src/site"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(DW_SOURCE_DIR) + "/" + folder)) {
      std::string source = file_bytes(entry.path());
      for (std::sregex_iterator l(source.begin(), source.end(), literal), end; l != end; ++l) {
        std::string quoted = l->str();
        for (std::sregex_iterator c(quoted.begin(), quoted.end(), conversion); c != end; ++c, ++found)
          EXPECT_EQ(tabled.count(c->str()), 1u) << c->str() << " in " << entry.path();
      }
    }
  }
  EXPECT_GT(found, 200);
  EXPECT_GT(checked, 500);
}
#pragma GCC diagnostic pop

}  // namespace
}  // namespace dw
