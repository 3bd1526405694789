/*
 * Makes the rows of batting and pitching figures from a team's records, for the season or for the
 * historical block. batting_row and pitching_row read one record each, and the report models below
 * call them over the roster slots and pitching records in order, so a row's position in the
 * statistics lists is its slot or record number. The slot is not checked by these two functions;
 * the callers keep it in range.
 */
#include "models/statistics.h"

namespace dw::models {

namespace {

PlayerName name_of(const PlayerRecord& p) { return {FileText(p.name1), FileText(p.name2)}; }

}  // namespace

BattingRow batting_row(const TeamData& data, int team, int slot, Period period) {
  const PlayerRecord& p = data.players[slot];
  bool season = period == Period::season;
  // Both functions take the same arguments, so one pointer serves the three calls below: -1 asks
  // for both hands together, 0 for left-handed pitchers and 1 for right-handed ones.
  auto line = season ? season_batting_line : historical_batting_line;
  BattingRow row;
  row.player = {team, slot};
  row.name = name_of(p);
  // One byte holds both codes, the first in its low half: 0x52 gives position1 2 and position2 5.
  row.position1 = low4(p.positions);
  row.position2 = high4(p.positions);
  row.line = line(p, -1);
  row.vs_left = line(p, 0);
  row.vs_right = line(p, 1);
  row.runs = season ? p.season_runs : p.hist_runs;
  row.rbi = season ? p.season_rbi : p.hist_rbi;
  row.sb = season ? p.season_sb : p.hist_sb;
  row.cs = season ? p.season_cs : p.hist_cs;
  row.bats = bats_letter(p);
  // The values fill Ratings by position, so they must follow the order of its fields. Which half
  // of a byte comes first varies: power is a high half, bunting a low one.
  row.ratings = {high4(p.power_speed),   low4(p.power_speed), low4(p.bunt_hitrun),
                 high4(p.bunt_hitrun),   high4(p.range_arm),  low4(p.range_arm),
                 low4(p.clutch),         low4(p.injury_streak), high4(p.injury_streak)};
  if (on_disabled_list(p)) row.disabled_days = p.dl_days;
  return row;
}

// One index serves both arrays: the pitcher's name and throwing hand come from the player in the
// roster slot of the same number.
PitchingRow pitching_row(const TeamData& data, int team, int record, Period period) {
  const PitcherRecord& q = data.pitchers[record];
  const PlayerRecord& p = data.players[record];
  PitchingRow row;
  row.player = {team, record};
  row.name = name_of(p);
  if (period == Period::season) {
    SeasonPitchingLine line = season_pitching_line(q);
    row.wins = q.season_w, row.losses = q.season_l, row.games = q.season_g;
    row.complete = q.season_cg, row.started = q.season_gs, row.saves = q.season_sv;
    row.shutouts = q.season_sho;
    row.hits = line.h, row.homers = line.hr, row.walks = line.bb, row.strikeouts = line.k;
    row.ip_tenths = q.season_ip_tenths;
    row.earned = q.season_er;
    row.era = line.era;
  } else {
    row.wins = q.hist_w, row.losses = q.hist_l, row.games = q.hist_g;
    row.complete = q.hist_cg, row.started = q.hist_gs, row.saves = q.hist_sv;
    row.shutouts = q.hist_sho;
    row.hits = sum16(q.hist_h), row.homers = sum16(q.hist_hr), row.walks = sum16(q.hist_bb);
    row.strikeouts = sum16(q.hist_k);
    row.ip_tenths = q.hist_ip_tenths;
    // The average is stored in hundredths, so 345 becomes 3.45; `earned` keeps its 0 in this
    // branch.
    row.era = era_from_hundredths(q.hist_era_x100);
  }
  row.innings = innings_from_tenths(row.ip_tenths);
  row.endurance = high4(q.endurance);
  row.throws = throws_letter(p);
  return row;
}

std::optional<PitchingRow> season_pitching(const TeamData& data, int team, int record) {
  // This must come before pitching_row, which indexes the records with the number as given.
  if (record < 0 || record >= kPitchingRecords) return std::nullopt;
  PitchingRow row = pitching_row(data, team, record, Period::season);
  // Either sign is enough: a player not listed as a pitcher still gets a row once he has a game
  // this season.
  if (!has_pitching_line(data, record) && row.games <= 0) return std::nullopt;
  return row;
}

SeasonStatistics season_statistics(const TeamData& data, int team) {
  SeasonStatistics s;
  s.team_name = FileText(data.team_name);
  s.batting.reserve(kRosterSlots);
  s.pitching.reserve(kPitchingRecords);
  for (int slot = 0; slot < kRosterSlots; ++slot)
    s.batting.push_back(batting_row(data, team, slot, Period::season));
  s.batting_totals = season_batting_totals(data);
  for (int record = 0; record < kPitchingRecords; ++record)
    s.pitching.push_back(pitching_row(data, team, record, Period::season));
  s.pitching_totals = season_pitching_totals(data);
  return s;
}

HistoricalStatistics historical_statistics(const TeamData& data, int team) {
  HistoricalStatistics s;
  s.team_name = FileText(data.team_name);
  s.batting.reserve(kRosterSlots);
  s.pitching.reserve(kPitchingRecords);
  for (int slot = 0; slot < kRosterSlots; ++slot)
    s.batting.push_back(batting_row(data, team, slot, Period::historical));
  for (int record = 0; record < kPitchingRecords; ++record)
    s.pitching.push_back(pitching_row(data, team, record, Period::historical));
  return s;
}

RatingsListing ratings_listing(const TeamData& data, int team) {
  RatingsListing listing;
  listing.team_name = FileText(data.team_name);
  listing.players.reserve(kRosterSlots);
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    RatingsRow& row = listing.players.emplace_back();
    row.batting = batting_row(data, team, slot, Period::historical);
    // The test also keeps slots past the pitching records away from pitching_row, as the roster is
    // longer than they are.
    if (has_pitching_line(data, slot)) row.pitching = pitching_row(data, team, slot, Period::historical);
  }
  return listing;
}

}  // namespace dw::models
