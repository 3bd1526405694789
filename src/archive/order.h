// Season labels: which are allowed, and the order seasons are listed in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dw::archive {

// The longest label, in bytes.
constexpr std::size_t kLabelMax = 100;

// Why `label` cannot name a season, or nothing when it can: a label is 1 to
// 100 bytes of UTF-8 text without control characters (C0, DEL or C1).
std::optional<std::string> label_problem(std::string_view label);

// The key seasons are ordered by: the label with each run of digits as its
// number, so that "1999" comes before "2000" and "Season 9" before
// "Season 10"; everything else compares by its bytes. Labels whose keys are
// equal ("7" and "007") follow their bytes.
std::string season_sort_key(std::string_view label);

}  // namespace dw::archive
