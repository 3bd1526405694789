#include "site/archive_site.h"

#include <algorithm>
#include <mutex>

#include "base/utf8.h"
#include "site/course_site.h"
#include "site/datapackage.h"
#include "site/history_pages.h"
#include "site/keys.h"
#include "site/search.h"
#include "site/text.h"
#include "system/parallel.h"

namespace dw::site {

namespace {

const NavLink kHistoryNav[] = {{"index.html", "Seasons"},
                               {"franchises.html", "Franchises"},
                               {"players.html", "Players"},
                               {"leaders.html", "Leaders"},
                               {"constants.html", "Constants"},
                               {"namesakes.html", "Namesakes"},
                               {"transactions.html", "Transactions"}};

std::string history_description(const std::string& path, const std::string& title, const std::string& site) {
  if (path == "index.html") return "Every season of the " + site + ", with each division's winner.";
  if (path == "franchises.html") return "Every franchise of the " + site + ", with its record over the seasons.";
  if (path == "players.html") return "Every player of the " + site + " over the seasons.";
  if (path == "leaders.html") return "The leaders of the " + site + " over its careers and in single seasons.";
  if (path == "namesakes.html") return "The players of the " + site + " who share a name, told apart.";
  if (path == "transactions.html")
    return "Who joined, left, moved, went on the disabled list and retired, in the " + site + ".";
  if (path == "constants.html")
    return "The constants that set every league-season of the " + site + " against its league.";
  if (path.rfind("franchises/", 0) == 0)
    return title + ": won, lost and place season by season, in the " + site + ".";
  return title + ": his seasons and his career's totals, in the " + site + ".";
}

// The search box's entries of every page a player or a team has: the
// franchises' and the careers' first, so that the box shows a player's
// career before his seasons; then each season's teams and players, the
// latest season first, each labelled with its season.
std::vector<SearchEntry> search_entries(const History& h) {
  std::vector<SearchEntry> entries;
  for (std::size_t f = 0; f < h.franchises.size(); ++f) {
    const models::Franchise& franchise = h.franchises[f];
    entries.push_back({SearchEntry::Kind::team, franchise_name(franchise),
                       "all seasons, " + seasons_text(h, franchise.seasons.front().season, franchise.seasons.back().season),
                       "", h.paths.franchise[f]});
  }
  for (std::size_t c = 0; c < h.careers.careers.size(); ++c) {
    const models::Career& career = h.careers.careers[c];
    entries.push_back({SearchEntry::Kind::player, career_name(career), "Career, " + career_seasons(h, career),
                       career_teams(h, career), h.paths.career[c]});
  }
  for (std::size_t k = h.seasons.size(); k-- > 0;)
    for (SearchEntry& e : dw::site::search_entries(h.model(k), h.paths.seasons[k])) {
      e.path = h.paths.season_folder[k] + e.path;
      e.label += ", " + h.label(k);
      entries.push_back(std::move(e));
    }
  return entries;
}

}  // namespace

// Looks up the pair of season index and team number that build_archive_site has stored. A team
// that no franchise claims gives nullopt, which callers have to expect: stints keeps it as a run
// without a franchise.
std::optional<std::size_t> History::franchise_of(std::size_t season, int number) const {
  auto it = franchise_by_team.find({season, number});
  if (it == franchise_by_team.end()) return std::nullopt;
  return it->second;
}

namespace {

// Each career's id in the archive: that of its first season's player.
std::vector<std::int64_t> career_ids(const models::Careers& careers, const models::HistoryIds& ids) {
  std::vector<std::int64_t> found(careers.careers.size(), -1);
  for (std::size_t c = 0; c < careers.careers.size(); ++c) {
    const models::CareerSeason& first = careers.careers[c].seasons.front();
    if (first.season >= ids.seasons.size()) continue;
    const auto& of_season = ids.seasons[first.season].careers;
    auto id = of_season.find({first.player.team, first.player.slot});
    if (id != of_season.end()) found[c] = id->second;
  }
  return found;
}

// The figures against the league of every career, made once for every page
// that shows them, from its seasons' models; and each season's award races
// again, its newcomers the archive's.
void add_figures(History& h, const models::HistoryIds& ids) {
  const std::size_t seasons = h.seasons.size(), careers = h.careers.careers.size();
  for (const models::Season& season : h.models) h.figures.push_back(&season.figures);
  h.career_figures.resize(careers);
  parallel_for(seasons + careers, [&](std::size_t i) {
    if (i < seasons)
      h.models[i].races = models::award_races(h.models[i].figures, h.careers, i);
    else
      h.career_figures[i - seasons] = models::career_figures(h.careers.careers[i - seasons], h.figures);
  });
  h.ink = models::black_ink(h.seasons, h.figures, h.careers, h.qualifiers);
  h.similar = models::similar_careers(h.careers);
  h.career_ids = career_ids(h.careers, ids);
}

}  // namespace

void build_archive_site(const models::StoredHistory& history, const SiteOptions& options, const ArchiveOutput& out,
                        std::vector<models::SeasonCourse>* courses) {
  const std::vector<models::LabelledSeason>& seasons = history.seasons;
  History h{seasons,
            std::vector<models::Season>(seasons.size()),
            models::franchises(seasons, history.ids),
            models::careers(seasons, history.ids),
            {},
            {},
            {},
            {},
            {},
            {},
            options.qualifiers,
            {},
            {},
            {},
            {},
            {}};
  parallel_for(seasons.size(), [&](std::size_t k) {
    h.models[k] = models::season_model(seasons[k].set, options.qualifiers);
  });
  // Each season's course: from the states kept of it, or the season as its
  // one state, with what changed from the season before.
  std::vector<models::SeasonCourse> once;
  if (courses == nullptr || courses->size() != seasons.size()) {
    once = models::history_courses(seasons, h.careers, nullptr);
    courses = &once;
  }
  // What each season's course is, for its key, before the models take them.
  std::vector<std::string> course_keys(seasons.size());
  parallel_for(seasons.size(), [&](std::size_t k) { course_keys[k] = course_key((*courses)[k]); });
  for (std::size_t k = 0; k < seasons.size(); ++k)
    h.models[k].reports.of<catalogue::Scores>() = std::move((*courses)[k]);
  for (const models::LabelledSeason& season : seasons) h.labels.push_back(shown_on_page(season.label));
  h.paths = archive_paths(seasons, h.models, h.franchises, h.careers);
  h.chrome = {seasons.empty() ? "League history" : site_title(h.models.back()),
              {std::begin(kHistoryNav), std::end(kHistoryNav)},
              "the league's archive",
              history_description,
              "",
              ""};
  for (std::size_t f = 0; f < h.franchises.size(); ++f)
    for (const models::FranchiseSeason& s : h.franchises[f].seasons) h.franchise_by_team[{s.season, s.team}] = f;
  add_figures(h, history.ids);
  title_history(h);

  // A season whose pages are there already, made from the same, is not
  // made again: neither its own pages nor its box scores. Each season's
  // part is claimed before anything of it is made. A season's pages tell of
  // its players' careers up to it, so they are made from the seasons before
  // it too: its key covers them (through_keys), and its course.
  const std::vector<std::string> through = through_keys(history);
  std::vector<char> kept(seasons.size(), 0);
  parallel_for(seasons.size(), [&](std::size_t k) {
    if (out.stopped()) return;
    InArchive archive = in_archive(h, k);
    archive.boxes_apart = true;
    kept[k] = out.have(h.paths.season_folder[k], season_key(seasons[k].set, archive, options, through[k],
                                                            course_keys[k]));
  });
  // Every season's site, every career's page, and the box scores of the
  // seasons kept day by day a few weeks at a time, made side by side, each
  // file handed on as soon as it is made.
  struct Work {
    std::size_t season = 0;
    bool boxes = false;
    std::size_t first = 0, end = 0;  // the spans of the box scores
  };
  constexpr std::size_t kSpansAtOnce = 16;
  std::vector<Work> work;
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    if (kept[k]) continue;
    work.push_back({k, false, 0, 0});
    for (std::size_t first = 0; first < h.course(k).spans.size(); first += kSpansAtOnce)
      work.push_back({k, true, first, first + kSpansAtOnce});
  }
  // What each career's page adds to the archive's Data Package, in career
  // order, the pages themselves gone to `out`.
  struct CareerMade {
    std::vector<std::string> csv_files;
    std::vector<DictionaryEntry> dictionary;
  };
  std::vector<CareerMade> careers_made(h.careers.careers.size());
  parallel_for(work.size() + h.careers.careers.size(), [&](std::size_t i) {
    if (out.stopped()) return;
    if (i >= work.size()) {
      SiteParts career;
      career.sink = &out.put;
      add_career_page(career, h, i - work.size());
      career.flush();
      careers_made[i - work.size()] = {std::move(career.csv_files), std::move(career.dictionary)};
      return;
    }
    const Work& w = work[i];
    const std::string& folder = h.paths.season_folder[w.season];
    FileSink put = [&](const std::string& path, const std::string& bytes) { out.put(folder + path, bytes); };
    if (w.boxes) {
      // A box score shows no careers.
      InArchive archive{h.label(w.season), root_of(folder), h.paths.seasons[w.season], {}, true};
      SiteParts boxes;
      boxes.sink = &put;
      add_box_pages(boxes, season_chrome(h.model(w.season), &archive), archive.paths, h.course(w.season), w.first,
                    w.end);
      boxes.flush();
    } else {
      InArchive archive = in_archive(h, w.season);
      archive.boxes_apart = true;
      build_site(h.model(w.season), &archive, put);
    }
  });
  // The careers' CSV files and their kinds go into the archive's own Data
  // Package; each season has one of its own.
  SiteParts site;
  site.sink = &out.put;
  for (CareerMade& made : careers_made) {
    site.csv_files.insert(site.csv_files.end(), made.csv_files.begin(), made.csv_files.end());
    for (DictionaryEntry& entry : made.dictionary)
      if (std::none_of(site.dictionary.begin(), site.dictionary.end(),
                       [&](const DictionaryEntry& e) { return e.file == entry.file; }))
        site.dictionary.push_back(std::move(entry));
  }
  add_seasons_page(site, h);
  add_franchises_page(site, h);
  for (std::size_t f = 0; f < h.franchises.size(); ++f) add_franchise_page(site, h, f);
  add_players_page(site, h);
  add_namesakes_page(site, h);
  add_history_leaders_page(site, h);
  add_history_constants_page(site, h);
  add_history_transactions_page(site, h);
  add_data_package(site, h.chrome.site,
                   "The history of the " + h.chrome.site + " as CSV files: its seasons, franchises, careers, "
                   "leaders and transactions, every column described; each season's folder holds a package of its "
                   "own.");
  site.put("careers.json", careers_json(h));
  site.put("feed.xml", feed_xml(h));
  PostedDigest posted = posted_digest(h);
  site.put("digest.md", std::move(posted.markdown));
  site.put("digest.txt", std::move(posted.text));
  site.put("search.js", kSearchScript);
  site.put("search-index.js", search_index_js(search_entries(h)));
  site.put("favicon.svg", kFavicon);
  site.put("style.css", std::string(kStyleSheet) + kChartStyles);
  site.put("sort.js", kSortScript);
  site.flush();
}

SiteFiles build_archive_site(const models::StoredHistory& history, const SiteOptions& options,
                             std::vector<models::SeasonCourse>* courses) {
  SiteFiles files;
  std::mutex mutex;
  ArchiveOutput out{[&](const std::string& path, const std::string& bytes) {
                      std::lock_guard hold(mutex);
                      files[path] = bytes;
                    },
                    [](const std::string&, const std::string&) { return false; }, [] { return false; }};
  build_archive_site(history, options, out, courses);
  return files;
}

}  // namespace dw::site
