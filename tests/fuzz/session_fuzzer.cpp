// The whole program in-process, from the title screen to its end, on the
// in-memory screen and a collecting printer: a league folder carved from
// the bytes, then keystrokes. The terminal output of the run is replayed
// through a terminal that knows only the display's own sequences.
//
// The input is [K: 2 bytes, little-endian][K bytes typed][a league folder
// as fuzz::carve_league_folder reads it].
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <array>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/display.h"
#include "console/memory_console.h"
#include "console/printer.h"
#include "fuzz_folder.h"
#include "shell/session.h"

namespace {

using namespace dw;

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void check(bool ok) {
  if (!ok) std::abort();
}

// The checks below guide no fuzzing: their comparisons are left out of the
// coverage the fuzzer steers by, which would only slow every run.
#ifdef __clang__
#define NOT_GUIDING __attribute__((no_sanitize("coverage")))
#else
#define NOT_GUIDING
#endif

// Code page 437 by glyph: the byte of each glyph's code point (-1 for none),
// and for each byte the first byte with the same glyph (blanks are alike).
struct Glyphs {
  std::vector<int> byte_of_code = std::vector<int>(0x10000, -1);
  std::array<unsigned char, 256> alike{};

  Glyphs() {
    for (int b = 255; b >= 0; --b) {
      std::string_view g = cp437_glyph(static_cast<unsigned char>(b));
      byte_of_code[static_cast<std::size_t>(decode(g, 0, nullptr))] = b;
    }
    for (int b = 0; b < 256; ++b)
      alike[static_cast<std::size_t>(b)] = static_cast<unsigned char>(
          byte_of_code[static_cast<std::size_t>(decode(cp437_glyph(static_cast<unsigned char>(b)), 0, nullptr))]);
  }

  // The code point of the UTF-8 character at `at` (below 0x10000 for every
  // glyph), its length in `length`; -1 when it is none.
  NOT_GUIDING static int decode(std::string_view bytes, std::size_t at, std::size_t* length) {
    unsigned char c = static_cast<unsigned char>(bytes[at]);
    std::size_t n = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : 0;
    if (n == 0 || at + n > bytes.size()) return -1;
    int code = n == 1 ? c : n == 2 ? c & 0x1f : c & 0x0f;
    for (std::size_t i = 1; i < n; ++i) {
      unsigned char more = static_cast<unsigned char>(bytes[at + i]);
      if ((more & 0xc0) != 0x80) return -1;
      code = code << 6 | (more & 0x3f);
    }
    if (length) *length = n;
    return code;
  }
};

const Glyphs& glyphs() {
  static const Glyphs* table = new Glyphs;
  return *table;
}

// A terminal that understands only what the display sends: cursor moves,
// colours and code page 437's glyphs. Anything else (a control byte, another
// sequence, a character past the right-most column) is a finding.
class Terminal {
 public:
  NOT_GUIDING void feed(std::string_view bytes) {
    const Glyphs& g = glyphs();
    std::size_t at = 0;
    while (at < bytes.size()) {
      unsigned char c = static_cast<unsigned char>(bytes[at]);
      if (c == 0x1b) {
        at = sequence(bytes, at);
        continue;
      }
      check(c >= 0x20 && c != 0x7f);
      std::size_t length = 0;
      int code = Glyphs::decode(bytes, at, &length);
      check(code >= 0 && g.byte_of_code[static_cast<std::size_t>(code)] >= 0);
      check(column_ >= 1 && column_ <= kScreenColumns && row_ >= 1 && row_ <= kScreenRows);
      grid_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] =
          Cell{static_cast<unsigned char>(g.byte_of_code[static_cast<std::size_t>(code)]), attribute_};
      touched_[static_cast<std::size_t>(row_ - 1)] = true;
      ++column_;
      at += length;
    }
  }

  // The terminal shows what the screen model holds: each cell's glyph and
  // colours (bytes with the same glyph alike), and the cursor. Given the
  // screen it showed last, only the rows that the bytes wrote or the model
  // changed are compared: every other row was found alike before and has
  // stayed as it was on both sides.
  NOT_GUIDING void check_shows(const Screen& screen, const Screen* before) {
    const Glyphs& g = glyphs();
    for (std::size_t r = 0; r < kScreenRows; ++r) {
      bool compare = !before || touched_[r] ||
                     std::memcmp(before->grid[r].data(), screen.grid[r].data(), sizeof screen.grid[r]) != 0;
      touched_[r] = false;
      if (!compare) continue;
      for (std::size_t c = 0; c < kScreenColumns; ++c) {
        const Cell& want = screen.grid[r][c];
        const Cell& got = grid_[r][c];
        check(got.attribute == want.attribute && got.ch == g.alike[want.ch]);
      }
    }
    check(row_ == screen.cursor_row && column_ == std::min(screen.cursor_column, kScreenColumns));
    check(attribute_ == screen.attribute);
  }

