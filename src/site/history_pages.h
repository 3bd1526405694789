// The pages of an archive's site above its seasons' own, and what they
// share: the seasons, franchises and careers, and where their pages are.
#pragma once

#include <string>
#include <vector>

#include "models/black_ink.h"
#include "models/career_figures.h"
#include "models/course.h"
#include "models/history.h"
#include "models/season.h"
#include "models/similarity.h"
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
  // The titles of the franchises' and the careers' pages (titles.h), as
  // title_history gives them.
  std::vector<std::string> franchise_title, career_title;
  // Each season's label as the pages show it: an archive may hold any
  // bytes there, and a control character is replaced.
  std::vector<std::string> labels;
  // What the leaders ask; each season's figures, as its model keeps them.
  models::Qualifiers qualifiers;
  models::FiguresBySeason figures;
  // By career: the archive's id of it, its figures against the leagues, its
  // black ink; and the careers most like each.
  std::vector<std::int64_t> career_ids;
  std::vector<models::CareerFigures> career_figures;
  std::vector<std::vector<models::InkedSeason>> ink;
  models::CareerSimilarities similar;

  // The franchise of a season's team number, if it has one.
  std::optional<std::size_t> franchise_of(std::size_t season, int number) const;
  const std::string& label(std::size_t season) const { return labels.at(season); }
  const models::Season& model(std::size_t season) const { return models.at(season); }
  const models::SeasonCourse& course(std::size_t season) const {
    return models.at(season).model<catalogue::Scores>();
  }
};

// A player's name as the pages show it.
std::string career_name(const models::Career& career);
// Gives every franchise's and career's page its title: a franchise's name,
// with its seasons and then its team file where another page has that
// title; a career's name with his teams and seasons ("Eckhart Eli
// (Bayview, 1988–1994)"), then, where another career's page has that
// title, his hands and where his career began.
void title_history(History& history);
// At most this many namesakes a career's page lists by name; the
// namesakes' page lists them all, each name's in one place.
inline constexpr std::size_t kNamesakesListed = 10;
// A franchise's name: its latest team's.
std::string franchise_name(const models::Franchise& franchise);
// Seasons from the first to the last, as text: "1987", "1987–1990".
std::string seasons_text(const History& history, std::size_t first, std::size_t last);
std::string career_seasons(const History& history, const models::Career& career);
// The franchises of a career, as text: "Harbor City, Red Mesa".
std::string career_teams(const History& history, const models::Career& career);

// The columns that name a career and what it spans, as the lists of
// careers and the leaders have them.
Column career_column();          // the player, linking his career's page
Column career_bats_column();
Column career_throws_column();
Column career_seasons_column();  // his first season and his last
Column career_teams_column();    // his franchises
Column season_label_column(bool heads_row);  // a season's label, linking its pages

// A cell with a season's label, linking its site.
Cell season_cell(const History& history, std::size_t season);
Cell career_cell(const History& history, std::size_t career);

// A season's site as a part of the archive's: where it is, and each of its
// players' career through it.
InArchive in_archive(const History& history, std::size_t season);

void add_seasons_page(SiteParts& site, const History& history);
void add_franchises_page(SiteParts& site, const History& history);
void add_franchise_page(SiteParts& site, const History& history, std::size_t franchise);
void add_career_page(SiteParts& site, const History& history, std::size_t career);
void add_players_page(SiteParts& site, const History& history);
void add_namesakes_page(SiteParts& site, const History& history);
void add_history_leaders_page(SiteParts& site, const History& history);
// Every league-season's constants (constants_page.cpp).
void add_history_constants_page(SiteParts& site, const History& history);
// careers.json: every career's totals, black ink and similar careers
// (careers_json.cpp).
std::string careers_json(const History& history);

// A career page's figures against the league (career_ink.cpp): his black
// ink in bold in his tables of season lines, whose rows are his seasons'
// (the pitching table's those he pitched); his black ink in words; and the
// table of the careers most like his.
void mark_black_ink(const History& history, std::size_t career, Table& batting, Table& pitching);
std::string black_ink_text(const History& history, std::size_t career);
Table similar_table(const History& history, std::size_t career, const std::string& name);
// The name of a category of the leaders, as a career's page lists it.
std::string category_name(const models::LeaderCategory& category);

// ---- What changed (feed.cpp) -------------------------------------------------

// Every season's transactions, the newest first.
void add_history_transactions_page(SiteParts& site, const History& history);
// feed.xml: an Atom entry for each state of each season kept, the newest
// first, at most 50.
std::string feed_xml(const History& history);
// The newest state's standings, games, transactions and milestones, as a
// message of at most 2,000 characters in Markdown, and as plain text
// (digest.md and digest.txt; not dw::Digest, the digest of bytes).
struct PostedDigest {
  std::string markdown, text;
};
PostedDigest posted_digest(const History& history);

}  // namespace dw::site
