// The award races: each league's top ten for its most valuable player, its
// pitcher of the year and its newcomer of the year.
#include "models/awards.h"
#include "models/catalogue.h"
#include "site/categories.h"
#include "site/figures.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::AwardEntry;
using models::Figure;

// Turns the award races of a season into tables and a page of them. Each race pairs a key and a
// title with the figure its scores are shown as and, through a pointer to member, with its list in
// a league's AwardRaces, so that race_table serves them all. award_tables makes one league's
// tables, and the page calls it for each league, joins the HTML and hands the same tables to
// add_page. The scores come ready made from the season's races.
struct Race {
  const char* key;
  const char* title;
  Figure figure;
  std::vector<AwardEntry> models::AwardRaces::*entries;
};
// The order here is the order of the tables on the page, and award_tables fills its result by
// index, so AwardTables needs a place for each row. A key is part of a table's id and of its CSV
// file's name: changing it changes both.
constexpr Race kRaces[] = {
    {"most-valuable", "most valuable player", Figure::batting_war, &models::AwardRaces::most_valuable},
    {"pitcher", "pitcher of the year", Figure::cy_young, &models::AwardRaces::pitcher},
    {"newcomer", "newcomer of the year", Figure::batting_war, &models::AwardRaces::newcomer},
};

// Both races by WAR name batting_war as their figure, though their scores add the pitching WAR.
// Only the title and the meaning are replaced to say so; the rest of the column stays that of
// batting WAR.
Column race_figure_column(const Race& race) {
  if (race.figure == Figure::cy_young) return figure_column(Figure::cy_young);
  // A race by WAR counts it at the plate and on the mound together.
  Column war = figure_column(Figure::batting_war);
  war.title = std::string("Wins above replacement, batting and pitching, ") + models::kEstimateLabel;
  war.meaning = "Wins above replacement, " + std::string(models::kEstimateLabel) +
                ": his batting WAR and his pitching WAR together, each as the data page writes it out";
  return war;
}

Table race_table(const Season& season, const SitePaths& paths, const LeagueInfo& league, const Race& race,
                 const std::vector<AwardEntry>& entries) {
  // League and race are both in the id and the file name, so the two leagues' tables for one race
  // don't collide.
  Table t = make_table(std::string("awards-") + league.key + "-" + race.key, league_title(league) + ": " + race.title,
                       std::string("csv/awards-") + league.key + "-" + race.key + ".csv",
                       {with_meaning(col("#", "Rank"), "The rank: equal figures share one (1, 2, 2, 4)"),
                        with_meaning(head_col("Player"), "The player's name"), team_column(false),
                        race_figure_column(race)});
  for (const AwardEntry& e : entries) {
    int number = e.player.team;
    // The blank cell keeps the rank's place, so that the four cells line up with the four columns.
    t.rows.push_back({{blank(), name_cell(player_name(e.name), paths.player(e.player)),
                       name_cell(team_title(season, number), paths.team(number)),
                       figure_value_cell(race.figure, e.score)},
                      ""});
  }
  // Ranks go by the last column, index 3 of four, which is the score; a column added after it
  // would be ranked by instead. This has to follow the loop, once the rows are in.
  rank_rows(t, t.columns.size() - 1);
  return t;
}

}  // namespace

// One index picks both the league and its races, so the two lists must be in the same order. An
// index out of range throws, and so does a negative one, which the cast turns into a huge number.
AwardTables award_tables(const Season& season, const SitePaths& paths, int league_index) {
  LeagueInfo league = leagues(season).at(static_cast<std::size_t>(league_index));
  const models::AwardRaces& races = season.races.at(static_cast<std::size_t>(league_index));
  AwardTables tables;
  for (std::size_t r = 0; r < std::size(kRaces); ++r)
    tables.at(r) = race_table(season, paths, league, kRaces[r], races.*kRaces[r].entries);
  return tables;
}

}  // namespace dw::site

namespace dw {

void catalogue::Awards::page(const site::PageContext& at) {
  using namespace site;
  // The formula and the rules are only told here, not applied, so this text must change along with
  // the code that scores the races. By the formula as printed, 200 IP, 60 ER, 180 K, no SV, 2 SHO,
  // 18 W and 8 L give 51.1 + 15 + 0 + 12 + 108 - 16 = 170.1, or 182.1 with a division winner.
  std::string main =
      "<h1>" + std::string(entry.page.title) + "</h1>\n<p>Each league's top ten in the races for its awards: the most valuable player by "
      "wins above replacement (WAR), at the plate and on the mound together; the pitcher of the year by Bill "
      "James' Cy Young Predictor, (5 \xC3\x97 IP / 9 \xE2\x88\x92 ER) + K / 12 + 2.5 \xC3\x97 SV + SHO + 6 "
      "\xC3\x97 W \xE2\x88\x92 2 \xC3\x97 L, with 12 points more for a pitcher of a division's winner; and the "
      "newcomer of the year by WAR, among the players in their first season: those whose records hold no "
      "figures of seasons before. Equal figures share a rank and are listed in the order of the teams' league "
      "slots, then of the roster.</p>\n";
  // Owns the tables that the pointers below refer to. It has a fixed size and lives until after
  // add_page, so the pointers stay good; a vector that grew in the loop could move the tables away
  // from them.
  std::array<AwardTables, 2> both;
  std::vector<const Table*> tables;
  for (const LeagueInfo& league : leagues(at.season)) {
    AwardTables& one = both.at(static_cast<std::size_t>(league.index));
    // The tables are put in their final place before their addresses are taken below.
    one = award_tables(at.season, at.paths, league.index);
    std::string body;
    for (const Table& t : one) {
      body += table_html(t, "");
      tables.push_back(&t);
    }
    main += section(league_title(league), std::string("league-") + league.key,
                    "<div class=\"tables\">\n" + body + "</div>\n");
  }
  main += estimate_note(kFormulasPath);
  add_page(at.site, at.chrome, entry.page.path, entry.page.title, main, tables);
}

}  // namespace dw
