// The archive's columns for the fields of the records: every number of a
// player and a pitching record is a column, named as the records' layout
// names its element (data/layout.h), so that what is stored and what is
// read back go through the layout's own list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "data/layout.h"
#include "data/team.h"

namespace dw::archive {

// Calls visit(column, field) for every number of a player record, `P` a
// PlayerRecord or a const one. The names are left out: they are texts.
template <typename P, typename Visit>
void player_numbers(P& p, Visit&& visit) {
  layout::for_each_number<layout::kPlayerRecord, std::size(layout::kPlayerRecord)>(p, visit);
}

// The same for every field of a pitching record.
template <typename Q, typename Visit>
void pitcher_numbers(Q& q, Visit&& visit) {
  layout::for_each_number<layout::kPitcherRecord, std::size(layout::kPitcherRecord)>(q, visit);
}

// The manager's tables as named lists of entries, in file order.
struct LineupList {
  const char* name;
  // In bytes, as offsetof gives it, so it is added to a byte pointer to the tables before any cast
  // to the entry type.
  std::size_t offset;  // in LineupTables
  // In entries, and written by hand below: unlike the offset, it does not follow a change in the
  // member's length.
  std::size_t size;
};
inline constexpr LineupList kLineupLists[] = {
#define DW_LINEUP_LIST(table, entries) {#table, offsetof(LineupTables, table), entries},
    DW_MANAGER_TABLES(DW_LINEUP_LIST)
#undef DW_LINEUP_LIST
};

}  // namespace dw::archive
