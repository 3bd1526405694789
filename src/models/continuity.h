// Who a player or a team of a season is among the seasons before: the rules
// that follow a career and a franchise from season to season, a season at a
// time. Whoever keeps a history runs them: the archive at every add and
// remove, a history made in memory over all its seasons.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/team.h"
#include "models/names.h"

namespace dw::models {

// Why a career began where it did.
enum class CareerStart {
  first,           // no player of an earlier season has his name and hands
  no_history,      // his historical figures are all zero: a newcomer
  history_breaks,  // no earlier namesake's figures lead to his history
  tie,             // the history of more than one namesake leads to his,
                   // or his and another's lead from the same namesake
};

// A player's records of one season, as the career rule compares them.
struct CareerRecords {
  PlayerRecord player{};
  std::optional<PitcherRecord> pitcher;  // his roster slot's: slots 0..11 have one
};

// Whether a player's records hold historical figures (any of those the
// career rule compares): one without them has played no season before.
bool has_history(const CareerRecords& records);

// A roster slot that holds a player: one with a name.
inline bool has_player(const PlayerRecord& p) { return p.name1[0] != '\0' || p.name2[0] != '\0'; }

// The rule that follows players. Two records of different seasons are the
// same player when their names (both parts, byte for byte), batting side and
// throwing hand are the same, the later one has historical figures, and
// those figures are the earlier one's historical figures plus its season's
// (each count summed as the files sum it: held at the field's limits, or
// wrapped around): batting's runs, runs batted in, steals, caught stealing
// and the at-bats, hits, doubles, triples, home runs, walks and strikeouts
// against each hand; where both have a pitching record, its wins, losses,
// games, complete games, starts, shutouts, saves, and the hits, walks,
// strikeouts and home runs against each hand. The earlier record is his
// latest season before; where one record continues several namesakes, or
// several continue one, none is taken and each begins a career.
class CareerRule {
 public:
  using Id = std::int64_t;
  // Both name parts, batting side and throwing hand: what tells namesakes
  // from other players.
  using Identity = std::array<std::string, 4>;
  static Identity identity_of(const PlayerRecord& p);

  // A career of the seasons before those still to come, with its latest
  // record. Every career of an identity must be known before a season that
  // holds the identity is given.
  void known(Id career, const CareerRecords& latest);

  struct Outcome {
    Id career = 0;
    bool began = false;  // a career that begins with this record
    CareerStart start = CareerStart::first;
  };
  // The careers of one season's players, in the order given: each goes on
  // with a known career or begins one, numbered by `begin`, which is called
  // in order for each record that begins a career, with its index and why.
  // The season's records then are their careers' latest.
  std::vector<Outcome> season(const std::vector<CareerRecords>& players,
                              const std::function<Id(std::size_t, CareerStart)>& begin);

 private:
  std::map<Identity, std::vector<Id>> by_identity_;
  std::map<Id, CareerRecords> latest_;
};

// A team of a season as the franchise rule compares it.
struct FranchiseTeam {
  std::string base_name;  // of its team file, as the league file has it
  FileText name;          // as the league file names it
};

// The rule that follows teams. A team of a season continues the franchise
// whose latest team has the same team file base name, letter case ignored;
// failing that, the one whose latest team had the same name, byte for byte;
// else it is a franchise of its own. A franchise has one team a season, and
// the franchises are tried in the order they began.
class FranchiseRule {
 public:
  using Id = std::int64_t;
  // A franchise of the seasons before, with its latest team; given in the
  // order the franchises began.
  void known(Id franchise, const FranchiseTeam& latest);

  struct Outcome {
    Id franchise = 0;
    bool began = false;
  };
  // The franchises of one season's teams, given in the team list's order;
  // `begin` numbers each franchise that begins, in that order.
  std::vector<Outcome> season(const std::vector<FranchiseTeam>& teams, const std::function<Id(std::size_t)>& begin);

  // Each franchise's latest team, in the order they began.
  struct Tip {
    Id franchise;
    FranchiseTeam latest;
  };
  const std::vector<Tip>& tips() const { return tips_; }

 private:
  std::vector<Tip> tips_;
};

}  // namespace dw::models
