// What the printed reports print alike: a text from a data file, the start
// of a player's row, the statistics' batting line, a listed player.
#pragma once

#include "base/format.h"
#include "console/printer.h"
#include "models/lineups.h"
#include "models/names.h"
#include "models/statistics.h"

namespace dw {

// The bytes of a file's text as the printed reports lay them out with %s:
// each byte as it is (the printer's code page 437), but each control byte
// (below 0x20, and 0x7F) as one "?", so that no name sends the printer a
// command (ESC C sets the page length, a form feed breaks the page) and
// every column stays where it is. The screen and the site show such bytes
// as their glyphs. It refers to the text it was made of, and lives no
// longer.
inline QuestionedText printer_text(const models::FileText& text) { return QuestionedText{text.bytes()}; }

// The names of two position codes, three characters each ("1B ", " P "),
// as the rows' figures name them (position_name).
struct PositionNames {
  char first[4] = "   ";
  char second[4] = "   ";
  PositionNames() = default;
  PositionNames(unsigned one, unsigned two) {
    position_name(one, first);
    position_name(two, second);
  }
};

// How a row of the team reports begins: the player's name in its two
// parts and his positions, " Name        Second    1B /CF   ".
void put_player(FormattedText& row, const models::PlayerName& name, const PositionNames& positions);
void put_player(FormattedText& row, const models::BattingRow& batter);

// A batter's row of the statistics reports up to its end, which each
// report ends its own way: his name and positions, AB to BAvg, Pwr and Spd.
void put_batting_line(FormattedText& row, const models::BattingRow& batter);

// The texts a row prints of a table's entry: nobody prints blank names and
// positions, and averages of 0.
struct PrintedListing {
  QuestionedText name1, name2;
  PositionNames positions;
  double vs_left = 0, vs_right = 0;
  explicit PrintedListing(const models::Listing& listing);
};

}  // namespace dw
