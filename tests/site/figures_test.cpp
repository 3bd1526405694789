// The figures against the league on the site: as the models make them, on
// every page and in every file that shows them, each estimate with the note
// of what the files lack; black ink and similar careers in an archive's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <limits>
#include <set>

#include "models/context.h"
#include "models/estimates.h"
#include "reports/fixture_team.h"
#include "site/archive_site.h"
#include "site/figures.h"
#include "site/site.h"
#include "site/text.h"

namespace dw::site {
namespace {

using models::Figure;

void slot(LeagueData& league, int at, const char* file, int wins, int losses) {
  set_text(league.team_file[at], file);
  set_text(league.team_name[at], file);
  league.won_lost[at] = {static_cast<std::int8_t>(wins), static_cast<std::int8_t>(losses)};
}

PlayerRecord& batter(TeamData& team, int at, const char* name, int ab, int h, int doubles, int hr, int bb,
                     int runs) {
  PlayerRecord& p = team.players[at];
  set_text(p.name1, name);
  set_text(p.name2, "X");
  p.positions = 0x77;
  test::set_pair(p.season_ab, ab, 0);
  test::set_pair(p.season_h, h, 0);
  test::set_pair(p.season_2b, doubles, 0);
  test::set_pair(p.season_hr, hr, 0);
  test::set_pair(p.season_bb, bb, 0);
  p.season_runs = static_cast<std::int8_t>(runs);
  return p;
}

void pitcher(TeamData& team, int at, const char* name, int ip_tenths, int earned, int hr, int bb, int k, int wins) {
  PlayerRecord& p = team.players[at];
  set_text(p.name1, name);
  set_text(p.name2, "Y");
  PitcherRecord& q = team.pitchers[at];
  q.season_ip_tenths = static_cast<std::uint16_t>(ip_tenths);
  q.season_er = static_cast<std::uint16_t>(earned);
  test::set_pair(q.season_hr, hr, 0);
  test::set_pair(q.season_bb, bb, 0);
  test::set_pair(q.season_k, k, 0);
  test::set_pair(q.season_h, 3 * ip_tenths / 10, 0);
  q.season_w = static_cast<std::uint8_t>(wins);
  q.season_g = 10;
}

// Two teams of ten games in the first league, which has its constants; one
// in the second, whose pitcher got nobody out, which has none. `more` adds
// to each batter's hits, so that a later season tells its seasons apart.
models::LeagueSet league(int more = 0) {
  models::LeagueSet set;
  for (LeagueData* l : {&set.a, &set.b})
    for (int i = 0; i < 8; ++i) l->east_order[i] = l->west_order[i] = -1;
  set_text(set.a.name, "Atlantic");
  set_text(set.b.name, "Frontier");
  slot(set.a, 0, "ants", 6, 4);
  slot(set.a, 1, "bees", 4, 6);
  slot(set.b, 0, "cats", 5, 5);
  set.a.east_order[0] = 0;
  set.a.east_order[1] = 1;
  TeamData ants{}, bees{}, cats{};
  set_text(ants.team_name, "Ants");
  set_text(bees.team_name, "Bees");
  set_text(cats.team_name, "Cats");
  batter(ants, 12, "Able", 40, 14 + more, 3, 4, 6, 9);
  batter(ants, 13, "Baker", 36, 8 + more, 1, 0, 2, 3);
  batter(bees, 12, "Carter", 38, 11 + more, 2, 2, 4, 6);
  batter(bees, 13, "Dunn", 20, 4, 0, 0, 1, 1);  // short of 31 appearances
  pitcher(ants, 0, "Pitt", 500, 8, 2, 6, 30, 5);
  pitcher(bees, 0, "Quinn", 480, 15, 5, 10, 20, 3);
  batter(cats, 12, "Eve", 30, 9, 1, 1, 3, 4);
  pitcher(cats, 0, "Nobody", 0, 4, 0, 2, 0, 0);
  set.teams = {{1, ants}, {2, bees}, {17, cats}};
  return set;
}

bool has(const std::string& bytes, const std::string& part) { return bytes.find(part) != std::string::npos; }

const std::string kNote = html_escape(models::kFilesLack);

// A page shows an estimate where a column's heading is titled one.
bool shows_an_estimate(const std::string& page) {
  return has(page, std::string(", ") + models::kEstimateLabel + "\">");
}

TEST(SiteFigures, AreShownToTheirPrecisionNeverAsANegativeZero) {
  EXPECT_EQ(shown_figure(Figure::ops_plus, 144.5), "145");
  EXPECT_EQ(shown_figure(Figure::ops_plus, -0.5), "-1");
  EXPECT_EQ(shown_figure(Figure::woba, 0.3954), "0.395");
  EXPECT_EQ(shown_figure(Figure::batting_war, -0.04), "0.0");
  EXPECT_EQ(shown_figure(Figure::batting_war, -0.06), "-0.1");
  EXPECT_EQ(shown_figure(Figure::fip, 3.555), "3.56");
  EXPECT_EQ(shown_figure(Figure::fip, std::nullopt), "");
  EXPECT_EQ(shown_figure(Figure::era_plus, std::numeric_limits<double>::infinity()), "");
  EXPECT_EQ(fixed(4, 0.08405731), "0.0841");
  EXPECT_EQ(shortest(3.1), "3.1");
  EXPECT_EQ(shortest(1), "1");
}

TEST(SiteFigures, EveryPageThatShowsAnEstimateSaysWhatTheFilesLack) {
  SiteFiles files = build_site(models::season_model(league()));
  std::size_t showing = 0;
  for (const auto& [path, bytes] : files) {
    if (!path.ends_with(".html")) continue;
    bool estimate = shows_an_estimate(bytes);
    showing += estimate;
    if (estimate) {
      EXPECT_TRUE(has(bytes, kNote)) << path;
    }
  }
  // The leaders, the awards, the constants, both teams of the first league
  // and their players; the second league's team shows its columns empty,
  // and its players have no figures to show. The data page, which writes
  // out every estimate's formula, says it too.
  for (const char* path : {"leaders.html", "awards.html", "constants.html", "teams/ants.html"})
    EXPECT_TRUE(shows_an_estimate(files.at(path))) << path;
  EXPECT_TRUE(has(files.at("dictionary.html"), kNote));
  EXPECT_FALSE(has(files.at("index.html"), kNote));
  EXPECT_FALSE(has(files.at("schedule.html"), kNote));
  EXPECT_GE(showing, 5u + 1u + 6u);

  std::vector<models::LabelledSeason> seasons = {{"1", league()}, {"2", league(1)}};
  models::StoredHistory history{seasons, models::rule_ids(seasons)};
  SiteFiles archive = build_archive_site(history);
  std::size_t careers = 0;
  for (const auto& [path, bytes] : archive) {
    if (!path.ends_with(".html")) continue;
    if (shows_an_estimate(bytes)) {
      EXPECT_TRUE(has(bytes, kNote)) << path;
    }
    careers += path.starts_with("players/") && shows_an_estimate(bytes);
  }
  EXPECT_TRUE(shows_an_estimate(archive.at("leaders.html")));
  EXPECT_TRUE(shows_an_estimate(archive.at("constants.html")));
  EXPECT_GE(careers, 4u);
}

TEST(SiteFigures, TheTablesAndLeagueJsonShowTheModelsFigures) {
  const Season season = models::season_model(league());
  const models::SeasonFigures& figures = season.figures;
  ASSERT_TRUE(figures.leagues[0].constants && !figures.leagues[1].constants);
  SitePaths paths = site_paths(season);
  TeamTables ants = team_tables(season, paths, 0);
  auto at = [](const Table& t, std::size_t row, const char* label) {
    for (std::size_t c = 0; c < t.columns.size(); ++c)
      if (t.columns[c].label == label) return t.rows.at(row).cells.at(c).text;
    ADD_FAILURE() << t.id << " has no " << label;
    return std::string();
  };
  // A player's row of a batting table, the position players' or the
  // pitchers', by the page its name links.
  auto row_of = [&](const Table& t, const models::PlayerId& id) {
    for (std::size_t r = 0; r < t.rows.size(); ++r)
      if (t.rows[r].cells.at(0).link == paths.player(id)) return r;
    ADD_FAILURE() << t.id << " has no row of slot " << id.slot;
    return t.rows.size();
  };
  const models::BatterSeason* able = figures.batter({1, 12});
  std::size_t row = row_of(ants.season_batting, {1, 12});
  EXPECT_EQ(at(ants.season_batting, row, "OPS+"), std::to_string(models::whole_number(*able->ops_plus)));
  EXPECT_EQ(at(ants.season_batting, row, "wOBA"), shown_figure(Figure::woba, able->woba));
  EXPECT_EQ(at(ants.season_batting, row, "WAR"), shown_figure(Figure::batting_war, able->war));
  // The pitcher never came to the plate.
  EXPECT_EQ(at(ants.season_pitcher_batting, row_of(ants.season_pitcher_batting, {1, 0}), "OPS+"), "");
  const models::PitcherSeason* pitt = figures.pitcher({1, 0});
  EXPECT_EQ(at(ants.season_pitching, 0, "FIP"), shown_figure(Figure::fip, pitt->fip));
  EXPECT_EQ(at(ants.season_pitching, 1, "FIP"), "");  // no pitcher's record
  // Its runs: its batters' 12, its pitchers' 8 earned runs; the record the
  // wins and losses as shown, which add up to its games.
  const models::TeamSeason* team = figures.team(1);
  EXPECT_EQ(at(ants.runs, 0, "RS"), "12");
  EXPECT_EQ(at(ants.runs, 0, "RA"), "8");
  long wins = models::whole_number(*team->pythagorean_wins);
  EXPECT_EQ(at(ants.runs, 0, "Pyth W"), std::to_string(wins));
  EXPECT_EQ(at(ants.runs, 0, "Pyth L"), std::to_string(10 - wins));
  // The second league has no constants: its players' figures are blank.
  TeamTables cats = team_tables(season, paths, 2);
  EXPECT_EQ(at(cats.season_batting, row_of(cats.season_batting, {17, 12}), "wRC+"), "");
  EXPECT_TRUE(player_tables(season, 2, 12).batting_figures.rows.empty());
  EXPECT_EQ(player_tables(season, 0, 12).batting_figures.rows.size(), 1u);

  nlohmann::json data = nlohmann::json::parse(build_site(season).at("league.json"));
  const nlohmann::json& line = data["teams"][0]["roster"]["players"][12]["batting"]["season"];
  EXPECT_EQ(line["ops_plus"], models::whole_number(*able->ops_plus));
  EXPECT_EQ(line["woba"].dump(), shown_figure(Figure::woba, able->woba));
  EXPECT_EQ(data["teams"][0]["runs_scored"], 12);
  EXPECT_EQ(data["teams"][0]["pythagorean_losses"], 10 - wins);
  EXPECT_TRUE(data["leagues"][1]["constants"].is_null());
  EXPECT_EQ(data["leagues"][0]["constants"]["runs_per_win"].dump(),
            fixed(2, figures.leagues[0].constants->runs_per_win));
  EXPECT_TRUE(data["teams"][2]["roster"]["players"][12]["batting"]["season"]["war"].is_null());
  EXPECT_TRUE(data["teams"][2]["roster"]["players"][0]["pitching"]["season"]["fip"].is_null());
}

// The schema says of each figure what the data page does: its formula, as
// the one text of it has it.
TEST(SiteFigures, TheSchemaWritesOutEachFiguresFormula) {
  nlohmann::json schema = nlohmann::json::parse(kLeagueSchema);
  const nlohmann::json& defs = schema["$defs"];
  const nlohmann::json& batting = defs["player"]["properties"]["batting"]["properties"]["season"]["properties"];
  const nlohmann::json& pitching = defs["pitching"]["properties"]["season"]["properties"];
  auto says = [](const nlohmann::json& field, Figure figure) {
    std::string formula = models::figure_text(figure).formula;
    // Up to its first comma or semicolon: the rest may be worded otherwise.
    formula = formula.substr(0, formula.find_first_of(",;"));
    return field["description"].get<std::string>().find(formula) != std::string::npos;
  };
  EXPECT_TRUE(says(batting["ops_plus"], Figure::ops_plus));
  EXPECT_TRUE(says(batting["woba"], Figure::woba));
  EXPECT_TRUE(says(batting["wrc_plus"], Figure::wrc_plus));
  EXPECT_TRUE(says(batting["war"], Figure::batting_war));
  EXPECT_TRUE(says(pitching["era_plus"], Figure::era_plus));
  EXPECT_TRUE(says(pitching["fip"], Figure::fip));
  EXPECT_TRUE(says(pitching["war"], Figure::pitching_war));
  EXPECT_TRUE(says(defs["team"]["properties"]["pythagorean_wins"], Figure::pythagorean));
}

TEST(ArchiveSiteFigures, BlackInkIsBoldAndCountedAndCareersJsonHoldsWhatThePagesShow) {
  std::vector<models::LabelledSeason> seasons = {{"1", league()}, {"2", league(1)}};
  models::StoredHistory history{seasons, models::rule_ids(seasons)};
  SiteFiles files = build_archive_site(history, SiteOptions{{2.0, 0.5}});
  nlohmann::json careers = nlohmann::json::parse(files.at("careers.json"));
  std::set<std::int64_t> ids;
  for (const models::SeasonIds& season : history.ids.seasons)
    for (const auto& [player, id] : season.careers) ids.insert(id);
  EXPECT_EQ(careers["qualifiers"]["plate_appearances_per_game"], 2.0);
  std::size_t inked = 0;
  for (const nlohmann::json& career : careers["careers"]) {
    const std::string& page = files.at(career["page"].get<std::string>());
    std::size_t ink = career["black_ink"].size();
    inked += ink;
    EXPECT_TRUE(has(page, "<p>Black ink: " + std::to_string(ink) + ",")) << career["page"];
    // A bold figure for each time he led: one cell of his lines each.
    std::size_t bold = 0;
    for (std::size_t at = page.find("<strong>"); at != std::string::npos; at = page.find("<strong>", at + 1)) ++bold;
    EXPECT_EQ(bold, ink) << career["page"];
    // Named by the archive's ids, each once.
    EXPECT_TRUE(ids.erase(career["career_id"].get<std::int64_t>())) << career["career_id"];
  }
  EXPECT_TRUE(ids.empty());
  EXPECT_GT(inked, 10u);
  // The qualifiers as given, on the archive's pages and its seasons' own:
  // at 2 a game, Dunn's 21 appearances in 10 games qualify for OPS+.
  EXPECT_TRUE(has(files.at("leaders.html"), "2 plate appearances and 0.5 innings per team game"));
  auto ops_leaders = [](const std::string& page) {
    std::size_t from = page.find("id=\"leaders-a-ops-plus\"");
    return page.substr(from, page.find("</table>", from) - from);
  };
  SiteFiles plain = build_archive_site(history);
  EXPECT_TRUE(has(ops_leaders(files.at("seasons/1/leaders.html")), ">Dunn X<"));
  EXPECT_FALSE(has(ops_leaders(plain.at("seasons/1/leaders.html")), ">Dunn X<"));
}

}  // namespace
}  // namespace dw::site
