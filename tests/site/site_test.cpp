#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "reports/fixture_team.h"
#include "models/league_set.h"
#include "site/archive_site.h"
#include "site/chart.h"
#include "site/site.h"
#include "site/text.h"
#include "site/writer.h"
#include "support/memory_files.h"
#include "writer.h"

namespace dw::site {
namespace {

// ---- Text ------------------------------------------------------------------

TEST(SiteText, NamesAreDecodedAsTheScreenShowsThemAndEscapedForHtml) {
  struct Case {
    const char* bytes;
    const char* html;
  } cases[] = {
      {"Harbor City", "Harbor City"},
      {"<script>", "&lt;script&gt;"},
      {"Tom & \"Jo\" 'x'", "Tom &amp; &quot;Jo&quot; &#39;x&#39;"},
      {"\x01\x1b[2J", "\xE2\x98\xBA\xE2\x86\x90[2J"},  // ☺←[2J: no byte acts as a control
      {"Se\x84or\xfe", "Se\xC3\xA4or\xE2\x96\xA0"},      // code page 437's ä and ■
      {"&amp;", "&amp;amp;"},
  };
  for (const Case& c : cases) {
    char field[15] = {};
    set_text(field, c.bytes);
    EXPECT_EQ(html_escape(decode(field)), c.html) << c.bytes;
  }
  // A field the text fills has no zero byte; it ends at the field's end.
  const char full[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(decode(full, sizeof full), "abcd");
}

TEST(SiteText, CsvFieldsAreQuotedAsRfc4180AndNamesGuardedAgainstFormulas) {
  struct Case {
    const char* text;
    bool from_file;
    const char* field;
  } cases[] = {
      {"Harbor City", true, "Harbor City"},
      {"", true, ""},
      {"a,b", true, "\"a,b\""},
      {"say \"hi\"", true, "\"say \"\"hi\"\"\""},
      {"two\nlines", true, "\"two\nlines\""},
      {"cr\rhere", true, "\"cr\rhere\""},
      {"=cmd|' /C calc'!A0", true, "\"'=cmd|' /C calc'!A0\""},
      {"+1", true, "\"'+1\""},
      {"-2", true, "\"'-2\""},
      {"@SUM(A1)", true, "\"'@SUM(A1)\""},
      {"\tx", true, "\"'\tx\""},
      {"=a,\"b\"", true, "\"'=a,\"\"b\"\"\""},
      {"a=b", true, "a=b"},     // only a formula's first character matters
      {"-1.5", false, "-1.5"},  // figures stay as they are
      {"-", false, "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(csv_field(c.text, c.from_file), c.field) << c.text;
}

TEST(SiteText, FiguresHaveTheReportsDigitsWithoutTheirPadding) {
  auto trimmed = [](std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  for (float v : {0.0f, 0.3125f, 0.2995f, 1.0f, -0.25f, 3.0f, 15.2f, 120.0f, 655.35f, -1.5f,
                  191.0f, 4.0349f}) {
    double d = static_cast<double>(v);
    EXPECT_EQ(average_text(v), trimmed(format("%-3.3f", d))) << v;
    EXPECT_EQ(era_text(v), trimmed(format("%5.2f", d))) << v;
    EXPECT_EQ(innings_text(d), trimmed(format("%5.1f", d))) << v;
    EXPECT_EQ(behind_text(v), trimmed(format("%-4.1f", d))) << v;
  }
}

// ---- Tables ------------------------------------------------------------------

TEST(SiteTable, OneModelGivesTheHtmlAndTheCsv) {
  Table t;
  t.id = "t";
  t.caption = "A & B";
  t.csv_path = "csv/t.csv";
  t.columns = {{"Name", "", false, true}, {"HR", "Home runs", true, false}};
  Cell linked = {"<Ace>", CellKind::name, "teams/ace.html", "", ""};
  Cell keyed = {"-", CellKind::text, "", "0", ""};
  t.rows = {{{linked, number_cell(30)}, "first"}, {{name_cell("=x"), keyed}, ""}};
  t.totals = {{{text_cell("Totals"), number_cell(30)}, ""}};
  EXPECT_EQ(table_html(t, "../"),
            "<div class=\"scroll\" role=\"region\" tabindex=\"0\" aria-labelledby=\"t-caption\">\n"
            "<table class=\"sortable\" id=\"t\">\n"
            "<caption id=\"t-caption\">A &amp; B <a class=\"csv\" href=\"../csv/t.csv\">CSV</a>"
            "</caption>\n"
            "<thead><tr><th scope=\"col\" class=\"head\">Name</th><th scope=\"col\" class=\"num\">"
            "<abbr title=\"Home runs\">HR</abbr></th></tr></thead>\n"
            "<tbody>\n"
            "<tr id=\"first\"><th scope=\"row\" class=\"head\"><a href=\"../teams/ace.html\">&lt;Ace&gt;</a></th>"
            "<td class=\"num\">30</td></tr>\n"
            "<tr><th scope=\"row\" class=\"head\">=x</th><td class=\"num\" data-sort=\"0\">-</td></tr>\n"
            "</tbody>\n"
            "<tfoot>\n<tr><th scope=\"row\" class=\"head\">Totals</th><td class=\"num\">30</td></tr>\n</tfoot>\n"
            "</table>\n</div>\n");
  EXPECT_EQ(table_csv(t), "Name,HR\r\n<Ace>,30\r\n\"'=x\",-\r\nTotals,30\r\n");

  // A header that holds a league's name is guarded as a cell is.
  t.columns[0].label = "=1+1 League";
  EXPECT_TRUE(table_csv(t).starts_with("\"'=1+1 League\",HR\r\n")) << table_csv(t);
}

// ---- A small league ------------------------------------------------------------

void team_slot(LeagueData& league, int slot, const char* file, const char* name, int wins,
               int losses) {
  set_text(league.team_file[slot], file);
  set_text(league.team_name[slot], name);
  league.won_lost[slot] = {static_cast<std::int8_t>(wins), static_cast<std::int8_t>(losses)};
}

template <std::size_t N>
void order(std::int8_t (&field)[8], const int (&entries)[N]) {
  for (int i = 0; i < 8; ++i) field[i] = static_cast<std::int8_t>(i < int(N) ? entries[i] : -1);
}

void player(TeamData& team, int slot, const char* name1, const char* name2) {
  set_text(team.players[slot].name1, name1);
  set_text(team.players[slot].name2, name2);
}

void season_bats(PlayerRecord& p, int ab, int h, int hr, int bb) {
  test::set_pair(p.season_ab, ab / 2, ab - ab / 2);
  test::set_pair(p.season_h, h / 2, h - h / 2);
  test::set_pair(p.season_hr, hr, 0);
  test::set_pair(p.season_bb, bb, 0);
}

// League A: three teams, one of them the report fixture's edge team and one
// named to try the pages; league B: one team whose file name makes no page
// name. Ten games make 31 plate appearances or 10 innings qualify.
LeagueSet small_league() {
  LeagueSet set;
  for (int d = 0; d < kScheduleDays; ++d) {
    set_calendar_day(d, set.a.schedule[d]);
    set_calendar_day(d, set.b.schedule[d]);
  }
  set_text(set.a.name, "Atlantic");
  team_slot(set.a, 0, "Harbor", "Harbor City", 6, 4);
  team_slot(set.a, 1, "edge", "Edge Cases", 5, 5);
  team_slot(set.a, 3, "tr!cky", "<b>&\"Co\x01", 4, 6);
  order(set.a.east_order, {0, 1, 99, 3});  // 99 names no team
  order(set.a.west_order, {-1, 3});         // a West without a leader
  set.a.schedule[7].games[2] = 0x01;        // Harbor City over Edge Cases; the zeros are no games
  set.a.schedule[7].games[5] = 0x30;
  set_text(set.b.name, "Frontier");
  team_slot(set.b, 4, "a b", "Spaced", 3, 2);
  order(set.b.east_order, {4});
  order(set.b.west_order, {-1});
  set.b.schedule[30].games[0] = 0x44;

  TeamData harbor{};
  set_text(harbor.team_name, "Harbor City");
  player(harbor, 12, "Able", "Al");      // .300 in 30 + 1 walk: qualifies
  season_bats(harbor.players[12], 30, 9, 2, 1);
  player(harbor, 13, "Baker", "Bo");     // .500 in 30: one appearance short
  season_bats(harbor.players[13], 30, 15, 5, 0);
  player(harbor, 14, "Carter", "Cy");    // .300 too, later in the roster
  season_bats(harbor.players[14], 40, 12, 2, 0);
  harbor.players[14].dl_days = 9;
  player(harbor, 0, "Dealer", "Di");
  harbor.pitchers[0].season_ip_tenths = 100;  // 10 innings: qualifies
  harbor.pitchers[0].season_er = 5;
  harbor.pitchers[0].season_w = 3;
  player(harbor, 1, "Eager", "Ed");
  harbor.pitchers[1].season_ip_tenths = 99;   // 9.9 innings: does not
  harbor.pitchers[1].season_sv = 4;

  TeamData tricky{};
  set_text(tricky.team_name, "=HYPERLINK(1)");
  player(tricky, 20, "<script>", "-x");
  season_bats(tricky.players[20], 40, 12, 2, 0);  // ties Able and Carter at .300
  tricky.players[20].dl_days = 127;
  tricky.players[21].dl_days = 128;  // not on the list

  TeamData spaced{};
  set_text(spaced.team_name, "Spaced Out");
  player(spaced, 12, "Far", "Off");
  season_bats(spaced.players[12], 10, 5, 1, 0);

  set.teams = {{1, harbor}, {2, test::edge_team()}, {4, tricky}, {21, spaced}};
  return set;
}

std::vector<std::string> column(const Table& t, std::size_t c) {
  std::vector<std::string> out;
  for (const Row& row : t.rows) out.push_back(row.cells.at(c).text);
  return out;
}

std::vector<std::string> row_texts(const Row& row) {
  std::vector<std::string> out;
  for (const Cell& cell : row.cells) out.push_back(cell.text);
  return out;
}

using Texts = std::vector<std::string>;

TEST(SitePages, TeamPagesAreNamedByTheirFilesWhereThoseAreSafe) {
  struct Case {
    const char* file;
    int number;
    const char* page;
  } cases[] = {
      {"Harbor", 1, "harbor"},     {"harbor", 2, "team-2"},   // the same name: the later one
      {"Up_2-x", 3, "up_2-x"},     {"a b", 4, "team-4"},      {"..", 5, "team-5"},
      {"\x01smile", 6, "team-6"},  {"team-7", 8, "team-8"},   // numbered names are kept
      {"team-x", 9, "team-x"},     {"ok", 17, "ok"},          {"OK", 32, "team-32"},
  };
  LeagueSet set;
  for (const Case& c : cases) {
    LeagueData& league = c.number > kTeamSlots ? set.b : set.a;
    set_text(league.team_file[models::slot_of(c.number)], c.file);
    set.teams.push_back({c.number, {}});
  }
  set.teams.push_back({7, {}});   // an empty slot: no page
  set.teams.push_back({1, {}});   // a number that has its page already
  set.teams.push_back({40, {}});  // no chooser number
  TeamPages pages = team_pages(set);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(pages.name_of_team[i], cases[i].page) << cases[i].file;
    EXPECT_EQ(pages.path_of_number[cases[i].number], std::string("teams/") + cases[i].page + ".html");
  }
  EXPECT_EQ(pages.name_of_team[10], "");
  EXPECT_EQ(pages.name_of_team[11], "");
  EXPECT_EQ(pages.name_of_team[12], "");
  EXPECT_EQ(pages.path_of_number[7], "");
}

TEST(SitePages, IndexStandingsInThePrintedOrderWithTheReportsFigures) {
  LeagueSet set = small_league();
  TeamPages pages = team_pages(set);
  std::array<DivisionTables, 2> t = standings_tables(set, pages);
  const Table& a_east = t[0].east;
  EXPECT_EQ(a_east.caption, "Atlantic League, East");
  EXPECT_EQ(a_east.csv_path, "csv/standings-a-east.csv");
  ASSERT_EQ(a_east.rows.size(), 3u);  // the entry 99 and the empty entries make no row
  EXPECT_EQ(row_texts(a_east.rows[0]), (Texts{"Harbor City", "6", "4", "0.600", "-"}));
  EXPECT_EQ(row_texts(a_east.rows[1]), (Texts{"Edge Cases", "5", "5", "0.500", "1.0"}));
  EXPECT_EQ(row_texts(a_east.rows[2]), (Texts{"<b>&\"Co\xE2\x98\xBA", "4", "6", "0.400", "2.0"}));
  EXPECT_EQ(a_east.rows[2].cells[0].link, "teams/team-4.html");
  EXPECT_EQ(a_east.rows[0].cells[4].sort_key, "0");  // the leader sorts as no games behind
  ASSERT_EQ(t[0].west.rows.size(), 1u);  // the West's leader entry names no team: no games behind
  EXPECT_EQ(row_texts(t[0].west.rows[0]), (Texts{"<b>&\"Co\xE2\x98\xBA", "4", "6", "0.400", ""}));
  EXPECT_EQ(t[1].east.caption, "Frontier League, East");
  EXPECT_EQ(row_texts(t[1].east.rows[0]), (Texts{"Spaced", "3", "2", "0.600", "-"}));
  EXPECT_TRUE(t[1].west.rows.empty());

  std::string index = build_site(set).at("index.html");
  for (const char* link : {"schedule.html", "leaders.html", "injuries.html", "league.json",
                           "teams/harbor.html", "teams/edge.html", "teams/team-4.html",
                           "teams/team-21.html", "csv/standings-b-west.csv"})
    EXPECT_NE(index.find(std::string("href=\"") + link + "\""), std::string::npos) << link;
}

TEST(SitePages, ScheduleDaysHaveAnchorsAndTheirGamesPairedAsPrinted) {
  LeagueSet set = small_league();
  TeamPages pages = team_pages(set);
  Table april = schedule_table(set, pages, 0), may = schedule_table(set, pages, 1);
  Table october = schedule_table(set, pages, 6);
  EXPECT_EQ(april.caption, "April");
  EXPECT_EQ(april.rows.size(), 30u);
  EXPECT_EQ(october.rows.size(), 31u);
  EXPECT_EQ(april.columns[1].label, "Atlantic League");
  const Row& april8 = april.rows[7];
  EXPECT_EQ(april8.id, "apr-8");
  EXPECT_EQ(row_texts(april8), (Texts{"APR 8", "Harbor City / Edge Cases; <b>&\"Co\xE2\x98\xBA / Harbor City", ""}));
  EXPECT_EQ(april8.cells[0].sort_key, "7");
  EXPECT_EQ(april8.cells[1].html,
            "<ul class=\"games\"><li><a href=\"teams/harbor.html\">Harbor City</a><br>"
            "<a href=\"teams/edge.html\">Edge Cases</a></li><li><a href=\"teams/team-4.html\">"
            "&lt;b&gt;&amp;&quot;Co\xE2\x98\xBA</a><br><a href=\"teams/harbor.html\">Harbor "
            "City</a></li></ul>");
  const Row& may1 = may.rows[0];
  EXPECT_EQ(may1.id, "may-1");
  EXPECT_EQ(row_texts(may1), (Texts{"MAY 1", "", "Spaced / Spaced"}));
  EXPECT_EQ(october.rows.back().id, "oct-31");

  std::string page = build_site(set).at("schedule.html");
  EXPECT_NE(page.find("<tr id=\"apr-1\">"), std::string::npos);
  EXPECT_NE(page.find("<section id=\"october\">"), std::string::npos);
}

TEST(SitePages, TeamPageTablesShowTheReportsFigures) {
  LeagueSet set = small_league();
  TeamTables t = team_tables(set, team_pages(set), 1);  // the edge team
  ASSERT_EQ(t.all().size(), 12u);
  const Table& batting = t.season_batting;
  EXPECT_EQ(batting.csv_path, "csv/teams/edge/season-batting.csv");
  ASSERT_EQ(batting.rows.size(), 30u);
  // As the season statistics report prints them (tests/reports/team_reports_test.cpp).
  EXPECT_EQ(row_texts(batting.rows[0]),
            (Texts{"Ace Arms", "P", "P", "10", "3", "1", "0", "0", "4", "2", "2", "5", "0", "0",
                   "0.400", "0.300", "10", "5", "15"}));
  EXPECT_EQ(row_texts(batting.rows[1])[8], "-56");
  EXPECT_EQ(row_texts(batting.rows[12]),
            (Texts{"Slugger Sam", "1B", "CF", "5000", "1400", "300", "50", "200", "100", "110",
                   "400", "600", "5", "2", "0.480", "0.280", "0", "0", "127"}));
  EXPECT_EQ(row_texts(batting.rows[29])[2], "C/3");
  EXPECT_EQ(row_texts(batting.rows[29]).back(), "");  // 255 days: not on the list
  ASSERT_EQ(batting.totals.size(), 1u);
  EXPECT_EQ(row_texts(batting.totals[0]),
            (Texts{"Totals", "", "", "5010", "1403", "301", "50", "200", "48", "122", "402", "605",
                   "4", "2", "0.480", "0.280", "", "", ""}));

  const Table& pitching = t.season_pitching;
  ASSERT_EQ(pitching.rows.size(), 12u);
  EXPECT_EQ(row_texts(pitching.rows[0]),
            (Texts{"Ace Arms", "10", "5", "30", "2", "28", "0", "1", "150", "15", "50", "100",
                   "81.0", "27", "3.00", "12"}));
  EXPECT_EQ(row_texts(pitching.rows[2])[14], "120.00");
  EXPECT_EQ(row_texts(pitching.totals[0]),
            (Texts{"Totals", "10", "5", "", "2", "", "12", "4", "150", "15", "50", "100", "90.0",
                   "152", "15.20", ""}));

  EXPECT_EQ(row_texts(t.historical_pitching.rows[0]),
            (Texts{"Ace Arms", "15", "7", "33", "5", "32", "0", "2", "201", "21", "61", "161",
                   "3.45", "200.3", "12", "L"}));
  EXPECT_EQ(row_texts(t.ratings.rows[0]),  // with the pitcher's ratings
            (Texts{"Ace Arms", "P", "P", "R", "10", "5", "12", "3", "9", "6", "7", "14", "1", "12",
                   "L"}));
  EXPECT_EQ(row_texts(t.ratings.rows[13]).back(), "");  // a pitcher past the pitching records

  const Table& rotation = t.rotation;  // an empty starter in slot 4 ends the starters
  ASSERT_EQ(rotation.rows.size(), 6u);
  EXPECT_EQ(column(rotation, 1), (Texts{"Ace Arms", "Second Slot", "Third Man", "", "", ""}));
  EXPECT_EQ(column(rotation, 2), (Texts{"", "", "", "", "", ""}));

  const Table& no_dh = t.lineup_no_dh;
  ASSERT_EQ(no_dh.rows.size(), 9u);
  EXPECT_EQ(row_texts(no_dh.rows[0]),
            (Texts{"1", "Slugger Sam", "1B", "0.250", "Slugger Sam", "1B", "0.300"}));
  EXPECT_EQ(row_texts(no_dh.rows[6]), (Texts{"7", "", "2B", "0.000", "Ace Arms", "P", "0.300"}));
  EXPECT_EQ(row_texts(no_dh.rows[8]),
            (Texts{"9", "Pitcher slot", "P", "", "Pitcher slot", "P", ""}));
  EXPECT_EQ(row_texts(t.bench_no_dh.rows[6]),
            (Texts{"7", "Elevenchars Tenletters", "DH", "C/3", "0.000", "Ace Arms", "P", "P",
                   "0.300"}));
  EXPECT_EQ(t.lineup_dh.rows.size(), 9u);
  EXPECT_EQ(row_texts(t.lineup_dh.rows[8]), (Texts{"9", "Lefty Lou", "DH", "0.000", "", "C/3", "0.000"}));
  ASSERT_EQ(t.bench_dh.rows.size(), 6u);  // six of the seven bench entries, as printed
  EXPECT_EQ(row_texts(t.bench_dh.rows[5])[5], "Slugger Sam");
  EXPECT_EQ(row_texts(t.reserve.rows[2]), (Texts{"3", "", "", "", "0.000", "0.000"}));
  EXPECT_EQ(column(t.injuries, 0), (Texts{"Ace Arms", "Slugger Sam"}));
  EXPECT_EQ(column(t.injuries, 1), (Texts{"15", "127"}));
}

TEST(SitePages, InjuriesOfEveryTeamInSlotAndRosterOrder) {
  LeagueSet set = small_league();
  Table t = injuries_table(set, team_pages(set));
  EXPECT_EQ(t.csv_path, "csv/injuries.csv");
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(row_texts(t.rows[0]), (Texts{"Carter Cy", "Harbor City", "9"}));
  EXPECT_EQ(row_texts(t.rows[1]), (Texts{"Ace Arms", "Edge Cases", "15"}));
  EXPECT_EQ(row_texts(t.rows[2]), (Texts{"Slugger Sam", "Edge Cases", "127"}));
  // The team as its own file names it, as the disabled list prints it.
  EXPECT_EQ(row_texts(t.rows[3]), (Texts{"<script> -x", "=HYPERLINK(1)", "127"}));
  EXPECT_EQ(t.rows[3].cells[1].link, "teams/team-4.html");
  EXPECT_TRUE(table_csv(t).ends_with("\r\n<script> -x,\"'=HYPERLINK(1)\",127\r\n"))
      << table_csv(t);
}

TEST(SitePages, LeadersQualifyByTeamGamesAndTiesShareARankInSlotAndRosterOrder) {
  LeagueSet set = small_league();
  using models::Category;
  LeaderTables a = leader_tables(set, team_pages(set), 0), b = leader_tables(set, team_pages(set), 1);
  const Table& average = leaders_in(a, Category::batting_average);
  EXPECT_EQ(average.caption, "Atlantic League: batting average");
  EXPECT_EQ(average.csv_path, "csv/leaders-a-batting-average.csv");
  // Baker (.500 in 30, no walks) is one plate appearance short of 31; Able,
  // Carter and the tricky team's batter all hit .300 and stay in slot and
  // roster order, ahead of the edge team's .280 Slugger.
  EXPECT_EQ(column(average, 1), (Texts{"Able Al", "Carter Cy", "<script> -x", "Slugger Sam"}));
  EXPECT_EQ(row_texts(average.rows[0]), (Texts{"1", "Able Al", "Harbor City", "30", "9", "0.300"}));
  EXPECT_EQ(column(average, 0), (Texts{"1", "1", "1", "4"}));  // the three at .300 share a rank

  const Table& homers = leaders_in(a, Category::home_runs);  // counting leaders list those with some
  EXPECT_EQ(column(homers, 1),
            (Texts{"Slugger Sam", "Baker Bo", "Able Al", "Carter Cy", "<script> -x"}));
  EXPECT_EQ(column(homers, 3), (Texts{"200", "5", "2", "2", "2"}));
  EXPECT_EQ(column(homers, 0), (Texts{"1", "2", "3", "3", "3"}));

  const Table& era = leaders_in(a, Category::earned_run_average);
  EXPECT_EQ(column(era, 1), (Texts{"Ace Arms", "Dealer Di"}));  // 3.00 before 4.50
  EXPECT_EQ(row_texts(era.rows[1]), (Texts{"2", "Dealer Di", "Harbor City", "10.0", "5", "4.50"}));
  EXPECT_EQ(column(leaders_in(a, Category::saves), 1), (Texts{"Second Slot", "Eager Ed"}));  // 12, 4

  // League B: its one team's batter, in 10 at-bats of 5 games.
  EXPECT_EQ(leaders_in(b, Category::batting_average).caption, "Frontier League: batting average");
  EXPECT_EQ(column(leaders_in(b, Category::batting_average), 1), (Texts{}));  // 10 < 15.5 appearances
  EXPECT_EQ(column(leaders_in(b, Category::home_runs), 1), (Texts{"Far Off"}));

  // Only the top ten.
  LeagueSet many = set;
  for (int slot = 0; slot < 20; ++slot) {
    player(many.teams[0].data, slot + 5, "Many", "More");
    season_bats(many.teams[0].data.players[slot + 5], 40, 10, 1 + slot % 3, 0);
  }
  const LeaderTables many_tables = leader_tables(many, team_pages(many), 0);
  const Table& top = leaders_in(many_tables, Category::home_runs);
  EXPECT_EQ(top.rows.size(), models::kLeaders);
  // Six of the many at 3 share second place; a tie for eighth is cut at ten.
  EXPECT_EQ(column(top, 0), (Texts{"1", "2", "2", "2", "2", "2", "2", "8", "8", "8"}));
  EXPECT_EQ(column(top, 3), (Texts{"200", "3", "3", "3", "3", "3", "3", "2", "2", "2"}));
}

// ---- The whole site -----------------------------------------------------------------

TEST(SiteBuild, EveryPageHasItsTablesCsvFilesAndNoMarkupFromTheData) {
  LeagueSet set = small_league();
  SiteFiles files = build_site(set);
  for (const char* path : {"index.html", "schedule.html", "leaders.html", "injuries.html",
                           "teams/harbor.html", "teams/edge.html", "teams/team-4.html",
                           "teams/team-21.html", "style.css", "sort.js", "favicon.svg",
                           "league.json"})
    EXPECT_EQ(files.count(path), 1u) << path;

  std::regex csv_link("href=\"(?:\\.\\./)?(csv/[^\"]+)\"");
  std::size_t pages = 0;
  for (const auto& [path, bytes] : files) {
    if (path.size() < 5 || path.substr(path.size() - 5) != ".html") continue;
    ++pages;
    // The one script is ours; the data's "<script>" is text.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '<') -
                  std::count(bytes.begin(), bytes.end(), '>'),
              0)
        << path;
    std::size_t scripts = 0;
    for (std::size_t at = bytes.find("<script"); at != std::string::npos;
         at = bytes.find("<script", at + 1))
      ++scripts;
    EXPECT_EQ(scripts, 1u) << path;
    EXPECT_EQ(bytes.find("<b>"), std::string::npos) << path;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), csv_link);
         it != std::sregex_iterator(); ++it)
      EXPECT_EQ(files.count((*it)[1]), 1u) << path << " links " << (*it)[1];
    EXPECT_NE(bytes.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(bytes.find("<meta name=\"viewport\""), std::string::npos);
    // Every page has its icon, which a browser asks for otherwise, and says
    // what it is in a sentence of its own.
    std::string icon = std::string(path.find('/') == path.npos ? "" : "../") + "favicon.svg";
    EXPECT_NE(bytes.find("<link rel=\"icon\" href=\"" + icon + "\""), std::string::npos) << path;
    std::smatch description;
    EXPECT_TRUE(std::regex_search(bytes, description,
                                  std::regex("<meta name=\"description\" content=\"([^\"<>]{20,})\">")))
        << path;
  }
  EXPECT_NE(files.at("teams/team-4.html")
                .find("content=\"=HYPERLINK(1): season and historical statistics"),
            std::string::npos);
  EXPECT_NE(files.at("schedule.html").find("content=\"The season&#39;s schedule of the Atlantic "
                                           "League and Frontier League, day by day.\""),
            std::string::npos);
  EXPECT_EQ(pages, 8u);
  EXPECT_NE(files.at("teams/team-4.html").find("&lt;script&gt; -x"), std::string::npos);
  EXPECT_EQ(files.at("teams/edge.html").find("../csv/teams/edge/season-batting.csv") !=
                std::string::npos,
            true);
  std::size_t csv_files = 0;
  for (const auto& entry : files) csv_files += entry.first.rfind("csv/", 0) == 0;
  EXPECT_EQ(csv_files, 4u + 7u + 1u + 16u + 4u * 12u);
}

TEST(SiteBuild, LeagueJsonHoldsTheRecordsAsRead) {
  LeagueSet set = small_league();
  nlohmann::json json = nlohmann::json::parse(build_site(set).at("league.json"));
  const auto& a = json["leagues"][0];
  EXPECT_EQ(a["file"], "dh.lgu");
  EXPECT_EQ(a["name"], "Atlantic");
  EXPECT_EQ(a["teams"][3]["team_name"], "<b>&\"Co\xE2\x98\xBA");
  EXPECT_EQ(a["teams"][3]["page"], "teams/team-4.html");
  EXPECT_TRUE(a["teams"][2]["page"].is_null());
  EXPECT_EQ(a["teams"][0]["wins"], 6);
  EXPECT_EQ(a["east_order"][2], 99);
  EXPECT_EQ(a["schedule"][7]["games"][5], 0x30);
  EXPECT_EQ(a["schedule"][7]["month"], "APR");
  EXPECT_EQ(a["schedule"][7]["day"], 8);
  const auto& teams = json["teams"];
  ASSERT_EQ(teams.size(), 4u);
  const auto& edge = teams[1];
  EXPECT_EQ(edge["number"], 2);
  EXPECT_EQ(edge["team_file"], "edge.tms");
  const auto& ace = edge["players"][0];
  EXPECT_EQ(ace["name1"], "Ace");
  EXPECT_EQ(ace["season"]["ab"], nlohmann::json::array({2, 8}));
  EXPECT_EQ(ace["historical"]["sb"], -56);
  EXPECT_EQ(ace["historical"]["runs"], 200);
  EXPECT_EQ(ace["power"], 10);
  EXPECT_EQ(ace["clutch"], 7);
  EXPECT_EQ(edge["pitchers"][0]["historical"]["ip_tenths"], 2003);
  EXPECT_EQ(edge["pitchers"][0]["endurance"], 12);
  EXPECT_EQ(edge["lineup"]["rotation"][4], 255);
  EXPECT_EQ(teams[3]["league"], "nondh.lgu");
  EXPECT_EQ(teams[3]["slot"], 4);
}

// ---- Loading ---------------------------------------------------------------------------

TEST(SiteLoad, EveryNamedTeamIsLoadedAndTheFirstFailureReported) {
  LeagueData a{}, b{};
  set_text(a.team_file[0], "one");
  set_text(a.team_file[5], "two");
  set_text(b.team_file[15], "three");
  TeamData one{}, two{}, three{};
  set_text(one.team_name, "One");
  set_text(two.team_name, "Two");
  set_text(three.team_name, "Three");
  test::MemoryFiles files;
  files.put("dh.lgu", encode_league(a));
  files.put("nondh.lgu", encode_league(b));
  files.put("one.tms", encode_team(one));
  files.put("two.tms", encode_team(two));
  files.put("three.tms", encode_team(three));

  LeagueSet set;
  EXPECT_TRUE(load_league_set(files.opener(), set));
  ASSERT_EQ(set.teams.size(), 3u);
  EXPECT_EQ(set.teams[1].number, 6);
  EXPECT_STREQ(set.teams[1].data.team_name, "Two");
  EXPECT_EQ(set.teams[2].number, 32);

  std::vector<std::uint8_t> cut = encode_team(two);
  cut.resize(1000);
  files.put("two.tms", cut);
  LoadResult load = load_league_set(files.opener(), set);
  ASSERT_FALSE(load);
  EXPECT_EQ(load.failure().kind, LoadFailure::Kind::ended_early);
  EXPECT_EQ(load.failure().file_name, "two.tms");
  EXPECT_EQ(files.tried().back(), "two.tms");  // three.tms is not tried

  files.put("two.tms", encode_team(two));
  files.fail_after("three.tms", 500);
  load = load_league_set(files.opener(), set);
  ASSERT_TRUE(load);
  ASSERT_FALSE(load->empty());
  EXPECT_EQ(load->front().file_name, "three.tms");

  // The reads that failed come with the failure that ends the load.
  files.fail_after("one.tms", 500);
  files.put("two.tms", cut);
  load = load_league_set(files.opener(), set);
  ASSERT_FALSE(load);
  EXPECT_EQ(load.failure().file_name, "two.tms");
  ASSERT_FALSE(load.failure().read_failures.empty());
  EXPECT_EQ(load.failure().read_failures.front().file_name, "one.tms");

  files.remove("one.tms");
  load = load_league_set(files.opener(), set);
  ASSERT_FALSE(load);
  EXPECT_EQ(load.failure().kind, LoadFailure::Kind::cannot_open);
  EXPECT_EQ(load.failure().file_name, "one.tms");
}

// ---- The site of an archive ------------------------------------------------------------

TEST(ArchiveSite, SeasonFoldersAreTheirLabelsWhereSafeAndDoNotDependOnLaterSeasons) {
  struct Case {
    const char* label;
    const char* name;
  } cases[] = {{"Season 9", "season-9"}, {"1987", "1987"}, {"--1988--", "1988"}, {"\xC3\xA9t\xC3\xA9 '89", "t-89"},
               {"\xC3\xA9\xC3\xA9", ""}, {"1987!", "1987-"}, {"../x", "x"}};
  std::vector<models::LabelledSeason> seasons;
  for (const Case& c : cases) seasons.push_back({c.label, {}});
  std::vector<std::string> folders = season_folders(seasons);
  std::set<std::string> distinct(folders.begin(), folders.end());
  EXPECT_EQ(distinct.size(), folders.size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string& folder = folders[i];
    SCOPED_TRACE(cases[i].label);
    EXPECT_TRUE(folder.starts_with(std::string("seasons/") + cases[i].name)) << folder;
    EXPECT_TRUE(folder.ends_with("/"));
    // A name taken or empty has the label's hash, eight hexadecimal digits.
    bool hashed = std::string(cases[i].name).empty() || std::string(cases[i].name).ends_with("-");
    EXPECT_EQ(std::regex_search(folder, std::regex("[0-9a-f]{8}/$")), hashed) << folder;
    // The same label among other seasons after it has the same folder.
    std::vector<models::LabelledSeason> fewer(seasons.begin(), seasons.begin() + static_cast<long>(i) + 1);
    EXPECT_EQ(season_folders(fewer).back(), folder);
  }
  EXPECT_EQ(path_name("O'Brien  \x01Jr."), "o-brien-jr");
}

TEST(ArchiveSite, ChartsDrawEachBarToScaleAndSayEveryFigureInWords) {
  std::string chart = bar_chart("wins", "Ants: <wins>", {{"1987", 90, "90"}, {"A very long label", 45, "45"},
                                                          {"1989", -3, "-3"}, {"<i>", 0, "0"}});
  EXPECT_NE(chart.find("<figcaption id=\"wins-caption\">Ants: &lt;wins&gt;</figcaption>"), std::string::npos);
  EXPECT_NE(chart.find("role=\"img\" aria-labelledby=\"wins-caption\" aria-describedby=\"wins-desc\""),
            std::string::npos);
  EXPECT_NE(chart.find("<desc id=\"wins-desc\">1987: 90; A very long label: 45; 1989: -3; &lt;i&gt;: 0.</desc>"),
            std::string::npos)
      << chart;
  // The longest bar is the whole width, the others in proportion; no bar
  // for nothing or less.
  std::smatch m;
  std::vector<std::string> widths;
  for (auto it = chart.cbegin(); std::regex_search(it, chart.cend(), m, std::regex("<rect [^>]*width=\"([0-9.]+)\""));
       it = m.suffix().first)
    widths.push_back(m[1]);
  EXPECT_EQ(widths, (std::vector<std::string>{"216.0", "108.0"}));
  EXPECT_NE(chart.find(">A very long\xE2\x80\xA6</text>"), std::string::npos);  // cut, with an ellipsis
  EXPECT_EQ(chart.find("<i>"), std::string::npos);
}

// ---- Writing ------------------------------------------------------------------------------

namespace fs = std::filesystem;

class SiteWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dw-site-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    site = (dir / "site").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string read(const std::string& path) {
    std::ifstream in(dir / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void put(const std::string& path, const std::string& bytes) {
    fs::create_directories((dir / path).parent_path());
    std::ofstream(dir / path, std::ios::binary) << bytes;
  }
  // Every entry in the site's folder (or `under`): its type, and a file's bytes.
  std::map<std::string, std::string> snapshot(const std::string& under = "site") {
    std::map<std::string, std::string> found;
    for (auto it = fs::recursive_directory_iterator(dir / under); it != fs::recursive_directory_iterator();
         ++it) {
      std::string path = fs::relative(it->path(), dir).string();
      fs::file_status status = it->symlink_status();
      if (fs::is_regular_file(status))
        found[path] = "file " + read(path);
      else if (fs::is_directory(status))
        found[path] = "folder";
      else
        found[path] = "other";
    }
    return found;
  }
  std::set<std::string> beside() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
  }

