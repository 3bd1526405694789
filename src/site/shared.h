// What the builders of the pages share: the leagues' and teams' titles, the
// players' names, and the helpers that make tables' columns and cells.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "models/names.h"
#include "models/season.h"
#include "models/statistics.h"
#include "site/table.h"

namespace dw::site {

using models::Season;

// The two leagues in the order the reports take them.
struct LeagueInfo {
  const models::SeasonLeague& data;
  int index;             // 0 the first league, 1 the second
  const char* key;       // in ids and file names
  const char* fallback;  // the title of a league without a name
};
std::array<LeagueInfo, 2> leagues(const Season& season);

std::string league_title(const LeagueInfo& league);
// Both leagues' titles: the site's own.
std::string site_title(const Season& season);
// A team as its league names it; a team without a name is shown by number.
std::string team_title(const models::FileText& name, int number);
std::string team_title(const Season& season, int number);
// A loaded team's title, as its page is headed: its own file's name for
// it, else its league's.
std::string team_title(const Season& season, const models::Team& team);
// A player's name parts, one space between them when both are there.
std::string player_name(const models::PlayerName& name);
// A position code's name without its padding ("1B", "P").
std::string position_text(unsigned code);
// A player's two positions, "1B, CF" (a comma, since four names hold a
// slash); one, "P", when they are the same.
std::string positions_text(unsigned first, unsigned second);
// What a position's name stands for: "first base", "catcher or outfield".
const char* position_meaning(unsigned code);
// What a hand's letter stands for: "left", "right", "switch".
const char* hand_meaning(char letter);

// A column of figures, of text, and the column whose cells head the rows.
Column col(std::string label, std::string title = "");
Column text_col(std::string label, std::string title = "");
Column head_col(std::string label, bool numeric = false);
// A column with what the data dictionary says of it, where its title does
// not say it or it has none.
Column with_meaning(Column column, std::string meaning);

Table make_table(std::string id, std::string caption, std::string csv_path,
                 std::vector<Column> columns);

Cell blank();
Cell average_cell(float value);

// Columns that many tables have, with what the data dictionary says of them.
Column name_column();               // the player's name, heading the row
Column team_column(bool heads_row);  // the team's name
Column bats_column();
Column throws_column();
// The nine ratings, Pwr to Streak, and a player's.
std::vector<Column> rating_columns();
std::vector<Cell> rating_cells(const models::Ratings& ratings);

// The figures of a batting line as every batting table shows them, AB to
// BAvg; the period's runs, runs batted in and stolen bases come from
// `counters`, blank without one (a line against one hand has none).
std::vector<Column> batting_figure_columns();
std::vector<Cell> batting_figure_cells(const BattingLine& line, const models::BattingRow* counters);
// The figures of a pitching line every pitching table shows, W to K.
std::vector<Column> pitching_figure_columns();
std::vector<Cell> pitching_figure_cells(const models::PitchingRow& q);

}  // namespace dw::site
