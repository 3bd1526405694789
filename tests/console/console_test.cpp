#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdarg>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/display.h"
#include "console/editor.h"
#include "console/utf8.h"
#include "console/format.h"
#include "console/input.h"
#include "console/memory_console.h"
#include "console/printer.h"
#include "console/signals.h"
#include "console/terminal.h"

namespace dw {
namespace {

TEST(Sgr, AttributeBytesMapToAnsiColours) {
  struct Case {
    Attribute attribute;
    const char* sgr;
  } cases[] = {
      {0x07, "\x1b[0;37;40m"},     // light grey on black
      {0x1E, "\x1b[0;93;44m"},     // yellow (bright brown) on blue
      {0x1F, "\x1b[0;97;44m"},     // bright white on blue
      {0x0D, "\x1b[0;95;40m"},     // light magenta
      {0x09, "\x1b[0;94;40m"},     // light blue
      {0x0A, "\x1b[0;92;40m"},     // light green
      {0x0E, "\x1b[0;93;40m"},     // yellow
      {0x8C, "\x1b[0;91;40;5m"},   // blinking light red
      {0x43, "\x1b[0;36;41m"},     // cyan on red
      {0x61, "\x1b[0;34;43m"},     // blue on brown
  };
  for (const Case& c : cases) EXPECT_EQ(sgr_sequence(c.attribute), c.sgr) << int(c.attribute);
}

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
        checked += 3;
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
  EXPECT_EQ(checked("%s", kEscCondensed), "\x1bg");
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
  const std::vector<std::string> fixed = {"%-3.3f", "%5.2f", "%5.1f", "%-5.1f", "%-4.2f", "%-4.1f"};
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
  for (const std::string& f : natural)
    for (unsigned v : naturals) check(f, v);
  for (const std::string& f : text)
    for (const char* v : texts) check(f, v);
  for (const std::string& f : character)
    for (int v : characters) check(f, v);
  for (const std::string& f : fixed)
    for (double v : doubles)
      for (double stored : {v, static_cast<double>(static_cast<float>(v))}) check(f, stored);

