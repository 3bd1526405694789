/*
 * Ranks players by seven figures measured against the league, such as OPS+ and FIP: in one
 * league's season, over whole careers, and among the single seasons of an archive. The candidates
 * for each category are gathered, sorted by rank(), then cut by keep_ten(), or by figure_leads()
 * to those level with the first. The lists sit in arrays indexed by FigureCategory's value, which
 * ties a category to its place in them. season_figure_leaders() builds on figure_leaders(), while
 * careers qualify on their summed totals.
 */
#include "models/figure_leaders.h"

#include <algorithm>

namespace dw::models {

namespace {

// Indexed by FigureCategory's value, so the entries must stand in the enum's order: fip is 5 there
// and Figure::fip is entry 5 here. Two entries swapped would still compile and would put the wrong
// text over a list.
constexpr std::array<Figure, kFigureCategories> kFigureOf{Figure::ops_plus, Figure::woba,      Figure::wrc_plus,
                                                          Figure::batting_war, Figure::era_plus, Figure::fip,
                                                          Figure::pitching_war};

// One half of the pair is enough; a player is nameless when both are empty.
bool named(const PlayerName& name) { return !name.first.empty() || !name.second.empty(); }

// Empty for a pitcher's category and where the season gives the batter no figure; ranked() skips
// him in either case.
std::optional<double> batter_figure(FigureCategory category, const BatterSeason& b) {
  switch (category) {
    case FigureCategory::ops_plus: return b.ops_plus;
    case FigureCategory::woba: return b.woba;
    case FigureCategory::wrc_plus: return b.wrc_plus;
    case FigureCategory::batting_war: return b.war;
    default: return std::nullopt;
  }
}

std::optional<double> pitcher_figure(FigureCategory category, const PitcherSeason& p) {
  switch (category) {
    case FigureCategory::era_plus: return p.era_plus;
    case FigureCategory::fip: return p.fip;
    case FigureCategory::pitching_war: return p.war;
    default: return std::nullopt;
  }
}

// With no default, unlike the two above, a compiler that checks switches can point out a category
// added to the enum but not here. The last return serves a value outside the enum.
std::optional<double> career_figure(FigureCategory category, const CareerFigures& f) {
  switch (category) {
    case FigureCategory::ops_plus: return f.ops_plus;
    case FigureCategory::woba: return f.woba;
    case FigureCategory::wrc_plus: return f.wrc_plus;
    case FigureCategory::batting_war: return f.batting_war;
    case FigureCategory::era_plus: return f.era_plus;
    case FigureCategory::fip: return f.fip;
    case FigureCategory::pitching_war: return f.pitching_war;
  }
  return std::nullopt;
}

// Best first, a stable sort: ties stay in the order given.
template <typename Leader>
void rank(std::array<std::vector<Leader>, kFigureCategories>& leaders) {
  for (std::size_t c = 0; c < kFigureCategories; ++c) {
    // The comparison is strict both ways, as std::stable_sort requires: FIPs of 3.10, 2.85 and
    // 3.10 become 2.85, then the two 3.10s in their old order.
    bool lowest = lowest_first(static_cast<FigureCategory>(c));
    std::stable_sort(leaders[c].begin(), leaders[c].end(), [lowest](const Leader& x, const Leader& y) {
      return lowest ? x.figure < y.figure : x.figure > y.figure;
    });
  }
}

// Must follow rank(), since it cuts from the end; a shorter list is left as it is.
template <typename Leader>
void keep_ten(std::array<std::vector<Leader>, kFigureCategories>& leaders) {
  for (std::vector<Leader>& list : leaders)
    if (list.size() > kLeaders) list.resize(kLeaders);
}

// Every named player of the league with the figure, best first.
FigureLeaders ranked(const LeagueSeason& league, const Qualifiers& q) {
  // Returned uncut, because figure_leads() needs everyone level with the first, even when they
  // number more than kLeaders.
  FigureLeaders found;
  for (std::size_t c = 0; c < kFigureCategories; ++c) {
    auto category = static_cast<FigureCategory>(c);
    if (batting_category(category)) {
      for (const BatterSeason& b : league.batters) {
        std::optional<double> figure = batter_figure(category, b);
        // WAR skips the qualifiers below, so this is the one test of playing time it meets.
        if (!figure || !named(b.row.name) || b.plate_appearances <= 0) continue;
        if (rate_category(category) && !qualifies_as_batter(b.plate_appearances, b.team_games, q)) continue;
        found[c].push_back({b.row.player, b.row.name, *figure, b.plate_appearances, 0});
      }
    } else {
      for (const PitcherSeason& p : league.pitchers) {
        std::optional<double> figure = pitcher_figure(category, p);
        if (!figure || !named(p.row.name) || p.outs <= 0) continue;
        if (rate_category(category) && !qualifies_as_pitcher(p.row.ip_tenths, p.team_games, q)) continue;
        found[c].push_back({p.row.player, p.row.name, *figure, 0, p.outs});
      }
    }
  }
  rank(found);
  return found;
}

}  // namespace

Figure figure_of(FigureCategory category) { return kFigureOf[static_cast<std::size_t>(category)]; }

bool batting_category(FigureCategory category) {
  return category == FigureCategory::ops_plus || category == FigureCategory::woba ||
         category == FigureCategory::wrc_plus || category == FigureCategory::batting_war;
}

bool lowest_first(FigureCategory category) { return category == FigureCategory::fip; }

bool rate_category(FigureCategory category) {
  return category != FigureCategory::batting_war && category != FigureCategory::pitching_war;
}

FigureLeaders figure_leaders(const LeagueSeason& league, const Qualifiers& qualifiers) {
  FigureLeaders leaders = ranked(league, qualifiers);
  keep_ten(leaders);
  return leaders;
}

FigureLeaders figure_leads(const LeagueSeason& league, const Qualifiers& qualifiers) {
  FigureLeaders leads = ranked(league, qualifiers);
  for (std::vector<FigureLeader>& list : leads) {
    // On an empty list the predicate is not called, so front() is not touched and the erase
    // removes nothing. With 160, 160 and 155 the search stops at 155 and two remain.
    auto level = std::find_if(list.begin(), list.end(),
                              [&](const FigureLeader& l) { return l.figure != list.front().figure; });
    list.erase(level, list.end());
  }
  return leads;
}

HistoryFigureLeaders career_figure_leaders(const Careers& careers, const std::vector<CareerFigures>& figures,
                                           std::size_t season_count, const Qualifiers& q) {
  HistoryFigureLeaders found;
  // For 7 seasons this is (7 + 1) / 2 = 4; from 10 seasons on it is 5.
  const std::size_t long_enough = career_seasons_to_qualify(season_count);
  // figures[i] belongs to careers.careers[i], so both must run in the same order; what the longer
  // one has beyond the shorter is left out.
  for (std::size_t i = 0; i < careers.careers.size() && i < figures.size(); ++i) {
    const CareerFigures& f = figures[i];
    const CareerTotals t = career_totals(careers.careers[i]);
    const bool batter = careers.careers[i].seasons.size() >= long_enough &&
                        qualifies_as_batter(t.ab + t.bb, t.team_games, q);
    // Judged over the seasons he pitched and those teams' games, not the whole career: where 5 are
    // asked, a man of 12 seasons who pitched in 3 does not qualify for ERA+ or FIP.
    const bool pitcher =
        t.pitching_seasons >= long_enough && qualifies_as_pitcher(t.ip_tenths, t.pitching_team_games, q);
    for (std::size_t c = 0; c < kFigureCategories; ++c) {
      auto category = static_cast<FigureCategory>(c);
      std::optional<double> figure = career_figure(category, f);
      // The amount tested follows the category, so a pitcher who never batted is kept out of
      // batting WAR and can still be listed for pitching WAR.
      if (!figure || (batting_category(category) ? f.plate_appearances : f.outs) <= 0) continue;
      if (rate_category(category) && !(batting_category(category) ? batter : pitcher)) continue;
      found[c].push_back({i, std::nullopt, 0, *figure, f.plate_appearances, f.outs});
    }
  }
  rank(found);
  keep_ten(found);
  return found;
}

HistoryFigureLeaders season_figure_leaders(const FiguresBySeason& figures, const Careers& careers,
                                           const Qualifiers& qualifiers) {
  // The best of all seasons are among the best of their own season and
  // league.
  HistoryFigureLeaders found;
  for (std::size_t k = 0; k < figures.size(); ++k)
    for (const LeagueSeason& league : figures[k]->leagues) {
      // k is also the season index given to career_of(), so `figures` must run in the season order
      // the careers were built with.
      FigureLeaders leaders = figure_leaders(league, qualifiers);
      for (std::size_t c = 0; c < kFigureCategories; ++c)
        for (const FigureLeader& l : leaders[c])
          if (std::optional<std::size_t> career = careers.career_of(k, l.player))
            found[c].push_back({*career, k, l.player.team, l.figure, l.plate_appearances, l.outs});
    }
  // Each league's run is already in order but the joined list is not, hence a second sort before
  // the cut.
  rank(found);
  keep_ten(found);
  return found;
}

}  // namespace dw::models
