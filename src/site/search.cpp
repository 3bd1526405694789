// The search box: its index of one season's teams and players, and the
// script that finds them by any part of their names.
#include "site/search.h"

#include <map>

#include "base/format.h"
#include "site/shared.h"
#include "site/text.h"

namespace dw::site {

// Lists what the search box can find, each entry with a name, a label, a detail and a path from
// the site's root. The order matters: the script keeps it among matches of equal rank, so teams
// are gathered in a first pass and players in a second.
std::vector<SearchEntry> search_entries(const Season& season, const SitePaths& paths) {
  std::vector<SearchEntry> entries;
  auto l = leagues(season);
  // A team is met once: only the first team of a number has a page name.
  auto has_page = [&](std::size_t i) { return !paths.teams.name_of_team.at(i).empty(); };
  for (std::size_t i = 0; i < season.teams.size(); ++i) {
    if (!has_page(i)) continue;
    const models::Team& team = season.teams[i];
    // A team's label is its league and its detail is empty; the script then leaves out the comma
    // before the detail.
    auto league = static_cast<std::size_t>(models::league_index_of(team.number));
    entries.push_back({SearchEntry::Kind::team, team_title(season, team), league_title(l.at(league)),
                       "", paths.team(team.number)});
  }
  // A second pass over the same teams, so that no player comes before a team. Here the label is
  // the team's title, which many players share, and the detail is his positions.
  for (std::size_t i = 0; i < season.teams.size(); ++i) {
    if (!has_page(i)) continue;
    const models::Team& team = season.teams[i];
    std::string title = team_title(season, team);
    for (const models::PlayerCard& card : team.players) {
      const std::string& path = paths.player(card.player);
      // An empty path marks a roster slot without a page. An entry for it would be a link that
      // leads nowhere.
      if (path.empty()) continue;
      entries.push_back({SearchEntry::Kind::player, player_name(card.name), title,
                         positions_text(card.position1, card.position2), path});
    }
  }
  return entries;
}

std::string js_string(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed, and then each byte from 0x80 up would be negative and pass the
    // test for less than 0x20 below. As unsigned, only the real control characters do.
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F || c == '<' || c == '>' || c == '&') {
      out += format_text("\\u%04x", c);
    } else if (c == 0xE2 && i + 2 < text.size() && text[i + 1] == '\x80' &&
               (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
      // U+2028 and U+2029 end a line in older scripts' strings.
      out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      // The sign takes three bytes. This steps over two and the loop's own step over the third;
      // otherwise the last two bytes would be copied as well and leave broken text behind the
      // escape.
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out += '"';
}

// Writes each entry as an array of six: kind, name, label number, detail, folder number, file.
// prepare() in the script below reads them by those positions, so the two change together. Folders
// and labels are given by number because they recur, a team's title for each of its players, which
// keeps the index small.
std::string search_index_js(const std::vector<SearchEntry>& entries) {
  // Each folder and label once, numbered in the order first met.
  std::map<std::string, std::size_t> folders, labels;
  std::string folder_list, label_list, entry_list;
  // Gives the text's number, and adds the text to the list the first time it is met. The number
  // has to be the text's place in that list, since the script uses it as an array index.
  auto number = [](std::map<std::string, std::size_t>& numbers, std::string& list,
                   const std::string& text) {
    // The size is taken before the insertion, so numbers start at 0 and have no gaps. For a text
    // already there the map is left alone and the old number comes back: "a/", "b/", "a/" give 0,
    // 1, 0.
    auto [it, added] = numbers.try_emplace(text, numbers.size());
    if (added) {
      // An empty text still adds its two quotes, so the list is empty only before its first item
      // and the comma is never missed.
      if (!list.empty()) list += ',';
      list += js_string(text);
    }
    return it->second;
  };
  for (const SearchEntry& e : entries) {
    // Splits the path after its last slash: "x/y.html" gives the folder "x/" and the file
    // "y.html". A path without a slash lies at the root and has the empty folder, which is
    // numbered like the others.
    std::size_t slash = e.path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : e.path.substr(0, slash + 1);
    std::string file = e.path.substr(folder.size());
    // The script puts ".html" back on each path, so it is cut here to save room, and a path in the
    // index has to be one that ends with it. A file named just ".html" is left whole, as its name
    // would be empty.
    if (file.size() > 5 && file.compare(file.size() - 5, 5, ".html") == 0) file.resize(file.size() - 5);
    std::size_t f = number(folders, folder_list, folder), l = number(labels, label_list, e.label);
    // The kind is written as its number, and the script takes 0 for a team, so
    // SearchEntry::Kind::team has to keep that value. The separator goes before each entry but the
    // first, so no comma trails at the end.
    entry_list += format_text("%s[%d,", entry_list.empty() ? "" : ",\n", static_cast<int>(e.kind)) +
                  js_string(e.name) + format_text(",%zu,", l) + js_string(e.detail) +
                  format_text(",%zu,", f) + js_string(file) + "]";
  }
  // The script accepts the index only if format is 1 and otherwise behaves as if it were empty. A
  // change to the layout of the entries needs a new number here and in load().
  return "// dugoutwise-site " DUGOUTWISE_VERSION ": the search box's index (search.js).\n"
         "window.dugoutwiseSearchIndex = {\"format\":1,\n\"folders\":[" +
         folder_list + "],\n\"labels\":[" + label_list + "],\n\"entries\":[\n" + entry_list +
         "]};\n";
}

const char kSearchScript[] = R"js(// dugoutwise-site: the search box. It finds teams and players by any part
// of their names, whatever the letter case and accents, in the index the
// site writes beside this script (search-index.js), which it loads the
// first time the box is used. Without this script the box is a link to the
// list of every player.
(function () {
  "use strict";
  var LIMIT = 20;
  var script = document.currentScript;
  var root = script ? script.getAttribute("src").replace(/search\.js$/, "") : "";
  var entries = null, loading = false, box, status, results;

  // Lower case, without accents: "José" and "JOSE" are "jose".
  function fold(text) {
    return text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase()
        .replace(/\u00df/g, "ss").replace(/\u00e6/g, "ae");
  }

  function prepare(index) {
    var folders = index.folders, labels = index.labels;
    entries = index.entries.map(function (e) {
      return { team: e[0] === 0, name: e[1], label: labels[e[2]], detail: e[3],
               path: folders[e[4]] + e[5] + ".html", key: fold(e[1]) };
    });
  }

  function load() {
    if (entries || loading) return;
    loading = true;
    var tag = document.createElement("script");
    tag.src = root + "search-index.js";
    tag.onload = function () {
      var index = window.dugoutwiseSearchIndex;
      if (index && index.format === 1) prepare(index);
      else entries = [];
      find();
    };
    tag.onerror = function () {
      entries = [];
      say("The search index could not be loaded.");
    };
    document.head.appendChild(tag);
  }

  function say(text) { status.textContent = text; }

  function item(entry) {
    var li = document.createElement("li");
    var a = document.createElement("a");
    a.href = root + entry.path;
    var name = document.createElement("span");
    name.className = "name";
    name.textContent = entry.name;
    var about = document.createElement("span");
    about.className = "about";
    about.textContent = (entry.team ? "Team, " : "") + entry.label +
        (entry.detail ? ", " + entry.detail : "");
    a.appendChild(name);
    a.appendChild(document.createTextNode(" "));
    a.appendChild(about);
    li.appendChild(a);
    return li;
  }

  // The matches: names that start with the text first, then those with a
  // word that does, then the rest, each in the index's order (a season's
  // teams come before its players). Only the first LIMIT are kept, but all
  // are counted.
  function find() {
    var text = fold(box.value.trim());
    results.textContent = "";
    if (!text) {
      say("");
      results.hidden = true;
      return;
    }
    if (!entries) {
      say("Searching\u2026");
      load();
      return;
    }
    var ranked = [[], [], []], found = 0;
    for (var i = 0; i < entries.length; ++i) {
      var e = entries[i], at = e.key.indexOf(text);
      if (at < 0) continue;
      ++found;
      var rank = at === 0 ? 0 : /[\s'.\-]/.test(e.key.charAt(at - 1)) ? 1 : 2;
      if (ranked[rank].length < LIMIT) ranked[rank].push(e);
    }
    var shown = ranked[0].concat(ranked[1], ranked[2]).slice(0, LIMIT);
    var list = document.createDocumentFragment();
    shown.forEach(function (e) { list.appendChild(item(e)); });
    results.appendChild(list);
    results.hidden = shown.length === 0;
    say(found === 0 ? "Nothing found." : found === 1 ? "1 found."
        : found <= LIMIT ? found + " found." : found + " found; the first " + LIMIT + " are shown.");
  }

  function links() { return results.querySelectorAll("a"); }

  function move(from, step) {
    var all = Array.prototype.slice.call(links());
    var at = all.indexOf(from) + step;
    if (at < 0) box.focus();
    else if (at < all.length) all[at].focus();
  }

  function start() {
    var place = document.getElementById("search");
    if (!place) return;
    var all = place.querySelector("a");
    var form = document.createElement("form");
    form.setAttribute("role", "search");
    form.className = "search";
    form.id = "search";
    var label = document.createElement("label");
    label.htmlFor = "search-box";
    label.textContent = "Find a player or team";
    box = document.createElement("input");
    box.type = "search";
    box.id = "search-box";
    box.autocomplete = "off";
    box.spellcheck = false;
    box.setAttribute("aria-describedby", "search-status");
    box.setAttribute("aria-controls", "search-results");
    status = document.createElement("p");
    status.id = "search-status";
    status.setAttribute("role", "status");
    results = document.createElement("ul");
    results.id = "search-results";
    results.hidden = true;
    form.appendChild(label);
    form.appendChild(box);
    if (all) {
      all.textContent = "All players";
      form.appendChild(all);
    }
    form.appendChild(status);
    form.appendChild(results);
    place.parentNode.replaceChild(form, place);

    box.addEventListener("focus", function () {
      load();
      if (box.value.trim()) find();
    });
    box.addEventListener("input", find);
    // The matches close when a click or the keyboard's focus goes
    // elsewhere, and come back when the box has the focus again.
    document.addEventListener("pointerdown", function (event) {
      if (!form.contains(event.target)) results.hidden = true;
    });
    form.addEventListener("focusout", function (event) {
      if (event.relatedTarget && !form.contains(event.relatedTarget)) results.hidden = true;
    });
    form.addEventListener("submit", function (event) {
      event.preventDefault();
      var first = links()[0];
      if (first) window.location.href = first.href;
    });
    form.addEventListener("keydown", function (event) {
      if (event.key === "Escape") {
        box.value = "";
        find();
        box.focus();
      } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        var step = event.key === "ArrowDown" ? 1 : -1;
        if (event.target === box) {
          if (step > 0 && links().length) links()[0].focus();
        } else if (results.contains(event.target)) {
          move(event.target, step);
        } else {
          return;
        }
        event.preventDefault();
      }
    });
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})();
)js";

}  // namespace dw::site
