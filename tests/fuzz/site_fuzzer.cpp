// A whole site built in memory from a league folder carved from the bytes
// (fuzz::carve_league_folder), starting from a league of one team a side so
// that a run stays cheap; the bytes may name more. Every page must be markup of the generator's
// own: its elements only, each closed in order, every attribute quoted and
// every '&' an entity, so no byte of a file ever became markup. Every CSV
// file has as many fields in each row as in its header, league.json parses
// back, and the search index holds no byte that could end its strings'
// script or be taken for markup.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_folder.h"
#include "site/site.h"

namespace {

using namespace dw;

void check(bool ok) {
  if (!ok) std::abort();
}

// The elements the generator writes, those of them that have no end tag,
// and the chart's shapes, which close themselves ("<line .../>"). Every
// page of the site is walked for every input, so a name is looked up as a
// number: its bytes hashed to 64 bits (FNV-1a; 0 is kept for no name).
constexpr std::uint64_t packed(std::string_view name) {
  std::uint64_t key = 14695981039346656037ull;
  for (char c : name) key = (key ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return name.empty() || key == 0 ? 0 : key;
}
constexpr std::uint64_t kElements[] = {
    packed("html"), packed("head"), packed("meta"), packed("title"), packed("link"),
    packed("body"), packed("header"), packed("nav"), packed("main"), packed("section"),
    packed("footer"), packed("div"), packed("h1"), packed("h2"), packed("h3"), packed("p"),
    packed("ul"), packed("li"), packed("a"), packed("abbr"), packed("br"), packed("dl"),
    packed("dt"), packed("dd"), packed("table"), packed("caption"), packed("thead"),
    packed("tbody"), packed("tfoot"), packed("tr"), packed("th"), packed("td"), packed("script"),
    packed("span"), packed("strong"), packed("figure"), packed("figcaption"), packed("svg"),
    packed("desc"), packed("text"), packed("line"), packed("circle"), packed("polyline"),
    packed("path"), packed("rect")};
constexpr std::uint64_t kVoid[] = {packed("meta"), packed("link"), packed("br")};
constexpr std::uint64_t kSelfClosing[] = {packed("line"), packed("circle"), packed("polyline"),
                                          packed("path"), packed("rect")};

template <std::size_t N>
bool among(std::uint64_t key, const std::uint64_t (&keys)[N]) {
  for (std::uint64_t k : keys)
    if (k == key) return key != 0;
  return false;
}

bool is_name_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }
// The chart's attributes are SVG's, some of them in mixed case (viewBox).
bool is_attribute_char(char c) { return is_name_char(c) || (c >= 'A' && c <= 'Z'); }

// "&amp;", "&#39;" and the like; `at` is on the '&'.
bool entity_at(const std::string& page, std::size_t& at) {
  std::size_t end = page.find(';', at);
  if (end == std::string::npos || end - at > 8) return false;
  std::uint64_t name = packed(std::string_view(page).substr(at + 1, end - at - 1));
  at = end + 1;
  return name == packed("amp") || name == packed("lt") || name == packed("gt") ||
         name == packed("quot") || name == packed("#39");
}

void check_page(const std::string& page) {
  const std::string doctype = "<!DOCTYPE html>";
  check(page.compare(0, doctype.size(), doctype) == 0 && page.find('\0') == std::string::npos);
  std::vector<std::uint64_t> open;
  std::size_t at = doctype.size();
  int scripts = 0;
  while (at < page.size()) {
    char c = page[at];
    if (c == '&') {
      check(entity_at(page, at));
      continue;
    }
    if (c == '>') std::abort();  // text holds no bare '>': the escaper writes &gt;
    if (c != '<') {
      // On to the next byte that matters: a page holds no zero byte, and
      // the C library's search is many times quicker than a loop here in
      // a sanitized build.
      const char* next = std::strpbrk(page.c_str() + at, "&<>");
      at = next ? static_cast<std::size_t>(next - page.c_str()) : page.size();
      continue;
    }
    bool closing = page.compare(at, 2, "</") == 0;
    at += closing ? 2 : 1;
    std::size_t start = at;
    while (at < page.size() && is_name_char(page[at])) ++at;
    std::uint64_t name = packed(std::string_view(page).substr(start, at - start));
    check(among(name, kElements));
    while (at < page.size() && page[at] == ' ') {  // attributes: name="value"
      ++at;
      std::size_t attribute = at;
      while (at < page.size() && is_attribute_char(page[at])) ++at;
      check(at > attribute);
      if (page.compare(at, 2, "=\"") != 0) continue;
      at += 2;
      while (at < page.size() && page[at] != '"') {
        check(page[at] != '<' && page[at] != '>');
        if (page[at] == '&')
          check(entity_at(page, at));
        else
          ++at;
      }
      check(at < page.size());
      ++at;
    }
    if (!closing && page.compare(at, 2, "/>") == 0) {
      check(among(name, kSelfClosing));
      at += 2;
      continue;
    }
    check(at < page.size() && page[at] == '>');
    ++at;
    if (closing) {
      check(!open.empty() && open.back() == name);
      open.pop_back();
    } else if (!among(name, kVoid)) {
      open.push_back(name);
      if (name == packed("script")) {
        ++scripts;
        check(page.compare(at, 9, "</script>") == 0);  // no script of a page's own
      }
    }
  }
  check(open.empty() && scripts <= 2);
}

// RFC 4180: the fields of each CRLF-ended record; quoted fields may hold
// commas, quotes doubled, and line ends.
void check_csv(const std::string& csv) {
  std::size_t fields_in_header = 0, fields = 1, at = 0;
  bool header = true;
  check(!csv.empty() && csv.size() >= 2 && csv.compare(csv.size() - 2, 2, "\r\n") == 0);
  while (at < csv.size()) {
    if (csv[at] == '"') {
      ++at;
      for (;;) {
        check(at < csv.size());
        if (csv[at] == '"') {
          if (at + 1 < csv.size() && csv[at + 1] == '"') {
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        ++at;
      }
      check(at < csv.size() && (csv[at] == ',' || csv[at] == '\r'));
    }
    if (csv[at] == ',') {
      ++fields;
      ++at;
    } else if (csv[at] == '\r') {
      check(at + 1 < csv.size() && csv[at + 1] == '\n');
      if (header) fields_in_header = fields;
      check(fields == fields_in_header);
      header = false;
      fields = 1;
      at += 2;
    } else {
      check(csv[at] != '"' && csv[at] != '\n');
      ++at;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  test::MemoryFiles files = fuzz::carve_league_folder(in, fuzz::small_league_files<1>());
  models::LeagueSet set;
  if (!models::load_league_set(files.opener(), set)) return 0;
  site::SiteFiles site = site::build_site(models::season_model(set));
  check(site.count("index.html") == 1 && site.count("league.json") == 1);
  for (const auto& [path, bytes] : site) {
    check(path.find("..") == std::string::npos && path.front() != '/');
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".html") == 0) check_page(bytes);
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".csv") == 0) check_csv(bytes);
  }
  check(nlohmann::json::accept(site.at("league.json")));
  const std::string& index = site.at("search-index.js");
  std::size_t entries = index.find("\"entries\"");
  check(entries != std::string::npos);
  for (std::size_t at = entries; at < index.size(); ++at) {
    auto c = static_cast<unsigned char>(index[at]);
    check(c != '<' && c != '>' && c != '&' && (c >= 0x20 || c == '\n') && c != 0x7F);
  }
  return 0;
}
