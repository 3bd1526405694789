// The legend lines the statistics reports end with.
#pragma once

namespace dw {

// The four strings are rows of one table, padded so that the columns line up when they are printed
// in this order.
inline constexpr char kLegendAbHr[] =
    " AB - At Bats   HR - Homers        CS   - Caught Stealing   Spd - Speed  CG - Complete Games Thr - Throws\n";
inline constexpr char kLegendHBb[] =
    " H  - Hits      BB - Walks         SAvg - Slugging Average  W   - Wins   GS - Games Started  IP  - Innings Pitched\n";
inline constexpr char kLegend2bK[] =
    " 2B - Doubles   K  - Strike Outs   BAvg - Batting Average   L   - Losses S  - Saves          End - Endurance \n";
// SO means shutouts, as in the pitching headings; strikeouts are K.
inline constexpr char kLegend3bSb[] =
    " 3B - Triples   SB - Stolen Bases  Pwr  - Power             GA  - Games  SO - Shut Outs                      \n";

}  // namespace dw
