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

#include "base/format.h"
#include "reports/fixture_team.h"
#include "models/catalogue.h"
#include "models/league_set.h"
#include "models/season.h"
#include "site/archive_site.h"
#include "site/chart.h"
#include "site/page.h"
#include "site/search.h"
#include "site/site.h"
#include "site/text.h"
#include "site/titles.h"
#include "site/writer.h"
#include "support/memory_files.h"
#include "support/scratch_folder.h"
#include "writer.h"

namespace dw::site {
namespace {

using models::LeagueSet;

// The season's model of a league set the tests build, as the site is made
// from it.
Season model_of(const LeagueSet& set) { return models::season_model(set); }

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

TEST(SiteText, JavaScriptStringsHoldAnyTextAsText) {
  struct Case {
    const char* text;
    const char* literal;
  } cases[] = {
      {"Harbor City", "\"Harbor City\""},
      {"", "\"\""},
      {"say \"hi\" \\ 'x'", "\"say \\\"hi\\\" \\\\ 'x'\""},
      {"</script><!--", "\"\\u003c/script\\u003e\\u003c!--\""},
      {"a&b", "\"a\\u0026b\""},
      {"\x01\n\r\t\x1b\x7f", "\"\\u0001\\u000a\\u000d\\u0009\\u001b\\u007f\""},
      {"line\xE2\x80\xA8para\xE2\x80\xA9", "\"line\\u2028para\\u2029\""},
      {"\xE2\x98\xBA Se\xC3\xB1or \xE2\x80\x93", "\"\xE2\x98\xBA Se\xC3\xB1or \xE2\x80\x93\""},  // other UTF-8 as it is
  };
  for (const Case& c : cases) EXPECT_EQ(js_string(c.text), c.literal) << c.text;
}

TEST(SiteText, FiguresHaveTheReportsDigitsWithoutTheirPadding) {
  auto trimmed = [](std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  for (float v : {0.0f, 0.3125f, 0.2995f, 1.0f, -0.25f, 3.0f, 15.2f, 120.0f, 655.35f, -1.5f,
                  191.0f, 4.0349f}) {
    double d = static_cast<double>(v);
    EXPECT_EQ(average_text(v), trimmed(format_text("%-3.3f", d))) << v;
    EXPECT_EQ(era_text(v), trimmed(format_text("%5.2f", d))) << v;
    EXPECT_EQ(innings_text(d), trimmed(format_text("%5.1f", d))) << v;
    EXPECT_EQ(behind_text(v), trimmed(format_text("%-4.1f", d))) << v;
  }
}

// ---- Tables ------------------------------------------------------------------

TEST(SiteTable, OneModelGivesTheHtmlAndTheCsv) {
  Table t;
  t.id = "t";
  t.caption = "A & B";
  t.csv_path = "csv/t.csv";
  t.columns = {{"Name", "", false, true, ""}, {"HR", "Home runs", true, false, ""}};
  Cell linked = {"<Ace>", CellKind::name, "teams/ace.html", "", ""};
  Cell keyed = {"-", CellKind::text, "", "0", ""};
  t.rows = {{{linked, number_cell(30)}, "first"}, {{name_cell("=x"), keyed}, ""}};
  t.totals = {{{text_cell("Totals"), number_cell(30)}, ""}};
  EXPECT_EQ(table_html(t, "../"),
            "<div class=\"scroll\" role=\"region\" tabindex=\"0\" aria-labelledby=\"t-caption\">\n"
            "<table class=\"sortable\" id=\"t\">\n"
            "<caption id=\"t-caption\">A &amp; B <a class=\"csv\" href=\"../csv/t.csv\">CSV</a> "
            "<a class=\"csv\" href=\"../csv/t-totals.csv\">Totals CSV</a></caption>\n"
            "<thead><tr><th scope=\"col\" class=\"head\">Name</th><th scope=\"col\" class=\"num\">"
            "<abbr title=\"Home runs\">HR</abbr></th></tr></thead>\n"
            "<tbody>\n"
            "<tr id=\"first\"><th scope=\"row\" class=\"head\"><a href=\"../teams/ace.html\">&lt;Ace&gt;</a></th>"
            "<td class=\"num\">30</td></tr>\n"
            "<tr><th scope=\"row\" class=\"head\">=x</th><td class=\"num\" data-sort=\"0\">-</td></tr>\n"
            "</tbody>\n"
            "<tfoot>\n<tr><th scope=\"row\" class=\"head\">Totals</th><td class=\"num\">30</td></tr>\n</tfoot>\n"
            "</table>\n</div>\n");
  // The totals in a file of their own: every row of a file is of one kind.
  EXPECT_EQ(table_csv(t), "Name,HR\r\n<Ace>,30\r\n\"'=x\",-\r\n");
  EXPECT_EQ(totals_csv_path(t), "csv/t-totals.csv");
  EXPECT_EQ(totals_csv(t), "Name,HR\r\nTotals,30\r\n");

  // A header that holds a file's text is guarded as a cell is.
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

// The first `n` cells' texts: a team's table's figures as its report
// prints them, before those against the league.
std::vector<std::string> row_texts(const Row& row, std::size_t n) {
  std::vector<std::string> out = row_texts(row);
  if (out.size() > n) out.resize(n);
  return out;
}

using Texts = std::vector<std::string>;

// The fields of a CSV file's records, RFC 4180 quoting undone.
std::vector<Texts> csv_records(const std::string& csv) {
  std::vector<Texts> records(1, Texts(1));
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') records.back().back() += csv[++i];
      else if (c == '"') quoted = false;
      else records.back().back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().emplace_back();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      ++i;
      if (i + 1 < csv.size()) records.emplace_back(1);
    } else {
      records.back().back() += c;
    }
  }
  return records;
}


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
  TeamPages pages = team_pages(model_of(set));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(pages.name_of_team[i], cases[i].page) << cases[i].file;
    EXPECT_EQ(pages.path_of_number[cases[i].number], std::string("teams/") + cases[i].page + ".html");
  }
  EXPECT_EQ(pages.name_of_team[10], "");
  EXPECT_EQ(pages.name_of_team[11], "");
  EXPECT_EQ(pages.name_of_team[12], "");
  EXPECT_EQ(pages.path_of_number[7], "");
}

PlayerRecord named(const char* name1, const char* name2, std::uint8_t bats = 0x10,
                   std::uint8_t throws = 1) {
  PlayerRecord p{};
  set_text(p.name1, name1);
  set_text(p.name2, name2);
  p.bats = bats;
  p.throws = throws;
  return p;
}

// A player's card of a record, as a season's model holds it.
models::PlayerCard card_of(const PlayerRecord& record) {
  TeamData team{};
  team.players[0] = record;
  return models::player_card(team, 1, 0);
}

TEST(SitePaths, APlayersPageIsAnAsciiSlugOfHisNameAndAStableHash) {
  // Two names pinned to the digits the rule gives, so that no change of the
  // code moves a page that bookmarks and other seasons' sites link to.
  EXPECT_EQ(player_page_name("Harbor", card_of(named("Lark", "Ada"))), "lark-ada-edfe195f");
  EXPECT_EQ(player_page_name("harbor", card_of(named("Se\xA4or", "", 0, 0))), "senor-c863355e");
  struct Case {
    PlayerRecord player;
    const char* slug;
  } cases[] = {
      {named("<script>", "x\"&'"), "script-x-"},
      {named("O'Brien", "Mc 2"), "o-brien-mc-2-"},
      {named("\x01\x1b[2J", "=SUM(1)"), "2j-sum-1-"},
      {named("\x84\x94\x81\x91", "Stra\xE1" "e"), "aouae-strasse-"},  // äöüæ, ß
      {named("\xB0\xDB\xFE", "\xE3"), "player-"},                      // nothing left: "player"
      {named("", "---"), "player-"},
  };
  for (const Case& c : cases) {
    std::string name = player_page_name("t", card_of(c.player));
    EXPECT_TRUE(std::regex_match(name, std::regex(std::string(c.slug) + "[0-9a-f]{8}"))) << name;
  }

  // What tells one player from another changes the hash; the case of the
  // team file's name, as old disks may have it, does not.
  std::string lark = player_page_name("harbor", card_of(named("Lark", "Ada")));
  EXPECT_EQ(player_page_name("HARBOR", card_of(named("Lark", "Ada"))), lark);
  for (const std::string& other :
       {player_page_name("bayview", card_of(named("Lark", "Ada"))),
        player_page_name("harbor", card_of(named("Lark", "Ada", 0x20))),     // a switch hitter now
        player_page_name("harbor", card_of(named("Lark", "Ada", 0x10, 0))),  // throws left
        player_page_name("harbor", card_of(named("Lar", "kAda"))),           // the parts split elsewhere
        player_page_name("harbo", card_of(named("rLark", "Ada")))})
    EXPECT_NE(other, lark);
}

