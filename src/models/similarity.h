// Similar careers, after Bill James' similarity scores.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "models/history.h"

namespace dw::models {

// A career of at least 100 innings is compared as a pitcher's; else one of
// at least 500 at-bats as a batter's; a shorter one is compared with none.
enum class CareerRole { batter, pitcher };

// The figures a score compares, from a career's totals. The rates come from
// the summed counts: AVG = H / AB, SLG = TB / AB, the winning percentage
// W / (W + L) (0 without a decision), ERA = 9 × ER / IP with IP = outs / 3.
struct SimilarityFigures {
  CareerRole role = CareerRole::batter;
  double ab = 0, runs = 0, h = 0, doubles = 0, triples = 0, hr = 0, rbi = 0, bb = 0, k = 0, sb = 0;
  double average = 0, slugging = 0;
  double wins = 0, losses = 0, win_percentage = 0, era = 0, games = 0, started = 0, complete = 0;
  double innings = 0, hits = 0, strikeouts = 0, walks = 0, shutouts = 0, saves = 0;
};
inline constexpr long kSimilarAtBats = 500;
inline constexpr long kSimilarOuts = 300;  // 100 innings
std::optional<SimilarityFigures> similarity_figures(const CareerTotals& totals);

// 1000, less a point for each unit of difference: for batters each 75 AB,
// 10 R, 15 H, 5 2B, 4 3B, 2 HR, 10 RBI, 25 BB, 150 K, 20 SB, .001 of AVG and
// .002 of SLG; for pitchers each W, 2 L, .002 of winning percentage, .02 of
// ERA, 10 G, 20 GS, 20 CG, 50 IP, 50 H, 30 K, 10 BB, 5 SHO and 3 SV. The
// differences count in full, not rounded, and the score is not held at 0.
// Both careers are of one role; the score of a against b is b's against a,
// to the last bit.
double similarity_score(const SimilarityFigures& a, const SimilarityFigures& b);

struct SimilarCareer {
  std::size_t career = 0;
  double score = 0;
};
inline constexpr std::size_t kSimilarCareers = 10;

struct CareerSimilarities {
  std::vector<std::optional<SimilarityFigures>> figures;  // by career; none for one compared with none
  // By career: the ten other careers of its role with the highest scores,
  // highest first, equal scores in the order the careers began.
  std::vector<std::vector<SimilarCareer>> similar;
};
CareerSimilarities similar_careers(const Careers& careers);

}  // namespace dw::models
