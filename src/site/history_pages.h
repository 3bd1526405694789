// The pages of an archive's site above its seasons' own, and what they
// share: the seasons, franchises and careers, and where their pages are.
#pragma once

#include <string>
#include <vector>

#include "models/history.h"
#include "models/season.h"
#include "site/page.h"
#include "site/site.h"

namespace dw::site {

struct History {
  const std::vector<models::LabelledSeason>& seasons;
  // Each season's model, made once: its site and the pages above read it.
  std::vector<models::Season> models;
  std::vector<models::Franchise> franchises;
  models::Careers careers;
  ArchivePaths paths;
  Chrome chrome;
  // The franchise of each season's team: by season index and team number.
  std::map<std::pair<std::size_t, int>, std::size_t> franchise_by_team;
  // Each season's label as the pages show it: an archive may hold any
  // bytes there, and a control character is replaced.
  std::vector<std::string> labels;

  // The franchise of a season's team number, if it has one.
  std::optional<std::size_t> franchise_of(std::size_t season, int number) const;
  const std::string& label(std::size_t season) const { return labels.at(season); }
  const models::Season& model(std::size_t season) const { return models.at(season); }
};

// A player's name as the pages show it.
std::string career_name(const models::Career& career);
// A franchise's name: its latest team's.
std::string franchise_name(const models::Franchise& franchise);
// Seasons from the first to the last, as text: "1987", "1987–1990".
std::string seasons_text(const History& history, std::size_t first, std::size_t last);
std::string career_seasons(const History& history, const models::Career& career);
// The franchises of a career, as text: "Harbor City, Red Mesa".
std::string career_teams(const History& history, const models::Career& career);

// A cell with a season's label, linking its site.
Cell season_cell(const History& history, std::size_t season);
Cell career_cell(const History& history, std::size_t career);

void add_seasons_page(SiteParts& site, const History& history);
void add_franchises_page(SiteParts& site, const History& history);
void add_franchise_page(SiteParts& site, const History& history, std::size_t franchise);
void add_career_page(SiteParts& site, const History& history, std::size_t career);
void add_players_page(SiteParts& site, const History& history);
void add_namesakes_page(SiteParts& site, const History& history);
void add_history_leaders_page(SiteParts& site, const History& history);

}  // namespace dw::site