TEST(SiteTitles, NamesakesAreToldApartByAsFewWordsAsTellThem) {
  struct Case {
    const char* what;
    std::vector<Titled> pages;
    std::set<std::string> taken;
    Texts titles;
  } cases[] = {
      {"one qualifier always shown, no more where the titles differ",
       {{"Eli", {"Bayview", "P"}, 1}, {"Eli", {"Red Mesa", "P"}, 1}, {"Abe", {"Bayview", "C"}, 1}},
       {},
       {"Eli (Bayview)", "Eli (Red Mesa)", "Abe (Bayview)"}},
      {"those that share a title show the next word; the others do not",
       {{"Eli", {"Bayview", "P", "bats L"}, 1}, {"Eli", {"Bayview", "C", "bats L"}, 1}, {"Eli", {"Red Mesa", "C"}, 1}},
       {},
       {"Eli (Bayview, P)", "Eli (Bayview, C)", "Eli (Red Mesa)"}},
      {"the word after a shared one too, until they differ",
       {{"Eli", {"Bayview", "P", "bats L"}, 1}, {"Eli", {"Bayview", "P", "bats R"}, 1}},
       {},
       {"Eli (Bayview, P, bats L)", "Eli (Bayview, P, bats R)"}},
      {"numbered in order where every word is shared",
       {{"Eli", {"Bayview"}, 1}, {"Eli", {"Bayview"}, 1}, {"Eli", {"Bayview"}, 1}},
       {},
       {"Eli (Bayview)", "Eli (Bayview, no. 2)", "Eli (Bayview, no. 3)"}},
      {"none shown until a title is taken by another kind of page",
       {{"Leaders", {"team 3"}, 0}, {"Harbor City", {"team 1"}, 0}},
       {"Leaders", "Standings"},
       {"Leaders (team 3)", "Harbor City"}},
      {"a name without qualifiers is numbered where it is taken",
       {{"Leaders", {}, 0}},
       {"Leaders"},
       {"Leaders (no. 2)"}},
      {"a number clashing with a qualifier's words is passed over",
       {{"Eli", {"Bayview"}, 1}, {"Eli", {"Bayview"}, 1}},
       {"Eli (Bayview, no. 2)"},
       {"Eli (Bayview)", "Eli (Bayview, no. 3)"}},
  };
  for (Case& c : cases) {
    std::set<std::string> taken = c.taken;
    Texts titles = distinct_titles(c.pages, taken);
    EXPECT_EQ(titles, c.titles) << c.what;
    for (const std::string& t : titles) EXPECT_EQ(taken.count(t), 1u) << c.what;
    EXPECT_EQ(taken.size(), c.taken.size() + titles.size()) << c.what << ": a title given twice";
  }
}

// Every page's <title>, by path.
std::map<std::string, std::string> page_titles(const SiteFiles& files) {
  std::map<std::string, std::string> titles;
  std::regex title("<title>([^<]*)</title>");
  for (const auto& [path, bytes] : files) {
    std::smatch found;
    if (path.ends_with(".html") && std::regex_search(bytes, found, title)) titles[path] = found[1];
  }
  return titles;
}

TEST(SiteTitles, NoTwoPagesOfASeasonShareATitleHeadingOrDescription) {
  LeagueSet set = small_league();
  TeamData& harbor = set.teams[0].data;
  TeamData& edge = set.teams[1].data;
  // Namesakes: two on one team (a pitcher and a first baseman), one on
  // another; two of one team, position and hands; and a team named as a
  // page of the season is.
  player(harbor, 2, "Eli", "Eckhart");
  player(harbor, 15, "Eli", "Eckhart");
  harbor.players[15].positions = 0x22;
  player(edge, 20, "Eli", "Eckhart");
  player(edge, 21, "Twin", "Tom");
  player(edge, 22, "Twin", "Tom");
  set_text(set.teams[3].data.team_name, "Leaders");
  SitePaths paths = site_paths(model_of(set));
  EXPECT_EQ(paths.player_title({1, 2}), "Eli Eckhart (Harbor City, P)");
  EXPECT_EQ(paths.player_title({1, 15}), "Eli Eckhart (Harbor City, 1B)");
  EXPECT_EQ(paths.player_title({2, 20}), "Eli Eckhart (Edge Cases)");
  EXPECT_EQ(paths.player_title({2, 21}), "Twin Tom (Edge Cases, P, bats L, throws L, roster slot 22)");
  EXPECT_EQ(paths.player_title({2, 22}), "Twin Tom (Edge Cases, P, bats L, throws L, roster slot 23)");
  EXPECT_EQ(paths.team_titles[21], "Leaders (team 21)");
  EXPECT_EQ(paths.team_titles[1], "Harbor City");

  SiteFiles files = build_site(model_of(set));
  std::map<std::string, std::string> titles = page_titles(files);
  std::map<std::string, std::string> seen;
  for (const auto& [path, title] : titles)
    EXPECT_TRUE(seen.emplace(title, path).second) << path << " and " << seen[title] << ": " << title;
  EXPECT_EQ(titles.size(), files.size() - std::count_if(files.begin(), files.end(), [](const auto& f) {
                                              return !f.first.ends_with(".html");
                                            }));
  // The heading and the description say it too.
  const std::string& page = files.at(paths.player({1, 15}));
  EXPECT_NE(page.find("<h1>Eli Eckhart (Harbor City, 1B)</h1>"), std::string::npos);
  EXPECT_NE(page.find("content=\"Eli Eckhart (Harbor City, 1B): season and historical"), std::string::npos);
  EXPECT_NE(files.at("teams/team-21.html").find("<h1>Leaders (team 21)</h1>"), std::string::npos);
}

TEST(SitePaths, EveryNamedPlayerOfATeamWithAPageHasOneWhateverHisSlot) {
  LeagueSet set;
  set_text(set.a.team_file[0], "harbor");
  set_text(set.a.team_file[1], "bay");
  TeamData harbor{}, bay{};
  harbor.players[3] = named("Lark", "Ada");
  harbor.players[4] = named("Lark", "Ada");  // the same name and hands: a page each
  harbor.players[5] = named("Lark", "Ada");
  harbor.players[6] = named("", "");         // nobody
  bay.players[3] = named("Lark", "Ada");     // the same, on another team
  set.teams = {{1, harbor}, {2, bay}, {3, bay}};  // team 3's slot names no file: no pages
  SitePaths paths = site_paths(model_of(set));
  std::string lark = "players/" + player_page_name("harbor", card_of(harbor.players[3])) + ".html";
  EXPECT_EQ(paths.player({1, 3}), lark);
  EXPECT_EQ(paths.player({1, 4}), lark.substr(0, lark.size() - 5) + "-2.html");
  EXPECT_EQ(paths.player({1, 5}), lark.substr(0, lark.size() - 5) + "-3.html");
  EXPECT_EQ(paths.player({1, 6}), "");
  EXPECT_EQ(paths.player({2, 3}), "players/" + player_page_name("bay", card_of(bay.players[3])) + ".html");
  EXPECT_NE(paths.player({2, 3}), lark);
  EXPECT_EQ(paths.player({3, 3}), "");
  EXPECT_EQ(paths.player({1, 30}), "");
  EXPECT_EQ(paths.player({40, 0}), "");
  EXPECT_EQ(paths.team(2), "teams/bay.html");

  // Another season's file, where he has moved down the roster and a new
  // player has his old slot: his page stays where it was. (Of namesakes
  // alike in all, only the roster order tells which is which.)
  TeamData& later = set.teams[0].data;
  std::swap(later.players[3], later.players[20]);
  later.players[3] = named("Newman", "Ned");
  later.players[4] = later.players[5] = named("", "");
  EXPECT_EQ(site_paths(model_of(set)).player({1, 20}), lark);
}

