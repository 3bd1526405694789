// The title screen and the closing screen.
#include <string>

#include "console/frame.h"
#include "shell/session.h"

namespace dw {

namespace {

// A text placed at a column and row in an attribute.
void put(Console& console, Attribute attribute, int column, int row, std::string_view text) {
  // The attribute stays in force after the text is written, so later output takes it too until
  // another is set.
  console.set_attribute(attribute);
  console.move_to(column, row);
  console.write(text);
}

}  // namespace

Step show_title_screen(Session& s) {
  Console& console = s.console;
  console.set_window(1, 1, 80, 25);
  console.set_attribute(0x0D);
  console.clear();
  draw_double_frame(console, 1, 1, 80, 25);
  put(console, 0x0E, 35, 10, "WELCOME TO");
  put(console, 0x8C, 33, 13, "DUGOUTWISE 1.0");
  put(console, 0x0A, 39, 15, "by");
  put(console, 0x09, 30, 17, kMakerName);
  put(console, 0x09, 29, 18, kMakerStreet);
  put(console, 0x09, 28, 19, kMakerCity);
  put(console, 0x09, 26, 22, "Press ENTER for the Main Menu.");
  // A single character is enough to go on. The read also hands the printer what has been written
  // so far, so a printer failure can end the program here.
  if (!read_answer_char(s)) return no_answer(s);
  return {};
}

// The screen is cleared before a colour is set here, so it takes the caller's attribute;
// choose_team and exit_program both set 0x07 first.
void show_closing_screen(Console& console) {
  console.set_window(1, 1, 80, 25);
  console.clear();
  console.set_attribute(0x0D);
  console.move_to(1, 1);
  console_printf(console, "%s, %s, %s", kMakerName, kMakerStreet, kMakerCity);
  console.set_attribute(0x07);
  console.move_to(1, 10);
}

}  // namespace dw
