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

#include "base/cp437.h"
#include "base/format.h"
#include "console/console.h"
#include "console/display.h"
#include "console/editor.h"
#include "console/input.h"
#include "console/memory_console.h"
#include "console/printer.h"
#include "console/terminal.h"
#include "system/signals.h"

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

std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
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
  fs::permissions(dir + "/notes.txt", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link(dir + "/notes.txt", dir + "/prn");
  int folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  auto printer = SpoolPrinter::open({"prn", false, folder});
  ::close(folder);
  ASSERT_TRUE(printer) << printer.failure().what;
  EXPECT_EQ(file_bytes(dir + "/prn"), "");
  (*printer)->write("page\f");
  (*printer)->close();
  EXPECT_EQ(file_bytes(dir + "/prn"), "page\f");
  // The old prn's permissions: for its owner alone.
  EXPECT_EQ(fs::status(dir + "/prn").permissions(), fs::perms::owner_read | fs::perms::owner_write);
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