TEST(SitePages, IndexStandingsInThePrintedOrderWithTheReportsFigures) {
  LeagueSet set = small_league();
  SitePaths paths = site_paths(model_of(set));
  std::array<DivisionTables, 2> t = standings_tables(model_of(set), paths);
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

  std::string index = build_site(model_of(set)).at("index.html");
  for (const char* link : {"schedule.html", "leaders.html", "injuries.html", "league.json",
                           "teams/harbor.html", "teams/edge.html", "teams/team-4.html",
                           "teams/team-21.html", "csv/standings-b-west.csv"})
    EXPECT_NE(index.find(std::string("href=\"") + link + "\""), std::string::npos) << link;
}

TEST(SitePages, ScheduleDaysHaveAnchorsAndTheirGamesPairedAsPrinted) {
  LeagueSet set = small_league();
  SitePaths paths = site_paths(model_of(set));
  Table april = schedule_table(model_of(set), paths, 0), may = schedule_table(model_of(set), paths, 1);
  Table october = schedule_table(model_of(set), paths, 6);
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

  std::string page = build_site(model_of(set)).at("schedule.html");
  EXPECT_NE(page.find("<tr id=\"apr-1\">"), std::string::npos);
  EXPECT_NE(page.find("<section id=\"october\">"), std::string::npos);
}

TEST(SitePages, TeamPageTablesShowTheReportsFigures) {
  LeagueSet set = small_league();
  TeamTables t = team_tables(model_of(set), site_paths(model_of(set)), 1);  // the edge team
  ASSERT_EQ(t.all().size(), 15u);
  // The position players' batting, then the pitchers', each in roster
  // order: every slot once, as the season statistics report prints them
  // (tests/reports/team_reports_test.cpp).
  const Table& batting = t.season_batting;
  const Table& pitchers = t.season_pitcher_batting;
  EXPECT_EQ(batting.csv_path, "csv/teams/edge/season-batting.csv");
  EXPECT_EQ(pitchers.csv_path, "csv/teams/edge/season-batting-pitchers.csv");
  EXPECT_EQ(pitchers.caption, "Edge Cases: season batting, pitchers");
  ASSERT_EQ(batting.rows.size(), 2u);
  ASSERT_EQ(pitchers.rows.size(), 28u);  // the fixture's others are listed as pitchers, slot 13 too
  EXPECT_EQ(row_texts(pitchers.rows[0], 19),
            (Texts{"Ace Arms", "P", "P", "10", "3", "1", "0", "0", "4", "2", "2", "5", "0", "0",
                   "0.400", "0.300", "10", "5", "15"}));
  EXPECT_EQ(row_texts(pitchers.rows[1])[8], "-56");
  EXPECT_EQ(row_texts(pitchers.rows[12])[0], "Lefty Lou");
  EXPECT_EQ(row_texts(batting.rows[0], 19),
            (Texts{"Slugger Sam", "1B", "CF", "5000", "1400", "300", "50", "200", "100", "110",
                   "400", "600", "5", "2", "0.480", "0.280", "0", "0", "127"}));
  EXPECT_EQ(row_texts(batting.rows[1])[2], "C/3");
  EXPECT_EQ(row_texts(batting.rows[1], 19).back(), "");  // 255 days: not on the list
  EXPECT_TRUE(pitchers.totals.empty());
  EXPECT_EQ(column(t.historical_batting, 0), (Texts{"Slugger Sam", "Elevenchars Tenletters"}));
  EXPECT_EQ(t.historical_pitcher_batting.rows.size(), 28u);
  // The totals are the whole team's, pitchers' batting too, as printed.
  ASSERT_EQ(batting.totals.size(), 1u);
  EXPECT_EQ(row_texts(batting.totals[0]),
            (Texts{"Totals", "", "", "5010", "1403", "301", "50", "200", "48", "122", "402", "605",
                   "4", "2", "0.480", "0.280", "", "", ""}));

  const Table& pitching = t.season_pitching;
  ASSERT_EQ(pitching.rows.size(), 12u);
  EXPECT_EQ(row_texts(pitching.rows[0], 16),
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

TEST(SitePages, APlayersPageHasEveryFigureOfHisSlotAndEveryNameLinksToIt) {
  LeagueSet set = small_league();
  SitePaths paths = site_paths(model_of(set));
  PlayerTables ace = player_tables(model_of(set), 1, 0);  // the edge team's first
  EXPECT_EQ(ace.batting.caption, "Ace Arms: batting");
  EXPECT_EQ(ace.batting.csv_path, "");
  ASSERT_EQ(ace.batting.rows.size(), 4u);
  // The season's line as the team's table has it, with (H + BB) / (AB + BB)
  // and OPS; the historical one split by the pitcher's hand, the counters
  // that are not split left blank.
  EXPECT_EQ(row_texts(ace.batting.rows[0]),
            (Texts{"Season", "10", "3", "1", "0", "0", "4", "2", "2", "5", "0", "0", "0.400",
                   "0.300", "0.417", "0.817"}));
  EXPECT_EQ(row_texts(ace.batting.rows[1]),
            (Texts{"Historical (file)", "100", "30", "6", "1", "4", "200", "255", "10", "20", "-56", "-1",
                   "0.500", "0.300", "0.364", "0.864"}));
  EXPECT_EQ(row_texts(ace.batting.rows[2]),
            (Texts{"Historical (file) v LHP", "30", "9", "3", "1", "2", "", "", "5", "10", "", "",
                   "0.667", "0.300", "0.400", "1.067"}));
  EXPECT_EQ(row_texts(ace.batting.rows[3]),
            (Texts{"Historical (file) v RHP", "70", "21", "3", "0", "2", "", "", "5", "10", "", "",
                   "0.429", "0.300", "0.347", "0.775"}));
  ASSERT_EQ(ace.pitching.rows.size(), 2u);
  EXPECT_EQ(row_texts(ace.pitching.rows[0]),
            (Texts{"Season", "10", "5", "30", "2", "28", "0", "1", "150", "15", "50", "100", "81.0",
                   "27", "3.00", "2.47", "11.1"}));
  EXPECT_EQ(row_texts(ace.pitching.rows[1]),  // no earned runs in the historical record
            (Texts{"Historical (file)", "15", "7", "33", "5", "32", "0", "2", "201", "21", "61", "161",
                   "200.3", "", "3.45", "1.31", "7.2"}));
  EXPECT_EQ(row_texts(ace.ratings.rows[0]),
            (Texts{"Ace Arms", "10", "5", "12", "3", "9", "6", "7", "14", "1", "12"}));
  PlayerTables sam = player_tables(model_of(set), 1, 12);  // past the pitching records
  EXPECT_TRUE(sam.pitching.rows.empty());
  EXPECT_EQ(sam.ratings.columns.back().label, "Streak");

  SiteFiles files = build_site(model_of(set));
  const std::string& page = files.at(paths.player({2, 0}));
  for (const char* shown :
       {"<h1>Ace Arms (Edge Cases)</h1>", "<title>Ace Arms (Edge Cases) \xE2\x80\x93 ",
        "<dd><a href=\"../teams/edge.html\">Edge Cases</a>, Atlantic League</dd>",
        "<dd>P (pitcher)</dd>", "<dt>Bats</dt><dd>Right</dd>", "<dt>Throws</dt><dd>Left</dd>",
        "<dd>15 days to go</dd>", "(H + BB) / (AB + BB)", "<h2>Pitching</h2>"})
    EXPECT_NE(page.find(shown), std::string::npos) << shown;
  // His historical runs batted in are 255, the most the file's byte holds;
  // his runs (200) are not.
  EXPECT_NE(page.find("<p class=\"note\" role=\"note\">His historical runs batted in are at 255, the most the "
                      "file's byte for each holds"),
            std::string::npos);
  const std::string& slugger = files.at(paths.player({2, 12}));
  EXPECT_EQ(slugger.find("class=\"note\""), std::string::npos);
  EXPECT_NE(slugger.find("<dd>1B (first base), then CF (center field)</dd>"), std::string::npos);
  EXPECT_EQ(slugger.find("<h2>Pitching</h2>"), std::string::npos);
  EXPECT_NE(files.at(paths.player({4, 20})).find("<h1>&lt;script&gt; -x (=HYPERLINK(1))</h1>"), std::string::npos);

  // Every name of a player in every table links to his page; an entry that
  // names nobody links nowhere.
  TeamTables edge = team_tables(model_of(set), paths, 1);
  auto link = [](const Table& t, std::size_t row, std::size_t column) {
    return t.rows.at(row).cells.at(column).link;
  };
  std::string ace_page = paths.player({2, 0}), sam_page = paths.player({2, 12});
  EXPECT_EQ(link(edge.season_pitcher_batting, 0, 0), ace_page);
  EXPECT_EQ(link(edge.season_pitching, 0, 0), ace_page);
  EXPECT_EQ(link(edge.historical_batting, 0, 0), sam_page);
  EXPECT_EQ(link(edge.historical_pitching, 0, 0), ace_page);
  EXPECT_EQ(link(edge.ratings, 12, 0), sam_page);
  EXPECT_EQ(link(edge.rotation, 0, 1), ace_page);
  EXPECT_EQ(link(edge.rotation, 3, 1), paths.player({2, 3}));  // a slot without a name: no page
  EXPECT_EQ(link(edge.rotation, 3, 1), "");
  EXPECT_EQ(link(edge.lineup_no_dh, 0, 1), sam_page);
  EXPECT_EQ(link(edge.lineup_no_dh, 0, 4), sam_page);
  EXPECT_EQ(link(edge.lineup_no_dh, 6, 1), "");  // entry 40 names nobody
  EXPECT_EQ(link(edge.bench_no_dh, 6, 1), paths.player({2, 29}));
  EXPECT_EQ(link(edge.bench_dh, 5, 5), sam_page);
  EXPECT_EQ(link(edge.reserve, 0, 1), paths.player({2, 13}));
  EXPECT_EQ(link(edge.injuries, 0, 0), ace_page);
  EXPECT_EQ(link(injuries_table(model_of(set), paths), 1, 0), ace_page);
  LeaderTables leaders = leader_tables(model_of(set), paths, 0);
  const Table& average = leaders_in(leaders, models::Category::batting_average);
  EXPECT_EQ(link(average, 1, 1), paths.player({1, 12}));
  EXPECT_EQ(link(average, 3, 1), paths.player({4, 20}));

  // The list of every player, by name, each with his team.
  Table list = players_table(model_of(set), paths);
  EXPECT_EQ(list.csv_path, "csv/players.csv");
  ASSERT_EQ(list.rows.size(), 13u);
  Texts names = column(list, 0);
  EXPECT_EQ(names[0], "<script> -x");  // '<' sorts first
  EXPECT_EQ(names[1], "Able Al");
  EXPECT_EQ(row_texts(list.rows[1]), (Texts{"Able Al", "Harbor City", "P", "P", "L", "L", ""}));
  auto at = std::find(names.begin(), names.end(), "Slugger Sam");
  ASSERT_NE(at, names.end());
  const Row& sam_row = list.rows[static_cast<std::size_t>(at - names.begin())];
  EXPECT_EQ(row_texts(sam_row), (Texts{"Slugger Sam", "Edge Cases", "1B", "CF", "L", "L", "127"}));
  EXPECT_EQ(sam_row.cells[0].link, sam_page);
  EXPECT_EQ(sam_row.cells[1].link, "teams/edge.html");
}

// Names as hostile as a file can hold, each on a player page, in the list
// of players and its CSV file, in the search index and in league.json:
// markup stays text, quotes stay inside their strings, control bytes are
// glyphs, formula starts are guarded. (Code page 437 has no byte that
// decodes to U+2028 or U+2029; js_string's own test has them.)
TEST(SitePages, HostileNamesStayTextOnEveryPlayersPageAndInTheData) {
  struct Case {
    const char* name1;
    const char* name2;
    const char* shown;  // decoded, as the pages show it
    const char* html;   // escaped, as the page's heading holds it
    const char* csv;    // the players.csv field
  } cases[] = {
      {"</script>", "<!--", "</script> <!--", "&lt;/script&gt; &lt;!--", "</script> <!--"},
      {"<b>Bo", "\"'&amp;", "<b>Bo \"'&amp;", "&lt;b&gt;Bo &quot;&#39;&amp;amp;", "\"<b>Bo \"\"'&amp;\""},
      {"=cmd|'/C'", "x", "=cmd|'/C' x", "=cmd|&#39;/C&#39; x", "\"'=cmd|'/C' x\""},
      {"+1", "-2", "+1 -2", "+1 -2", "\"'+1 -2\""},
      {"@SUM(A1)", "", "@SUM(A1)", "@SUM(A1)", "\"'@SUM(A1)\""},
      {"\t\x01\x1b[2J", "\r\n\x7f", "\xE2\x97\x8B\xE2\x98\xBA\xE2\x86\x90[2J \xE2\x99\xAA\xE2\x97\x99\xE2\x8C\x82",
       "\xE2\x97\x8B\xE2\x98\xBA\xE2\x86\x90[2J \xE2\x99\xAA\xE2\x97\x99\xE2\x8C\x82",
       "\xE2\x97\x8B\xE2\x98\xBA\xE2\x86\x90[2J \xE2\x99\xAA\xE2\x97\x99\xE2\x8C\x82"},
      {"a,b", "\"c\"", "a,b \"c\"", "a,b &quot;c&quot;", "\"a,b \"\"c\"\"\""},
  };
  for (const Case& c : cases) {
    LeagueSet set;
    set_text(set.a.team_file[0], "home");
    TeamData team{};
    set_text(team.team_name, "Home");
    player(team, 0, c.name1, c.name2);
    set.teams = {{1, team}};
    SitePaths paths = site_paths(model_of(set));
    const std::string& path = paths.player({1, 0});
    ASSERT_TRUE(std::regex_match(path, std::regex("players/[a-z0-9-]+\\.html"))) << path;
    SiteFiles files = build_site(model_of(set));

    const std::string& page = files.at(path);
    EXPECT_NE(page.find("<h1>" + std::string(c.html) + " (Home)</h1>"), std::string::npos) << c.shown;
    EXPECT_NE(page.find("<caption id=\"batting-caption\">" + std::string(c.html) + ": batting"),
              std::string::npos) << c.shown;
    EXPECT_EQ(std::count(page.begin(), page.end(), '<'), std::count(page.begin(), page.end(), '>'));
    EXPECT_NE(files.at("players.html").find(">" + std::string(c.html) + "</a>"), std::string::npos);

    std::vector<Texts> listed = csv_records(files.at("csv/players.csv"));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1][0], std::string(c.csv).find("\"'") == 0 ? "'" + std::string(c.shown) : c.shown);
    EXPECT_NE(files.at("csv/players.csv").find("\r\n" + std::string(c.csv) + ","), std::string::npos)
        << c.shown;

    // The index: its one line of entries holds the name as a string, its
    // markup and controls escaped.
    const std::string& index = files.at("search-index.js");
    EXPECT_NE(index.find("[1," + js_string(c.shown) + ",1,\"P\",1,"), std::string::npos) << index;
    std::string entries = index.substr(index.find("\"entries\""));
    EXPECT_EQ(entries.find_first_of("<>&\t\r\x01\x1b\x7f"), std::string::npos) << entries;

    nlohmann::json json = nlohmann::json::parse(files.at("league.json"));
    const nlohmann::json& name = json["teams"][0]["roster"]["players"][0]["name"];
    EXPECT_EQ(name["full"], c.shown);
    EXPECT_EQ(name["surname"].get<std::string>() + (std::string(c.name2).empty() ? "" : " ") +
                  name["given_name"].get<std::string>(),
              c.shown);
  }
}

