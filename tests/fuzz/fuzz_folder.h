// A league folder carved from fuzz input bytes, for the targets that run
// whole sessions or build whole sites.
//
// The bytes change the demo league's files one after the other: dh.lgu,
// nondh.lgu, then each team file the two leagues name (in slot order, each
// name once). For each file they hold
//   [size: 2 bytes, little-endian] 0xFFFF leaves the file out; else the file
//        is cut or padded (its demo bytes, then zeros) to size % 6000 bytes
//   [offset: 2 bytes][count: 1 byte][count bytes] written over the file at
//        offset % size
// and a file the bytes no longer reach keeps its demo bytes. A team file
// whose name is no demo team's starts from the first demo team's bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/league.h"
#include "support/memory_files.h"
#include "writer.h"

namespace dw::fuzz {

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

// A folder's files by name, shared by every run that leaves them as they are.
using FolderFiles = std::map<std::string, std::shared_ptr<const std::string>>;

// The demo league's files, made once.
inline const FolderFiles& demo_league_files() {
  static const auto* files = [] {
    auto* made = new FolderFiles;
    for (auto& [name, bytes] : season_files(make_demo_season()))
      (*made)[name] = std::make_shared<const std::string>(bytes.begin(), bytes.end());
    return made;
  }();
  return *files;
}

// The same league with only the first `Teams` slots of each league naming
// a team file: a smaller folder, for targets whose every run costs by team.
template <int Teams>
const FolderFiles& small_league_files() {
  static const auto* files = [] {
    auto* made = new FolderFiles(demo_league_files());
    for (const char* league : {"dh.lgu", "nondh.lgu"}) {
      std::string bytes = *(*made)[league];
      for (int t = Teams; t < kTeamSlots; ++t) bytes.replace(17 + 13 * t, 13, 13, '\0');
      (*made)[league] = std::make_shared<const std::string>(std::move(bytes));
    }
    return made;
  }();
  return *files;
}

// One file as the bytes carve it from `start`; nullptr leaves it out.
inline std::shared_ptr<const std::string> carve_file(Bytes& in,
                                                     const std::shared_ptr<const std::string>& start) {
  if (in.done()) return start;
  unsigned size = in.u16();
  if (size == 0xFFFF) return nullptr;
  std::string file = *start;
  file.resize(size % 6000, '\0');
  unsigned offset = in.u16();
  std::string patch = in.take(in.u8());
  if (!file.empty()) {
    offset %= file.size();
    std::size_t n = std::min<std::size_t>(patch.size(), file.size() - offset);
    file.replace(offset, n, patch, 0, n);
  }
  return std::make_shared<const std::string>(std::move(file));
}

// The team file names a league file's bytes name, as the reader takes them.
inline std::vector<std::string> named_team_files(const std::string& league) {
  std::vector<std::string> names;
  for (int t = 0; t < kTeamSlots; ++t) {
    std::size_t at = 17 + 13 * static_cast<std::size_t>(t);
    if (at >= league.size()) break;
    std::string field = league.substr(at, 13);
    field = field.substr(0, field.find('\0'));
    if (!field.empty()) names.push_back(field + ".tms");
  }
  return names;
}

// The folder the bytes carve from `start` (the demo league's files by
// default).
inline test::MemoryFiles carve_league_folder(Bytes& in, const FolderFiles& start = demo_league_files()) {
  test::MemoryFiles files;
  std::vector<std::string> order = {"dh.lgu", "nondh.lgu"};
  std::set<std::string> seen;
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::string name = order[i];
    auto found = start.find(name);
    std::shared_ptr<const std::string> carved =
        carve_file(in, found != start.end() ? found->second : start.at("harborcity.tms"));
    if (!carved) continue;
    files.share(name, carved);
    if (i < 2)
      for (const std::string& team : named_team_files(*carved))
        if (seen.insert(team).second) order.push_back(team);
  }
  return files;
}

}  // namespace dw::fuzz