 private:
  // ESC [ numbers H (cursor) or ESC [ 0 ; fg ; bg [; 5] m (colours).
  NOT_GUIDING std::size_t sequence(std::string_view bytes, std::size_t at) {
    check(at + 1 < bytes.size() && bytes[at + 1] == '[');
    at += 2;
    int numbers[4] = {0, 0, 0, 0};
    std::size_t count = 1;
    while (at < bytes.size() && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';')) {
      if (bytes[at] == ';') {
        check(count < 4);
        ++count;
      } else {
        numbers[count - 1] = numbers[count - 1] * 10 + (bytes[at] - '0');
      }
      ++at;
    }
    check(at < bytes.size());
    if (bytes[at] == 'H') {
      check(count == 2);
      row_ = numbers[0];
      column_ = numbers[1];
    } else {
      check(bytes[at] == 'm' && (count == 3 || count == 4) && numbers[0] == 0);
      attribute_ = static_cast<Attribute>(colour(numbers[1], true) | colour(numbers[2], false) << 4);
      if (count == 4) {
        check(numbers[3] == 5);
        attribute_ |= 0x80;
      }
    }
    return at + 1;
  }

  // An attribute's colour from an ANSI colour number.
  NOT_GUIDING static int colour(int ansi, bool foreground) {
    static constexpr int kConsoleColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int base = foreground ? 30 : 40;
    if (foreground && ansi >= 90 && ansi <= 97) return 8 + kConsoleColour[ansi - 90];
    check(ansi >= base && ansi <= base + 7);
    return kConsoleColour[ansi - base];
  }

  Grid grid_{};
  std::array<bool, kScreenRows> touched_{};
  int column_ = 1, row_ = 1;
  Attribute attribute_ = 0x07;
};

// The terminal bytes of the whole run: each screen the user saw at a read,
// then the last one, each as the update from the one before; every one must
// show exactly that screen.
class Replay {
 public:
  // The update from the screen shown last to `screen` must show `screen`.
  NOT_GUIDING void show(const Screen& screen) {
    terminal_.feed(new_frame(shown_, screen));
    terminal_.check_shows(screen, last_);
    shown_.take(screen, TerminalSize{});
    last_ = &screen;
  }

 private:
  Terminal terminal_;
  Shown shown_ = Shown::nothing();
  const Screen* last_ = nullptr;  // the screens outlive the replay
};

NOT_GUIDING void check_terminal_output(const MemoryConsole& console) {
  Replay replay;
  for (int n = 0; n < console.reads(); ++n) replay.show(console.screen_at_read(static_cast<std::size_t>(n)));
  replay.show(console.screen());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  std::string typed = in.take(in.u16());

  // Two teams a side keep a run cheap (the disabled list loads them all);
  // the bytes may name more.
  test::MemoryFiles files = fuzz::carve_league_folder(in, fuzz::small_league_files<2>());

  MemoryConsole console(typed);
  CollectingPrinter printer;
  Session session(console, printer, files.opener());
  int status = run(session);

  check_terminal_output(console);

  // The statuses the rules give: 0 by E, the end of input or the chooser's
  // 0; 1 by a data file that failed.
  check(status == 0 || status == 1);
  const std::string& printed = printer.bytes();
  check(printed.compare(0, 2, "\x1bg") == 0);
  // The exit sequence closes the printer after ESC P; nothing else closes it.
  if (printer.closed()) check(status == 0 && ends_with(printed, "\x1bP"));
  if (status == 0) {
    check(console.text_at(1, 1, 20) == kMakerName);
    check(console.attribute() == 0x07 && console.cursor_row() == 10 && console.cursor_column() == 1);
  } else {
    check(!printer.closed() && session.diagnostics.size() == 1);
    check(session.diagnostics[0].compare(0, 12, "dugoutwise: ") == 0);
    const std::string& said = console.messages();
    check(said.empty() || said == "Cannot open file" ||
          (said.compare(0, 17, "Cannot open file ") == 0 && ends_with(said, ".tms\n")));
  }
  return 0;
}