TEST(SitePages, ATeamsPageSaysWhereItFinishedAsTheStandingsDo) {
  SiteFiles files = build_site(model_of(small_league()));
  auto facts = [&](const char* page) {
    const std::string& html = files.at(page);
    std::size_t from = html.find("<dl class=\"facts\">"), to = html.find("</dl>", from);
    return from == std::string::npos ? std::string() : html.substr(from, to - from);
  };
  // East order {0, 1, 99, 3}: three teams, 99 naming none; the West's
  // order lists slot 3 too, but the East has it first.
  EXPECT_EQ(facts("teams/harbor.html"),
            "<dl class=\"facts\">\n<div><dt>League</dt><dd>Atlantic League East</dd></div>\n"
            "<div><dt>Won and lost</dt><dd>6\xE2\x80\x93" "4, 0.600</dd></div>\n"
            "<div><dt>Place</dt><dd>1st of 3, the division's leader</dd></div>\n");
  EXPECT_NE(facts("teams/edge.html").find("<dd>2nd of 3, 1.0 games behind</dd>"), std::string::npos);
  EXPECT_NE(facts("teams/team-4.html").find("<dd>Atlantic League East</dd>"), std::string::npos);
  EXPECT_NE(facts("teams/team-4.html").find("<dd>3rd of 3, 2.0 games behind</dd>"), std::string::npos);
  EXPECT_NE(facts("teams/team-21.html").find("<dd>1st of 1, the division's leader</dd>"), std::string::npos);
  // The team is named as its page is headed, not by its file; no franchise
  // outside an archive's site.
  EXPECT_EQ(files.at("teams/edge.html").find(".tms"), std::string::npos);
  EXPECT_EQ(files.at("teams/edge.html").find("Franchise"), std::string::npos);

  // A team no division's order lists: its league file's record, no place.
  LeagueSet set = small_league();
  order(set.a.east_order, {0, 1});
  order(set.a.west_order, {-1});
  std::string unplaced = build_site(model_of(set)).at("teams/team-4.html");
  EXPECT_NE(unplaced.find("<dd>Atlantic League</dd></div>\n<div><dt>Won and lost</dt><dd>4\xE2\x80\x93" "6</dd></div>\n"
                          "<div><dt>Place</dt><dd>in neither division's standings</dd>"),
            std::string::npos);
}

