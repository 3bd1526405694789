// The titles of the pages that stand for a player or a team: the name, and
// after it in parentheses what tells him from everyone else of his name
// ("Eckhart Eli (Bayview)", "Eckhart Eli (Bayview, 1988–1994)"), so that
// no two pages of a site share a title, a heading or a description.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace dw::site {

// A page's name, and the words that may follow it, most telling first.
// `shown` of them are always shown; more follow, one at a time, while
// another page's title is the same.
struct Titled {
  std::string name;
  std::vector<std::string> qualifiers;
  std::size_t shown = 1;
};

// Each page's title, in the order given: its name and its first `shown`
// qualifiers, then as many more as tell it from the others (and from the
// `taken` titles of the site's other pages); where even all of them do
// not, the later ones of a title are told apart by "no. 2", "no. 3". The
// titles are added to `taken`.
std::vector<std::string> distinct_titles(const std::vector<Titled>& pages, std::set<std::string>& taken);

// A title as its parts make it: "Name (first, second)", or the name alone.
std::string title_of(const std::string& name, const std::vector<std::string>& qualifiers, std::size_t shown);

}  // namespace dw::site
