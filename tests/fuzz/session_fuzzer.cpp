// The whole program in-process, from the title screen to its end, on the
// in-memory screen and a collecting printer: a league folder carved from
// the bytes, then keystrokes.
//
// The input is [K: 2 bytes, little-endian][K bytes typed][a league folder
// as fuzz::carve_league_folder reads it].
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/memory_console.h"
#include "console/printer.h"
#include "shell/session.h"
#include "fuzz_folder.h"

namespace {

using namespace dw;

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  std::string typed = in.take(in.u16());

  test::MemoryFiles files = fuzz::carve_league_folder(in);

  MemoryConsole console(typed);
  CollectingPrinter printer;
  Session session(console, printer, files.opener());
  int status = run(session);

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
