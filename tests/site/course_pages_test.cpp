// The pages of a season kept day by day, in an archive's site: game logs,
// box scores linked from the schedule, the scores, the race, the
// transactions, league.json's games and transactions, the feed and the
// digest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "models/course_fixture.h"
#include "site/archive_site.h"
#include "site/chart.h"
#include "site/course_site.h"

namespace dw::site {
namespace {

using nlohmann::json;

// Day indexes: days 60 and 62 of the season, June 1 the one between with
// games, and the season's end.
constexpr int kDay60 = 59, kDay62 = 61, kEnd = kScheduleDays - 1;

struct DemoArchive {
  models::StoredHistory history;
  std::vector<models::SeasonCourse> courses;
  SiteFiles files;
};

// The demo's first season kept once, its second after days 60 and 62 and at
// its end.
const DemoArchive& demo_archive() {
  static const DemoArchive made = [] {
    DemoArchive a;
    test::DemoCourse c = test::demo_course(2, {kDay60, kDay62, kEnd});
    a.history.seasons = {{"1987", c.before}, {"1988", c.states.back().set}};
    a.history.ids = models::rule_ids(a.history.seasons);
    models::Careers careers = models::careers(a.history.seasons, a.history.ids);
    a.courses = models::history_courses(a.history.seasons, careers, [&](std::size_t k) {
      return k == 1 ? c.states : std::vector<models::SeasonState>{};
    });
    std::vector<models::SeasonCourse> taken = a.courses;
    a.files = build_archive_site(a.history, {}, &taken);
    return a;
  }();
  return made;
}

// The site path a link of the page at `page` leads to, without its anchor.
std::string resolved(const std::string& page, const std::string& href) {
  std::vector<std::string> parts;
  std::string base = page.substr(0, page.rfind('/') == std::string::npos ? 0 : page.rfind('/') + 1) + href;
  std::size_t start = 0;
  for (std::size_t end; start <= base.size(); start = end + 1) {
    end = base.find('/', start);
    if (end == std::string::npos) end = base.size();
    std::string part = base.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  return out.substr(0, out.find('#'));
}

TEST(CoursePages, EverySeasonKeptDayByDayHasItsPagesAndEveryLinkLeadsToOne) {
  const SiteFiles& files = demo_archive().files;
  for (const char* path : {"seasons/1988/scores.html", "seasons/1988/race.html", "seasons/1988/transactions.html",
                           "seasons/1988/games/harborcity.html", "seasons/1988/csv/box-batting.csv",
                           "seasons/1988/csv/teams/harborcity/games.csv", "transactions.html", "feed.xml",
                           "digest.md", "digest.txt"})
    EXPECT_EQ(files.count(path), 1u) << path;
  // The season kept once has the course of its one state: no game rebuilt,
  // the whole season one span; no season before it for anyone to move
  // from, but its milestones.
  ASSERT_EQ(files.count("seasons/1987/scores.html"), 1u);
  EXPECT_NE(files.at("seasons/1987/scores.html").find("No two states were kept one day apart."), std::string::npos);
  ASSERT_EQ(files.count("seasons/1987/transactions.html"), 1u);
  EXPECT_NE(files.at("seasons/1987/transactions.html").find("career"), std::string::npos);
  for (const auto& [path, bytes] : files) EXPECT_FALSE(path.starts_with("seasons/1987/box/")) << path;
  std::size_t boxes = 0, logs = 0;
  for (const auto& [path, bytes] : files) {
    boxes += path.starts_with("seasons/1988/box/");
    logs += path.starts_with("seasons/1988/games/");
  }
  EXPECT_EQ(boxes, 13u);  // June 1's games
  EXPECT_EQ(logs, 26u);

  std::regex link("(?:href|src)=\"([^\"]*)\"");
  for (const auto& [path, bytes] : files) {
    if (!path.ends_with(".html") || !(path.starts_with("seasons/1988/") || path.find('/') == std::string::npos)) continue;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '<') - std::count(bytes.begin(), bytes.end(), '>'), 0) << path;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), link); it != std::sregex_iterator(); ++it) {
      std::string target = resolved(path, (*it)[1]);
      if ((*it)[1].str().starts_with("#")) continue;
      EXPECT_EQ(files.count(target), 1u) << path << " links " << (*it)[0];
    }
  }
  // The season's pages name the course's pages among theirs.
  const std::string& index = files.at("seasons/1988/index.html");
  for (const char* nav : {"href=\"scores.html\">Scores", "href=\"race.html\">Race", "href=\"transactions.html\">Transactions"})
    EXPECT_NE(index.find(nav), std::string::npos) << nav;
}

