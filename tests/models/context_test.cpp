// The figures against the league: a league worked by hand, the edges where a
// figure has no value, and what must hold in every league-season of the
// demo league's history.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "models/context.h"
#include "models/estimates.h"
#include "models/league_fixture.h"
#include "models/player.h"

namespace dw::models {
namespace {

using test::Batting;
using test::LeagueBuilder;
using test::Pitching;

// Two teams of ten games; the first leads its division. Worked apart from
// the program: the multiplier by bisection, the weights by central
// differences of BaseRuns.
LeagueSet hand_worked_league() {
  LeagueBuilder b;
  b.team(0, 0, 6, 4, true)
      .batter(12, "Able", {40, 12, 3, 1, 2, 5, 8, 8})
      .batter(13, "Baker", {30, 6, 1, 0, 0, 2, 10, 3})
      .pitcher(0, "Pitt", {600, 20, 50, 10, 40, 4, 5, 3, 0, 1, 8});
  b.team(0, 1, 4, 6)
      .batter(12, "Carter", {35, 10, 2, 0, 3, 6, 7, 7})
      .batter(13, "Dunn", {25, 5, 0, 1, 0, 1, 6, 2})
      .pitcher(0, "Quinn", {453, 15, 40, 12, 30, 5, 3, 4, 2, 0, 9})
      .pitcher(1, "Reed", {200, 5, 15, 4, 20, 1, 1, 1, 3, 0, 10});
  return b.set();
}

TEST(LeagueConstants, AreThoseOfALeagueWorkedByHand) {
  SeasonFigures f = season_figures(hand_worked_league());
  const LeagueSeason& league = f.leagues[0];
  EXPECT_EQ(league.totals.plate_appearances(), 144);
  EXPECT_EQ(league.totals.runs, 20);
  EXPECT_EQ(league.totals.outs, 180 + 136 + 60);  // 45.3 innings are 136 outs
  ASSERT_TRUE(league.constants.has_value());
  const LeagueConstants& c = *league.constants;
  EXPECT_DOUBLE_EQ(c.on_base, 47.0 / 144);
  EXPECT_DOUBLE_EQ(c.slugging, 58.0 / 130);
  EXPECT_DOUBLE_EQ(c.era, 1080.0 / 376);
  EXPECT_NEAR(c.fip_constant, 2.64893617021277, 1e-12);
  EXPECT_NEAR(c.base_runs_multiplier, 1.12738261273826, 1e-12);
  EXPECT_NEAR(c.woba_weights.walk, 0.652952439524, 1e-7);
  EXPECT_NEAR(c.woba_weights.single, 0.846366297358, 1e-7);
  EXPECT_NEAR(c.woba_weights.double_, 1.23319401295, 1e-7);
  EXPECT_NEAR(c.woba_weights.triple, 1.62002172855, 1e-7);
  EXPECT_NEAR(c.woba_weights.home_run, 2.05842647294, 1e-7);
  EXPECT_NEAR(c.woba_scale, 1.36965665231, 1e-7);
  EXPECT_DOUBLE_EQ(c.woba, c.on_base);
  EXPECT_NEAR(c.runs_per_win, 5.15425531914894, 1e-12);
  EXPECT_NEAR(c.pool, 4.12, 1e-12);
  EXPECT_NEAR(c.batting_replacement, 0.0840573138297872, 1e-12);
  EXPECT_NEAR(c.pitching_replacement, 0.0728559472612042, 1e-12);
  // The second league has no teams, and so no constants.
  EXPECT_FALSE(f.leagues[1].constants.has_value());
  EXPECT_TRUE(f.leagues[1].batters.empty());
}

TEST(PlayerFigures, AreThoseOfABatterAndAPitcherWorkedByHand) {
  SeasonFigures f = season_figures(hand_worked_league());
  const BatterSeason* able = f.batter({1, 12});
  ASSERT_NE(able, nullptr);
  EXPECT_EQ(able->plate_appearances, 45);
  EXPECT_DOUBLE_EQ(able->on_base, 17.0 / 45);
  EXPECT_DOUBLE_EQ(able->slugging, 23.0 / 40);
  EXPECT_NEAR(*able->ops_plus, 144.623991196, 1e-6);
  EXPECT_EQ(whole_number(*able->ops_plus), 145);
  EXPECT_NEAR(*able->woba, 0.395098148779, 1e-8);
  EXPECT_NEAR(*able->wraa, 2.25743925664, 1e-6);
  EXPECT_NEAR(*able->wrc_plus, 136.119028106, 1e-5);
  EXPECT_NEAR(*able->war, 1.17185083101, 1e-7);

  const PitcherSeason* quinn = f.pitcher({2, 0});
  ASSERT_NE(quinn, nullptr);
  EXPECT_EQ(quinn->outs, 136);
  EXPECT_NEAR(*quinn->era, 2.97794117647, 1e-9);
  EXPECT_NEAR(*quinn->era_plus, 96.4539007092, 1e-7);
  EXPECT_EQ(whole_number(*quinn->era_plus), 96);
  EXPECT_NEAR(*quinn->fip, 3.55334793492, 1e-9);
  EXPECT_NEAR(*quinn->war, -0.0247285198116, 1e-9);
  EXPECT_NEAR(quinn->cy_young, 27.6851851852, 1e-9);
  // The division winner's pitcher has his 12 points more.
  EXPECT_NEAR(f.pitcher({1, 0})->cy_young, 161.0 / 3, 1e-9);
  // A pitcher's WAR at the plate and on the mound together.
  EXPECT_DOUBLE_EQ(*f.war({2, 0}), *f.batter({2, 0})->war + *quinn->war);
  // Nobody past the pitching records pitches; no team 3 plays.
  EXPECT_EQ(f.pitcher({1, 12}), nullptr);
  EXPECT_EQ(f.batter({3, 12}), nullptr);
  EXPECT_EQ(f.batter({1, 30}), nullptr);
  EXPECT_EQ(f.team(3), nullptr);
}

TEST(TeamFigures, ThePythagoreanRecordIsOfTheBattersRunsAndThePitchersEarnedRuns) {
  SeasonFigures f = season_figures(hand_worked_league());
  const TeamSeason* first = f.team(1);
  const TeamSeason* second = f.team(2);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->runs_scored, 11);
  EXPECT_EQ(first->runs_allowed, 20);
  EXPECT_TRUE(first->division_winner);
  EXPECT_FALSE(second->division_winner);
  EXPECT_NEAR(*first->exponent, 1.3836326643, 1e-9);
  EXPECT_NEAR(*first->pythagorean_wins, 3.04240234431, 1e-9);
  EXPECT_NEAR(*first->pythagorean_losses, 10 - 3.04240234431, 1e-9);
  EXPECT_NEAR(*second->pythagorean_wins, 2.52769575984, 1e-9);
}

TEST(PlayerFigures, WithoutTheirDivisorOrTheLeaguesConstantsTheyHaveNone) {
  LeagueBuilder b;
  b.team(0, 0, 5, 5)
      .batter(12, "Hitter", {100, 30, 5, 1, 3, 10, 20, 15})
      .batter(13, "Bench", {})
      .batter(14, "Walker", {0, 0, 0, 0, 0, 3, 0, 1})
      .pitcher(0, "Starter", {900, 30, 80, 20, 60, 8})
      .pitcher(1, "Perfect", {30, 0, 0, 0, 3, 0})
      .pitcher(2, "Shelled", {0, 2, 2, 1, 0, 1, 0, 0, 0, 0, 1});
  // A league whose pitchers got nobody out: no constants.
  b.team(1, 0, 5, 5).batter(12, "Lonely", {10, 3, 0, 0, 0, 1, 2, 1});
  SeasonFigures f = season_figures(b.set());
  ASSERT_TRUE(f.leagues[0].constants.has_value());

  const BatterSeason* bench = f.batter({1, 13});
  EXPECT_FALSE(bench->ops_plus || bench->woba || bench->wrc_plus);
  EXPECT_EQ(*bench->wraa, 0.0);
  EXPECT_EQ(*bench->war, 0.0);
  // Walks without an at-bat: on base every time, no slugging average.
  const BatterSeason* walker = f.batter({1, 14});
  EXPECT_EQ(walker->on_base, 1.0);
  EXPECT_EQ(walker->slugging, 0.0);
  EXPECT_TRUE(walker->ops_plus.has_value());

  const PitcherSeason* perfect = f.pitcher({1, 1});
  EXPECT_EQ(*perfect->era, 0.0);
  EXPECT_FALSE(perfect->era_plus.has_value());
  EXPECT_TRUE(perfect->fip.has_value());
  // No outs: no ERA or FIP, but the home run and walk he gave up cost him.
  const PitcherSeason* shelled = f.pitcher({1, 2});
  EXPECT_FALSE(shelled->era || shelled->era_plus || shelled->fip);
  const LeagueConstants& c = *f.leagues[0].constants;
  EXPECT_DOUBLE_EQ(*shelled->war, -(13.0 + 3.0) / 9.0 / c.runs_per_win);

  const LeagueSeason& other = f.leagues[1];
  EXPECT_FALSE(other.constants.has_value());
  const BatterSeason* lonely = f.batter({17, 12});
  ASSERT_NE(lonely, nullptr);
  EXPECT_DOUBLE_EQ(lonely->on_base, 4.0 / 11);
  EXPECT_FALSE(lonely->ops_plus || lonely->woba || lonely->wraa || lonely->wrc_plus || lonely->war);
  EXPECT_FALSE(f.war({17, 12}).has_value());
  EXPECT_TRUE(f.team(17)->pythagorean_wins.has_value());  // 1 run scored, none allowed
  EXPECT_DOUBLE_EQ(*f.team(17)->pythagorean_wins, 10.0);
}

TEST(LeagueConstants, NoneWhereBaseRunsCannotReachTheLeaguesRuns) {
  LeagueTotals t;
  t.team_games = 20, t.ab = 100, t.h = 25, t.doubles = 5, t.hr = 3, t.bb = 10, t.outs = 270, t.earned = 12;
  t.runs = 12;
  EXPECT_TRUE(league_constants(t).has_value());
  t.runs = 3;  // no more than its home runs
  EXPECT_FALSE(league_constants(t).has_value());
  t.runs = 35;  // as many as its hits and walks
  EXPECT_FALSE(league_constants(t).has_value());
  t.runs = 34;
  EXPECT_TRUE(league_constants(t).has_value());
}

// ---- The demo league's history -------------------------------------------------------

double relative(double a, double b) { return std::fabs(a - b) / std::max(1.0, std::fabs(b)); }

TEST(DemoHistory, EveryLeagueSeasonHoldsTheInvariantsOfItsFigures) {
  std::vector<LabelledSeason> seasons = test::demo_seasons(10);
  ASSERT_EQ(seasons.size(), 10u);
  for (const LabelledSeason& season : seasons) {
    SeasonFigures f = season_figures(season.set);
    for (const LeagueSeason& league : f.leagues) {
      SCOPED_TRACE(season.label + " league " + std::to_string(league.league));
      ASSERT_TRUE(league.constants.has_value());
      const LeagueConstants& c = *league.constants;
      const LeagueTotals& t = league.totals;
      EXPECT_LT(relative(base_runs(t.events(), c.base_runs_multiplier), static_cast<double>(t.runs)), 1e-12);

      // Each weight is the event's marginal BaseRuns less an out's, scaled:
      // against central differences at the league's totals.
      BattingEvents at = t.events();
      auto marginal = [&](double BattingEvents::*event) {
        BattingEvents up = at, down = at;
        up.*event += 0.5, down.*event -= 0.5;
        return base_runs(up, c.base_runs_multiplier) - base_runs(down, c.base_runs_multiplier);
      };
      double out = marginal(&BattingEvents::outs);
      EXPECT_NEAR(c.woba_weights.walk, (marginal(&BattingEvents::walks) - out) * c.woba_scale, 1e-6);
      EXPECT_NEAR(c.woba_weights.single, (marginal(&BattingEvents::singles) - out) * c.woba_scale, 1e-6);
      EXPECT_NEAR(c.woba_weights.double_, (marginal(&BattingEvents::doubles) - out) * c.woba_scale, 1e-6);
      EXPECT_NEAR(c.woba_weights.triple, (marginal(&BattingEvents::triples) - out) * c.woba_scale, 1e-6);
      EXPECT_NEAR(c.woba_weights.home_run, (marginal(&BattingEvents::homers) - out) * c.woba_scale, 1e-6);
      EXPECT_LT(c.woba_weights.walk, c.woba_weights.single);
      EXPECT_LT(c.woba_weights.triple, c.woba_weights.home_run);

      // The league's wOBA, wRC+ and FIP, weighted by the players' plate
      // appearances and innings, are its OBP, 100 and its ERA; its WAR
      // shares out the pool.
      double pa = 0, woba = 0, wrc_plus = 0, batting_war = 0;
      for (const BatterSeason& b : league.batters) {
        batting_war += *b.war;
        if (b.plate_appearances == 0) continue;
        pa += static_cast<double>(b.plate_appearances);
        woba += *b.woba * static_cast<double>(b.plate_appearances);
        wrc_plus += *b.wrc_plus * static_cast<double>(b.plate_appearances);
      }
      double innings = 0, fip = 0, pitching_war = 0;
      for (const PitcherSeason& p : league.pitchers) {
        pitching_war += *p.war;
        if (p.outs == 0) continue;
        innings += p.innings;
        fip += *p.fip * p.innings;
      }
      EXPECT_EQ(pa, static_cast<double>(t.plate_appearances()));
      EXPECT_LT(relative(woba / pa, c.on_base), 1e-12);
      EXPECT_LT(relative(wrc_plus / pa, 100.0), 1e-12);
      EXPECT_LT(relative(fip / innings, c.era), 1e-12);
      EXPECT_LT(relative(batting_war, 0.57 * c.pool), 1e-12);
      EXPECT_LT(relative(pitching_war, 0.43 * c.pool), 1e-12);
      EXPECT_GT(c.pool, 0.0);
    }
  }
}

// ---- The texts of the estimates ------------------------------------------------------

TEST(Estimates, EachFigureHasItsTextAndEveryEstimateSaysWhatTheFilesLack) {
  std::set<std::string> abbreviations;
  for (std::size_t i = 0; i < kFigures; ++i) {
    const FigureText& t = figure_text(static_cast<Figure>(i));
    EXPECT_GT(std::strlen(t.formula), 10u) << t.key;
    if (t.estimate) {
      EXPECT_NE(std::string(t.lacks).find("The files"), std::string::npos) << t.key;
    }
    abbreviations.insert(std::string(t.abbreviation) + " " + t.name);
  }
  EXPECT_EQ(abbreviations.size(), kFigures);
  EXPECT_TRUE(figure_text(Figure::batting_war).estimate && figure_text(Figure::pitching_war).estimate);
  EXPECT_FALSE(figure_text(Figure::cy_young).estimate);
}

TEST(Estimates, TheQualifiersAreSaidInWords) {
  EXPECT_EQ(qualifiers_text(Qualifiers{}), "3.1 plate appearances and 1 inning per team game");
  EXPECT_EQ(qualifiers_text(Qualifiers{2, 0.5}), "2 plate appearances and 0.5 innings per team game");
}

}  // namespace
}  // namespace dw::models
