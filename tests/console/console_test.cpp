#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "console/cp437.h"
#include "console/input.h"
#include "console/memory_console.h"
#include "console/printer.h"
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

TEST(SpoolPrinter, WritesCrLfAndDeliversEachLine) {
  std::string dir = temp_dir();
  std::string why;
  auto printer = SpoolPrinter::open(dir + "/prn", why);
  ASSERT_TRUE(printer) << why;
  printer->write("\x1bgone\n");
  std::ifstream first(dir + "/prn", std::ios::binary);
  std::stringstream seen;
  seen << first.rdbuf();
  EXPECT_EQ(seen.str(), "\x1bgone\r\n");  // delivered before the close
  printer->write("two\f\x1bP");
  printer->close();
  std::ifstream all(dir + "/prn", std::ios::binary);
  std::stringstream whole;
  whole << all.rdbuf();
  EXPECT_EQ(whole.str(), "\x1bgone\r\ntwo\f\x1bP");
  EXPECT_EQ(printer->error(), "");
}

TEST(SpoolPrinter, ReportsWhyItCannotOpenOrWrite) {
  std::string why;
  EXPECT_FALSE(SpoolPrinter::open("/nonexistent-dir/prn", why));
  EXPECT_EQ(why, "No such file or directory");
  auto full = SpoolPrinter::open("/dev/full", why);
  ASSERT_TRUE(full);
  full->write("line\n");
  full->close();
  EXPECT_EQ(full->error(), "No space left on device");
}

// Everything the terminal console sends for a short drawing, through a pipe.
std::string terminal_output(void (*draw)(Console&)) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  int null_in = open("/dev/null", O_RDONLY);
  {
    TerminalConsole console(null_in, fds[1]);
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

TEST(TerminalConsole, DrawsWithSgrCursorAndGlyphs) {
  std::string out = terminal_output([](Console& c) {
    c.set_window(1, 1, 80, 25);
    c.set_attribute(0x1E);
    c.clear();
    c.move_to(20, 7);
    c.write("\xC9" "A\n" "B");
  });
  std::string blank_rows;
  for (int row = 1; row <= 25; ++row)
    blank_rows += "\x1b[" + std::to_string(row) + ";1H" + std::string(80, ' ');
  EXPECT_EQ(out, "\x1b[0;93;44m" + blank_rows + "\x1b[1;1H\x1b[7;20H╔A\x1b[8;22HB" +
                     std::string(kTerminalRestore));
}

TEST(TerminalConsole, DataBytesNeverReachTheTerminalAsControls) {
  std::string out = terminal_output([](Console& c) { c.write_glyphs("\x1b[31m\x07\x9b" "2J\n"); });
  EXPECT_EQ(out, "\x1b[0;37;40m\x1b[1;1H←[31m•¢2J◙" + std::string(kTerminalRestore));
}

}  // namespace
}  // namespace dw