// The fields of a CSV file's first line.
std::vector<std::string> csv_header(const std::string& csv) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    char c = csv[i];
    if (quoted && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
      fields.back() += csv[++i];
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      fields.emplace_back();
    } else if (!quoted && c == '\r') {
      break;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST(CoursePages, EveryCsvFileOfTheCourseHasUniqueHeadingsEachInTheDictionary) {
  const SiteFiles& files = demo_archive().files;
  const std::string& dictionary = files.at("seasons/1988/csv/dictionary.csv");
  std::size_t course_files = 0;
  for (const auto& [path, bytes] : files) {
    if (!path.starts_with("seasons/1988/csv/") || !path.ends_with(".csv")) continue;
    std::string file = file_kind(path.substr(std::string("seasons/1988/").size()));
    std::vector<std::string> header = csv_header(bytes);
    EXPECT_EQ(std::set<std::string>(header.begin(), header.end()).size(), header.size()) << path;
    for (const std::string& heading : header)
      EXPECT_NE(dictionary.find(file + "," + heading + ","), std::string::npos) << file << ": " << heading;
    course_files += file == "csv/scores.csv" || file == "csv/box-batting.csv" || file == "csv/box-pitching.csv" ||
                    file == "csv/spans.csv" || file == "csv/form.csv" || file.starts_with("csv/race-") ||
                    file == "csv/transactions.csv" || file == "csv/milestones.csv" ||
                    file == "csv/teams/TEAM/games.csv";
  }
  EXPECT_EQ(course_files, 7u + 4u + 26u);
  // A box score's batting file: a row a batter a day, each line his change.
  std::vector<std::string> box = csv_header(files.at("seasons/1988/csv/box-batting.csv"));
  EXPECT_EQ(box, (std::vector<std::string>{"Day", "Team", "Player", "AB", "R", "H", "2B", "3B", "HR", "RBI", "BB", "K",
                                           "SB", "CS"}));
}

TEST(CoursePages, TheScheduleLinksEachRebuiltGamesBoxScoreWhoseSidesAreTheTeamsPlayers) {
  const DemoArchive& a = demo_archive();
  const std::string& schedule = a.files.at("seasons/1988/schedule.html");
  std::regex box("href=\"(box/62-[a-z]+\\.html)\"");
  std::set<std::string> linked;
  for (auto it = std::sregex_iterator(schedule.begin(), schedule.end(), box); it != std::sregex_iterator(); ++it)
    linked.insert((*it)[1]);
  EXPECT_EQ(linked.size(), 13u);
  // A box score's tables: the line score, and each side's batting and
  // pitching, each batter linking his page.
  const std::string& page = a.files.at("seasons/1988/" + *linked.begin());
  EXPECT_NE(page.find("<table class=\"sortable\" id=\"line\">"), std::string::npos);
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
    return n;
  };
  std::size_t batting = count("<table class=\"sortable\" id=\"batting-"),
              pitching = count("<table class=\"sortable\" id=\"pitching-");
  EXPECT_EQ(batting, 2u);
  EXPECT_EQ(pitching, 2u);
  EXPECT_NE(page.find("href=\"../players/"), std::string::npos);
  EXPECT_NE(page.find("JUN 1"), std::string::npos);
}

