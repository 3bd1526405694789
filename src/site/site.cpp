#include "site/site.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "models/catalogue.h"
#include "site/page.h"
#include "site/search.h"

namespace dw::site {

namespace {

void build_into(SiteParts& site, const Season& season, const InArchive* archive) {
  SitePaths paths = archive != nullptr ? archive->paths : site_paths(season);
  Chrome chrome = season_chrome(season, archive);
  PageContext at{site, chrome, season, paths, archive};
  // Every entry's page, in the order of their places: the data dictionary,
  // the last, tells of every table the others made.
  std::vector<std::pair<int, void (*)(const PageContext&)>> pages;
  catalogue::Reports::for_each([&]<class R>() {
    if constexpr (catalogue::HasPage<R>) pages.push_back({R::entry.page.place, &R::page});
  });
  std::stable_sort(pages.begin(), pages.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [place, page] : pages) page(at);
  site.put("favicon.svg", kFavicon);
  // The race's charts are in every season's pages.
  site.put("style.css", std::string(kStyleSheet) + kChartStyles);
  site.put("sort.js", kSortScript);
  // A season of an archive is searched with every other, from the
  // archive's top.
  if (archive == nullptr) {
    site.put("search.js", kSearchScript);
    site.put("search-index.js", search_index_js(search_entries(season, paths)));
  }
  site.put("league.json", league_json(season, paths));
  site.put("league.schema.json", std::string(kLeagueSchema));
}

}  // namespace

SiteFiles build_site(const Season& season, const InArchive* archive) {
  SiteParts site;
  build_into(site, season, archive);
  return std::move(site.files);
}

void build_site(const Season& season, const InArchive* archive, const FileSink& sink) {
  SiteParts site;
  site.sink = &sink;
  build_into(site, season, archive);
  site.flush();
}

}  // namespace dw::site
