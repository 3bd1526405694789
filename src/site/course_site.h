// The pages of a season's course (the catalogue's Scores, BoxScores, Race,
// Transactions and GameLog): each team's game log, a box score for every
// day's games, the scores day by day, the divisions' race with each team's
// streak and last ten, and the season's transactions and milestones; laid
// out from models::SeasonCourse alone. A season an archive kept day by day
// has them all; a season kept once, the course of its one state.
#pragma once

#include <string>
#include <vector>

#include "models/course.h"
#include "site/page.h"
#include "site/site.h"

namespace dw::site {

// Sets where the course's pages are: each team's game log ("games/TEAM.html",
// for the teams that have a page) and each day's box scores ("box/62-TEAM.html",
// the day's number and the first team's page name).
void add_course_paths(SitePaths& paths, const models::SeasonCourse& course);

// "JUN 1", or "MAY 31 – OCT 30" for a span of days; "a day unknown".
std::string days_text(std::optional<int> first, std::optional<int> last);
// A team's or a player's cell, linking the page the season's site has.
Cell team_cell(const SitePaths& paths, const models::FileText& name, int number);
Cell player_cell(const SitePaths& paths, const models::CourseName& who);

// ---- The tables, as the pages show them -----------------------------------

// A team's game log: a line a day's games or a span of days, for a page
// whose way to the season's top is `root`.
Table game_log_table(const SitePaths& paths, const models::SeasonCourse& course, const models::TeamLog& log,
                     const std::string& root);

// A day's games: the line score, and each side's batting and pitching.
struct BoxTables {
  Table line;
  std::vector<Table> batting, pitching;  // a side each, in the line's order
};
BoxTables box_tables(const SitePaths& paths, const models::DayGames& games);

// Every game of a month (0 April .. 6 October) that the course rebuilt,
// linking its box score; and every box score line of the season, batting and
// pitching, which their CSV files hold.
Table scores_table(const SitePaths& paths, const models::SeasonCourse& course, int month);
Table box_batting_table(const SitePaths& paths, const models::SeasonCourse& course);
Table box_pitching_table(const SitePaths& paths, const models::SeasonCourse& course);
// The spans of days kept without a day between them: each team's won, lost
// and runs over each.
Table spans_table(const SitePaths& paths, const models::SeasonCourse& course);

// A division's games behind by day, and every team's record, streak and
// last ten.
Table race_table(const SitePaths& paths, const models::DivisionCourse& division, const std::string& league);
Table form_table(const SitePaths& paths, const models::SeasonCourse& course);

// A transaction's cells: its date, kind, player, the team he left and the
// one he joined, linking the season's pages (a team of the season before,
// and one who retired, link none).
std::vector<Column> transaction_columns();
std::vector<Cell> transaction_cells(const SitePaths& paths, const models::Transaction& t);
// The season's transactions, newest first.
Table transactions_table(const SitePaths& paths, const models::SeasonCourse& course);
// The milestones of the season, newest first.
Table milestones_table(const SitePaths& paths, const models::SeasonCourse& course);

// What a transaction and a milestone say in a sentence, for the feed and the
// digest: "Lark Ada (Harbor City): placed on the disabled list, 15 days".
std::string transaction_sentence(const models::Transaction& t);
std::string milestone_sentence(const models::Milestone& m);
// A day's games as a line of scores: "Harbor City 5, Oak Hollow 3".
std::string score_text(const models::DayGames& games);

// ---- The pages ----------------------------------------------------------------

// The box scores of the spans from `first` to before `end`: a season kept
// every day has thousands, which an archive's site makes side by side.
void add_box_pages(SiteParts& site, const Chrome& chrome, const SitePaths& paths, const models::SeasonCourse& course,
                   std::size_t first, std::size_t end);

}  // namespace dw::site