  fs::path dir;
  std::string site;
};

const char kIndex[] = "<!DOCTYPE html>\n<meta name=\"generator\" content=\"dugoutwise-site 1.0\">";

SiteFiles small_site() {
  return {{"index.html", kIndex}, {"teams/a.html", "a"}, {"csv/teams/a/x.csv", "x"}};
}

TEST_F(SiteWriter, WritesANewSiteThenSwapsItForTheOldAndListsWhatItWrote) {
  Status first = write_site({{"index.html", kIndex}, {"teams/a.html", "a"}, {"old.txt", "old"}}, site);
  ASSERT_TRUE(first) << first.failure().what;
  EXPECT_EQ(read("site/teams/a.html"), "a");
  EXPECT_EQ(read(std::string("site/") + kManifestName).substr(0, 18), "# dugoutwise-site ");
  EXPECT_TRUE(read(std::string("site/") + kManifestName).ends_with("\nindex.html\nold.txt\nteams/a.html\n"));
  Status second = write_site({{"index.html", kIndex}, {"csv/x.csv", "x"}}, site + "/");
  ASSERT_TRUE(second) << second.failure().what;
  EXPECT_EQ(read("site/csv/x.csv"), "x");
  EXPECT_FALSE(fs::exists(dir / "site/old.txt"));  // the old site is gone
  EXPECT_FALSE(fs::exists(dir / "site/teams"));
  // Beside the site, only its lock.
  EXPECT_EQ(beside(), (std::set<std::string>{"site", ".site.lock"}));
  EXPECT_EQ(fs::status(dir / "site").permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST_F(SiteWriter, LeavesTheOldSiteAndOtherThingsAsTheyWere) {
  ASSERT_TRUE(write_site({{"index.html", kIndex}}, site));
  auto before = snapshot();
  // A file and a folder by one name cannot both be written: nothing changes.
  Status clash = write_site({{"index.html", "new"}, {"x", "file"}, {"x/y", "in x"}}, site);
  ASSERT_FALSE(clash);
  EXPECT_EQ(clash.failure().what, site + "/x: Not a directory");
  EXPECT_EQ(snapshot(), before);

  put("mine/notes.txt", "keep");
  Status mine = write_site({{"index.html", kIndex}}, (dir / "mine").string());
  ASSERT_FALSE(mine);
  EXPECT_EQ(mine.failure().what,
            (dir / "mine").string() + ": not a site made by dugoutwise-site, so it is not replaced");
  put("plain", "keep");
  EXPECT_FALSE(write_site({{"index.html", kIndex}}, (dir / "plain").string()));
  fs::create_symlink("site", dir / "link");
  EXPECT_FALSE(write_site({{"index.html", kIndex}}, (dir / "link").string()));
  EXPECT_FALSE(write_site({{"index.html", kIndex}}, (dir / "no/such/site").string()));
  EXPECT_FALSE(write_site({{"../up", "x"}}, (dir / "new").string()));  // no name a site holds
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(read("mine/notes.txt"), "keep");
  EXPECT_EQ(read("plain"), "keep");

  fs::create_directory(dir / "empty");  // an empty folder is taken
  Status empty = write_site({{"index.html", kIndex}}, (dir / "empty").string());
  EXPECT_TRUE(empty) << empty.failure().what;
}

// Whatever a user or another program put in a site, the site is not
// replaced: nothing is deleted, and the failure names what is in the way.
TEST_F(SiteWriter, RefusesASiteThatHoldsWhatItDidNotWrite) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> add;
    std::string named;
  } cases[] = {
      {"a user's file", [](const fs::path& s) { std::ofstream(s / ".htaccess") << "Deny"; },
       ".htaccess"},
      {"a user's folder",
       [](const fs::path& s) {
         fs::create_directory(s / "photos");
         std::ofstream(s / "photos/team.jpg") << "jpg";
       },
       "photos/"},
      {"a league folder moved inside",
       [](const fs::path& s) {
         fs::create_directory(s / "league");
         std::ofstream(s / "league/dh.lgu") << "league";
       },
       "league/"},
      {"a file in a folder of the site's", [](const fs::path& s) { std::ofstream(s / "teams/notes.txt") << "n"; },
       "teams/notes.txt"},
      {"a FIFO in a page's place",
       [](const fs::path& s) {
         fs::remove(s / "index.html");
         ASSERT_EQ(::mkfifo((s / "index.html").c_str(), 0644), 0);
       },
       "index.html (a FIFO)"},
      {"a link in a page's place",
       [](const fs::path& s) {
         fs::remove(s / "teams/a.html");
         fs::create_symlink("/etc/passwd", s / "teams/a.html");
       },
       "teams/a.html (a symbolic link)"},
      {"a folder in a file's place",
       [](const fs::path& s) {
         fs::remove(s / "csv/teams/a/x.csv");
         fs::create_directory(s / "csv/teams/a/x.csv");
       },
       "csv/teams/a/x.csv/"},
      {"many things",
       [](const fs::path& s) {
         for (char c : std::string("abcdefg")) std::ofstream(s / (std::string("extra-") + c)) << c;
       },
       "extra-a, extra-b, extra-c, extra-d, extra-e and 2 more"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    ASSERT_TRUE(write_site(small_site(), site)) << c.what;
    c.add(dir / "site");
    auto before = snapshot();
    Status refused = write_site(small_site(), site);
    ASSERT_FALSE(refused) << c.what;
    EXPECT_EQ(refused.failure().what,
              site + ": holds what dugoutwise-site did not write, so it is not replaced: " + c.named)
        << c.what;
    EXPECT_EQ(snapshot(), before) << c.what;
  }
}

// A site of a version that kept no manifest, with the generator's tag on its
// index page, is replaced when it holds nothing but files a site is made of.
TEST_F(SiteWriter, ASiteWithoutAManifestIsReplacedOnlyWhenItHoldsSiteFilesAlone) {
  auto earlier = [&](const std::vector<std::string>& extra) {
    fs::remove_all(dir);
    for (const char* path : {"teams/gone.html", "csv/teams/gone/season-batting.csv",
                             "csv/standings-a-east.csv", "style.css", "sort.js", "league.json",
                             "schedule.html"})
      put(std::string("site/") + path, "old");
    put("site/index.html", kIndex);
    for (const std::string& path : extra) put("site/" + path, "mine");
  };
  earlier({});
  Status replaced = write_site(small_site(), site);
  ASSERT_TRUE(replaced) << replaced.failure().what;
  EXPECT_FALSE(fs::exists(dir / "site/teams/gone.html"));
  EXPECT_EQ(read("site/teams/a.html"), "a");

  for (const char* extra : {"photos/a.jpg", "teams/Notes.HTML", "csv/teams/x/y/z.csv", "README"}) {
    earlier({extra});
    auto before = snapshot();
    Status refused = write_site(small_site(), site);
    ASSERT_FALSE(refused) << extra;
    EXPECT_NE(refused.failure().what.find("so it is not replaced: "), std::string::npos) << extra;
    EXPECT_EQ(snapshot(), before) << extra;
  }
  // Without the tag it is no site at all.
  earlier({});
  put("site/index.html", "<!DOCTYPE html>\n<title>My own</title>");
  Status refused = write_site(small_site(), site);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.failure().what.find("not a site made by dugoutwise-site"), std::string::npos);
}

// What killed runs leave beside the site goes at the next run, when it
// holds only what this program wrote; nothing else does.
TEST_F(SiteWriter, ClearsTheLeftoversOfKilledRunsAndNothingElse) {
  std::string manifest = std::string("# dugoutwise-site 1.0: the files\nindex.html\nteams/a.html\n");
  put(".site.new-Ab12Cd/" + std::string(kManifestName), manifest);  // killed while writing
  put(".site.new-Ab12Cd/teams/a.html", "a, cut sh");
  put(".site.new-Ef34Gh/" + std::string(kManifestName), manifest.substr(0, 30));  // killed sooner
  put(".site.new-Ef34Gz/" + std::string(kManifestName), "");                  // sooner still
  fs::create_directory(dir / ".site.new-Ij56Kl");                      // and sooner
  put(".site.old-4242/index.html", kIndex);                           // an older version's site
  put(".site.old-4242/style.css", "old");
  put(".site.new-Mn78Op/" + std::string(kManifestName), manifest);     // and a user's file in it
  put(".site.new-Mn78Op/mine.txt", "mine");
  put(".site.new-short/" + std::string(kManifestName), manifest);      // not the pattern
  put(".other.new-Qr90St/" + std::string(kManifestName), manifest);    // another site's
  put(".site.old-12x/index.html", kIndex);
  put(".site.new-Uv12Wx", "a file");
  Status written = write_site(small_site(), site);
  ASSERT_TRUE(written) << written.failure().what;
  EXPECT_EQ(beside(), (std::set<std::string>{"site", ".site.lock", ".site.new-Mn78Op", ".site.new-short",
                                             ".other.new-Qr90St", ".site.old-12x", ".site.new-Uv12Wx"}));
  EXPECT_EQ(read(".site.new-Mn78Op/mine.txt"), "mine");
  EXPECT_TRUE(fs::exists(dir / ".site.new-Mn78Op" / kManifestName));
}

// A file whose bytes are the old site's is the old file, with its inode
// and its times; a folder of the same entries keeps its times: a copy made
// with rsync -a has nothing to send for either.
TEST_F(SiteWriter, AnUnchangedFileIsTheOldFileAndOnlyWhatChangedIsNew) {
  SiteFiles first = {{"index.html", kIndex}, {"teams/a.html", "a"}, {"teams/b.html", "b"}, {"csv/x.csv", "x"}};
  ASSERT_TRUE(write_site(first, site));
  // Times well in the past, so that a new file cannot share them by chance.
  const struct timespec past[2] = {{1000000000, 111}, {1000000000, 222}};
  for (const char* path : {"site", "site/index.html", "site/teams", "site/teams/a.html", "site/teams/b.html",
                           "site/csv", "site/csv/x.csv"})
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / path).c_str(), past, AT_SYMLINK_NOFOLLOW), 0) << path;
  auto status = [&](const char* path) {
    struct stat info {};
    EXPECT_EQ(::lstat((dir / path).c_str(), &info), 0) << path;
    return info;
  };
  auto kept = [&](const char* path) {
    struct stat info = status(path);
    return info.st_mtim.tv_sec == past[1].tv_sec && info.st_mtim.tv_nsec == past[1].tv_nsec;
  };
  ino_t a = status("site/teams/a.html").st_ino;

  ASSERT_TRUE(write_site(first, site));  // unchanged: nothing new at all
  for (const char* path : {"site", "site/index.html", "site/teams", "site/teams/a.html", "site/csv", "site/csv/x.csv"})
    EXPECT_TRUE(kept(path)) << path;
  EXPECT_EQ(status("site/teams/a.html").st_ino, a);
  EXPECT_EQ(status("site/teams/a.html").st_nlink, 1u);  // the old site's name is gone

  SiteFiles second = first;
  second["teams/b.html"] = "B";  // the same length, other bytes
  second["csv/y.csv"] = "y";     // and a file more in a folder
  put("site/csv/x.csv", "z");    // a file changed since it was written
  ASSERT_TRUE(write_site(second, site));
  EXPECT_EQ(read("site/teams/b.html"), "B");
  EXPECT_EQ(read("site/csv/x.csv"), "x");
  EXPECT_FALSE(kept("site/teams/b.html"));
  EXPECT_FALSE(kept("site/csv/x.csv"));
  EXPECT_TRUE(kept("site/teams/a.html"));
  EXPECT_TRUE(kept("site/teams"));  // the same names in it
  EXPECT_FALSE(kept("site/csv"));
  EXPECT_TRUE(kept("site"));  // the same names: the manifest, the index, two folders
  EXPECT_EQ(status("site/teams/a.html").st_ino, a);
}

TEST_F(SiteWriter, ASecondRunWaitsForTheLockAndNoLockIsTakenThroughAFifo) {
  int lock = ::open((dir / ".site.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  std::atomic<bool> finished = false;
  Status result;
  std::thread run([&] {
    result = write_site(small_site(), site);
    finished = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(finished);  // it waits
  EXPECT_FALSE(fs::exists(dir / "site"));
  ::flock(lock, LOCK_UN);
  ::close(lock);
  run.join();
  EXPECT_TRUE(result) << result.failure().what;
  EXPECT_EQ(read("site/teams/a.html"), "a");

  fs::remove(dir / ".site.lock");
  ASSERT_EQ(::mkfifo((dir / ".site.lock").c_str(), 0644), 0);
  Status fifo = write_site(small_site(), site);
  ASSERT_FALSE(fifo);
  EXPECT_EQ(fifo.failure().what, (dir / ".site.lock").string() +
                                     ": not a regular file, so the site cannot be locked");
}

}  // namespace
}  // namespace dw::site