  // The table holds every conversion the sources of the reports and the
  // screens write.
  std::set<std::string> tabled;
  for (const auto* group : {&integer, &natural, &text, &character, &fixed}) tabled.insert(group->begin(), group->end());
  const std::regex literal("\"(?:[^\"\\\\]|\\\\.)*\"");
  const std::regex conversion("%[-0 +#]*[0-9]*(?:\\.[0-9]+)?l?[a-zA-Z%]");
  int found = 0;
  for (const char* folder : {"src/reports", "src/shell"}) {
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

LineInput input_from(std::string text, std::size_t chunk = 3) {
  auto data = std::make_shared<std::string>(std::move(text));
  auto at = std::make_shared<std::size_t>(0);
  return LineInput([data, at, chunk](char* buffer, std::size_t size) -> long {
    std::size_t n = std::min({size, chunk, data->size() - *at});
    std::copy_n(data->data() + *at, n, buffer);
    *at += n;
    return static_cast<long>(n);
  });
}

TEST(LineInput, CharacterAndLineReadsShareOneBuffer) {
  LineInput in = input_from("xc\n\nlast");
  EXPECT_EQ(in.read_char(), 'x');
  EXPECT_EQ(in.read_line(), "c");
  EXPECT_EQ(in.read_char(), '\n');
  EXPECT_EQ(in.read_line(), "last");
  EXPECT_EQ(in.read_line(), std::nullopt);
  EXPECT_EQ(in.read_char(), std::nullopt);
}

TEST(LineInput, TakesLinesOfAnyLength) {
  std::string long_line(1 << 20, 'q');
  LineInput in = input_from(long_line + "\n7\n", 4096);
  EXPECT_EQ(in.read_line(), long_line);
  EXPECT_EQ(in.read_line(), "7");
}

TEST(LineInput, AnnouncesEachLineWhenAReadFirstTakesFromIt) {
  // Lines that arrive together are still echoed one by one, at the read
  // that takes each: the prompt the user answered.
  LineInput in = input_from("xc\ne\n\nlast", 4096);
  std::vector<std::string> announced;
  in.on_line = [&announced](std::string_view line) { announced.emplace_back(line); };
  EXPECT_EQ(in.read_char(), 'x');
  EXPECT_EQ(announced, (std::vector<std::string>{"xc"}));
  EXPECT_EQ(in.read_line(), "c");
  EXPECT_EQ(in.read_line(), "e");
  EXPECT_EQ(announced, (std::vector<std::string>{"xc", "e"}));
  EXPECT_EQ(in.read_char(), '\n');
  EXPECT_EQ(in.read_line(), "last");
  EXPECT_EQ(in.read_line(), std::nullopt);
  EXPECT_EQ(announced, (std::vector<std::string>{"xc", "e", "", "last"}));
}

// The line editing a terminal's line mode did, done by the program: the
// answer the keys give, and the screen left as if only that answer had been
// typed and echoed (what an erased character covered shows again). The
// echo is the line's own bytes but where a case says otherwise: a control
// key as ^ and its letter, a Tab as the cells it passes (blanks here), a
// UTF-8 character as its code page 437 glyph.
TEST(LineEditor, EditsTheLineAndIgnoresKeysThatSendSequences) {
  struct Case {
    const char* name;
    std::string keys;
    std::string line;  // the answer
    std::string echo = line;  // what it shows, as code page 437 bytes
  } cases[] = {
      {"plain", "c\n", "c"},
      {"backspace, ^H and ^? alike", "xy\x7f\x08" "c\n", "c"},
      {"erase at the start", "\x7f\x7f" "c\n", "c"},
      {"^U", "stats\x15" "e\n", "e"},
      {"^W", "go  to  \x17\x17h\n", "h"},
      {"^W over a Tab", "go\tto\x17\x17h\n", "h"},
      {"arrows", "\x1b[A\x1b[Bs\x1b[C\x1b[D\n", "s"},
      {"Home, End, Delete, Page Up", "\x1b[H\x1b[F\x1b[3~\x1b[5~1\n", "1"},
      {"function keys", "\x1bOP\x1b[15~\x1b[24~\x1b[[A\x1b[[E7\n", "7"},
      {"with modifiers", "\x1b[1;5C\x1b[1;2A\x1bOQ9\n", "9"},
      {"Alt with a key", "\x1b" "xc\n", "c"},
      {"^D inside a line is nothing", "a\x04" "b\n", "ab"},
      {"^R shows the line as it is", "a\x12" "b\n", "ab"},
      // The prompt ends in column 7: a Tab there goes to column 9.
      {"a Tab leads the answer", "\tc\n", "\tc", " c"},
      {"a Tab alone", "\t\n", "\t", " "},
      {"other control keys as the line mode echoes them", "\x01x\x1f" "y\x07\n", "\x01x\x1fy\x07",
       "^Ax^_y^G"},
      {"^V quotes the next key", "\x16\x15\x16\x1b" "c\x16\x7f\n", "\x15\x1b" "c\x7f", "^U^[c^?"},
      {"UTF-8 is its glyph", "\xC3\xA9t\xC3\xA9\n", "\xC3\xA9t\xC3\xA9", "\x82t\x82"},
      {"an erase takes a whole character back", "x\xC3\xA9\xE2\x82\xAC\x7f\x7f" "c\n", "xc"},
      {"a character the code page lacks", "\xE2\x82\xAC" "1\n", "\xE2\x82\xAC" "1", "?1"},
      {"code page 437 bytes are typed", "\x82\xC9\n", "\x82\xC9"},
      {"an overlong form is its bytes", "\xC0\xAF\xE0\x80\x80\n", "\xC0\xAF\xE0\x80\x80"},
      {"a character cut short", "\xE2\x82" "c\n", "\xE2\x82" "c"},
      {"an empty line", "\n", ""},
      {"as long as the terminal's line mode allows", std::string(5000, 'x') + "\n", std::string(4095, 'x')},
      {"no character half in", std::string(4094, 'x') + "\xC3\xA9\n", std::string(4094, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.attribute = 0x1E;
    screen.clear();
    screen.move_to(1, 17);
    screen.put("Enter: ", true);
    Screen answered = screen;  // the answer alone, echoed as the terminal did
    answered.echo(c.echo);
    LineEditor editor({});
    LineEditor::Taken taken = editor.take(c.keys + "more", screen);
    EXPECT_EQ(taken.used, c.keys.size());
    EXPECT_EQ(taken.outcome, LineEditor::Outcome::line);
    EXPECT_EQ(editor.take_line(), c.line);
    EXPECT_TRUE(screen.grid == answered.grid);
    EXPECT_EQ(screen.cursor_column, answered.cursor_column);
    EXPECT_EQ(screen.cursor_row, answered.cursor_row);
  }
}

// A Tab moves the cursor and draws nothing: the cells it passes keep what
// they hold, and an erase puts the cursor back. Past the last tab stop it
// stops at the window's right column.
TEST(LineEditor, ATabMovesTheCursorToTheNextStop) {
  Screen screen;
  screen.move_to(1, 3);
  screen.put("0123456789ABCDEF", true);
  const Screen before = screen;
  screen.move_to(3, 3);
  LineEditor editor({});
  editor.take("\t", screen);
  EXPECT_EQ(screen.cursor_column, 9);
  editor.take("\t", screen);
  EXPECT_EQ(screen.cursor_column, 17);
  EXPECT_TRUE(screen.grid == before.grid);
  editor.take("\x7f", screen);
  EXPECT_EQ(screen.cursor_column, 9);
  screen.move_to(75, 5);
  editor.take("\t", screen);
  EXPECT_EQ(screen.cursor_column, 80);
  editor.take("\t", screen);
  EXPECT_EQ(screen.cursor_column, 80);
  EXPECT_EQ(editor.take("\n", screen).outcome, LineEditor::Outcome::line);
  EXPECT_EQ(editor.take_line(), "\t\t\t");
}

TEST(LineEditor, ErasesBackOverWhatTheAnswerCovered) {
  Screen screen;
  screen.move_to(78, 25);
  screen.put("abc", true);  // the bottom row: the third goes to its start
  screen.move_to(79, 24);
  const Screen before = screen;
  LineEditor editor({0x08, 0x18, 0, 0x1A});  // a keyboard's own keys: ^H, ^X, no word erase, ^Z
  // Typed across the right edge, then erased back over it: what was there
  // shows again, and the cursor stands where it stood.
  EXPECT_EQ(editor.take("wxyz\x08\x08\x08\x08", screen).outcome, LineEditor::Outcome::more);
  EXPECT_TRUE(screen.grid == before.grid);
  EXPECT_EQ(screen.cursor_column, 79);
  EXPECT_EQ(screen.cursor_row, 24);
  // The keyboard's kill key; its end of input only on an empty line. With
  // no word erase, ^W is a control key like any other, typed as ^W: its
  // two cells go across the edge, and one erase takes both back.
  EXPECT_EQ(editor.take("pq\x18r\x17", screen).outcome, LineEditor::Outcome::more);
  EXPECT_EQ(screen.cell(79, 24).ch, 'r');
  EXPECT_EQ(screen.cell(80, 24).ch, '^');
  EXPECT_EQ(screen.cell(1, 25).ch, 'W');
  EXPECT_EQ(editor.take("\x1a", screen).outcome, LineEditor::Outcome::more);
  EXPECT_EQ(editor.take("\x08", screen).outcome, LineEditor::Outcome::more);
  EXPECT_TRUE(screen.cell(1, 25) == before.cell(1, 25));
  EXPECT_EQ(screen.cursor_column, 80);
  EXPECT_EQ(editor.take("\x08\x1a", screen).outcome, LineEditor::Outcome::end);
  EXPECT_TRUE(screen.grid == before.grid);
}

TEST(LineEditor, KeepsASequenceBegunAcrossReads) {
  Screen screen;
  LineEditor editor({});
  // An arrow split over two reads is still an arrow.
  EXPECT_EQ(editor.take("a\x1b", screen).outcome, LineEditor::Outcome::more);
  EXPECT_TRUE(editor.in_sequence());
  EXPECT_EQ(editor.take("[", screen).outcome, LineEditor::Outcome::more);
  EXPECT_EQ(editor.take("Db\n", screen).outcome, LineEditor::Outcome::line);
  EXPECT_EQ(editor.take_line(), "ab");
  // ESC alone, then nothing more for a while: the next key is typed.
  EXPECT_EQ(editor.take("\x1b", screen).outcome, LineEditor::Outcome::more);
  editor.drop_sequence(screen);
  EXPECT_EQ(editor.take("c\n", screen).outcome, LineEditor::Outcome::line);
  EXPECT_EQ(editor.take_line(), "c");
  // So is a character: its bytes over two reads are one.
  screen.move_to(1, 1);
  EXPECT_EQ(editor.take("\xC3", screen).outcome, LineEditor::Outcome::more);
  EXPECT_TRUE(editor.in_sequence());
  EXPECT_EQ(editor.take("\xA9\x7f\xC3", screen).outcome, LineEditor::Outcome::more);
  EXPECT_EQ(screen.cursor_column, 1);
  // The first byte of one that never comes whole shows as that byte.
  editor.drop_sequence(screen);
  EXPECT_EQ(screen.cell(1, 1).ch, 0xC3);
  EXPECT_EQ(editor.take("\n", screen).outcome, LineEditor::Outcome::line);
  EXPECT_EQ(editor.take_line(), "\xC3");
}

TEST(MemoryConsole, LineEndMovesDownInTheSameColumn) {
  MemoryConsole console;
  console.set_attribute(0x1E);
  console.clear();
  console.move_to(15, 13);
  console.write("\n That\n");
  EXPECT_EQ(console.text_at(15, 14, 5), " That");
  EXPECT_EQ(console.cursor_column(), 20);
  EXPECT_EQ(console.cursor_row(), 15);
  EXPECT_EQ(console.cell(15, 14).attribute, 0x1E);
  EXPECT_EQ(console.cell(80, 25).attribute, 0x1E);
}

TEST(MemoryConsole, NothingScrollsOnTheBottomRow) {
  MemoryConsole console("typed\n");
  console.set_attribute(0x1E);
  console.clear();
  console.move_to(1, 1);
  console.write("top");
  console.move_to(78, 24);
  // "\n" goes to row 25 (column 80), "d" wraps to its start, and the line
  // ends after it keep the cursor there.
  console.write("ab\ncd\n\nef");
  EXPECT_EQ(console.text_at(78, 24, 3), "ab ");
  EXPECT_EQ(console.text_at(80, 25, 1), "c");
  EXPECT_EQ(console.text_at(1, 25, 4), "def ");
  EXPECT_EQ(console.cursor_row(), 25);
  EXPECT_EQ(console.text_at(1, 1, 3), "top");
  // The echo of a line read on the bottom row: the cursor stays there too.
  console.move_to(10, 25);
  EXPECT_EQ(console.read_line(), "typed");
  EXPECT_EQ(console.text_at(10, 25, 5), "typed");
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.cursor_row(), 25);
  EXPECT_EQ(console.text_at(1, 1, 3), "top");
}

TEST(CollectingPrinter, LineEndsBecomeCrLf) {
  CollectingPrinter printer;
  report_printf(printer, "%s", kEscCondensed);
  report_printf(printer, "a %d\n\f", 5);
  EXPECT_EQ(printer.bytes(), "\x1bg" "a 5\r\n\f");
  EXPECT_EQ(printer.text(), "\x1bg" "a 5\n\f");
}

std::string temp_dir() {
  char name[] = "/tmp/dwtestXXXXXX";
  return mkdtemp(name);
}

// A device that keeps every hand-over, and can be made to fail.
class KeptDevice : public PrinterDevice {
 public:
  explicit KeptDevice(std::vector<std::string>& kept, int fail_at = -1) : kept_(kept), fail_at_(fail_at) {}
  std::string take(std::string_view bytes) override {
    kept_.emplace_back(bytes);
    return static_cast<int>(kept_.size()) == fail_at_ ? "No space left on device" : "";
  }

 private:
  std::vector<std::string>& kept_;
  int fail_at_;
};

TEST(SpoolPrinter, HandsTheDeviceAWholePageAtATime) {
  std::vector<std::string> kept;
  SpoolPrinter printer(std::make_unique<KeptDevice>(kept));
  printer.write(kEscCondensed);
  for (int line = 0; line < 60; ++line) report_printf(printer, "%5d %s\n", line, "a line");
  printer.write("\f");
  report_printf(printer, "page two\n\fpage three\n");
  EXPECT_EQ(kept.size(), 2u);  // nothing of page three yet
  printer.flush();
  printer.flush();  // nothing pending: no hand-over
  printer.write("rest\f");
  printer.write(kEscPica);
  printer.close();
  printer.write("after the close\f");
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept[0].substr(0, 16), "\x1bg    0 a line\r\n");
  EXPECT_EQ(kept[0].size(), 2 + 60 * 14 + 1u);
  EXPECT_EQ(kept[0].back(), '\f');
  EXPECT_EQ(kept[1], "page two\r\n\f");
  EXPECT_EQ(kept[2], "page three\r\n");
  EXPECT_EQ(kept[3], "rest\f");
  EXPECT_EQ(kept[4], "\x1bP");
  EXPECT_EQ(printer.error(), "");
}

TEST(SpoolPrinter, MakesEveryLineEndOfAWriteCrLf) {
  std::vector<std::string> kept;
  SpoolPrinter printer(std::make_unique<KeptDevice>(kept));
  printer.write("a\nb\n\fc\n\nd\r");
  printer.write("\n\n");
  printer.close();
  EXPECT_EQ(kept, (std::vector<std::string>{"a\r\nb\r\n\f", "c\r\n\r\nd\r\r\n\r\n"}));
}

TEST(SpoolPrinter, DropsEverythingAfterTheFirstFailure) {
  std::vector<std::string> kept;
  SpoolPrinter printer(std::make_unique<KeptDevice>(kept, 2));
  printer.write("one\f");
  printer.write("two\fthree\f");
  printer.write("four\f");
  printer.flush();
  printer.close();
  EXPECT_EQ(kept, (std::vector<std::string>{"one\f", "two\f"}));
  EXPECT_EQ(printer.error(), "No space left on device");
}

TEST(SpoolPrinter, WritesTheFileAnewWithCrLf) {
  std::string dir = temp_dir();
  {
    std::ofstream old(dir + "/prn");
    old << std::string(5000, 'x');  // what an earlier run left
  }
  auto printer = SpoolPrinter::open({dir + "/prn"});
  ASSERT_TRUE(printer) << printer.failure().what;
  EXPECT_EQ(file_bytes(dir + "/prn"), "");
  (*printer)->write("\x1bgone\n\f");
  EXPECT_EQ(file_bytes(dir + "/prn"), "\x1bgone\r\n\f");  // the page, before the close
  (*printer)->write("two\f\x1bP");
  (*printer)->close();
  EXPECT_EQ(file_bytes(dir + "/prn"), "\x1bgone\r\n\ftwo\f\x1bP");
  EXPECT_EQ((*printer)->error(), "");
  std::filesystem::remove_all(dir);
}

TEST(SpoolPrinter, ReportsWhyItCannotOpenOrWrite) {
  auto missing = SpoolPrinter::open({"/nonexistent-dir/prn"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.failure().what, "No such file or directory");
  EXPECT_EQ(missing.failure().error, ENOENT);
  auto full = SpoolPrinter::open({"/dev/full"});
  ASSERT_TRUE(full);
  (*full)->write("line\n\f");
  EXPECT_EQ((*full)->error(), "No space left on device");
  (*full)->close();
  EXPECT_EQ((*full)->error(), "No space left on device");
}

// What "prn" in a league folder may be, as the folder came (from anyone's
// archive): a link is followed only to a printer, a character device or a
// FIFO; any other link is refused, and nothing is made, emptied or written
// through it. A path the user named is opened as named.
TEST(SpoolPrinter, FollowsALinkInTheFolderOnlyToAPrinter) {
  namespace fs = std::filesystem;
  const std::string refused = ", not to a character device or FIFO (--printer PATH prints to a file)";
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> make;  // prn in dir, and anything it leads to
    bool as_named;
    std::string failure;  // empty: it opens, and "page\f" reaches `written`
    const char* written;  // the file that holds what was printed, relative to dir
  } cases[] = {
      {"nothing there", [](const std::string&) {}, false, "", "prn"},
      {"an old spool", [](const std::string& d) { std::ofstream(d + "/prn") << "old"; }, false, "", "prn"},
      {"a link to a file",
       [](const std::string& d) { std::ofstream(d + "/thesis.txt") << "thesis"; fs::create_symlink("thesis.txt", d + "/prn"); },
       false, "a link to a regular file" + refused, nullptr},
      {"a dangling link", [](const std::string& d) { fs::create_symlink("made.txt", d + "/prn"); }, false,
       "a link to nothing" + refused, nullptr},
      {"a link to a folder", [](const std::string& d) { fs::create_directory(d + "/sub"); fs::create_symlink("sub", d + "/prn"); },
       false, "a link to a directory" + refused, nullptr},
      {"a link to itself", [](const std::string& d) { fs::create_symlink("prn", d + "/prn"); }, false,
       "a link that cannot be followed: Too many levels of symbolic links", nullptr},
      {"a folder", [](const std::string& d) { fs::create_directory(d + "/prn"); }, false, "Is a directory", nullptr},
      {"a link to a device", [](const std::string& d) { fs::create_symlink("/dev/null", d + "/prn"); }, false, "", nullptr},
      {"named: a link to a file",
       [](const std::string& d) { std::ofstream(d + "/thesis.txt") << "thesis"; fs::create_symlink("thesis.txt", d + "/prn"); },
       true, "", "thesis.txt"},
      {"named: a dangling link", [](const std::string& d) { fs::create_symlink("made.txt", d + "/prn"); }, true, "",
       "made.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = temp_dir();
    c.make(dir);
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(dir))
      if (fs::is_regular_file(entry.symlink_status())) before[entry.path().filename()] = file_bytes(entry.path());
    // The folder's own name for the spool, taken relative to it.
    int folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    auto printer = SpoolPrinter::open({"prn", c.as_named, folder});
    ::close(folder);
    if (!c.failure.empty()) {
      ASSERT_FALSE(printer);
      EXPECT_EQ(printer.failure().what, c.failure);
    } else {
      ASSERT_TRUE(printer) << printer.failure().what;
      (*printer)->write("page\f");
      (*printer)->close();
      EXPECT_EQ((*printer)->error(), "");
    }
    // Every other file as it was, and nothing made.
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename();
      if (c.written && name == c.written) {
        EXPECT_EQ(file_bytes(entry.path()), "page\f");
      } else if (fs::is_regular_file(entry.symlink_status())) {
        EXPECT_EQ(before.count(name), 1u) << name << " made";
        EXPECT_EQ(file_bytes(entry.path()), before[name]) << name;
      }
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(SpoolPrinter, FollowsALinkToAFifoWithoutMakingOrEmptying) {
  std::string dir = temp_dir();
  ASSERT_EQ(::mkfifo((dir + "/printer").c_str(), 0600), 0);
  std::filesystem::create_symlink("printer", dir + "/prn");
  int reader = ::open((dir + "/printer").c_str(), O_RDONLY | O_NONBLOCK);
  auto printer = SpoolPrinter::open({dir + "/prn"});
  ASSERT_TRUE(printer) << printer.failure().what;
  (*printer)->write("one\n\f");
  (*printer)->close();
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 6);
  EXPECT_EQ(std::string(got), "one\r\n\f");
  ::close(reader);
  std::filesystem::remove_all(dir);
}

// The league folder's prn is made anew beside its place and renamed into
// it: one hard-linked to someone's file is replaced, and that file keeps
// its bytes; what is left beside prn is nothing but prn.
TEST(SpoolPrinter, ReplacesAHardLinkedPrnRatherThanCuttingIt) {
  namespace fs = std::filesystem;
  std::string dir = temp_dir();
  std::ofstream(dir + "/notes.txt") << "years of notes";
  fs::create_hard_link(dir + "/notes.txt", dir + "/prn");
  int folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  auto printer = SpoolPrinter::open({"prn", false, folder});
  ::close(folder);
  ASSERT_TRUE(printer) << printer.failure().what;
  EXPECT_EQ(file_bytes(dir + "/prn"), "");
  (*printer)->write("page\f");
  (*printer)->close();
  EXPECT_EQ(file_bytes(dir + "/prn"), "page\f");
  EXPECT_EQ(file_bytes(dir + "/notes.txt"), "years of notes");
  EXPECT_EQ(fs::hard_link_count(dir + "/notes.txt"), 1u);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"notes.txt", "prn"}));
  fs::remove_all(dir);
}

// A printer path the user named that leads to nothing yet is judged where
// its file would be made, before anything is made: refused, it leaves
// nothing, through a link to a file not there yet too. Allowed, the file
// is made where the link leads.
TEST(SpoolPrinter, JudgesANamedPrinterBeforeMakingIt) {
  namespace fs = std::filesystem;
  std::string dir = temp_dir();
  fs::create_directory(dir + "/sub");
  fs::create_symlink("sub/made.lgu", dir + "/to-lgu");
  fs::create_symlink("sub/made.txt", dir + "/to-txt");
  std::vector<std::string> judged;
  SpoolPlace place{"", true, ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
  place.forbidden_new = [&](const struct stat& folder, const std::string& name) {
    struct stat sub {};
    ::stat((dir + "/sub").c_str(), &sub);
    judged.push_back((folder.st_ino == sub.st_ino ? "sub/" : "") + name);
    return name.ends_with(".lgu") ? std::string("a league file") : std::string();
  };
  for (const char* path : {"dh.lgu", "sub/x.lgu", "to-lgu"}) {
    place.path = path;
    auto refused = SpoolPrinter::open(place);
    ASSERT_FALSE(refused) << path;
    EXPECT_EQ(refused.failure().what, "a league file");
  }
  EXPECT_EQ(judged, (std::vector<std::string>{"dh.lgu", "sub/x.lgu", "sub/made.lgu"}));
  EXPECT_FALSE(fs::exists(dir + "/dh.lgu"));
  EXPECT_FALSE(fs::exists(dir + "/sub/x.lgu"));
  EXPECT_FALSE(fs::exists(dir + "/sub/made.lgu"));
  place.path = "to-txt";
  auto printer = SpoolPrinter::open(place);
  ASSERT_TRUE(printer) << printer.failure().what;
  (*printer)->write("page\f");
  (*printer)->close();
  EXPECT_EQ(file_bytes(dir + "/sub/made.txt"), "page\f");
  ::close(place.folder);
  fs::remove_all(dir);
}

// A signal that comes while the printer's device takes nothing cuts the
// wait short and is answered there, before the wait goes on: the answer
// here lets the device go, as a printer unplugged.
TEST(SignalWatch, ASignalCutsAPrinterWaitShortAndIsAnsweredThere) {
  auto old_pipe = ::signal(SIGPIPE, SIG_IGN);
  std::vector<int> answered;
  {
    SignalWatch signals(false);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
    signals.answer_with([&](int signal_number) {
      answered.push_back(signal_number);
      ::close(fds[0]);
    });
    auto printer = SpoolPrinter::open({"/proc/self/fd/" + std::to_string(fds[1]), true},
                                      [&signals] { signals.answer_pending(); });
    ASSERT_TRUE(printer) << printer.failure().what;
    ::close(fds[1]);
    // SIGTERM to the process in a tenth of a second.
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGTERM;
    timer_t timer;
    ASSERT_EQ(::timer_create(CLOCK_MONOTONIC, &event, &timer), 0);
    itimerspec when{};
    when.it_value.tv_nsec = 100'000'000;
    ::timer_settime(timer, 0, &when, nullptr);
    (*printer)->write(std::string(3 * 4096, 'x') + "\f");
    ::timer_delete(timer);
    EXPECT_EQ((*printer)->error(), "Broken pipe");
  }
  ::signal(SIGPIPE, old_pipe);
  EXPECT_EQ(answered, std::vector<int>{SIGTERM});
}

Screen blank_screen(Attribute attribute) {
  Screen screen;
  screen.attribute = attribute;
  screen.clear();
  return screen;
}

TEST(NewFrame, SendsOnlyWhatChanged) {
  Screen before = blank_screen(0x1E);
  Shown shown = Shown::after(before, {});
  EXPECT_EQ(new_frame(shown, before), "");
  Screen after = before;
  after.move_to(40, 12);
  after.put("AB", true);
  after.move_to(42, 12);
  after.put("C", true);  // the cursor moves on to 43: where the update leaves it
  EXPECT_EQ(new_frame(shown, after), "\x1b[12;40HABC");
  after.attribute = 0x8C;
  after.move_to(1, 1);
  EXPECT_EQ(new_frame(shown, after), "\x1b[12;40HABC\x1b[0;91;40;5m\x1b[1;1H");
  // A cell the terminal may show otherwise goes out again.
  shown.forget_row(79, 25);
  EXPECT_EQ(new_frame(shown, before), "\x1b[25;79H  \x1b[1;1H");
}

TEST(NewFrame, DrawsNothingBeyondASmallerTerminal) {
  Screen screen = blank_screen(0x07);
  screen.move_to(1, 1);
  screen.put(std::string(80 * 25, 'x'), true);
  std::string small = new_frame(Shown::nothing(), screen, {40, 10});
  EXPECT_EQ(std::count(small.begin(), small.end(), 'x'), 40 * 10);
  EXPECT_EQ(small.find("\x1b[11;"), std::string::npos);
  EXPECT_EQ(new_frame(Shown::after(screen, {40, 10}), screen, {40, 10}).find('x'), std::string::npos);
}

// Everything the terminal console sends for a short drawing, through a pipe.
std::string terminal_output(void (*draw)(Console&)) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  int null_in = open("/dev/null", O_RDONLY);
  {
    SignalWatch signals(false);
    TerminalConsole console(null_in, fds[1], signals);
    draw(console);
  }
  close(fds[1]);
  close(null_in);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  return out;
}

std::string row_of(int row, const std::string& text) { return "\x1b[" + std::to_string(row) + ";1H" + text; }

TEST(TerminalConsole, DrawsWithSgrCursorAndGlyphs) {
  std::string out = terminal_output([](Console& c) {
    c.set_window(1, 1, 80, 25);
    c.set_attribute(0x1E);
    c.clear();
    c.move_to(20, 7);
    c.write("\xC9" "A\n" "B");
  });
  std::string rows;
  for (int row = 1; row <= 25; ++row) {
    std::string text(80, ' ');
    if (row == 7) text.replace(19, 2, "╔A");
    if (row == 8) text.replace(21, 1, "B");
    rows += row_of(row, text);
  }
  // Nothing was drawn before the end, so the end draws it all at once.
  EXPECT_EQ(out, "\x1b[1;1H\x1b[0;93;44m" + rows.substr(6) + "\x1b[8;23H" + std::string(kTerminalRestore));
}

// The bytes without the console's own sequences: cursor moves, colours and
// the cursor shown.
std::string without_sequences(const std::string& out) {
  return std::regex_replace(out, std::regex("\x1b\\[([0-9;]*[Hm]|\\?25h)"), "");
}

TEST(TerminalConsole, DataBytesNeverReachTheTerminalAsControls) {
  std::string out = terminal_output([](Console& c) { c.write_glyphs("\x1b[31m\x07\x9b" "2J\n\r\x7f"); });
  const std::string shown = "\x1b[1;1H\x1b[0;37;40m←[31m•¢2J◙♪⌂ ";
  EXPECT_EQ(out.substr(0, shown.size()), shown);
  for (unsigned char ch : without_sequences(out)) EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << int(ch);
}

TEST(TerminalConsole, MessagesOnAPipeGoOutAtOnceAsGlyphs) {
  // Only the message's own line end stays a control.
  const std::string message = "Cannot open file ←]0;PWNED•.tms\n";
  std::string out = terminal_output([](Console& c) {
    c.message("Cannot open file \x1b]0;PWNED\x07.tms\n");
    c.write("x");
    c.message("Cannot read (\x82)");
  });
  std::size_t at = out.find(message);
  ASSERT_NE(at, std::string::npos);
  // After it, only what was drawn later, the next message, and the terminal
  // left usable.
  EXPECT_EQ(out.substr(at), message + "\x1b[1;1HxCannot read (é)\x1b[1;2H" + kTerminalRestore);
}

}  // namespace
}  // namespace dw