TEST(SitePages, InjuriesOfEveryTeamInSlotAndRosterOrder) {
  LeagueSet set = small_league();
  Table t = injuries_table(model_of(set), site_paths(model_of(set)));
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
  LeaderTables a = leader_tables(model_of(set), site_paths(model_of(set)), 0), b = leader_tables(model_of(set), site_paths(model_of(set)), 1);
  const Table& average = leaders_in(a, Category::batting_average);
  EXPECT_EQ(average.caption, "Atlantic League: batting average");
  EXPECT_EQ(average.csv_path, "csv/leaders-a-batting-average.csv");
  // Baker (.500 in 30, no walks) is one plate appearance short of 31, but
  // his 15 hits in 31 at-bats (.484) would lead still: the batting title's
  // rule lists him, with his own average. Able, Carter and the tricky
  // team's batter all hit .300 and stay in slot and roster order, ahead of
  // the edge team's .280 Slugger.
  EXPECT_EQ(column(average, 1), (Texts{"Baker Bo", "Able Al", "Carter Cy", "<script> -x", "Slugger Sam"}));
  // The figure that ranks him first, then the figures beside it, then his
  // team: what a phone's narrow screen shows first.
  EXPECT_EQ(row_texts(average.rows[0]), (Texts{"1", "Baker Bo", "0.500", "30", "15", "Harbor City"}));
  EXPECT_EQ(row_texts(average.rows[1]), (Texts{"2", "Able Al", "0.300", "30", "9", "Harbor City"}));
  EXPECT_EQ(average.columns[2].label, "BAvg");
  EXPECT_EQ(column(average, 0), (Texts{"1", "2", "2", "2", "5"}));  // the three at .300 share a rank
  // Asked for fewer appearances, he qualifies. Asked for 50, only Slugger's
  // 5400 do: Baker's 15 hits in 50 (.300) still lead his .280, and Baker is
  // listed ahead of him.
  auto qualified = [&](const models::Qualifiers& q) {
    Season asked = models::season_model(set, q);
    return column(leaders_in(leader_tables(asked, site_paths(asked), 0), Category::batting_average), 1);
  };
  EXPECT_EQ(qualified({2.9, 1}), column(average, 1));
  EXPECT_EQ(qualified({5, 1}), (Texts{"Baker Bo", "Slugger Sam"}));

  const Table& homers = leaders_in(a, Category::home_runs);  // counting leaders list those with some
  EXPECT_EQ(column(homers, 1),
            (Texts{"Slugger Sam", "Baker Bo", "Able Al", "Carter Cy", "<script> -x"}));
  EXPECT_EQ(column(homers, 2), (Texts{"200", "5", "2", "2", "2"}));
  EXPECT_EQ(column(homers, 0), (Texts{"1", "2", "3", "3", "3"}));

  const Table& era = leaders_in(a, Category::earned_run_average);
  EXPECT_EQ(column(era, 1), (Texts{"Ace Arms", "Dealer Di"}));  // 3.00 before 4.50
  EXPECT_EQ(row_texts(era.rows[1]), (Texts{"2", "Dealer Di", "4.50", "10.0", "5", "Harbor City"}));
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
  const LeaderTables many_tables = leader_tables(model_of(many), site_paths(model_of(many)), 0);
  const Table& top = leaders_in(many_tables, Category::home_runs);
  EXPECT_EQ(top.rows.size(), models::kLeaders);
  // Six of the many at 3 share second place; a tie for eighth is cut at ten.
  EXPECT_EQ(column(top, 0), (Texts{"1", "2", "2", "2", "2", "2", "2", "8", "8", "8"}));
  EXPECT_EQ(column(top, 2), (Texts{"200", "3", "3", "3", "3", "3", "3", "2", "2", "2"}));
}

TEST(SiteSearch, TheIndexListsTeamsThenPlayersInCompactArrays) {
  std::vector<SearchEntry> entries = {
      {SearchEntry::Kind::team, "Harbor City", "Atlantic League", "", "teams/harbor.html"},
      {SearchEntry::Kind::player, "Lark Ada", "Harbor City", "1B, CF", "players/lark-ada-1.html"},
      {SearchEntry::Kind::player, "</script>", "Harbor City", "P", "2025/players/x.html"},
      {SearchEntry::Kind::player, "Top", "Atlantic League", "", "top.html"},
  };
  EXPECT_EQ(search_index_js(entries),
            "// dugoutwise-site " DUGOUTWISE_VERSION ": the search box's index (search.js).\n"
            "window.dugoutwiseSearchIndex = {\"format\":1,\n"
            "\"folders\":[\"teams/\",\"players/\",\"2025/players/\",\"\"],\n"
            "\"labels\":[\"Atlantic League\",\"Harbor City\"],\n"
            "\"entries\":[\n"
            "[0,\"Harbor City\",0,\"\",0,\"harbor\"],\n"
            "[1,\"Lark Ada\",1,\"1B, CF\",1,\"lark-ada-1\"],\n"
            "[1,\"\\u003c/script\\u003e\",1,\"P\",2,\"x\"],\n"
            "[1,\"Top\",0,\"\",3,\"top\"]]};\n");

  // A season's entries: the teams with a page, then their players with one.
  LeagueSet set = small_league();
  set.teams.push_back(set.teams[0]);  // a team number met twice counts once
  SitePaths paths = site_paths(model_of(set));
  std::vector<SearchEntry> season = search_entries(model_of(set), paths);
  std::vector<std::string> names;
  for (const SearchEntry& e : season) names.push_back(e.name);
  ASSERT_GE(season.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
            (Texts{"Harbor City", "Edge Cases", "=HYPERLINK(1)", "Spaced Out"}));
  EXPECT_EQ(season[2].label, "Atlantic League");
  EXPECT_EQ(season[3].label, "Frontier League");
  EXPECT_EQ(season[3].path, "teams/team-21.html");
  std::size_t players = 0;
  for (const SearchEntry& e : season) {
    if (e.kind != SearchEntry::Kind::player) continue;
    ++players;
    EXPECT_FALSE(e.name.empty());
    EXPECT_TRUE(e.path.starts_with("players/")) << e.path;
  }
  // Harbor's five, the edge team's six, the tricky team's one and the
  // spaced team's one.
  EXPECT_EQ(players, 5u + 6u + 1u + 1u);
  auto able = std::find_if(season.begin(), season.end(), [](const SearchEntry& e) { return e.name == "Able Al"; });
  ASSERT_NE(able, season.end());
  EXPECT_EQ(able->label, "Harbor City");
  EXPECT_EQ(able->detail, "P");
  EXPECT_EQ(able->path, paths.player({1, 12}));
  auto sam = std::find_if(season.begin(), season.end(), [](const SearchEntry& e) { return e.name == "Slugger Sam"; });
  ASSERT_NE(sam, season.end());
  EXPECT_EQ(sam->detail, "1B, CF");
}

// ---- The whole site -----------------------------------------------------------------

