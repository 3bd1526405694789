// The rows of one season: stored from the records the readers read, and
// read back into them, through one list of columns (records.h).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "archive/season.h"
#include "archive/sqlite.h"
#include "base/result.h"
#include "base/cp437.h"

namespace dw::archive {

// A text field's bytes as read, less the zero bytes that end it: a team
// name keeps what follows its first zero byte, as the reader keeps it.
template <std::size_t N>
std::string raw_of(const char (&field)[N]) {
  std::size_t n = N - 1;
  while (n > 0 && field[n - 1] == '\0') --n;
  return std::string(field, n);
}

// The text a field shows: up to its first zero byte, in UTF-8 glyphs.
template <std::size_t N>
std::string text_of(const char (&field)[N]) {
  return cp437_to_utf8(std::string_view(field, strnlen(field, N)));
}

// Sets a text field from its raw bytes; false when they do not fit, so that
// the slot's last byte stays zero.
template <std::size_t N>
bool set_raw(char (&field)[N], const std::string& raw) {
  if (raw.size() > N - 1) return false;
  std::memset(field, 0, N);
  std::memcpy(field, raw.data(), raw.size());
  return true;
}

// Every row of a season, into tables whose rows of that season are gone.
Status store_season(Database& db, std::int64_t id, const Season& season);

// The season of `id` as it was stored; `label` names it in failures.
Result<Season> read_season(Database& db, std::int64_t id, const std::string& label);

// The columns of a player's numbers and of a pitching record's, each
// beginning with ", ", and the reading of them from the column `first` on:
// false where a value does not fit its field.
std::string player_number_columns();
std::string pitcher_number_columns();
bool read_player_numbers(const Statement& row, int first, PlayerRecord& player);
bool read_pitcher_numbers(const Statement& row, int first, PitcherRecord& pitcher);

}  // namespace dw::archive
