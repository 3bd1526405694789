// Similar careers: scores worked by hand, who is compared with whom, and
// the symmetry of every score of the demo league's careers.
#include <gtest/gtest.h>

#include "models/league_fixture.h"
#include "models/similarity.h"

namespace dw::models {
namespace {

CareerTotals batter(long ab, long runs, long h, long doubles, long triples, long hr, long rbi, long bb, long k,
                    long sb) {
  CareerTotals t;
  t.ab = ab, t.runs = runs, t.h = h, t.doubles = doubles, t.triples = triples, t.hr = hr, t.rbi = rbi;
  t.bb = bb, t.k = k, t.sb = sb;
  return t;
}

CareerTotals pitcher(long w, long l, long g, long gs, long cg, long outs, long h, long k, long bb, long sho, long sv,
                     long er) {
  CareerTotals t;
  t.pitched = true;
  t.wins = w, t.losses = l, t.games = g, t.started = gs, t.complete = cg, t.outs = outs, t.hits = h;
  t.strikeouts = k, t.walks = bb, t.shutouts = sho, t.saves = sv, t.earned = er;
  return t;
}

TEST(Similarity, ScoresOfTwoBattersAndOfTwoPitchersWorkedByHand) {
  // A unit of each figure apart, but 5 of home runs, 34.88 of AVG (.300
  // against .2651) and 44.42 of SLG (.500 against .4112).
  auto a = similarity_figures(batter(1000, 150, 300, 60, 10, 40, 160, 100, 150, 20));
  auto b = similarity_figures(batter(1075, 140, 285, 55, 6, 30, 150, 75, 300, 40));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->role, CareerRole::batter);
  EXPECT_NEAR(similarity_score(*a, *b), 906.697674418605, 1e-9);
  EXPECT_EQ(similarity_score(*a, *b), similarity_score(*b, *a));
  EXPECT_EQ(similarity_score(*a, *a), 1000.0);

  // 10 of wins, 5 of losses, 31.25 of winning percentage (.625 against
  // .5625), 18.62 of ERA (3.60 against 3.972), and a few more.
  auto p = similarity_figures(pitcher(100, 60, 300, 200, 50, 4500, 1400, 1000, 450, 15, 10, 600));
  auto q = similarity_figures(pitcher(90, 70, 320, 180, 30, 4350, 1500, 910, 440, 10, 22, 640));
  ASSERT_TRUE(p && q);
  EXPECT_EQ(p->role, CareerRole::pitcher);
  EXPECT_DOUBLE_EQ(p->innings, 1500.0);
  EXPECT_DOUBLE_EQ(p->era, 3.6);
  EXPECT_NEAR(similarity_score(*p, *q), 919.129310344828, 1e-9);
}

TEST(Similarity, OnlyCareersOfFiveHundredAtBatsOrAHundredInningsAreCompared) {
  EXPECT_FALSE(similarity_figures(batter(499, 0, 100, 0, 0, 0, 0, 0, 0, 0)).has_value());
  EXPECT_EQ(similarity_figures(batter(500, 0, 100, 0, 0, 0, 0, 0, 0, 0))->role, CareerRole::batter);
  // A pitcher who batted enough is compared as a pitcher; one short of a
  // hundred innings as a batter, if at all.
  CareerTotals both = pitcher(10, 5, 40, 20, 2, 300, 280, 90, 30, 1, 0, 120);
  both.ab = 600, both.h = 90;
  EXPECT_EQ(similarity_figures(both)->role, CareerRole::pitcher);
  both.outs = 299;
  EXPECT_EQ(similarity_figures(both)->role, CareerRole::batter);
  both.ab = 100;
  EXPECT_FALSE(similarity_figures(both).has_value());
  // Without a decision his winning percentage is 0.
  EXPECT_EQ(similarity_figures(pitcher(0, 0, 50, 0, 0, 300, 100, 50, 20, 0, 5, 30))->win_percentage, 0.0);
}

// A career of one season at the plate, with `runs` runs.
Career hitter(int runs) {
  Career c;
  CareerSeason& s = c.seasons.emplace_back();
  s.batting.line.ab = 550;
  s.batting.line.h = 150;
  s.batting.runs = runs;
  return c;
}

TEST(Similarity, EachCareerListsTheTenMostSimilarOfItsRoleTiesInTheOrderTheyBegan) {
  Careers made;
  // Careers 1 to 12 are 10 to 60 runs either side of career 0's 80.
  made.careers.push_back(hitter(80));
  for (int d = 1; d <= 6; ++d) {
    made.careers.push_back(hitter(80 + 10 * d));
    made.careers.push_back(hitter(80 - 10 * d));
  }
  Career pitching;  // a pitcher's career, never among the batters'
  pitching.seasons.emplace_back().pitching.emplace().ip_tenths = 1500;
  made.careers.push_back(pitching);
  made.careers.push_back(hitter(80));  // the same as career 0
  made.careers.push_back(Career{});     // compared with none

  CareerSimilarities found = similar_careers(made);
  ASSERT_EQ(found.similar.size(), made.careers.size());
  std::vector<std::size_t> order;
  for (const SimilarCareer& s : found.similar[0]) order.push_back(s.career);
  EXPECT_EQ(order, (std::vector<std::size_t>{14, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(found.similar[0][0].score, 1000.0);
  ASSERT_EQ(found.similar[0].size(), kSimilarCareers);
  EXPECT_EQ(found.similar[0][1].score, 999.0);
  EXPECT_EQ(found.similar[0][9].score, 995.0);
  EXPECT_TRUE(found.similar[13].empty());  // the pitcher has nobody to be like
  EXPECT_TRUE(found.similar[15].empty());
  EXPECT_FALSE(found.figures[15].has_value());
}

TEST(DemoHistory, EverySimilarityScoreIsTheSameBothWays) {
  std::vector<LabelledSeason> seasons = test::demo_seasons(10);
  Careers made = careers(seasons);
  CareerSimilarities found = similar_careers(made);
  std::size_t batters = 0, pitchers = 0;
  for (std::size_t i = 0; i < made.careers.size(); ++i) {
    if (!found.figures[i]) {
      EXPECT_TRUE(found.similar[i].empty());
      continue;
    }
    ++(found.figures[i]->role == CareerRole::batter ? batters : pitchers);
    const std::vector<SimilarCareer>& list = found.similar[i];
    EXPECT_EQ(list.size(), kSimilarCareers);
    for (std::size_t n = 0; n < list.size(); ++n) {
      const SimilarCareer& s = list[n];
      ASSERT_NE(s.career, i);
      ASSERT_TRUE(found.figures[s.career].has_value());
      EXPECT_EQ(found.figures[s.career]->role, found.figures[i]->role);
      EXPECT_EQ(s.score, similarity_score(*found.figures[s.career], *found.figures[i]));
      if (n > 0) {
        EXPECT_GE(list[n - 1].score, s.score);
      }
    }
  }
  EXPECT_GT(batters, 100u);
  EXPECT_GT(pitchers, 50u);
}

}  // namespace
}  // namespace dw::models
