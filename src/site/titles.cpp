#include "site/titles.h"

#include <algorithm>
#include <map>

#include "base/format.h"

namespace dw::site {

std::string title_of(const std::string& name, const std::vector<std::string>& qualifiers, std::size_t shown) {
  std::string title = name;
  for (std::size_t q = 0; q < std::min(shown, qualifiers.size()); ++q)
    title += (q == 0 ? " (" : ", ") + qualifiers[q];
  return shown > 0 && !qualifiers.empty() ? title + ")" : title;
}

std::vector<std::string> distinct_titles(const std::vector<Titled>& pages, std::set<std::string>& taken) {
  std::vector<std::size_t> shown(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) shown[i] = std::min(pages[i].shown, pages[i].qualifiers.size());
  std::vector<std::string> titles(pages.size());
  // Every page of a title shared shows one qualifier more, where it has
  // one, until no title is shared or none has more to show.
  for (bool grew = true; grew;) {
    grew = false;
    std::map<std::string, std::vector<std::size_t>> by_title;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      titles[i] = title_of(pages[i].name, pages[i].qualifiers, shown[i]);
      by_title[titles[i]].push_back(i);
    }
    for (const auto& [title, group] : by_title) {
      if (group.size() == 1 && !taken.count(title)) continue;
      for (std::size_t i : group)
        if (shown[i] < pages[i].qualifiers.size()) {
          ++shown[i];
          grew = true;
        }
    }
  }
  // What is still shared is numbered, in the order given.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (taken.count(titles[i])) {
      std::vector<std::string> numbered(pages[i].qualifiers.begin(),
                                        pages[i].qualifiers.begin() + static_cast<std::ptrdiff_t>(shown[i]));
      numbered.emplace_back();
      for (int n = 2; taken.count(titles[i]); ++n) {
        numbered.back() = format_text("no. %d", n);
        titles[i] = title_of(pages[i].name, numbered, numbered.size());
      }
    }
    taken.insert(titles[i]);
  }
  return titles;
}

}  // namespace dw::site
