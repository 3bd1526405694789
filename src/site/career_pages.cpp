// A page for every player's career, the list of every player, and the
// namesakes the rule told apart.
#include <algorithm>
#include <map>

#include "base/format.h"
#include "site/chart.h"
#include "site/history_pages.h"
#include "site/text.h"

namespace dw::site {

namespace {

using models::Career;
using models::CareerSeason;
using models::CareerStart;

// The runs of seasons a career spent with one franchise, in order.
struct Stint {
  std::optional<std::size_t> franchise;
  std::size_t first = 0, last = 0;  // season indexes
};
std::vector<Stint> stints(const History& h, const Career& career) {
  std::vector<Stint> found;
  for (const CareerSeason& s : career.seasons) {
    std::optional<std::size_t> f = h.franchise_of(s.season, s.player.team);
    if (!found.empty() && found.back().franchise == f)
      found.back().last = s.season;
    else
      found.push_back({f, s.season, s.season});
  }
  return found;
}

const char* hand_word(char letter) { return letter == 'L' ? "left" : letter == 'R' ? "right" : "both ways"; }

std::string link(const std::string& root, const std::string& path, const std::string& text) {
  return "<a href=\"" + html_escape(root + path) + "\">" + html_escape(text) + "</a>";
}

// Why a career begins where it does, when a namesake's might have gone on.
std::string start_text(const History& h, const Career& career) {
  const std::string& label = h.label(career.seasons.front().season);
  switch (career.start) {
    case CareerStart::first:
      return "";
    case CareerStart::no_history:
      return "In " + label + " his historical figures are all zero: a newcomer, whose career begins there.";
    case CareerStart::history_breaks:
      return "In " + label + " his historical figures do not follow from any namesake's, so his career "
             "begins there.";
    case CareerStart::tie:
      return "In " + label + " his historical figures follow from more than one namesake's, or another "
             "player's follow from the same namesake, so neither is taken and his career begins there.";
  }
  return "";
}

std::string why_apart(const History& h, const Career& career) {
  std::string why = start_text(h, career);
  return why.empty() ? "The first of his name and hands." : why;
}

// A season of his: its label, linking his page of that season (or, where
// he has none, the season's).
Cell his_season_cell(const History& h, const CareerSeason& s) {
  std::string page = h.paths.player(s.season, s.player);
  return name_cell(h.label(s.season), page.empty() ? h.paths.season_index(s.season) : page);
}

Cell team_cell(const History& h, const CareerSeason& s) {
  return name_cell(team_title(h.model(s.season), s.player.team), h.paths.team(s.season, s.player.team));
}

Table batting_table(const History& h, const Career& career, const std::string& name, const std::string& csv,
                    const models::CareerTotals& t) {
  Table table = make_table(
      "batting", name + ": batting season by season", csv + "-batting.csv",
      {head_col("Season"), text_col("Team"), col("AB", "At bats"), col("H", "Hits"), col("2B", "Doubles"),
       col("3B", "Triples"), col("HR", "Home runs"), col("Runs"), col("RBIs", "Runs batted in"),
       col("BB", "Walks"), col("K", "Strikeouts"), col("SB", "Stolen bases"), col("CS", "Caught stealing"),
       col("SAvg", "Slugging average"), col("BAvg", "Batting average")});
  for (const CareerSeason& s : career.seasons) {
    const models::BattingRow& b = s.batting;
    const BattingLine& l = b.line;
    table.rows.push_back({{his_season_cell(h, s), team_cell(h, s), number_cell(l.ab), number_cell(l.h),
                           number_cell(l.doubles), number_cell(l.triples), number_cell(l.hr), number_cell(b.runs),
                           number_cell(b.rbi), number_cell(l.bb), number_cell(l.k), number_cell(b.sb),
                           number_cell(b.cs), average_cell(l.savg), average_cell(l.bavg)},
                          ""});
  }
  table.totals.push_back({{text_cell("Career"), blank(), number_cell(t.ab), number_cell(t.h), number_cell(t.doubles),
                           number_cell(t.triples), number_cell(t.hr), number_cell(t.runs), number_cell(t.rbi),
                           number_cell(t.bb), number_cell(t.k), number_cell(t.sb), number_cell(t.cs),
                           average_cell(t.savg), average_cell(t.bavg)},
                          ""});
  return table;
}

Table pitching_table(const History& h, const Career& career, const std::string& name, const std::string& csv,
                     const models::CareerTotals& t) {
  Table table = make_table(
      "pitching", name + ": pitching season by season", csv + "-pitching.csv",
      {head_col("Season"), text_col("Team"), col("W", "Wins"), col("L", "Losses"), col("GA", "Games"),
       col("CG", "Complete games"), col("GS", "Games started"), col("S", "Saves"), col("SO", "Shutouts"),
       col("H", "Hits"), col("HR", "Home runs"), col("BB", "Walks"), col("K", "Strikeouts"),
       col("IP", "Innings pitched"), col("ER", "Earned runs"), col("ERA", "Earned run average")});
  for (const CareerSeason& s : career.seasons) {
    if (!s.pitching) continue;
    const models::PitchingRow& q = *s.pitching;
    table.rows.push_back({{his_season_cell(h, s), team_cell(h, s), number_cell(q.wins), number_cell(q.losses),
                           number_cell(q.games), number_cell(q.complete), number_cell(q.started),
                           number_cell(q.saves), number_cell(q.shutouts), number_cell(q.hits),
                           number_cell(q.homers), number_cell(q.walks), number_cell(q.strikeouts),
                           figure_cell(innings_text(q.innings)), number_cell(q.earned), figure_cell(era_text(q.era))},
                          ""});
  }
  table.totals.push_back(
      {{text_cell("Career"), blank(), number_cell(t.wins), number_cell(t.losses), number_cell(t.games),
        number_cell(t.complete), number_cell(t.started), number_cell(t.saves), number_cell(t.shutouts),
        number_cell(t.hits), number_cell(t.homers), number_cell(t.walks), number_cell(t.strikeouts),
        figure_cell(innings_text(static_cast<double>(t.ip_tenths) / 10.0)), number_cell(t.earned),
        figure_cell(era_text(t.era))},
       ""});
  return table;
}

// A chart of one figure of every season with a line: `figure` gives the
// figure and its text, or nothing for a season without the line.
template <typename Figure>
std::string career_chart(const History& h, const Career& career, const std::string& id, const std::string& what,
                         Figure figure) {
  std::vector<ChartBar> bars;
  for (const CareerSeason& s : career.seasons)
    if (std::optional<std::pair<double, std::string>> f = figure(s))
      bars.push_back({h.label(s.season), f->first, f->second});
  return bar_chart(id, career_name(career) + ": " + what + " season by season", bars);
}

using Figure = std::optional<std::pair<double, std::string>>;

Figure count_figure(long value) { return std::pair(static_cast<double>(value), std::to_string(value)); }

std::string batting_charts(const History& h, const Career& career) {
  return career_chart(h, career, "batting-average-chart", "batting average",
                      [](const CareerSeason& s) -> Figure {
                        float average = s.batting.line.bavg;
                        return std::pair(static_cast<double>(average), average_text(average));
                      }) +
         career_chart(h, career, "home-runs-chart", "home runs",
                      [](const CareerSeason& s) { return count_figure(s.batting.line.hr); }) +
         career_chart(h, career, "runs-batted-in-chart", "runs batted in",
                      [](const CareerSeason& s) { return count_figure(s.batting.rbi); });
}

std::string pitching_charts(const History& h, const Career& career) {
  auto pitched = [](auto figure) {
    return [figure](const CareerSeason& s) -> Figure {
      if (!s.pitching) return std::nullopt;
      return figure(*s.pitching);
    };
  };
  return career_chart(h, career, "wins-chart", "wins",
                      pitched([](const models::PitchingRow& q) { return count_figure(q.wins); })) +
         career_chart(h, career, "earned-run-average-chart", "earned run average",
                      pitched([](const models::PitchingRow& q) -> Figure {
                        return std::pair(static_cast<double>(q.era), era_text(q.era));
                      })) +
         career_chart(h, career, "strikeouts-chart", "strikeouts",
                      pitched([](const models::PitchingRow& q) { return count_figure(q.strikeouts); }));
}

}  // namespace

std::string seasons_text(const History& h, std::size_t first, std::size_t last) {
  return first == last ? h.label(first) : h.label(first) + "\xE2\x80\x93" + h.label(last);
}

std::string career_seasons(const History& h, const Career& career) {
  return seasons_text(h, career.seasons.front().season, career.seasons.back().season);
}

std::string career_teams(const History& h, const Career& career) {
  std::vector<std::string> names;
  for (const Stint& s : stints(h, career)) {
    std::string name = s.franchise ? franchise_name(h.franchises[*s.franchise]) : "";
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string career_name(const Career& career) {
  std::string name = player_name(career.name);
  return name.empty() ? "A player without a name" : name;
}

Cell career_cell(const History& h, std::size_t career) {
  return name_cell(career_name(h.careers.careers[career]), h.paths.career[career]);
}

void add_career_page(SiteParts& site, const History& h, std::size_t c) {
  const Career& career = h.careers.careers[c];
  const std::string& path = h.paths.career[c];
  std::string name = career_name(career);
  std::string csv = "csv/" + path.substr(0, path.size() - 5);
  models::CareerTotals totals = models::career_totals(career);
  std::string main = "<h1>" + html_escape(name) + "</h1>\n<p>Bats " + hand_word(career.bats) + ", throws " +
                     hand_word(career.throws) + ". " +
                     format_text("%zu season%s", career.seasons.size(), career.seasons.size() == 1 ? "" : "s") + ": " +
                     html_escape(career_seasons(h, career)) + ". Each season's label in his lines "
                     "leads to his page of that season.</p>\n";
  std::string played;
  for (const Stint& s : stints(h, career)) {
    std::string team = s.franchise ? link("../", h.paths.franchise[*s.franchise],
                                          franchise_name(h.franchises[*s.franchise]))
                                   : "";
    played += "<li>" + team + " " + html_escape(seasons_text(h, s.first, s.last)) + "</li>\n";
  }
  main += section("Teams", "teams", "<ul>\n" + played + "</ul>\n");
  if (!career.namesakes.empty()) {
    std::string others;
    for (std::size_t other : career.namesakes) {
      const Career& o = h.careers.careers[other];
      others += "<li>" + link("../", h.paths.career[other], career_name(o)) + ", " +
                html_escape(career_teams(h, o) + ", in " + career_seasons(h, o)) + "</li>\n";
    }
    std::string why = start_text(h, career);
    main += "<div class=\"note\" role=\"note\">\n<p>Not the same player as:</p>\n<ul>\n" + others + "</ul>\n<p>" +
            (why.empty() ? "" : html_escape(why) + " ") +
            "Players of one name and hands are one player only where one's historical figures follow "
            "from the other's (see <a href=\"../namesakes.html\">the namesakes</a>).</p>\n</div>\n";
  }
  std::vector<const Table*> tables;
  Table batting = batting_table(h, career, name, csv, totals);
  Table pitching = pitching_table(h, career, name, csv, totals);
  // Every season shows in a table: the batting, unless he only pitched and
  // never came to the plate.
  bool bats = totals.ab + totals.bb > 0 ||
              std::any_of(career.seasons.begin(), career.seasons.end(), [](const CareerSeason& s) { return !s.pitching; });
  if (bats) {
    main += section("Batting", "batting-section",
                    table_html(batting, "../") + "<div class=\"charts\">\n" + batting_charts(h, career) +
                        "</div>\n");
    tables.push_back(&batting);
  }
  if (totals.pitched) {
    main += section("Pitching", "pitching-section",
                    table_html(pitching, "../") + "<div class=\"charts\">\n" + pitching_charts(h, career) +
                        "</div>\n");
    tables.push_back(&pitching);
  }
  add_page(site, h.chrome, path, name, main, tables);
}

void add_players_page(SiteParts& site, const History& h) {
  Table t = make_table("players", "Every player", "csv/players.csv",
                       {head_col("Player"), text_col("Bats"), text_col("Throws"), text_col("Seasons"),
                        col("N", "Number of seasons"), text_col("Teams")});
  // By name, as the pages show names, then in the order the careers began.
  std::vector<std::size_t> order(h.careers.careers.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto key = [&](std::size_t i) {
    const models::PlayerName& n = h.careers.careers[i].name;
    return std::pair(n.first.bytes(), n.second.bytes());
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return key(x) < key(y); });
  for (std::size_t i : order) {
    const Career& career = h.careers.careers[i];
    t.rows.push_back({{career_cell(h, i), text_cell(std::string(1, career.bats)),
                       text_cell(std::string(1, career.throws)), name_cell(career_seasons(h, career)),
                       number_cell(static_cast<long>(career.seasons.size())), name_cell(career_teams(h, career))},
                      ""});
  }
  std::string main =
      "<h1>Players</h1>\n<p>Every player of every season, each with his career. Two players of different "
      "seasons are one player when both parts of their names, their batting side and their throwing hand are "
      "the same, and the later one's historical figures are the earlier one's historical figures plus his "
      "season's: batting's runs, runs batted in, steals and caught stealing, and the at-bats, hits, doubles, "
      "triples, home runs, walks and strikeouts against each hand; for two pitching records, also the wins, "
      "losses, games, complete games, starts, shutouts and saves, and the hits, walks, strikeouts and home "
      "runs against each hand. The earlier one is the namesake's latest season. A player without historical "
      "figures is a newcomer. Where one player's figures follow from several namesakes', or several players' "
      "from one, none is taken: each begins a career, and <a href=\"namesakes.html\">the namesakes</a> page "
      "lists them.</p>\n" +
      table_html(t, "");
  add_page(site, h.chrome, "players.html", "Players", main, {&t});
}

void add_namesakes_page(SiteParts& site, const History& h) {
  Table t = make_table("namesakes", "Players who share a name and hands", "csv/namesakes.csv",
                       {head_col("Player"), text_col("Bats"), text_col("Throws"), text_col("Seasons"),
                        text_col("Teams"), text_col("Why a career of his own")});
  std::vector<bool> listed(h.careers.careers.size());
  std::size_t groups = 0;
  for (std::size_t i = 0; i < h.careers.careers.size(); ++i) {
    const Career& career = h.careers.careers[i];
    if (listed[i] || career.namesakes.empty()) continue;
    ++groups;
    std::vector<std::size_t> group = {i};
    group.insert(group.end(), career.namesakes.begin(), career.namesakes.end());
    for (std::size_t g : group) {
      const Career& one = h.careers.careers[g];
      listed[g] = true;
      t.rows.push_back({{career_cell(h, g), text_cell(std::string(1, one.bats)),
                         text_cell(std::string(1, one.throws)), name_cell(career_seasons(h, one)),
                         name_cell(career_teams(h, one)), name_cell(why_apart(h, one))},
                        ""});
    }
  }
  std::string main = "<h1>Namesakes</h1>\n<p>" +
                     format_text("%zu name%s", groups, groups == 1 ? " is" : "s are") +
                     " shared, with the same batting side and throwing hand, by players the archive tells "
                     "apart, each with a career of his own. A player goes on from a namesake's career only "
                     "where his historical figures follow from the namesake's (see <a href=\"players.html\">"
                     "the players</a>).</p>\n" +
                     (t.rows.empty() ? std::string() : table_html(t, ""));
  std::vector<const Table*> tables;
  if (!t.rows.empty()) tables.push_back(&t);
  add_page(site, h.chrome, "namesakes.html", "Namesakes", main, tables);
}

}  // namespace dw::site
