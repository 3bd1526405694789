// The texts and identities every row of a model carries.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "data/league.h"

namespace dw::models {

// A text as a data file holds it: the bytes of its field up to the first
// zero byte, in code page 437 and undecoded. Each output shows it in its own
// way (the printer with its control bytes made harmless, the site decoded
// to UTF-8), so a row never holds a text laid out for one of them.
class FileText {
 public:
  FileText() = default;
  template <std::size_t N>
  explicit FileText(const char (&field)[N]) : bytes_(field, strnlen(field, N)) {}

  std::string_view bytes() const { return bytes_; }
  const char* c_str() const { return bytes_.c_str(); }  // the bytes, zero-ended
  bool empty() const { return bytes_.empty(); }
  friend bool operator==(const FileText&, const FileText&) = default;

 private:
  std::string bytes_;
};

// A player's name in its two parts, as the records keep it.
struct PlayerName {
  FileText first;   // printed "%-12s"
  FileText second;  // printed "%-8s" right after the first
};

// Teams are known by their chooser number: 1..16 the slots of the first
// league (dh.lgu), 17..32 those of the second. 0 stands for a team loaded by
// its file name alone, whose slot is not known.
inline constexpr int kTeamNumbers = 2 * kTeamSlots;
inline bool is_team_number(int number) { return number >= 1 && number <= kTeamNumbers; }
// The league of a team number (0 the first, 1 the second) and its slot there.
inline int league_index_of(int number) { return (number - 1) / kTeamSlots; }
inline int slot_of(int number) { return (number - 1) % kTeamSlots; }
inline int team_number(int league_index, int slot) { return league_index * kTeamSlots + slot + 1; }

// A player by his team's number and his roster slot (0..29): the same in
// every model of his team, so that pages can link to him by it.
struct PlayerId {
  int team = 0;
  int slot = 0;
  friend bool operator==(const PlayerId&, const PlayerId&) = default;
};

}  // namespace dw::models
