/*
 * Lays out the pieces that several printed reports share, appending to a row that the caller goes
 * on with and ends, so nothing here writes to the printer or adds a newline.
 */
#include "reports/printed.h"

namespace dw {

void put_player(FormattedText& row, const models::PlayerName& name, const PositionNames& positions) {
  row.printf(" %-12s%-8s %-3s/%-3s  ", printer_text(name.first), printer_text(name.second), positions.first,
             positions.second);
}

void put_player(FormattedText& row, const models::BattingRow& batter) {
  put_player(row, batter.name, PositionNames(batter.position1, batter.position2));
}

void put_batting_line(FormattedText& row, const models::BattingRow& r) {
  const BattingLine& line = r.line;
  put_player(row, r);
  row.printf("%4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   %-3.3f  %-3.3f   %3u %3u", line.ab, line.h,
             line.doubles, line.triples, line.hr, r.runs, r.rbi, line.bb, line.k, r.sb, r.cs,
             static_cast<double>(line.savg), static_cast<double>(line.bavg), r.ratings.power, r.ratings.speed);
}

// Without a listing the names are empty and the members' defaults stay, so a row prints with the
// same format. The names refer to the listing's text, which must outlive this object.
PrintedListing::PrintedListing(const models::Listing& listing)
    : name1(listing ? printer_text(listing->name.first) : QuestionedText{}),
      name2(listing ? printer_text(listing->name.second) : QuestionedText{}) {
  if (!listing) return;
  positions = PositionNames(listing->position1, listing->position2);
  vs_left = listing->vs_left;
  vs_right = listing->vs_right;
}

}  // namespace dw
