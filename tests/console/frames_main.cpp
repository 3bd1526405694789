// Draws a table of sequences on the terminal console and writes down, for
// each keyboard read, the bytes the console sent the terminal and the screen
// model they must show; replay_test.py feeds the bytes to a terminal
// emulator and compares every cell and the cursor with the model.
//
// The keyboard is a pseudo-terminal, so the console reads typed lines as it
// does from a real one: key by key, echoing them itself.
//
//     console_frames > frames.txt
//
// Records, one a line:
//   glyphs HEX,HEX,...          the UTF-8 glyph of each byte 00..FF
//   case NAME
//   step UPDATE FULL MODEL
//        UPDATE: what the console sent since the last step, the echo of
//        the line typed for the read included;
//        FULL: the whole screen drawn on a terminal of which nothing is known;
//        MODEL: column,row of the cursor, then 2000 cells as hex byte pairs
//        (character, attribute)
//   end UPDATE MODEL            the console's last bytes and the final model
// Byte strings are "=" and their hex.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/display.h"
#include "console/frame.h"
#include "console/terminal.h"

namespace {

using dw::Console;
using dw::Screen;

std::string hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string model(const Screen& screen) {
  std::string cells;
  for (const auto& row : screen.grid)
    for (const dw::Cell& cell : row) {
      cells += static_cast<char>(cell.ch);
      cells += static_cast<char>(cell.attribute);
    }
  return std::to_string(screen.cursor_column) + "," + std::to_string(screen.cursor_row) + " =" + hex(cells);
}

std::string drain(int fd) {
  std::string bytes;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

// One case: a terminal console on a fresh keyboard and output, and the
// reads recorded as steps.
class Run {
 public:
  Run() {
    int out[2];
    if (::pipe2(out, O_NONBLOCK) != 0 || ::openpty(&keys_, &keyboard_, nullptr, nullptr, nullptr) != 0)
      std::perror("console_frames"), std::exit(2);
    ::fcntl(out[1], F_SETPIPE_SZ, 1 << 20);
    ::fcntl(keys_, F_SETFL, O_NONBLOCK);
    from_console_ = out[0];
    to_screen_ = out[1];
    console_ = std::make_unique<dw::TerminalConsole>(keyboard_, to_screen_, signals_);
  }
  ~Run() {
    for (int fd : {from_console_, to_screen_, keys_, keyboard_}) ::close(fd);
  }

  Console& console() { return *console_; }

  // A read of a line (or of one character) with `typed` as the line the
  // user types when the read needs a new one (editing keys only in one read
  // whole: the characters counted here are the ones typed).
  void read(bool whole_line, const std::string& typed) {
    if (left_ == 0) {
      std::string line = typed + "\n";
      if (::write(keys_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::exit(2);
      left_ = line.size();
    }
    if (whole_line) {
      console_->read_line();
      left_ = 0;
    } else {
      console_->read_char();
      --left_;
    }
    if (!drain(keys_).empty()) std::exit(3);  // the pseudo-terminal's own echo is off
    std::string update = drain(from_console_);
    Screen after = console_->screen();
    std::printf("step =%s =%s %s\n", hex(update).c_str(), hex(dw::new_frame(dw::Shown::nothing(), after)).c_str(),
                model(after).c_str());
  }

  void end() {
    Screen last = console_->screen();
    console_->finish(0);
    std::printf("end =%s %s\n", hex(drain(from_console_)).c_str(), model(last).c_str());
  }

 private:
  int from_console_ = -1, to_screen_ = -1, keys_ = -1, keyboard_ = -1;
  dw::SignalWatch signals_{false};
  std::unique_ptr<dw::TerminalConsole> console_;
  std::size_t left_ = 0;  // characters of the typed line not yet read, "\n" included
};

void every_glyph(Console& c) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  c.write_glyphs(all);
}

struct Case {
  const char* name;
  std::function<void(Run&)> draw;
};

const Case kCases[] = {
    {"menu screen",
     [](Run& r) {
       Console& c = r.console();
       c.set_window(1, 1, 80, 25);
       c.set_attribute(0x1E);
       c.clear();
       dw::draw_double_frame(c, 1, 1, 80, 25);
       c.move_to(20, 17);
       c.write("Enter A, B, or C: ");
       r.read(true, "c");
       c.clear();
       dw::draw_double_frame(c, 1, 1, 80, 25);
       c.move_to(20, 17);
       c.write("Enter A, B, or C: ");
       r.read(true, "e");
     }},
    {"every glyph in every colour",
     [](Run& r) {
       Console& c = r.console();
       for (int a = 0; a < 256; a += 37) {
         c.set_attribute(static_cast<dw::Attribute>(a));
         c.move_to(1 + a % 13, 1 + a % 19);
         every_glyph(c);
         r.read(false, "x");
       }
       c.set_attribute(0x8C);
       c.move_to(1, 1);
       every_glyph(c);
       r.read(true, "");
     }},
    {"line ends on the bottom row stay there",
     [](Run& r) {
       Console& c = r.console();
       c.set_attribute(0x4E);
       c.clear();
       c.move_to(70, 24);
       c.write("a\nb\nc\n\nd");
       r.read(true, "bottom");  // the echo on the bottom row scrolls nothing
       c.move_to(1, 1);
       c.write("top");
       r.read(true, "");
     }},
    {"column 80 of row 25",
     [](Run& r) {
       Console& c = r.console();
       c.set_attribute(0x17);
       c.clear();
       c.move_to(80, 25);
       c.write("Z");
       c.move_to(78, 24);
       c.write("abcdef");
       c.move_to(1, 1);
       r.read(true, "");
       c.move_to(80, 25);
       c.write_glyphs("\x1b");
       r.read(true, "");
     }},
    {"a window",
     [](Run& r) {
       Console& c = r.console();
       c.set_attribute(0x1F);
       c.clear();
       c.set_window(10, 5, 30, 12);
       c.set_attribute(0x70);
       c.clear();
       c.write("a line longer than the window is wide\nwith line ends\n\n\n\n\n\n\n\nat the bottom");
       r.read(true, "inside the window");
       c.move_to(200, 200);
       c.write("*");
       r.read(false, "qq");
       r.read(false, "");
       r.read(false, "");
     }},
    {"an answer edited, and keys that send sequences",
     [](Run& r) {
       Console& c = r.console();
       c.set_attribute(0x1E);
       c.clear();
       c.move_to(20, 5);
       c.write("Enter: ");
       r.read(true, "ab\x7f" "c\x1b[A\x1bOP\x1b[15~\x1b[[A\x1b[1;5Cd");
       c.set_attribute(0x4F);
       c.move_to(78, 10);
       r.read(true, "wxyz\x7f\x7f\x7fq");  // erased back over the wrap to the next row
       c.move_to(1, 12);
       r.read(true, "gone\x15kept words \x17\x17");
     }},
    {"a long answer wraps",
     [](Run& r) {
       Console& c = r.console();
       c.set_attribute(0x1E);
       c.clear();
       c.move_to(60, 20);
       r.read(true, std::string(150, 'w'));
       c.move_to(1, 1);
       r.read(true, "");
     }},
};

// A random drawing: windows, attributes, moves, writes with line ends,
// glyph writes, clears and reads, from a fixed seed.
void random_case(Run& r, std::mt19937& rng) {
  // The engine's numbers are the same everywhere; a distribution's are not.
  auto pick = [&rng](int low, int high) { return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)); };
  Console& c = r.console();
  int operations = pick(10, 60);
  for (int i = 0; i < operations; ++i) {
    switch (pick(0, 9)) {
      case 0: {
        int left = pick(1, 80), top = pick(1, 25);
        c.set_window(left, top, pick(left, 82), pick(top, 27));
        break;
      }
      case 1:
        c.set_attribute(static_cast<dw::Attribute>(pick(0, 255)));
        break;
      case 2:
        c.clear();
        break;
      case 3:
        c.move_to(pick(-2, 82), pick(-2, 27));
        break;
      case 4:
      case 5: {
        std::string text(static_cast<std::size_t>(pick(0, 120)), ' ');
        for (char& ch : text) ch = pick(0, 5) == 0 ? '\n' : static_cast<char>(pick(32, 126));
        c.write(text);
        break;
      }
      case 6: {
        std::string text(static_cast<std::size_t>(pick(0, 300)), ' ');
        for (char& ch : text) ch = static_cast<char>(pick(0, 255));
        c.write_glyphs(text);
        break;
      }
      case 7:
        every_glyph(c);
        break;
      default: {
        std::string typed(static_cast<std::size_t>(pick(0, 3) == 0 ? pick(0, 100) : pick(0, 4)), ' ');
        for (char& ch : typed) ch = static_cast<char>(pick(33, 126));
        r.read(pick(0, 2) != 0, typed);
        break;
      }
    }
  }
  r.read(true, "");
}

}  // namespace

int main() {
  std::printf("glyphs ");
  for (int b = 0; b < 256; ++b)
    std::printf("%s%s", b ? "," : "", hex(dw::cp437_glyph(static_cast<unsigned char>(b))).c_str());
  std::printf("\n");
  for (const Case& c : kCases) {
    std::printf("case %s\n", c.name);
    Run run;
    c.draw(run);
    run.end();
  }
  std::mt19937 rng(20240611);
  for (int n = 0; n < 60; ++n) {
    std::printf("case random %d\n", n);
    Run run;
    random_case(run, rng);
    run.end();
  }
  return 0;
}
