// One season as every output shows it, made once: both leagues, each team
// with the models of the catalogue's team reports and a card of each of its
// players, the models of the whole season (standings, schedule, leaders),
// and its figures against each league with the award races. The site, its
// data and the archive's site read it, and the printer its league files'
// part; none of them reads the records.
#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <variant>
#include <vector>

#include "models/awards.h"
#include "models/catalogue.h"
#include "models/context.h"
#include "models/leaders.h"
#include "models/league_set.h"
#include "models/names.h"
#include "models/player.h"

namespace dw::models {

// The model an entry keeps of each team, and of the season; std::monostate
// for an entry without one.
template <class R>
struct TeamModelOf {
  using type = std::monostate;
};
template <catalogue::HasTeamModel R>
struct TeamModelOf<R> {
  using type = typename R::TeamModel;
};
template <class R>
struct SeasonModelOf {
  using type = std::monostate;
};
template <catalogue::HasLeagueModel R>
struct SeasonModelOf<R> {
  using type = typename R::LeagueModel;
};
template <catalogue::HasSeasonModel R>
struct SeasonModelOf<R> {
  using type = typename R::SeasonModel;
};

// The models of every entry of a list, one kind: the one of entry R is
// of<R>().
template <template <class> class Of, class List>
struct ModelsOf;
template <template <class> class Of, class... R>
struct ModelsOf<Of, catalogue::ReportList<R...>> {
  std::tuple<typename Of<R>::type...> models;
  template <class X>
  const auto& of() const {
    return std::get<catalogue::ReportList<R...>::template index_of<X>()>(models);
  }
  template <class X>
  auto& of() {
    return std::get<catalogue::ReportList<R...>::template index_of<X>()>(models);
  }
};

// A team slot of a league.
struct LeagueSlot {
  FileText team_file;  // its team file's base name; empty for a slot without a team
  FileText team_name;  // as the league file names the team
  int wins = 0, losses = 0;
};

struct SeasonLeague {
  FileText name;
  std::array<LeagueSlot, kTeamSlots> slots;
};

// A team whose file was loaded.
struct Team {
  int number = 0;
  FileText name;                    // as its own file names it
  std::vector<PlayerCard> players;  // every roster slot, in order
  ModelsOf<TeamModelOf, catalogue::Reports> reports;

  template <class R>
  const auto& model() const { return reports.template of<R>(); }
};

struct Season {
  std::array<SeasonLeague, 2> leagues;  // dh.lgu, then nondh.lgu
  std::vector<Team> teams;              // as the league set has them
  ModelsOf<SeasonModelOf, catalogue::Reports> reports;
  // What its leaders ask of a player, its figures against each league, and
  // each league's award races. A season of its own counts as newcomers
  // those whose records hold no figures of seasons before; an archive's
  // site sets its races again from its careers.
  Qualifiers qualifiers;
  SeasonFigures figures;
  std::array<AwardRaces, 2> races;

  template <class R>
  const auto& model() const { return reports.template of<R>(); }
  // The slot of a team number; nullptr for a number that is none.
  const LeagueSlot* slot(int number) const;
};

// The season of the league set: each model made once, the leaders with
// these qualifiers.
Season season_model(const LeagueSet& set, const Qualifiers& qualifiers = {});

}  // namespace dw::models