TEST(SiteBuild, EveryPageHasItsTablesCsvFilesAndNoMarkupFromTheData) {
  LeagueSet set = small_league();
  SiteFiles files = build_site(model_of(set));
  for (const char* path : {"index.html", "schedule.html", "leaders.html", "injuries.html",
                           "teams/harbor.html", "teams/edge.html", "teams/team-4.html",
                           "teams/team-21.html", "players.html", "style.css", "sort.js",
                           "search.js", "search-index.js", "favicon.svg", "league.json"})
    EXPECT_EQ(files.count(path), 1u) << path;

  // Every link and source leads to a file of the site.
  std::regex link("(?:href|src)=\"(\\.\\./)?([^\"#]*)[^\"]*\"");
  std::size_t pages = 0;
  for (const auto& [path, bytes] : files) {
    if (path.size() < 5 || path.substr(path.size() - 5) != ".html") continue;
    ++pages;
    // The two scripts are ours; the data's "<script>" is text.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '<') -
                  std::count(bytes.begin(), bytes.end(), '>'),
              0)
        << path;
    std::size_t scripts = 0;
    for (std::size_t at = bytes.find("<script"); at != std::string::npos;
         at = bytes.find("<script", at + 1))
      ++scripts;
    EXPECT_EQ(scripts, 2u) << path;
    EXPECT_EQ(bytes.find("<b>"), std::string::npos) << path;
    bool nested = path.find('/') != std::string::npos;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), link);
         it != std::sregex_iterator(); ++it) {
      std::string target = (*it)[2];
      if (target.empty()) continue;  // a link within the page
      EXPECT_EQ((*it)[1].matched, nested) << path << " links " << (*it)[0];
      EXPECT_EQ(files.count(target), 1u) << path << " links " << (*it)[0];
    }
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
  // A page for each player with a name on the four teams: Harbor's five,
  // the edge team's six, one each of the others.
  std::size_t players = 0;
  for (const auto& entry : files) players += entry.first.starts_with("players/");
  EXPECT_EQ(players, 5u + 6u + 1u + 1u);
  // The pages of the catalogue's entries, each team's and each player's.
  std::size_t own_pages = 0;
  for (const catalogue::Entry* entry : catalogue::Reports::entries()) {
    std::string path = entry->page.path ? entry->page.path : "";
    own_pages += entry->page.place > 0 && path.find("TEAM") == path.npos && path.find("PLAYER") == path.npos;
  }
  // Each team's page and its game log; a season kept once has no box
  // scores.
  EXPECT_EQ(pages, own_pages + 4u + 4u + players);
  // The edge team's slugger passes 40 home runs: a milestone of the season.
  EXPECT_NE(files.at("transactions.html").find("40 home runs in the season"), std::string::npos);
  EXPECT_NE(files.at("teams/team-4.html").find("&lt;script&gt; -x"), std::string::npos);
  EXPECT_EQ(files.at("teams/edge.html").find("../csv/teams/edge/season-batting.csv") !=
                std::string::npos,
            true);
  std::size_t csv_files = 0;
  for (const auto& entry : files) csv_files += entry.first.rfind("csv/", 0) == 0;
  // Each of the catalogue's files once, each team's for each of the four
  // teams, each division's, each league's leaders in each category.
  std::size_t expected = 0;
  for (const catalogue::Entry* entry : catalogue::Reports::entries()) {
    std::string csv = entry->csv ? entry->csv : "";
    for (std::size_t at = 0; at < csv.size(); at = csv.find(", ", at) == csv.npos ? csv.size() : csv.find(", ", at) + 2) {
      std::string file = csv.substr(at, csv.find(", ", at) - at);
      std::size_t made = 1;
      // A leaders' category is one of the season's eight figures or one of
      // the seven against the league; there are three award races.
      for (auto [word, times] : {std::pair{"TEAM", 4u}, std::pair{"LEAGUE", 2u}, std::pair{"DIVISION", 2u},
                                 std::pair{"CATEGORY", static_cast<unsigned>(models::kCategories +
                                                                             models::kFigureCategories)},
                                 std::pair{"RACE", 3u}})
        if (file.find(word) != file.npos) made *= times;
      expected += made;
    }
  }
  EXPECT_EQ(csv_files, expected);
  EXPECT_GT(csv_files, 4u * 14u);  // each team's twelve tables and two totals, and more

  // The first stop of the Tab key leads past the navigation to the content.
  for (const auto& [path, bytes] : files) {
    if (!path.ends_with(".html")) continue;
    EXPECT_NE(bytes.find("<body>\n<a class=\"skip\" href=\"#main\">Skip to the content</a>\n<header>"),
              std::string::npos) << path;
    EXPECT_NE(bytes.find("<main id=\"main\">"), std::string::npos) << path;
  }
  // A team with no one on the disabled list says so, with no table of no
  // rows, and links the CSV file that has its header alone.
  const std::string& spaced = files.at("teams/team-21.html");
  EXPECT_NE(spaced.find("<p>No player is on the disabled list. <a class=\"csv\" "
                        "href=\"../csv/teams/team-21/injuries.csv\">CSV</a></p>"),
            std::string::npos);
  EXPECT_EQ(spaced.find("id=\"injuries\""), std::string::npos);
  EXPECT_EQ(files.at("csv/teams/team-21/injuries.csv"), "Name,Days\r\n");
  EXPECT_NE(files.at("teams/harbor.html").find("<table class=\"sortable\" id=\"injuries\">"), std::string::npos);
}

TEST(SiteBuild, EveryCsvFileHasUniqueHeadingsAndEachIsInTheDictionary) {
  EXPECT_EQ(file_kind("csv/teams/harbor/season-batting-totals.csv"),
            "csv/teams/TEAM/season-batting-totals.csv");
  EXPECT_EQ(file_kind("players/lark-ada-edfe195f.html"), "players/PLAYER.html");
  EXPECT_EQ(file_kind("csv/players.csv"), "csv/players.csv");

  SiteFiles files = build_site(model_of(small_league()));
  std::vector<Texts> dictionary = csv_records(files.at("csv/dictionary.csv"));
  ASSERT_GT(dictionary.size(), 100u);
  EXPECT_EQ(dictionary[0], (Texts{"File", "Column", "Meaning"}));
  std::set<std::pair<std::string, std::string>> described;
  for (std::size_t r = 1; r < dictionary.size(); ++r) {
    ASSERT_EQ(dictionary[r].size(), 3u);
    EXPECT_FALSE(dictionary[r][2].empty()) << dictionary[r][0] << " " << dictionary[r][1];
    EXPECT_TRUE(described.insert({dictionary[r][0], dictionary[r][1]}).second)
        << "twice: " << dictionary[r][0] << " " << dictionary[r][1];
  }
  std::set<std::string> kinds;
  for (const auto& [path, bytes] : files) {
    if (!path.ends_with(".csv")) continue;
    Texts header = csv_records(bytes).at(0);
    EXPECT_EQ(std::set<std::string>(header.begin(), header.end()).size(), header.size()) << path;
    for (const std::string& heading : header)
      EXPECT_EQ(described.count({file_kind(path), heading}), 1u) << path << ": " << heading;
    kinds.insert(file_kind(path));
  }
  // And nothing but what the files and the players' pages hold.
  for (const auto& [file, heading] : described)
    EXPECT_TRUE(kinds.count(file) || file.starts_with("players/PLAYER.html#")) << file;
  EXPECT_EQ(described.count({"players/PLAYER.html#batting", "OBP"}), 1u);
  EXPECT_EQ(described.count({"csv/teams/TEAM/season-pitching.csv", "SO"}), 1u);

  // The schedule's file: a row a game, its date as a month's number and a
  // day's, which no spreadsheet reads as a date.
  std::vector<Texts> games = csv_records(files.at("csv/schedule.csv"));
  EXPECT_EQ(games[0], (Texts{"Day", "Month", "Day of month", "League", "First team", "Second team"}));
  EXPECT_EQ(games.size(), 1u + 3u);
  EXPECT_EQ(games[1], (Texts{"8", "4", "8", "Atlantic League", "Harbor City", "Edge Cases"}));
  EXPECT_EQ(games[2], (Texts{"8", "4", "8", "Atlantic League", "<b>&\"Co\xE2\x98\xBA", "Harbor City"}));
  EXPECT_EQ(games[3], (Texts{"31", "5", "1", "Frontier League", "Spaced", "Spaced"}));
  // In an archive's season, the season's label first.
  LeagueSet set = small_league();
  Table in_archive = schedule_games_table(model_of(set), site_paths(model_of(set)), "1987");
  EXPECT_EQ(in_archive.columns.front().label, "Season");
  EXPECT_EQ(row_texts(in_archive.rows.back()), (Texts{"1987", "31", "5", "1", "Frontier League", "Spaced", "Spaced"}));
}

