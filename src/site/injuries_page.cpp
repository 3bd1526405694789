// The injuries page: every team's players on the disabled list.
#include "models/injuries.h"
#include "site/page.h"
#include "site/pages.h"
#include "site/text.h"

namespace dw::site {

Table injuries_table(const LeagueSet& set, const TeamPages& pages) {
  Table t = make_table("injuries", "Disabled list for all teams", "csv/injuries.csv",
                       {head_col("Name"), text_col("Team"), col("Days", "Days remaining")});
  for (std::size_t i = 0; i < set.teams.size(); ++i) {
    if (pages.name_of_team[i].empty()) continue;
    const models::SeasonTeam& team = set.teams[i];
    for (const models::InjuredRow& row : models::injured_players(team.data, team.number))
      t.rows.push_back({{name_cell(player_name(row.name)),
                         name_cell(decode(row.team_name.bytes()), pages.path_of_number[team.number]),
                         number_cell(row.days)},
                        ""});
  }
  return t;
}

void add_injuries_page(SiteFiles& files, const Chrome& chrome, const LeagueSet& set, const TeamPages& pages) {
  Table injuries = injuries_table(set, pages);
  std::string main = "<h1>Injuries</h1>\n";
  if (injuries.rows.empty()) main += "<p>No player is on the disabled list.</p>\n";
  main += table_html(injuries, "");
  add_page(files, chrome, "injuries.html", "Injuries", main, {&injuries});
}

}  // namespace dw::site