TEST(CoursePages, LeagueJsonHoldsTheGamesAndTransactionsOfTheCourse) {
  const DemoArchive& a = demo_archive();
  json season = json::parse(a.files.at("seasons/1988/league.json"));
  ASSERT_TRUE(season.contains("games"));
  ASSERT_EQ(season["games"].size(), 13u);
  for (const json& g : season["games"]) {
    EXPECT_EQ(g["day"], kDay62 + 1);
    EXPECT_EQ(g["date"], "JUN 1");
    ASSERT_EQ(g["teams"].size(), 2u);
    ASSERT_TRUE(g["winner"].is_number());
    std::size_t won = g["teams"][0] == g["winner"] ? 0 : 1;
    EXPECT_EQ(g["teams"][won], g["winner"]);
    EXPECT_GT(g["runs"][won].get<int>(), g["runs"][1 - won].get<int>());
    EXPECT_EQ(a.files.count("seasons/1988/" + g["box"].get<std::string>()), 1u);
  }
  // Every transaction of the course, as the model has it, in day order.
  std::vector<std::tuple<std::string, std::string, json, json>> listed, model;
  for (const json& t : season["transactions"])
    listed.push_back({t["kind"], t["player"]["name"], t["from"].is_null() ? json() : t["from"]["number"],
                      t["to"].is_null() ? json() : t["to"]["number"]});
  static const char* const kKinds[] = {"joined", "left", "moved", "disabled", "returned", "retired"};
  for (const models::Span& span : a.courses[1].spans)
    for (const models::Transaction& t : span.transactions)
      model.push_back({kKinds[static_cast<int>(t.kind)], player_name(t.who.name), t.from ? json(t.from) : json(),
                       t.to ? json(t.to) : json()});
  EXPECT_EQ(listed, model);
  std::set<std::string> kinds;
  for (const auto& t : listed) kinds.insert(std::get<0>(t));
  EXPECT_EQ(kinds, (std::set<std::string>{"joined", "left", "moved", "disabled", "returned", "retired"}));
  // A season kept once has none of a course's games.
  json first = json::parse(a.files.at("seasons/1987/league.json"));
  EXPECT_TRUE(first["games"].empty());
  EXPECT_TRUE(first["transactions"].empty());
}

TEST(CoursePages, TheFeedHasAnEntryAStateWithIdsThatARebuildKeeps) {
  const DemoArchive& a = demo_archive();
  const std::string& feed = a.files.at("feed.xml");
  EXPECT_TRUE(feed.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">"));
  std::regex id("<entry>\n<title>([^<]*)</title>\n<id>(urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-8[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})</id>");
  std::vector<std::string> titles, ids;
  for (auto it = std::sregex_iterator(feed.begin(), feed.end(), id); it != std::sregex_iterator(); ++it) {
    titles.push_back((*it)[1]);
    ids.push_back((*it)[2]);
  }
  // The newest first: the second season's three states, then the first's.
  EXPECT_EQ(titles, (std::vector<std::string>{"1988, through OCT 30", "1988, through JUN 1", "1988, through MAY 30",
                                              "1987, through OCT 30"}));
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 4u);
  // A state kept after them gives one entry more and changes none of theirs.
  std::vector<models::SeasonCourse> more = a.courses;
  more[1].days.push_back(kEnd);
  more[1].added.push_back("2024-06-01 09:00:00");
  more[1].spans.push_back(more[1].spans.back());
  std::string again = build_archive_site(a.history, {}, &more).at("feed.xml");
  for (const std::string& i : ids) EXPECT_NE(again.find(i), std::string::npos);
  std::vector<models::SeasonCourse> same = a.courses;
  EXPECT_EQ(build_archive_site(a.history, {}, &same).at("feed.xml"), feed);
}

TEST(CoursePages, TheDigestTellsTheNewestStateWithinAMessagesLimit) {
  const DemoArchive& a = demo_archive();
  const std::string& md = a.files.at("digest.md");
  EXPECT_LE(md.size(), 2000u);
  EXPECT_TRUE(md.starts_with("**Atlantic League and Frontier League \xE2\x80\x94 1988, through OCT 30**\n")) << md;
  EXPECT_NE(md.find("**Standings**"), std::string::npos);
  EXPECT_NE(md.find("more"), std::string::npos) << md;  // the season's last span has more than a message holds
  const std::string& text = a.files.at("digest.txt");
  EXPECT_EQ(text.find("**"), std::string::npos);
  EXPECT_NE(text.find("Standings\n"), std::string::npos);
}

