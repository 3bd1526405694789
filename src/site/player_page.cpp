// A player's page: who he is, his batting of the season and of his
// history (split by the pitcher's hand), his pitching, his ratings; and the
// list of every player, which the search box falls back on.
#include <algorithm>

#include "base/format.h"
#include "models/catalogue.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::PlayerCard;

Table batting(const PlayerCard& card, const std::string& name) {
  std::vector<Column> columns = {with_meaning(
      head_col("Line"), "The season's line, the historical one, or the historical against left- "
                        "or right-handed pitchers alone")};
  for (Column& figure : batting_figure_columns()) columns.push_back(std::move(figure));
  columns.push_back(col("OBP", "On-base percentage: (H + BB) / (AB + BB)"));
  columns.push_back(col("OPS", "On-base percentage plus slugging average"));
  Table t = make_table("batting", name + ": batting", "", std::move(columns));
  struct Line {
    const char* label;
    const BattingLine& line;
    const models::BattingRow* counters;
    const models::OnBase& on_base;
  } lines[] = {
      {"Season", card.season.line, &card.season, card.season_on_base},
      {"Historical", card.historical.line, &card.historical, card.historical_on_base},
      {"Historical v LHP", card.historical.vs_left, nullptr, card.vs_left_on_base},
      {"Historical v RHP", card.historical.vs_right, nullptr, card.vs_right_on_base},
  };
  for (const Line& l : lines) {
    std::vector<Cell> cells = {text_cell(l.label)};
    for (Cell& figure : batting_figure_cells(l.line, l.counters)) cells.push_back(std::move(figure));
    cells.push_back(average_cell(l.on_base.on_base));
    cells.push_back(average_cell(l.on_base.plus_slugging));
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

Table pitching(const PlayerCard& card, const std::string& name) {
  std::vector<Column> columns = {
      with_meaning(head_col("Line"), "The season's line or the historical one")};
  for (Column& figure : pitching_figure_columns()) columns.push_back(std::move(figure));
  for (Column figure : {col("IP", "Innings pitched"), col("ER", "Earned runs"),
                        col("ERA", "Earned run average"),
                        col("WHIP", "Walks and hits per inning pitched"),
                        col("K/9", "Strikeouts per nine innings")})
    columns.push_back(std::move(figure));
  Table t = make_table("pitching", name + ": pitching", "", std::move(columns));
  if (!card.pitching) return t;
  const PlayerCard::Pitching& p = *card.pitching;
  struct Line {
    const char* label;
    const models::PitchingRow& row;
    const models::PitchingRates& rates;
    bool earned;  // the historical record keeps none
  } lines[] = {{"Season", p.season, p.season_rates, true},
               {"Historical", p.historical, p.historical_rates, false}};
  for (const Line& l : lines) {
    std::vector<Cell> cells = {text_cell(l.label)};
    for (Cell& figure : pitching_figure_cells(l.row)) cells.push_back(std::move(figure));
    for (Cell cell : {figure_cell(innings_text(l.row.innings)),
                      l.earned ? number_cell(l.row.earned) : blank(), figure_cell(era_text(l.row.era)),
                      figure_cell(format_text("%.2f", l.rates.whip)),
                      figure_cell(format_text("%.1f", l.rates.strikeouts_per_nine))})
      cells.push_back(std::move(cell));
    t.rows.push_back({std::move(cells), ""});
  }
  return t;
}

Table ratings(const PlayerCard& card, const std::string& name) {
  std::vector<Column> columns = {name_column()};
  for (Column& rating : rating_columns()) columns.push_back(std::move(rating));
  if (card.pitching) columns.push_back(col("End", "Endurance"));
  Table t = make_table("ratings", name + ": ratings", "", std::move(columns));
  std::vector<Cell> cells = {name_cell(name)};
  for (Cell& rating : rating_cells(card.ratings)) cells.push_back(std::move(rating));
  if (card.pitching) cells.push_back(number_cell(card.pitching->historical.endurance));
  t.rows.push_back({std::move(cells), ""});
  return t;
}

std::string fact(const char* term, const std::string& html) {
  return "<div><dt>" + std::string(term) + "</dt><dd>" + html + "</dd></div>\n";
}

// A hand's meaning, as a sentence starts it.
std::string hand_html(char letter) {
  std::string hand = hand_meaning(letter);
  hand[0] = static_cast<char>(hand[0] - 'a' + 'A');
  return hand;
}

std::string position_html(unsigned code) {
  return html_escape(position_text(code)) + " (" + position_meaning(code) + ")";
}

PlayerTables tables_of(const PlayerCard& card) {
  std::string name = player_name(card.name);
  return {batting(card, name), pitching(card, name), ratings(card, name)};
}

}  // namespace

PlayerTables player_tables(const Season& season, std::size_t team, int slot) {
  return tables_of(season.teams.at(team).players.at(static_cast<std::size_t>(slot)));
}

namespace {

void add_player_page(const PageContext& at, const models::Team& t, const PlayerCard& card) {
  const SitePaths& paths = at.paths;
  PlayerTables tables = tables_of(card);
  std::string name = player_name(card.name);
  std::string team_link = "<a href=\"../" + html_escape(paths.team(t.number)) + "\">" +
                          html_escape(team_title(at.season, t)) + "</a>";
  auto league = static_cast<std::size_t>(models::league_index_of(t.number));
  std::string positions = position_html(card.position1);
  if (card.position2 != card.position1) positions += ", then " + position_html(card.position2);
  std::string main = "<h1>" + html_escape(name) + "</h1>\n<dl class=\"facts\">\n" +
                     fact("Team", team_link + ", " + html_escape(league_title(leagues(at.season).at(league)))) +
                     fact("Positions", positions) + fact("Bats", hand_html(card.bats)) +
                     fact("Throws", hand_html(card.throws)) +
                     fact("Disabled list", card.disabled_days
                                               ? format_text("%d days to go", *card.disabled_days)
                                               : std::string("not on the list"));
  if (const std::string& career = paths.career(card.player); !career.empty())
    main += fact("Career", "<a href=\"../" + html_escape(career) + "\">Every season of his career</a>");
  main += "</dl>\n";
  main += section("Batting", "batting-section",
                  table_html(tables.batting, "../") +
                      "<p>OBP, the on-base percentage, is (H + BB) / (AB + BB): the files keep "
                      "no hit-by-pitch or sacrifice flies. OPS adds the slugging average to it. "
                      "The files split the historical figures by the hand of the pitcher (v LHP, "
                      "against left-handers; v RHP, against right-handers), but not runs, runs "
                      "batted in or stolen bases; the season's figures are kept as totals "
                      "only.</p>\n");
  if (card.pitching)
    main += section("Pitching", "pitching-section",
                    table_html(tables.pitching, "../") +
                        "<p>Innings pitched (IP) are shown as the files keep them, to a tenth of "
                        "an inning, the digit after the point a decimal tenth; the earned run "
                        "average, WHIP (walks and hits per inning) and K/9 (strikeouts per nine "
                        "innings) are worked from those innings. The historical record keeps "
                        "its earned run average, but not its earned runs.</p>\n");
  main += section("Ratings", "ratings-section", table_html(tables.ratings, "../"));
  // The pages of 800 players would make 2,400 CSV files of a few lines: the
  // figures are in their teams' files and in league.json instead.
  std::vector<const Table*> shown = {&tables.batting};
  if (card.pitching) shown.push_back(&tables.pitching);
  shown.push_back(&tables.ratings);
  add_page(at.site, at.chrome, paths.player(card.player), name, main, {}, shown);
}

}  // namespace

Table players_table(const Season& season, const SitePaths& paths) {
  Table t = make_table("players", "Every player", "csv/players.csv",
                       {name_column(), team_column(false), text_col("P1", "First position"),
                        text_col("P2", "Second position"), bats_column(), throws_column(),
                        col("DL", "Days on the disabled list")});
  struct Listed {
    std::string key;  // the name in ASCII lower case, to put the list in order
    Row row;
  };
  std::vector<Listed> listed;
  for (std::size_t i = 0; i < season.teams.size(); ++i) {
    if (paths.teams.name_of_team[i].empty()) continue;
    const models::Team& team = season.teams[i];
    std::string title = team_title(season, team);
    for (const PlayerCard& card : team.players) {
      const std::string& path = paths.player(card.player);
      if (path.empty()) continue;
      std::string name = player_name(card.name);
      std::string key = name;
      for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      listed.push_back(
          {key,
           {{name_cell(name, path), name_cell(title, paths.team(team.number)),
             text_cell(position_text(card.position1)), text_cell(position_text(card.position2)),
             text_cell(std::string(1, card.bats)), text_cell(std::string(1, card.throws)),
             card.disabled_days ? number_cell(*card.disabled_days) : blank()},
            ""}});
    }
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Listed& x, const Listed& y) { return x.key < y.key; });
  for (Listed& l : listed) t.rows.push_back(std::move(l.row));
  return t;
}

}  // namespace dw::site

namespace dw {

// Every player of every team that has a page, but for the roster slots
// that hold no one.
void catalogue::PlayerPage::page(const site::PageContext& at) {
  for (std::size_t i = 0; i < at.season.teams.size(); ++i) {
    if (at.paths.teams.name_of_team[i].empty()) continue;
    const models::Team& team = at.season.teams[i];
    for (const models::PlayerCard& card : team.players)
      if (!at.paths.player(card.player).empty()) site::add_player_page(at, team, card);
  }
}

void catalogue::Players::page(const site::PageContext& at) {
  using namespace site;
  Table players = players_table(at.season, at.paths);
  std::string main = "<h1>" + std::string(entry.page.title) + "</h1>\n<p>Every player of every team, in the order of their "
                     "names; each name leads to his page. The search box at the top of every "
                     "page finds a player or a team by any part of the name.</p>\n" +
                     table_html(players, "");
  add_page(at.site, at.chrome, entry.page.path, entry.page.title, main, {&players});
}

}  // namespace dw
