// What every figure against the league is, said once for every output: its
// short name, its name, whether it is an estimate (a figure the files
// cannot give exactly, which is labelled so), its formula written out, and
// what the files lack for it. The texts are UTF-8.
#pragma once

#include <cstddef>
#include <string>

#include "models/leaders.h"

namespace dw::models {

enum class Figure {
  plate_appearances,
  on_base,
  ops_plus,
  woba,
  wraa,
  wrc_plus,
  batting_war,
  era,
  era_plus,
  fip,
  pitching_war,
  cy_young,
  pythagorean,
  base_runs,
  woba_weights,
  runs_per_win,
  replacement,
  similarity,
  black_ink,
};
inline constexpr std::size_t kFigures = 19;

struct FigureText {
  Figure figure;
  const char* key;           // its name in the data files: "ops_plus"
  const char* abbreviation;  // as a column heads it: "OPS+"
  const char* name;          // "adjusted on-base plus slugging"
  bool estimate;             // labelled kEstimateLabel wherever it is shown
  // The decimals it is shown with, to the nearest; a whole number (OPS+,
  // ERA+, wRC+) is whole_number()'s, halves away from zero.
  int decimals;
  const char* formula;       // written out, with the league's figures as lgOBP and the like
  const char* lacks;         // a sentence: what the files lack for it; empty for nothing
};
const FigureText& figure_text(Figure figure);

// The label every estimate carries.
inline constexpr char kEstimateLabel[] = "estimate";
// The note of a page that shows estimates.
inline constexpr char kFilesLack[] =
    "The files hold no hit-by-pitch, sacrifice flies, batters faced, unearned runs or park data, so the "
    "figures that would use them are estimates.";

// The qualifiers as a page states them: "3.1 plate appearances and 1 inning
// per team game"; and the batting title's rule.
std::string qualifiers_text(const Qualifiers& qualifiers);
inline constexpr char kTitleRule[] =
    "A batter short of the plate appearances is listed for the batting average when it still leads with the "
    "appearances he lacks counted as hitless at-bats (MLB rule 9.22(a)); he is listed with his own average.";

}  // namespace dw::models
