/*
 * Scores how alike careers are and keeps the closest matches of each. similar_careers drives the
 * work: similarity_figures picks a career's role from its totals and fills the fields of that
 * role, then similarity_score sums the differences over the table of that role. A career is known
 * throughout by its index in the Careers list, so both result vectors run parallel to that list.
 */
#include "models/similarity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace dw::models {

namespace {

using Member = double SimilarityFigures::*;
template <std::size_t N>
using Table = std::array<std::pair<Member, double>, N>;

// Each figure compared, and the difference that costs a point.
constexpr Table<12> kBatting{{
    {&SimilarityFigures::ab, 75},      {&SimilarityFigures::runs, 10},     {&SimilarityFigures::h, 15},
    {&SimilarityFigures::doubles, 5},  {&SimilarityFigures::triples, 4},   {&SimilarityFigures::hr, 2},
    {&SimilarityFigures::rbi, 10},     {&SimilarityFigures::bb, 25},       {&SimilarityFigures::k, 150},
    {&SimilarityFigures::sb, 20},      {&SimilarityFigures::average, .001}, {&SimilarityFigures::slugging, .002},
}};
constexpr Table<13> kPitching{{
    {&SimilarityFigures::wins, 1},           {&SimilarityFigures::losses, 2},
    {&SimilarityFigures::win_percentage, .002}, {&SimilarityFigures::era, .02},
    {&SimilarityFigures::games, 10},         {&SimilarityFigures::started, 20},
    {&SimilarityFigures::complete, 20},      {&SimilarityFigures::innings, 50},
    {&SimilarityFigures::hits, 50},          {&SimilarityFigures::strikeouts, 30},
    {&SimilarityFigures::walks, 10},         {&SimilarityFigures::shutouts, 5},
    {&SimilarityFigures::saves, 3},
}};

// Each difference is taken without its sign and the table fixes the order of the subtractions, so
// swapping a and b gives the very same result. Two batters 20 runs and 10 steals apart and
// otherwise alike score 1000 - 20/10 - 10/20 = 997.5.
template <std::size_t N>
double score(const SimilarityFigures& a, const SimilarityFigures& b, const Table<N>& table) {
  double s = 1000;
  for (const auto& [member, unit] : table) s -= std::fabs(a.*member - b.*member) / unit;
  return s;
}

}  // namespace

std::optional<SimilarityFigures> similarity_figures(const CareerTotals& t) {
  auto real = [](long count) { return static_cast<double>(count); };
  SimilarityFigures f;
  // Pitching is tested first, so a career that reaches both limits is a pitcher's and its batting
  // fields stay 0. The limit also keeps the innings above zero for the ERA's division.
  if (t.pitched && t.outs >= kSimilarOuts) {
    f.role = CareerRole::pitcher;
    f.wins = real(t.wins), f.losses = real(t.losses);
    f.win_percentage = t.wins + t.losses > 0 ? real(t.wins) / real(t.wins + t.losses) : 0.0;
    f.innings = real(t.outs) / 3.0;
    f.era = 9.0 * real(t.earned) / f.innings;
    f.games = real(t.games), f.started = real(t.started), f.complete = real(t.complete);
    f.hits = real(t.hits), f.strikeouts = real(t.strikeouts), f.walks = real(t.walks);
    f.shutouts = real(t.shutouts), f.saves = real(t.saves);
    return f;
  }
  // Past this test AB is at least 500, so the two divisions by it below need no check of their
  // own.
  if (t.ab < kSimilarAtBats) return std::nullopt;
  f.role = CareerRole::batter;
  f.ab = real(t.ab), f.runs = real(t.runs), f.h = real(t.h), f.doubles = real(t.doubles);
  f.triples = real(t.triples), f.hr = real(t.hr), f.rbi = real(t.rbi), f.bb = real(t.bb), f.k = real(t.k);
  f.sb = real(t.sb);
  f.average = f.h / f.ab;
  // H already counts every hit once, so a double adds one base more, a triple two and a homer
  // three: 100 H with 20 2B, 5 3B and 10 HR make 100 + 20 + 10 + 30 = 160 bases.
  f.slugging = (f.h + f.doubles + 2 * f.triples + 3 * f.hr) / f.ab;
  return f;
}

// Only a's role is read; the caller must pair careers of one role, as similar_careers does before
// it calls.
double similarity_score(const SimilarityFigures& a, const SimilarityFigures& b) {
  return a.role == CareerRole::pitcher ? score(a, b, kPitching) : score(a, b, kBatting);
}

CareerSimilarities similar_careers(const Careers& careers) {
  CareerSimilarities found;
  const std::size_t n = careers.careers.size();
  found.figures.reserve(n);
  for (const Career& career : careers.careers) found.figures.push_back(similarity_figures(career_totals(career)));
  // A career without figures keeps an empty list here, which holds the indexes in step.
  found.similar.resize(n);
  std::vector<SimilarCareer> all;
  for (std::size_t i = 0; i < n; ++i) {
    const std::optional<SimilarityFigures>& mine = found.figures[i];
    if (!mine) continue;
    all.clear();
    for (std::size_t j = 0; j < n; ++j)
      if (j != i && found.figures[j] && found.figures[j]->role == mine->role)
        all.push_back({j, similarity_score(*mine, *found.figures[j])});
    // The index settles equal scores, because partial_sort alone promises no order among equals.
    auto better = [](const SimilarCareer& x, const SimilarCareer& y) {
      return x.score != y.score ? x.score > y.score : x.career < y.career;
    };
    // With fewer than ten others of the role, all are kept; the sort's middle must not pass the
    // end.
    std::size_t keep = std::min(all.size(), kSimilarCareers);
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(keep), all.end(), better);
    found.similar[i].assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(keep));
  }
  return found;
}

}  // namespace dw::models
