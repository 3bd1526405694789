/*
 * Keeps the wording that explains each figure: a constant table of names, formulas and notes on
 * what the files lack, one row to a Figure. A row is found by the figure's own number, without a
 * search, so the rows must stand in the order of the enum, and the build fails if they do not.
 * Lookups hand out references into that table, so nothing has to be set up first. The amounts
 * needed to qualify are put into words separately, from the argument alone. No figure is
 * calculated here; a change to a formula elsewhere needs its text changed here by hand.
 */
#include "models/estimates.h"

#include <array>
#include <cstdio>

namespace dw::models {

namespace {

// One entry a figure, in the order of Figure.
constexpr std::array<FigureText, kFigures> kTexts{{
    // The files count a plate appearance as an at-bat or a walk.
    {Figure::plate_appearances, "plate_appearances", "PA", "plate appearances", true, 0, "PA = AB + BB",
     "The files hold no hit-by-pitch or sacrifices, so neither counts."},
    {Figure::on_base, "on_base_percentage", "OBP", "on-base percentage", true, 3, "OBP = (H + BB) / PA",
     "The files hold no hit-by-pitch or sacrifice flies."},
    {Figure::ops_plus, "ops_plus", "OPS+", "adjusted on-base plus slugging", true, 0,
     "OPS+ = 100 × (OBP / lgOBP + SLG / lgSLG − 1), a whole number",
     "The files hold no hit-by-pitch, sacrifice flies or park data: there is no park adjustment."},
    {Figure::woba, "woba", "wOBA", "weighted on-base average", true, 3,
     "wOBA = (wBB × BB + w1B × 1B + w2B × 2B + w3B × 3B + wHR × HR) / PA, with the league's weights",
     "The files hold no hit-by-pitch, intentional walks or sacrifice flies."},
    {Figure::wraa, "wraa", "wRAA", "weighted runs above average", true, 1, "wRAA = (wOBA − lgwOBA) / scale × PA",
     "The files hold no hit-by-pitch, intentional walks or sacrifice flies."},
    {Figure::wrc_plus, "wrc_plus", "wRC+", "weighted runs created plus", true, 0,
     "wRC+ = 100 × (wRAA / PA + lgR / lgPA) / (lgR / lgPA), a whole number; the league's, weighted by PA, is 100",
     "The files hold no hit-by-pitch, sacrifice flies or park data: there is no park adjustment."},
    // Replacement level as FanGraphs sets it, on batting alone.
    {Figure::batting_war, "war", "WAR", "wins above replacement, batting", true, 1,
     "WAR = (wRAA + r_b × PA) / RPW",
     "The files hold no fielding or base-running records beyond steals, and no hit-by-pitch, sacrifice flies "
     "or park data: this is batting alone, with no fielding, position or park adjustment."},
    {Figure::era, "earned_run_average", "ERA", "earned run average", false, 2, "ERA = 9 × ER / IP, IP = outs / 3",
     ""},
    {Figure::era_plus, "era_plus", "ERA+", "adjusted earned run average", true, 0,
     "ERA+ = 100 × lgERA / ERA, a whole number; none when ERA is 0",
     "The files hold no park data: there is no park adjustment."},
    {Figure::fip, "fip", "FIP", "fielding-independent pitching", true, 2,
     "FIP = (13 × HR + 3 × BB − 2 × K) / IP + cFIP, with cFIP = lgERA − (13 × lgHR + 3 × lgBB − 2 × lgK) / "
     "lgIP, so that the league's FIP is its ERA",
     "The files hold no hit-by-pitch, which FIP would count with the walks."},
    {Figure::pitching_war, "war", "WAR", "wins above replacement, pitching", true, 1,
     "WAR = ((lgFIP − FIP) / 9 × IP + r_p × IP) / RPW",
     "The files hold no unearned runs, hit-by-pitch, batters faced or park data: there is no adjustment for "
     "runs other than earned ones, nor for parks."},
    // Not an estimate: the predictor is a formula of the counts.
    {Figure::cy_young, "cy_young_points", "CYP", "Cy Young Predictor", false, 1,
     "(5 × IP / 9 − ER) + K / 12 + 2.5 × SV + SHO + 6 × W − 2 × L, + 12 for a division winner (Bill James)",
     ""},
    {Figure::pythagorean, "pythagorean_wins", "pyth W-L", "Pythagorean record", true, 0,
     "W = G × RS^x / (RS^x + RA^x), x = ((RS + RA) / G)^0.287 (PythagenPat); L = G − W; RS are the batters' "
     "runs, RA the pitchers' earned runs",
     "The files keep no unearned runs: the runs allowed are earned runs alone."},
    // The league's run model, which the wOBA weights come from.
    {Figure::base_runs, "base_runs_multiplier", "m", "BaseRuns multiplier", true, 3,
     "BsR = A × B / (B + C) + D, with A = H + BB − HR, B = (1.4 × TB − 0.6 × H − 3 × HR + 0.1 × BB) × m, "
     "C = AB − H, D = HR (David Smyth); m is set so that the league's BsR equals its runs",
     "The files hold no hit-by-pitch or sacrifice flies."},
    {Figure::woba_weights, "woba_weights", "wOBA weights", "wOBA weights and scale", true, 3,
     "each event's marginal value in the league's BaseRuns at the league's totals, less an out's, times the "
     "scale, which makes the league's wOBA its OBP",
     "The files hold no hit-by-pitch, intentional walks or sacrifice flies."},
    {Figure::runs_per_win, "runs_per_win", "RPW", "runs per win", false, 2, "RPW = 9 × lgR / lgIP × 1.5 + 3", ""},
    {Figure::replacement, "replacement_level", "r_b, r_p", "replacement level", true, 4,
     "the pool is Σ of the teams' games × (0.500 − 0.294); r_b (runs per PA) makes the batters' WAR sum to 57 % "
     "of it, r_p (runs per inning) the pitchers' to 43 %",
     "The files hold no fielding records: batting and pitching share the pool alone."},
    {Figure::similarity, "similarity_score", "score", "similarity score", false, 1,
     "1000, less a point for each 75 AB, 10 R, 15 H, 5 2B, 4 3B, 2 HR, 10 RBI, 25 BB, 150 K, 20 SB, .001 of AVG "
     "and .002 of SLG between two batters' careers; or for each W, 2 L, .002 of winning percentage, .02 of ERA, "
     "10 G, 20 GS, 20 CG, 50 IP, 50 H, 30 K, 10 BB, 5 SHO and 3 SV between two pitchers' (after Bill James). "
     "A career of 100 IP or more is a pitcher's; one of 500 AB or more and fewer innings a batter's",
     ""},
    {Figure::black_ink, "black_ink", "black ink", "black ink", false, 0,
     "a season in which he led his league, alone or level with others, in a category of the leaders", ""},
}};

// Checks that every row's figure equals its index. If the rows of era and era_plus changed places,
// index 7 would hold the figure numbered 8 and the result would be false. It is constexpr so that
// the check can run while compiling.
constexpr bool in_figure_order() {
  for (std::size_t i = 0; i < kFigures; ++i)
    if (static_cast<std::size_t>(kTexts[i].figure) != i) return false;
  return true;
}
// A new Figure needs its row at the matching place in the table, or this stops the build. That is
// what lets figure_text index without looking at the row it finds.
static_assert(in_figure_order(), "one text a figure, in the order of Figure");

}  // namespace

// The reference is to a constant that lives as long as the program, so callers may keep it. The
// index is not checked, so `figure` must be one of the enum's real values. Look a row up by Figure
// and not by its texts: batting and pitching WAR share both "war" and "WAR".
const FigureText& figure_text(Figure figure) { return kTexts[static_cast<std::size_t>(figure)]; }

// Puts both minimums in one phrase: 3.1 plate appearances and 1 inning give "3.1 plate appearances
// and 1 inning per team game".
std::string qualifiers_text(const Qualifiers& q) {
  auto amount = [](double figure, const char* one, const char* many) {
    char text[64];
    // %g drops trailing zeros, so 1.0 prints as "1" and 3.1 as "3.1". Only exactly 1 takes the
    // singular; 0 and fractions such as 0.5 take the plural. snprintf never writes past the
    // buffer, and 64 characters are ample for a short number and the words passed below.
    std::snprintf(text, sizeof text, "%g %s", figure, figure == 1.0 ? one : many);
    return std::string(text);
  };
  return amount(q.plate_appearances_per_game, "plate appearance", "plate appearances") + " and " +
         amount(q.innings_per_game, "inning", "innings") + " per team game";
}

}  // namespace dw::models
