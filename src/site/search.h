// The search box every page has: its script, search.js, and the index it
// searches, search-index.js. The index is a script rather than a JSON file
// because a page opened from disk may load a script beside it, but not
// fetch a file.
//
// The index file sets one global and nothing else:
//
//   window.dugoutwiseSearchIndex = {
//     "format": 1,
//     "folders": ["teams/", "players/"],
//     "labels": ["Atlantic League", "Harbor City"],
//     "entries": [[0, "Harbor City", 0, "", 0, "harbor"],
//                 [1, "Lark Ada", 1, "1B, CF", 1, "lark-ada-edfe195f"]]
//   };
//
// Each entry is [kind, name, label, detail, folder, file]: kind 0 for a
// team and 1 for a player; the name searched and shown; the index into
// `labels` of what the entry belongs to (a player's team, a team's league;
// an index of many seasons may say "Harbor City, 2025"); a short detail
// (a player's positions), or ""; and its page, `folders[folder]` + file +
// ".html", a path relative to the folder the index file is in. Names and
// labels repeat often and are given once; the entries are arrays, not
// objects, so no key is repeated ten thousand times. Every text is a
// JavaScript string whose '<', '>', '&', control characters, U+2028 and
// U+2029 are \u escapes, so it stays a string wherever it is pasted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "site/paths.h"

namespace dw::site {

struct SearchEntry {
  enum class Kind { team = 0, player = 1 };
  Kind kind = Kind::player;
  std::string name;    // UTF-8, as the pages show it
  std::string label;   // what it belongs to, UTF-8
  std::string detail;  // a player's positions, or empty
  std::string path;    // its page, relative to the index file: "players/NAME.html"
};

// One season's entries: every team that has a page, then every player who
// has one, in team number and roster order.
std::vector<SearchEntry> search_entries(const Season& season, const SitePaths& paths);

// The index file of the entries of one season, or of many.
std::string search_index_js(const std::vector<SearchEntry>& entries);

// A UTF-8 text as a JavaScript string literal, quotes included, safe in a
// script file and inside a <script> element alike.
std::string js_string(std::string_view text);

// The search box's script; every page loads it from the site's top folder.
extern const char kSearchScript[];

}  // namespace dw::site
