// The statistics of a team's players: the rows of the season and historical
// statistics reports, of the ratings listing, and of the team pages' tables.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/stats.h"
#include "data/team.h"
#include "models/names.h"

namespace dw::models {

// Which block of a record a line is made from.
enum class Period { season, historical };

// A player's nine 4-bit ratings.
struct Ratings {
  unsigned power = 0, speed = 0, bunting = 0, hit_and_run = 0, range = 0, arm = 0, clutch = 0,
           injury = 0, streak = 0;
};

// One player's batting of one period.
struct BattingRow {
  PlayerId player;
  PlayerName name;
  unsigned position1 = 0, position2 = 0;  // position codes (position_name names them)
  BattingLine line;                       // against both hands of pitcher, with the averages
  BattingLine vs_left, vs_right;          // against each hand alone
  int runs = 0, rbi = 0, sb = 0, cs = 0;  // the period's byte counters, with their signedness
  char bats = 'L';
  Ratings ratings;
  std::optional<int> disabled_days;  // days left, for a player on the disabled list
};

// One pitching record's figures of one period. The season's earned run
// average comes from its earned runs and innings, the historical one is the
// record's own; the historical block keeps no earned runs (`earned` 0).
struct PitchingRow {
  PlayerId player;  // the pitching record's roster slot
  PlayerName name;
  int wins = 0, losses = 0, games = 0, complete = 0, started = 0, saves = 0, shutouts = 0;
  int hits = 0, homers = 0, walks = 0, strikeouts = 0;
  std::uint16_t ip_tenths = 0;  // innings times ten, as stored
  double innings = 0;
  int earned = 0;
  float era = 0;
  unsigned endurance = 0;
  char throws = 'L';
};

// The rows of one player and one pitching record (0..11) of the team
// numbered `team`.
BattingRow batting_row(const TeamData& data, int team, int slot, Period period);
PitchingRow pitching_row(const TeamData& data, int team, int record, Period period);

// A pitching record's season line where it is a pitcher's: he is listed as a
// pitcher (has_pitching_line) or pitched in a game this season. None for a
// roster slot past the pitching records. His career, his league's totals
// and his figures against the league all take a season's pitchers so.
std::optional<PitchingRow> season_pitching(const TeamData& data, int team, int record);

// The season statistics report: every roster slot, every pitching record,
// and the totals of both.
struct SeasonStatistics {
  FileText team_name;
  std::vector<BattingRow> batting;
  SeasonBattingTotals batting_totals;
  std::vector<PitchingRow> pitching;
  SeasonPitchingTotals pitching_totals;
};
SeasonStatistics season_statistics(const TeamData& data, int team);

// The historical statistics report.
struct HistoricalStatistics {
  FileText team_name;
  std::vector<BattingRow> batting;
  std::vector<PitchingRow> pitching;
};
HistoricalStatistics historical_statistics(const TeamData& data, int team);

// The ratings listing: every roster slot with his historical batting, and
// the historical pitching line of those who are listed as pitchers and have
// a pitching record (has_pitching_line).
struct RatingsRow {
  BattingRow batting;
  std::optional<PitchingRow> pitching;
};
struct RatingsListing {
  FileText team_name;
  std::vector<RatingsRow> players;
};
RatingsListing ratings_listing(const TeamData& data, int team);

}  // namespace dw::models