TEST(CoursePages, TheFeedHoldsTheFiftyNewestStates) {
  const DemoArchive& a = demo_archive();
  std::vector<models::SeasonCourse> many = a.courses;
  models::SeasonCourse& c = many[1];
  while (c.spans.size() < 60) {
    c.spans.push_back(c.spans.back());
    c.days.push_back(c.days.back());
    c.added.push_back("2024-06-" + std::to_string(10 + c.spans.size() % 20) + " 08:00:00");
  }
  std::string feed = build_archive_site(a.history, {}, &many).at("feed.xml");
  std::size_t entries = 0;
  for (std::size_t at = feed.find("<entry>"); at != std::string::npos; at = feed.find("<entry>", at + 1)) ++entries;
  EXPECT_EQ(entries, 50u);
  // The season kept once, the oldest, is past the fifty.
  EXPECT_EQ(feed.find("<title>1987"), std::string::npos);
}

TEST(CoursePages, ANameInTheDigestIsTextAndCallsNoOne) {
  // The first who moved between day 60 and the season's end, whom the
  // digest names first, named to try the chat's marks.
  test::DemoCourse c = test::demo_course(2, {kDay60, kEnd});
  models::SeasonCourse plain = models::season_course(c.states);
  const models::Transaction* hurt = nullptr;
  for (const models::Transaction& t : plain.spans[1].transactions)
    if (hurt == nullptr && t.who.newest) hurt = &t;
  ASSERT_NE(hurt, nullptr);
  for (models::SeasonState& state : c.states)
    for (models::SeasonTeam& team : state.set.teams)
      if (team.number == hurt->who.newest->team) {
        set_text(team.data.players[hurt->who.newest->slot].name1, "*B*_[x](y)");
        set_text(team.data.players[hurt->who.newest->slot].name2, "@everyone");
      }
  models::StoredHistory history;
  history.seasons = {{"1988", c.states.back().set}};
  history.ids = models::rule_ids(history.seasons);
  std::vector<models::SeasonCourse> courses{models::season_course(c.states)};
  SiteFiles files = build_archive_site(history, {}, &courses);
  const std::string& md = files.at("digest.md");
  EXPECT_NE(md.find("\\*B\\*\\_\\[x\\]\\(y\\) @\xE2\x80\x8B" "everyone"), std::string::npos) << md;
  EXPECT_EQ(md.find("@everyone"), std::string::npos);
  // The text as it is in the plain digest.
  EXPECT_NE(files.at("digest.txt").find("*B*_[x](y) @everyone"), std::string::npos);
}

TEST(CoursePages, AGamesBehindChartHasALineATeamAndSaysWhatItShows) {
  std::string chart = line_chart("race", "Games behind <East>", "What it shows.", {7, 8, 10}, {{0, "APR"}, {9, "<M>"}},
                                 {{"Leaders", {0.0, 0.0, 0.0}}, {"<i>Chasers</i>", {1.5, std::nullopt, 3.0}}});
  EXPECT_NE(chart.find("<figcaption id=\"race-caption\">Games behind &lt;East&gt;</figcaption>"), std::string::npos);
  EXPECT_NE(chart.find("aria-describedby=\"race-desc\""), std::string::npos);
  EXPECT_NE(chart.find("<desc id=\"race-desc\">What it shows.</desc>"), std::string::npos);
  // The leader's line runs along the top; the chaser's breaks where it has
  // no figure, a dot each side.
  EXPECT_NE(chart.find("<polyline class=\"line line-0\" points=\"36.0,10.0 180.7,10.0 470.0,10.0\"/>"), std::string::npos)
      << chart;
  std::size_t dots = 0;
  for (std::size_t at = chart.find("<circle class=\"line line-1\""); at != std::string::npos;
       at = chart.find("<circle class=\"line line-1\"", at + 1))
    ++dots;
  EXPECT_EQ(dots, 2u);
  EXPECT_NE(chart.find("&lt;i&gt;Chasers&lt;/i&gt;</text>"), std::string::npos);
  EXPECT_EQ(chart.find("<i>"), std::string::npos);
}

}  // namespace
}  // namespace dw::site