TEST(SiteBuild, TheDataPackageListsEveryCsvFileWithTheDictionarysColumns) {
  using nlohmann::json;
  SiteFiles files = build_site(model_of(small_league()));
  json package = json::parse(files.at("datapackage.json"));
  EXPECT_EQ(package["profile"], "tabular-data-package");
  EXPECT_EQ(package["name"], "atlantic-league-and-frontier-league");
  std::vector<Texts> dictionary = csv_records(files.at("csv/dictionary.csv"));
  std::map<std::pair<std::string, std::string>, std::string> meaning;
  for (const Texts& row : dictionary) meaning[{row[0], row[1]}] = row[2];
  std::set<std::string> listed, names;
  for (const json& resource : package["resources"]) {
    std::string path = resource["path"];
    SCOPED_TRACE(path);
    EXPECT_TRUE(listed.insert(path).second) << "listed twice";
    EXPECT_TRUE(names.insert(resource["name"]).second);
    EXPECT_TRUE(std::regex_match(std::string(resource["name"]), std::regex("[-a-z0-9._/]+")));
    EXPECT_EQ(resource["profile"], "tabular-data-resource");
    ASSERT_EQ(files.count(path), 1u);
    ASSERT_EQ(files.count(resource["schema"]), 1u);
    json schema = json::parse(files.at(resource["schema"]));
    // The schema's fields are the file's header, each as the dictionary
    // describes it.
    Texts fields;
    for (const json& field : schema["fields"]) {
      fields.push_back(field["name"]);
      std::string name = field["name"];
      EXPECT_EQ(field["description"], (meaning[{file_kind(path), name}])) << name;
      EXPECT_TRUE(field["type"] == "number" || field["type"] == "string");
    }
    EXPECT_EQ(fields, csv_records(files.at(path)).at(0));
  }
  std::set<std::string> csv_files;
  for (const auto& [path, bytes] : files)
    if (path.ends_with(".csv")) csv_files.insert(path);
  EXPECT_EQ(listed, csv_files);
  // One schema for each kind of file: the four teams' tables share theirs.
  std::set<std::string> schemas;
  std::map<std::string, std::string> schema_of;
  for (const json& resource : package["resources"]) {
    schemas.insert(resource["schema"]);
    schema_of[resource["path"]] = resource["schema"];
  }
  EXPECT_EQ(schema_of["csv/teams/harbor/ratings.csv"], "schemas/teams-team-ratings.json");
  EXPECT_EQ(schema_of["csv/teams/edge/ratings.csv"], "schemas/teams-team-ratings.json");
  std::set<std::string> kinds;
  for (const std::string& path : csv_files) kinds.insert(file_kind(path));
  EXPECT_EQ(schemas.size(), kinds.size());
}

TEST(SiteBuild, LeagueJsonHoldsEveryFigureDecodedAndNamed) {
  using nlohmann::json;
  LeagueSet set = small_league();
  SiteFiles files = build_site(model_of(set));
  json all = json::parse(files.at("league.json"));
  EXPECT_EQ(all["schema_version"], 1);
  EXPECT_EQ(json::parse(files.at("league.schema.json"))["$schema"],
            "https://json-schema.org/draft/2020-12/schema");

  const json& a = all["leagues"][0];
  EXPECT_EQ(a["key"], "a");
  EXPECT_EQ(a["file"], "dh.lgu");
  EXPECT_EQ(a["name"], "Atlantic");
  EXPECT_EQ(a["title"], "Atlantic League");
  EXPECT_EQ(a["designated_hitter"], true);
  EXPECT_EQ(a["teams"], json::array({1, 2, 4}));
  // The division orders as the standings show them: no entry that names no team.
  EXPECT_EQ(a["divisions"], json({{"east", {1, 2, 4}}, {"west", {4}}}));
  // Only the days with games; each game a pair of team numbers.
  EXPECT_EQ(a["schedule"], json::parse(R"([{"day": 8, "month": 4, "day_of_month": 8, "date": "APR 8",
      "games": [{"first": 1, "second": 2}, {"first": 4, "second": 1}]}])"));
  const json& b = all["leagues"][1];
  EXPECT_EQ(b["designated_hitter"], false);
  EXPECT_EQ(b["divisions"]["west"], json::array());
  EXPECT_EQ(b["schedule"][0]["date"], "MAY 1");
  EXPECT_EQ(b["schedule"][0]["month"], 5);
  EXPECT_EQ(b["schedule"][0]["games"], json::parse(R"([{"first": 21, "second": 21}])"));

  const json& teams = all["teams"];
  ASSERT_EQ(teams.size(), 4u);
  const json& tricky = teams[2];
  EXPECT_EQ(tricky["number"], 4);
  EXPECT_EQ(tricky["league"], "a");
  EXPECT_EQ(tricky["slot"], 3);
  EXPECT_EQ(tricky["name"], "<b>&\"Co\xE2\x98\xBA");
  EXPECT_EQ(tricky["team_file"], "tr!cky.tms");
  EXPECT_EQ(tricky["page"], "teams/team-4.html");
  EXPECT_EQ(tricky["wins"], 4);
  EXPECT_EQ(tricky["roster"]["team_name"], "=HYPERLINK(1)");
  EXPECT_EQ(teams[3]["team_file"], "a b.tms");  // the one spelling of a file's name

  const json& edge = teams[1]["roster"];
  ASSERT_EQ(edge["players"].size(), 30u);
  const json& ace = edge["players"][0];
  EXPECT_EQ(ace["page"], site_paths(model_of(set)).player({2, 0}));
  EXPECT_EQ(ace["name"], json({{"surname", "Ace"}, {"given_name", "Arms"}, {"full", "Ace Arms"}}));
  EXPECT_EQ(ace["positions"], json::array({"P"}));
  EXPECT_EQ(ace["bats"], "R");
  EXPECT_EQ(ace["throws"], "L");
  EXPECT_EQ(ace["disabled_days"], 15);
  EXPECT_EQ(ace["ratings"]["clutch"], 7);
  EXPECT_EQ(ace["ratings"]["hit_and_run"], 3);
  const json& season = ace["batting"]["season"];
  EXPECT_EQ(season["at_bats"], 10);
  EXPECT_EQ(season["runs"], 4);
  EXPECT_EQ(season["batting_average"], 0.3);
  EXPECT_EQ(season["on_base_percentage"], 0.417);
  EXPECT_FALSE(season.contains("vs_left"));  // the season's pairs are not split by hand
  const json& historical = ace["batting"]["historical"];
  EXPECT_EQ(historical["runs"], 200);
  EXPECT_EQ(historical["stolen_bases"], -56);
  EXPECT_EQ(historical["vs_left"]["at_bats"], 30);
  EXPECT_EQ(historical["vs_left"]["on_base_plus_slugging"], 1.067);
  EXPECT_EQ(historical["vs_right"]["hits"], 21);
  EXPECT_FALSE(historical["vs_right"].contains("runs"));
  const json& pitching = ace["pitching"];
  EXPECT_EQ(pitching["endurance"], 12);
  EXPECT_EQ(pitching["season"]["outs"], 243);
  EXPECT_EQ(pitching["season"]["innings"], "81.0");
  EXPECT_EQ(pitching["season"]["earned_runs"], 27);
  EXPECT_EQ(pitching["season"]["earned_run_average"], 3.0);
  EXPECT_EQ(pitching["season"]["whip"], 2.47);
  EXPECT_EQ(pitching["season"]["strikeouts_per_nine"], 11.1);
  EXPECT_EQ(pitching["historical"]["outs"], 601);  // 200.3 in tenths: 200 and a third
  EXPECT_EQ(pitching["historical"]["innings"], "200.1");
  EXPECT_EQ(pitching["historical"]["earned_run_average"], 3.45);
  EXPECT_FALSE(pitching["historical"].contains("earned_runs"));
  EXPECT_EQ(edge["players"][12]["positions"], json::array({"1B", "CF"}));
  EXPECT_TRUE(edge["players"][12]["pitching"].is_null());
  EXPECT_EQ(edge["players"][29]["positions"], json::array({"DH", "C/3"}));
  EXPECT_EQ(edge["players"][29]["bats"], "S");
  EXPECT_TRUE(edge["players"][3]["page"].is_null());  // no name: no one there
  EXPECT_TRUE(edge["players"][1]["disabled_days"].is_null());

  // The manager's tables by roster slot; an entry that names nobody is null
  // where its place counts, and left out of a list.
  EXPECT_EQ(edge["rotation"], json::parse(R"([{"starter": 0, "reliever": 5}, {"starter": 1, "reliever": 6},
      {"starter": 2, "reliever": 7}, {"starter": 3, "reliever": 8}, {"starter": null, "reliever": 9},
      {"starter": null, "reliever": null}])"));
  EXPECT_EQ(edge["lineups"]["no_dh"]["vs_left"], json::parse(R"([{"player": 12, "position": "1B"},
      {"player": 13, "position": "P"}, {"player": 0, "position": "C"}, {"player": 1, "position": "C/3"},
      {"player": 2, "position": "C/3"}, {"player": 29, "position": "DH"},
      {"player": null, "position": "2B"}, {"player": 12, "position": "CF"}])"));
  EXPECT_EQ(edge["lineups"]["dh"]["vs_right"].size(), 9u);
  EXPECT_EQ(edge["lineups"]["dh"]["vs_right"][8], json::parse(R"({"player": null, "position": "C/3"})"));
  EXPECT_EQ(edge["benches"]["no_dh"]["vs_left"], json::array({0, 0, 0, 0, 0, 0, 29}));
  EXPECT_EQ(edge["benches"]["dh"]["vs_right"], json::array({0, 0, 0, 0, 0, 12}));
  EXPECT_EQ(edge["reserve"], json::array({13, 12, 0, 29}));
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

