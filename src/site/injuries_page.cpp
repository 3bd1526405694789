// The injuries page: every team's players on the disabled list.
#include "models/catalogue.h"
#include "site/page.h"
#include "site/text.h"

namespace dw::site {

// Collects the disabled players of every team that has a page into one table and makes the
// injuries page from it. The table is built first, then turned into HTML by a helper that puts a
// sentence in place of an empty table, and the same table is passed to add_page.
Table injuries_table(const Season& season, const SitePaths& paths) {
  Table t = make_table("injuries", "Disabled list for all teams", "csv/injuries.csv",
                       {name_column(), team_column(false),
                        col("Days", "Days remaining on the disabled list")});
  for (std::size_t i = 0; i < season.teams.size(); ++i) {
    // The list of names runs parallel to season.teams, so one index serves both; an empty name
    // leaves the team's players out of the table.
    if (paths.teams.name_of_team[i].empty()) continue;
    const models::Team& team = season.teams[i];
    for (const models::InjuredRow& row : team.model<catalogue::Injuries>())
      t.rows.push_back({{name_cell(player_name(row.name), paths.player(row.player)),
                         name_cell(decode(row.team_name.bytes()), paths.team(team.number)),
                         number_cell(row.days)},
                        ""});
  }
  return t;
}

std::string table_or(const Table& table, std::string_view root, const std::string& none) {
  // A table with no rows becomes a sentence, but its CSV file is still linked, with the root put
  // before the path as for a full table.
  if (!table.rows.empty()) return table_html(table, root);
  return "<p>" + html_escape(none) + " <a class=\"csv\" href=\"" + html_escape(std::string(root) + table.csv_path) +
         "\">CSV</a></p>\n";
}

std::string injuries_html(const Table& injuries, std::string_view root) {
  return table_or(injuries, root, "No player is on the disabled list.");
}

}  // namespace dw::site

namespace dw {

void catalogue::Injuries::page(const site::PageContext& at) {
  using namespace site;
  Table injuries = injuries_table(at.season, at.paths);
  std::string main = "<h1>" + std::string(entry.page.title) + "</h1>\n" + injuries_html(injuries, "");
  add_page(at.site, at.chrome, entry.page.path, entry.page.title, main, {&injuries});
}

}  // namespace dw
