/*
 * Works out the rates the files do not hold and gathers one roster slot's figures into a card.
 * player_card takes its rows from batting_row and pitching_row, then passes them to on_base and
 * pitching_rates, whose row versions hand over to those that take plain counts, so a season and a
 * career share one formula.
 */
#include "models/player.h"

namespace dw::models {

OnBase on_base(const BattingLine& line) { return on_base(line.ab, line.h, line.bb, line.savg); }

// With 500 at-bats, 150 hits and 50 walks the on-base percentage is 200 / 550, about .364;
// slugging of .450 makes the sum about .814.
OnBase on_base(long at_bats, long hits, long walks, float slugging) {
  OnBase o;
  o.on_base = quotient(static_cast<double>(hits + walks), static_cast<double>(at_bats + walks));
  o.plus_slugging = static_cast<float>(double{o.on_base} + double{slugging});
  return o;
}

PitchingRates pitching_rates(const PitchingRow& row) {
  return pitching_rates(row.hits, row.walks, row.strikeouts, row.innings);
}

PitchingRates pitching_rates(long hits, long walks, long strikeouts, double innings) {
  return {quotient(static_cast<double>(hits + walks), innings),
          quotient(static_cast<double>(strikeouts) * 9.0, innings)};
}

// Adding 5 before the division by 10 rounds to the nearest out: 63 tenths give 194 / 10, so 19
// outs, and 67 give 206 / 10, so 20.
int whole_outs(std::uint16_t ip_tenths) { return (ip_tenths * 3 + 5) / 10; }

PlayerCard player_card(const TeamData& data, int team, int slot) {
  PlayerCard card;
  card.season = batting_row(data, team, slot, Period::season);
  card.historical = batting_row(data, team, slot, Period::historical);
  const BattingRow& h = card.historical;
  card.player = h.player;
  card.name = h.name;
  card.team_name = FileText(data.team_name);
  card.position1 = h.position1;
  card.position2 = h.position2;
  card.bats = h.bats;
  card.throws = throws_letter(data.players[slot]);
  card.ratings = h.ratings;
  card.disabled_days = h.disabled_days;
  card.season_on_base = on_base(card.season.line);
  card.historical_on_base = on_base(h.line);
  card.vs_left_on_base = on_base(h.vs_left);
  card.vs_right_on_base = on_base(h.vs_right);
  // Later slots have no pitching record to index, and their card's pitching stays empty.
  if (slot < kPitchingRecords) {
    PlayerCard::Pitching& p = card.pitching.emplace();
    p.season = pitching_row(data, team, slot, Period::season);
    p.historical = pitching_row(data, team, slot, Period::historical);
    p.season_rates = pitching_rates(p.season);
    p.historical_rates = pitching_rates(p.historical);
  }
  return card;
}

}  // namespace dw::models