TEST(ArchiveSite, ACareerPageListsTenNamesakesAndLinksTheRestFromOnePage) {
  // Fourteen newcomers of one name and hands: fourteen careers, namesakes
  // all, and a fifteenth of other hands, who is none of theirs.
  LeagueSet set = small_league();
  TeamData& harbor = set.teams[0].data;
  for (int slot = 10; slot < 24; ++slot) player(harbor, slot, "Eli", "Eckhart");
  player(harbor, 24, "Eli", "Eckhart");
  harbor.players[24].bats = 0x10;
  std::vector<models::LabelledSeason> seasons = {{"1987", set}};
  SiteFiles files = build_archive_site({seasons, models::rule_ids(seasons)});
  std::map<std::string, std::string> titles = page_titles(files);
  std::map<std::string, std::string> seen;
  for (const auto& [path, title] : titles)
    EXPECT_TRUE(seen.emplace(title, path).second) << path << " and " << seen[title] << ": " << title;

  std::vector<std::string> eckharts;
  for (const auto& [path, title] : titles)
    if (path.starts_with("players/eckhart-eli-") || path.starts_with("players/eli-eckhart-")) eckharts.push_back(path);
  ASSERT_EQ(eckharts.size(), 15u);
  std::regex listed("<li><a href=\"\\.\\./players/[^\"]+\">Eli Eckhart \\(");
  std::size_t capped = 0;
  std::string anchor;
  for (const std::string& path : eckharts) {
    const std::string& page = files.at(path);
    std::size_t items = std::distance(std::sregex_iterator(page.begin(), page.end(), listed), std::sregex_iterator());
    std::smatch all;
    if (std::regex_search(page, all, std::regex("<p>The 10 nearest in years of his 13 namesakes; <a href=\"\\.\\./namesakes\\.html#([a-z0-9-]+)\">"))) {
      ++capped;
      EXPECT_EQ(items, 10u) << path;
      EXPECT_TRUE(anchor.empty() || anchor == all[1]) << path << ": two places for one name";
      anchor = all[1];
    } else {
      EXPECT_EQ(items, 0u) << path << ": of other hands, no namesake";
    }
  }
  EXPECT_EQ(capped, 14u);
  // The namesakes' page lists all fourteen, from the row the pages link.
  const std::string& namesakes = files.at("namesakes.html");
  EXPECT_NE(namesakes.find("<tr id=\"" + anchor + "\">"), std::string::npos) << anchor;
  std::size_t rows = 0;
  for (std::size_t at = namesakes.find(">Eli Eckhart</a>"); at != std::string::npos;
       at = namesakes.find(">Eli Eckhart</a>", at + 1))
    ++rows;
  EXPECT_EQ(rows, 14u);
}

// A folder's name is free before it is taken, whatever made it: "a" after
// "A" has the name and hash that the label "A-e40c292c" has as it is, and
// the three seasons have three folders. A label longer than a file name
// may be has a folder of at most 100 bytes, which its hash tells apart from
// another that starts alike.
TEST(ArchiveSite, SeasonFoldersAreFreeBeforeTheyAreTakenAndOfBoundedLength) {
  std::vector<models::LabelledSeason> seasons;
  for (const char* label : {"A", "A-e40c292c", "a"}) seasons.push_back({label, {}});
  std::vector<std::string> folders = season_folders(seasons);
  EXPECT_EQ(folders, (std::vector<std::string>{"seasons/a/", "seasons/a-e40c292c/", "seasons/a-e40c292c-2/"}));

  std::string long_label(300, 'x');
  seasons = {{long_label, {}}, {long_label + "y", {}}, {std::string(100, 'z'), {}}};
  folders = season_folders(seasons);
  EXPECT_NE(folders[0], folders[1]);
  for (const std::string& folder : folders) {
    std::string name = folder.substr(8, folder.size() - 9);
    EXPECT_LE(name.size(), 100u) << name;
  }
  EXPECT_TRUE(std::regex_match(folders[0], std::regex("seasons/x{91}-[0-9a-f]{8}/")));
  // A label as long as one may be is its folder's name as it is.
  EXPECT_EQ(folders[2], "seasons/" + std::string(100, 'z') + "/");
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

// The folder writer's own tests are the system's; these are of what the
// site tells it: its manifest, its name, and what an earlier version wrote.
class SiteWriter : public ScratchFolder {};

const char kIndex[] = "<!DOCTYPE html>\n<meta name=\"generator\" content=\"dugoutwise-site 1.0\">";

SiteFiles small_site() {
  return {{"index.html", kIndex}, {"teams/a.html", "a"}, {"csv/teams/a/x.csv", "x"}};
}

TEST_F(SiteWriter, ListsWhatItWroteInTheSitesManifestAndNamesItselfInARefusal) {
  ASSERT_TRUE(write_site(small_site(), site));
  std::string manifest = read(std::string("site/") + kManifestName);
  EXPECT_EQ(manifest.substr(0, 18), "# dugoutwise-site ");
  EXPECT_TRUE(manifest.ends_with("\ncsv/teams/a/x.csv\nindex.html\nteams/a.html\n")) << manifest;
  put("site/notes.txt", "mine");
  Status refused = write_site(small_site(), site);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().what, site + ": holds what dugoutwise-site did not write, so it is not replaced: notes.txt");
  put("mine/notes.txt", "mine");
  Status mine = write_site(small_site(), (dir / "mine").string());
  ASSERT_FALSE(mine);
  EXPECT_EQ(mine.failure().what, (dir / "mine").string() + ": not a site made by dugoutwise-site, so it is not replaced");
  Status bad_name = write_site({{"../up", "x"}}, (dir / "new").string());
  ASSERT_FALSE(bad_name);
  EXPECT_EQ(bad_name.failure().what, "../up: not a name a site's file can have");
}

// A site of a version that kept no manifest, with the generator's tag on its
// index page, is replaced when it holds nothing but files that version
// wrote: its names, and on its pages its tag. A user's file under a name
// like those keeps it as it is.
TEST_F(SiteWriter, ASiteWithoutAManifestIsReplacedOnlyWhenItHoldsSiteFilesAlone) {
  auto earlier = [&](const std::vector<std::string>& extra) {
    fs::remove_all(dir);
    for (const char* path : {"csv/teams/gone/season-batting.csv", "csv/standings-a-east.csv", "style.css",
                             "sort.js", "league.json"})
      put(std::string("site/") + path, "old");
    for (const char* page : {"index.html", "teams/gone.html", "schedule.html"}) put(std::string("site/") + page, kIndex);
    for (const std::string& path : extra) put("site/" + path, "mine");
  };
  earlier({});
  Status replaced = write_site(small_site(), site);
  ASSERT_TRUE(replaced) << replaced.failure().what;
  EXPECT_FALSE(fs::exists(dir / "site/teams/gone.html"));
  EXPECT_EQ(read("site/teams/a.html"), "a");

  for (const char* extra : {"photos/a.jpg", "teams/Notes.HTML", "csv/teams/x/y/z.csv", "README", "csv/mydata.csv",
                            "teams/myteam.html", "csv/teams/gone/mine.csv", "players/x.html", "search.js"}) {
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

}  // namespace
}  // namespace dw::site
