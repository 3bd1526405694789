// The figures against the league over a career, their leaders of a season
// and of the seasons, and black ink in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "models/black_ink.h"
#include "models/career_figures.h"
#include "models/figure_leaders.h"
#include "models/league_fixture.h"

namespace dw::models {
namespace {

using test::Batting;
using test::LeagueBuilder;
using test::Pitching;

std::vector<std::string> names(const std::vector<FigureLeader>& leaders) {
  std::vector<std::string> out;
  for (const FigureLeader& l : leaders) out.emplace_back(l.name.first.bytes());
  return out;
}

const std::vector<FigureLeader>& of(const FigureLeaders& leaders, FigureCategory c) {
  return leaders[static_cast<std::size_t>(c)];
}

// Ten games a team: 31 plate appearances and 10 innings qualify.
LeagueSet ten_games() {
  LeagueBuilder b;
  b.team(0, 0, 6, 4, true)
      .batter(12, "Slugger", {40, 14, 3, 0, 5, 6, 8, 10})
      .batter(13, "Short", {20, 10, 2, 0, 3, 2, 2, 6})  // the best, in too few appearances
      .batter(14, "Steady", {40, 11, 2, 0, 1, 5, 6, 5})
      .batter(15, "", {40, 20, 5, 0, 5, 5, 0, 9})  // nobody: in no list
      .pitcher(0, "Ace", {600, 10, 45, 8, 50, 2, 5, 2, 0, 1, 8})
      .pitcher(1, "Spot", {90, 0, 8, 1, 12, 0, 1, 0, 0, 0, 4})  // ERA 0, 9 innings
      .pitcher(2, "Clean", {100, 0, 6, 0, 10, 0, 1, 0, 0, 0, 5});  // ERA 0 in 10 innings: no ERA+
  b.team(0, 1, 4, 6)
      .batter(12, "Other", {40, 9, 1, 0, 1, 4, 9, 4})
      .pitcher(0, "Worse", {600, 30, 70, 20, 30, 8, 4, 6, 0, 0, 9});
  return b.set();
}

TEST(FigureLeaders, RatesAskTheQualifiersAndWarAsksNothing) {
  SeasonFigures f = season_figures(ten_games());
  const LeagueSeason& league = f.leagues[0];
  ASSERT_TRUE(league.constants.has_value());
  FigureLeaders leaders = figure_leaders(league, Qualifiers{});
  // Short's OPS+ is the best, but 22 appearances do not qualify; his WAR
  // is counted whatever his appearances.
  const BatterSeason* short_one = f.batter({1, 13});
  EXPECT_GT(*short_one->ops_plus, *f.batter({1, 12})->ops_plus);
  EXPECT_EQ(names(of(leaders, FigureCategory::ops_plus)), (std::vector<std::string>{"Slugger", "Steady", "Other"}));
  EXPECT_EQ(names(of(leaders, FigureCategory::wrc_plus)), names(of(leaders, FigureCategory::ops_plus)));
  std::vector<std::string> war = names(of(leaders, FigureCategory::batting_war));
  EXPECT_NE(std::find(war.begin(), war.end(), "Short"), war.end());
  EXPECT_EQ(std::find(war.begin(), war.end(), ""), war.end());
  // Every batter of the league with a name and a plate appearance is in the
  // WAR list, best first; the pitchers never came to the plate.
  const std::vector<FigureLeader>& batting_war = of(leaders, FigureCategory::batting_war);
  EXPECT_EQ(batting_war.size(), 4u);
  EXPECT_TRUE(std::is_sorted(batting_war.begin(), batting_war.end(),
                             [](const FigureLeader& x, const FigureLeader& y) { return x.figure > y.figure; }));
  // FIP ranks the lowest first; the pitcher of 9 innings does not qualify,
  // and those without a run have no ERA+ to lead with.
  const std::vector<FigureLeader>& fip = of(leaders, FigureCategory::fip);
  EXPECT_EQ(names(fip), (std::vector<std::string>{"Clean", "Ace", "Worse"}));
  EXPECT_LT(fip[0].figure, fip[1].figure);
  EXPECT_EQ(fip[0].outs, 30);
  EXPECT_EQ(names(of(leaders, FigureCategory::era_plus)), (std::vector<std::string>{"Ace", "Worse"}));
  EXPECT_DOUBLE_EQ(of(leaders, FigureCategory::era_plus)[0].figure, *f.pitcher({1, 0})->era_plus);

  // Fewer plate appearances asked: Short is let in, and leads.
  Qualifiers fewer{2.0, 0.9};
  FigureLeaders relaxed = figure_leaders(league, fewer);
  EXPECT_EQ(names(of(relaxed, FigureCategory::ops_plus)).front(), "Short");
  EXPECT_EQ(of(relaxed, FigureCategory::ops_plus).front().plate_appearances, 22);
  EXPECT_EQ(names(of(relaxed, FigureCategory::fip)).size(), 4u);
}

TEST(FigureLeaders, TheLeadsAreTheFirstAndThoseLevelWithHim) {
  LeagueBuilder b;
  b.team(0, 0, 5, 5)
      .batter(12, "Twin", {40, 12, 2, 0, 2, 5, 5, 6})
      .batter(13, "Twain", {40, 12, 2, 0, 2, 5, 5, 6})
      .batter(14, "Less", {40, 10, 2, 0, 1, 5, 5, 4})
      .pitcher(0, "Arm", {500, 20, 50, 10, 40, 4, 5, 5, 0, 0, 10});
  SeasonFigures f = season_figures(b.set());
  FigureLeaders leads = figure_leads(f.leagues[0], Qualifiers{});
  EXPECT_EQ(names(of(leads, FigureCategory::woba)), (std::vector<std::string>{"Twin", "Twain"}));
  EXPECT_EQ(names(of(leads, FigureCategory::pitching_war)), (std::vector<std::string>{"Arm"}));
}

// ---- Careers ---------------------------------------------------------------------------

// Two seasons of one batter and pitcher in leagues of other run levels.
std::vector<LabelledSeason> two_seasons() {
  std::vector<LabelledSeason> seasons(2);
  const Batting first{100, 30, 6, 1, 4, 10, 15, 15}, second{120, 33, 5, 0, 7, 14, 20, 18};
  const Pitching arm1{600, 20, 55, 15, 45, 5, 6, 4, 0, 1, 10}, arm2{450, 22, 50, 18, 30, 6, 3, 5, 1, 0, 9};
  for (std::size_t k = 0; k < 2; ++k) {
    LeagueBuilder b;
    b.team(0, 0, 6, 4, true).batter(12, "Hitter", k == 0 ? first : second).pitcher(0, "Arm", k == 0 ? arm1 : arm2);
    b.batter(13, "Mate", {20, k == 0 ? 5 : 7, 1, 0, 1, 8, 5, 3});
    b.team(0, 1, 4, 6).batter(12, "Rival", {110, 28, 4, 1, 2, 9, 18, 12});
    b.pitcher(0, "Foe", {600, k == 0 ? 25 : 35, 60, 15, 40, 5, 4, 6, 0, 0, 10});
    if (k == 1) {
      // The same players, going on.
      PlayerRecord& hitter = b.set().teams[0].data.players[12];
      test::set_pair(hitter.hist_ab, first.ab, 0);
      test::set_pair(hitter.hist_h, first.h, 0);
      test::set_pair(hitter.hist_2b, first.doubles, 0);
      test::set_pair(hitter.hist_3b, first.triples, 0);
      test::set_pair(hitter.hist_hr, first.hr, 0);
      test::set_pair(hitter.hist_bb, first.bb, 0);
      test::set_pair(hitter.hist_k, first.k, 0);
      hitter.hist_runs = static_cast<std::uint8_t>(first.runs);
      PitcherRecord& arm = b.set().teams[0].data.pitchers[0];
      arm.hist_w = 6, arm.hist_l = 4, arm.hist_sho = 1, arm.hist_g = 10, arm.hist_ip_tenths = 600;
      test::set_pair(arm.hist_h, 55, 0);
      test::set_pair(arm.hist_bb, 15, 0);
      test::set_pair(arm.hist_k, 45, 0);
      test::set_pair(arm.hist_hr, 5, 0);
    }
    seasons[k] = {std::to_string(k + 1), b.set()};
  }
  return seasons;
}

TEST(CareerFigures, AreTheSeasonsWeightedAsTheirPlateAppearancesAndInningsWere) {
  std::vector<LabelledSeason> seasons = two_seasons();
  std::vector<SeasonFigures> figures = history_figures(seasons);
  Careers made = careers(seasons);
  std::size_t hitter = *made.career_of(0, {1, 12}), arm = *made.career_of(0, {1, 0});
  ASSERT_EQ(made.careers[hitter].seasons.size(), 2u);
  ASSERT_EQ(made.careers[arm].seasons.size(), 2u);

  const BatterSeason* b0 = figures[0].batter({1, 12});
  const BatterSeason* b1 = figures[1].batter({1, 12});
  const LeagueConstants& c0 = *figures[0].leagues[0].constants;
  const LeagueConstants& c1 = *figures[1].leagues[0].constants;
  ASSERT_NE(c0.runs_per_plate_appearance, c1.runs_per_plate_appearance);
  const double pa0 = static_cast<double>(b0->plate_appearances), pa1 = static_cast<double>(b1->plate_appearances);
  CareerFigures f = career_figures(made.careers[hitter], by_season(figures));
  ASSERT_EQ(f.seasons.size(), 2u);
  EXPECT_EQ(f.seasons[1].batting, b1);
  EXPECT_EQ(f.plate_appearances, b0->plate_appearances + b1->plate_appearances);
  EXPECT_NEAR(*f.woba, (*b0->woba * pa0 + *b1->woba * pa1) / (pa0 + pa1), 1e-12);
  // wRC+ is each season's, weighted by the runs an average batter would
  // have made in his appearances.
  const double r0 = c0.runs_per_plate_appearance * pa0, r1 = c1.runs_per_plate_appearance * pa1;
  EXPECT_NEAR(*f.wrc_plus, (*b0->wrc_plus * r0 + *b1->wrc_plus * r1) / (r0 + r1), 1e-9);
  EXPECT_NEAR(*f.batting_war, *b0->war + *b1->war, 1e-12);
  // OPS+ of the career's own OBP and SLG, against his leagues' weighted by
  // his plate appearances.
  const double obp = (30 + 10 + 33 + 14) / (pa0 + pa1);
  const double slg = (30 + 6 + 2 * 1 + 3 * 4 + 33 + 5 + 2 * 0 + 3 * 7) / 220.0;
  const double lg_obp = (c0.on_base * pa0 + c1.on_base * pa1) / (pa0 + pa1);
  const double lg_slg = (c0.slugging * pa0 + c1.slugging * pa1) / (pa0 + pa1);
  EXPECT_NEAR(*f.ops_plus, 100 * (obp / lg_obp + slg / lg_slg - 1), 1e-9);
  EXPECT_FALSE(f.era.has_value() || f.pitching_war.has_value());

  const PitcherSeason* p0 = figures[0].pitcher({1, 0});
  const PitcherSeason* p1 = figures[1].pitcher({1, 0});
  CareerFigures g = career_figures(made.careers[arm], by_season(figures));
  EXPECT_EQ(g.outs, 180 + 135);
  EXPECT_NEAR(*g.fip, (*p0->fip * 60 + *p1->fip * 45) / 105, 1e-12);
  EXPECT_NEAR(*g.era, 9.0 * 42 / 105, 1e-12);
  EXPECT_NEAR(*g.era_plus, 100 * ((c0.era * 60 + c1.era * 45) / 105) / *g.era, 1e-9);
  EXPECT_NEAR(*g.pitching_war, *p0->war + *p1->war, 1e-12);
  EXPECT_NEAR(*g.war, *g.pitching_war + *g.batting_war, 1e-12);

  // A career of one season has that season's figures.
  CareerFigures rival = career_figures(made.careers[*made.career_of(0, {2, 12})], by_season(figures));
  const BatterSeason* r = figures[0].batter({2, 12});
  EXPECT_NEAR(*rival.ops_plus, *r->ops_plus, 1e-9);
  EXPECT_NEAR(*rival.wrc_plus, *r->wrc_plus, 1e-9);
}

TEST(CareerFigures, LeadersQualifyOverEnoughSeasonsAndTheirTeamsGames) {
  std::vector<LabelledSeason> seasons = two_seasons();
  std::vector<SeasonFigures> figures = history_figures(seasons);
  Careers made = careers(seasons);
  std::vector<CareerFigures> careers_figures;
  for (const Career& c : made.careers) careers_figures.push_back(career_figures(c, by_season(figures)));
  HistoryFigureLeaders leaders = career_figure_leaders(made, careers_figures, seasons.size(), Qualifiers{});
  // Of two seasons a career needs one, with 3.1 plate appearances and an
  // inning a game of his teams'. Mate's 28 appearances in each of his two
  // careers (his second season has no history: a newcomer again) are short
  // of the 31 of his 10 games, and count for WAR alone.
  auto who = [&](const HistoryFigureLeaders& found, FigureCategory c) {
    std::vector<std::string> out;
    for (const HistoryFigureLeader& l : found[static_cast<std::size_t>(c)])
      out.emplace_back(made.careers[l.career].name.first.bytes());
    std::sort(out.begin(), out.end());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(who(leaders, FigureCategory::ops_plus), (Names{"Hitter", "Rival", "Rival"}));
  EXPECT_EQ(who(leaders, FigureCategory::batting_war), (Names{"Hitter", "Mate", "Mate", "Rival", "Rival"}));
  EXPECT_EQ(who(leaders, FigureCategory::fip), (Names{"Arm", "Foe", "Foe"}));
  // Six innings a game: Arm's 105 in 20 games are short, Foe's 60 in 10 are not.
  HistoryFigureLeaders stricter = career_figure_leaders(made, careers_figures, seasons.size(), Qualifiers{3.1, 6});
  EXPECT_EQ(who(stricter, FigureCategory::fip), (Names{"Foe", "Foe"}));
  EXPECT_EQ(who(stricter, FigureCategory::pitching_war), (Names{"Arm", "Foe", "Foe"}));

  HistoryFigureLeaders best = season_figure_leaders(by_season(figures), made, Qualifiers{});
  const std::vector<HistoryFigureLeader>& woba = best[static_cast<std::size_t>(FigureCategory::woba)];
  ASSERT_FALSE(woba.empty());
  double top = 0;
  for (const SeasonFigures& s : figures) {
    FigureLeaders each = figure_leaders(s.leagues[0], Qualifiers{});
    for (const FigureLeader& l : of(each, FigureCategory::woba)) top = std::max(top, l.figure);
  }
  EXPECT_EQ(woba.front().figure, top);
  EXPECT_TRUE(woba.front().season.has_value());
}

TEST(BlackInk, CountsTheLeadsInTheFiguresAgainstTheLeagueToo) {
  std::vector<LabelledSeason> seasons = two_seasons();
  std::vector<SeasonFigures> figures = history_figures(seasons);
  Careers made = careers(seasons);
  std::vector<std::vector<InkedSeason>> ink = black_ink(seasons, by_season(figures), made, Qualifiers{});
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    FigureLeaders leads = figure_leads(figures[k].leagues[0], Qualifiers{});
    for (std::size_t c = 0; c < kFigureCategories; ++c)
      for (const FigureLeader& l : leads[c]) {
        const std::vector<InkedSeason>& his = ink[*made.career_of(k, l.player)];
        LeaderCategory category = static_cast<FigureCategory>(c);
        EXPECT_NE(std::find_if(his.begin(), his.end(),
                               [&](const InkedSeason& s) { return s.season == k && s.category == category; }),
                  his.end())
            << k << " " << c;
      }
  }
  // Each career's ink in season order, the season's own categories first.
  auto order = [](const InkedSeason& s) {
    return std::pair(s.season, s.category.index() == 0 ? static_cast<int>(std::get<Category>(s.category))
                                                       : 100 + static_cast<int>(std::get<FigureCategory>(s.category)));
  };
  for (const std::vector<InkedSeason>& his : ink)
    for (std::size_t i = 1; i < his.size(); ++i) EXPECT_LT(order(his[i - 1]), order(his[i]));
}

}  // namespace
}  // namespace dw::models
