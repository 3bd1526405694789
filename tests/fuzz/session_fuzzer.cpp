// The whole program in-process, from the title screen to its end, on the
// in-memory screen and a collecting printer: a league folder carved from
// the bytes, then keystrokes.
//
// The input is [K: 2 bytes, little-endian][K bytes typed][the folder]. The
// folder part changes the demo league's files one after the other: dh.lgu,
// nondh.lgu, then each team file the two leagues name (in slot order, each
// name once). For each file it holds
//   [size: 2 bytes] 0xFFFF leaves the file out; else the file is cut or
//                   padded (from its demo bytes, then zeros) to size % 6000
//   [offset: 2 bytes][count: 1 byte][count bytes] written over the file at
//                   offset % size
// and a file the input no longer reaches keeps its demo bytes. A team file
// whose name is no demo team's starts from the first demo team's bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/memory_console.h"
#include "console/printer.h"
#include "shell/session.h"
#include "support/memory_files.h"
#include "writer.h"

namespace {

using namespace dw;

// The demo league's files, made once.
const std::map<std::string, std::string>& demo_files() {
  static const auto* files = [] {
    auto* made = new std::map<std::string, std::string>;
    DemoSeason season = make_demo_season();
    auto bytes = [](const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); };
    (*made)["dh.lgu"] = bytes(encode_league(season.league_a));
    (*made)["nondh.lgu"] = bytes(encode_league(season.league_b));
    for (const DemoTeam& team : season.teams) (*made)[team.base_name + ".tms"] = bytes(encode_team(team.data));
    return made;
  }();
  return *files;
}

// Reads the input from front to back; past its end every read gives nothing.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  unsigned u8() { return done() ? 0 : data_[at_++]; }
  unsigned u16() { return u8() | (u8() << 8); }
  std::string take(std::size_t n) {
    n = std::min(n, size_ - std::min(at_, size_));
    std::string taken(reinterpret_cast<const char*>(data_) + at_, n);
    at_ += n;
    return taken;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Carves one file: nullopt leaves it out.
std::optional<std::string> carve(Bytes& in, std::string file) {
  if (in.done()) return file;
  unsigned size = in.u16();
  if (size == 0xFFFF) return std::nullopt;
  file.resize(size % 6000, '\0');
  unsigned offset = in.u16();
  std::string patch = in.take(in.u8());
  if (!file.empty()) {
    offset %= file.size();
    std::size_t n = std::min<std::size_t>(patch.size(), file.size() - offset);
    file.replace(offset, n, patch, 0, n);
  }
  return file;
}

// The team file base names a league file names, as the reader would take them.
std::vector<std::string> named_teams(const std::string& league_bytes) {
  std::vector<std::string> names;
  for (int t = 0; t < kTeamSlots; ++t) {
    std::size_t at = 17 + 13 * static_cast<std::size_t>(t);
    if (at >= league_bytes.size()) break;
    std::string field = league_bytes.substr(at, 13);
    field = field.substr(0, field.find('\0'));
    if (!field.empty()) names.push_back(field);
  }
  return names;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  std::string typed = in.take(in.u16());

  const auto& demo = demo_files();
  test::MemoryFiles files;
  std::vector<std::string> order = {"dh.lgu", "nondh.lgu"};
  std::set<std::string> seen;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string& name = order[i];
    auto template_file = demo.find(name);
    std::string start = template_file != demo.end() ? template_file->second : demo.at("harborcity.tms");
    std::optional<std::string> carved = carve(in, start);
    if (carved) files.put(name, *carved);
    if (i < 2 && carved) {
      for (const std::string& team : named_teams(*carved))
        if (seen.insert(team + ".tms").second) order.push_back(team + ".tms");
    }
  }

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
