// What changed, for the league's members to follow: the league's page of
// transactions, the Atom feed with an entry for every state kept, and the
// digest of the newest one, ready to post. The program sends nothing: these
// are files of the site like any other.
#include <algorithm>
#include <cstdint>

#include "base/format.h"
#include "site/course_site.h"
#include "site/history_pages.h"
#include "site/text.h"

namespace dw::site {

namespace {

constexpr std::size_t kFeedEntries = 50;
constexpr std::size_t kDigestBytes = 2000;  // a chat message's limit, in characters: bytes are never fewer
constexpr std::size_t kEntryItems = 40;     // of a list in a feed entry; the pages hold the rest

// ---- What a state's entry says --------------------------------------------------------

// A list under its heading: a feed entry's or the digest's.
struct Part {
  std::string heading;
  std::vector<std::string> items;
  std::size_t shown = 0;  // how many of the items are written: the rest are counted
};

std::string place_word(int place) {
  static const char* const kPlaces[] = {"", "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth"};
  return place >= 1 && place <= 8 ? kPlaces[place] : format_text("place %d", place);
}

std::string division_name(const models::Season& season, int league, bool east) {
  return league_title(leagues(season).at(static_cast<std::size_t>(league))) + (east ? " East" : " West");
}

// The leaders of each division, and every team that moved up or down.
std::vector<std::string> standings_items(const models::Season& season, const models::Span& span) {
  std::vector<std::string> items;
  for (const models::DivisionLeader& d : span.leaders)
    items.push_back(team_title(d.name, d.team) + " leads the " + division_name(season, d.league, d.east) +
                    format_text(", %d\xE2\x80\x93%d", d.wins, d.losses));
  for (const models::StandingMove& m : span.moves) {
    std::string item = team_title(m.name, m.team) + (m.from_place == 0 || m.to_place < m.from_place ? " up to " : " down to ") +
                       place_word(m.to_place) + " in the " + division_name(season, m.league, m.east);
    if (m.games_behind && m.to_place > 1) item += ", " + behind_text(*m.games_behind) + " behind";
    items.push_back(item);
  }
  return items;
}

std::vector<std::string> games_items(const models::SeasonCourse& course, const models::Span& span) {
  std::vector<std::string> items;
  for (const models::DayGames& g : span.games) items.push_back(score_text(g));
  if (!span.one_day)
    for (const models::TeamSpan& t : span.teams) {
      if (t.games() == 0) continue;
      models::FileText name;
      for (const models::TeamLog& log : course.logs)
        if (log.team == t.team) name = log.name;
      items.push_back(team_title(name, t.team) + format_text(" %d\xE2\x80\x93%d, %d runs", t.wins, t.losses, t.runs));
    }
  return items;
}

std::vector<Part> state_parts(const models::Season& season, const models::SeasonCourse& course, std::size_t i) {
  const models::Span& span = course.spans[i];
  std::vector<Part> parts;
  parts.push_back({"Standings", standings_items(season, span)});
  std::string games = span.one_day ? "Games of " + days_text(span.last_day, span.last_day)
                                   : "Won and lost, " + days_text(span.first_day, span.last_day);
  parts.push_back({games, games_items(course, span)});
  std::vector<std::string> moves, marks;
  for (const models::Transaction& t : span.transactions) moves.push_back(transaction_sentence(t));
  for (const models::Milestone& m : span.milestones) marks.push_back(milestone_sentence(m));
  parts.push_back({"Transactions", moves});
  parts.push_back({"Milestones", marks});
  for (Part& p : parts) p.shown = p.items.size();
  parts.erase(std::remove_if(parts.begin(), parts.end(), [](const Part& p) { return p.items.empty(); }), parts.end());
  return parts;
}

std::string more_text(const Part& p) {
  std::size_t more = p.items.size() - p.shown;
  return more == 0 ? "" : format_text("and %zu more", more);
}

std::string state_title(const History& h, std::size_t k, std::size_t i) {
  const models::SeasonCourse& course = h.course(k);
  std::optional<int> day = course.days[i];
  return h.label(k) + (day ? ", through " + models::day_text(*day) : ", a day unknown");
}

// ---- The feed ---------------------------------------------------------------------------

// 64-bit FNV-1a, twice over with different starts: the 128 bits of a
// name-based UUID, the same from every build for the same name.
std::string uuid_of(std::string_view name) {
  std::uint64_t halves[2] = {14695981039346656037ull, 14695981039346656037ull ^ 0x5bd1e9955bd1e995ull};
  for (std::uint64_t& h : halves)
    for (char c : name) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
  // Version 8 (a UUID of its maker's own layout), RFC 9562's variant.
  halves[0] = (halves[0] & ~0xF000ull) | 0x8000ull;
  halves[1] = (halves[1] & ~(3ull << 62)) | (2ull << 62);
  std::string hex;
  for (std::uint64_t h : halves)
    hex += format_text("%08x", static_cast<unsigned>(h >> 32)) + format_text("%08x", static_cast<unsigned>(h));
  return "urn:uuid:" + hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
         "-" + hex.substr(20);
}

// "2024-05-01 12:00:00", as the archive keeps times, as RFC 3339 has it.
std::string atom_time(const std::string& added) {
  if (added.size() != 19) return "1970-01-01T00:00:00Z";
  return added.substr(0, 10) + "T" + added.substr(11) + "Z";
}

std::string entry_html(const std::vector<Part>& parts) {
  std::string out;
  for (const Part& p : parts) {
    out += "<h2>" + html_escape(p.heading) + "</h2><ul>";
    for (std::size_t i = 0; i < p.shown; ++i) out += "<li>" + html_escape(p.items[i]) + "</li>";
    if (p.shown < p.items.size()) out += "<li>" + more_text(p) + "</li>";
    out += "</ul>";
  }
  return out;
}

}  // namespace

std::string feed_xml(const History& h) {
  struct Entry {
    std::size_t season, state;
  };
  std::vector<Entry> entries;
  for (std::size_t k = h.seasons.size(); k-- > 0 && entries.size() < kFeedEntries;)
    for (std::size_t i = h.course(k).spans.size(); i-- > 0 && entries.size() < kFeedEntries;) entries.push_back({k, i});
  std::string title = html_escape(h.chrome.site);
  std::string newest = entries.empty() ? atom_time("") : atom_time(h.course(entries[0].season).added[entries[0].state]);
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">\n<title>" +
                    title + "</title>\n<subtitle>Every state of the league kept in its archive: standings, games, "
                            "transactions and milestones.</subtitle>\n<id>" + uuid_of("feed\n" + h.chrome.site) +
                    "</id>\n<updated>" + newest + "</updated>\n<link rel=\"alternate\" type=\"text/html\" "
                    "href=\"index.html\"/>\n<link rel=\"self\" type=\"application/atom+xml\" href=\"feed.xml\"/>\n"
                    "<author><name>" + title + "</name></author>\n<generator version=\"" DUGOUTWISE_VERSION
                    "\">dugoutwise-site</generator>\n";
  for (const Entry& e : entries) {
    const models::SeasonCourse& course = h.course(e.season);
    std::vector<Part> parts = state_parts(h.model(e.season), course, e.state);
    for (Part& p : parts) p.shown = std::min(p.items.size(), kEntryItems);
    const std::string& added = course.added[e.state];
    // What names the state: its season, its place among the season's states
    // and its day, none of which a later state changes; a state kept again
    // from the same files is the same entry, updated.
    std::optional<int> day = course.days[e.state];
    std::string id = uuid_of("state\n" + h.chrome.site + "\n" + h.label(e.season) + "\n" + std::to_string(e.state) +
                             "\n" + (day ? std::to_string(*day) : "unknown"));
    std::string link = h.paths.season_folder[e.season] + "scores.html";
    out += "<entry>\n<title>" + html_escape(state_title(h, e.season, e.state)) + "</title>\n<id>" + id + "</id>\n<updated>" +
           atom_time(added) + "</updated>\n<link rel=\"alternate\" type=\"text/html\" href=\"" + html_escape(link) +
           "\"/>\n<content type=\"html\">" + html_escape(entry_html(parts)) + "</content>\n</entry>\n";
  }
  return out + "</feed>\n";
}

// ---- The digest -------------------------------------------------------------------------

namespace {

// A text in Markdown as chat programs read it: its marks escaped, and an @
// kept from calling anyone (a zero-width space after it).
std::string markdown_escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\*_~`|>#[]()<").find(c) != std::string_view::npos) out += '\\';
    out += c;
    if (c == '@') out += "\xE2\x80\x8B";
  }
  return out;
}

std::string render(const std::string& title, const std::vector<Part>& parts, bool markdown) {
  auto text = [&](const std::string& t) { return markdown ? markdown_escape(t) : t; };
  std::string out = markdown ? "**" + text(title) + "**\n" : title + "\n";
  for (const Part& p : parts) {
    if (p.shown == 0 && !p.items.empty() && markdown) {
      out += "\n**" + text(p.heading) + "**: " + more_text(p) + "\n";
      continue;
    }
    out += markdown ? "\n**" + text(p.heading) + "**\n" : "\n" + p.heading + "\n";
    for (std::size_t i = 0; i < p.shown; ++i) out += "- " + text(p.items[i]) + "\n";
    if (p.shown < p.items.size()) out += "- " + more_text(p) + "\n";
  }
  return out;
}

}  // namespace

PostedDigest posted_digest(const History& h) {
  PostedDigest d;
  if (h.seasons.empty()) {
    d.markdown = d.text = "The archive holds no season yet.\n";
    return d;
  }
  std::size_t k = h.seasons.size() - 1, i = h.course(k).spans.size() - 1;
  std::string title = h.chrome.site + " \xE2\x80\x94 " + state_title(h, k, i);
  std::vector<Part> parts = state_parts(h.model(k), h.course(k), i);
  // Fit the message: the longest list gives up its last item until it does.
  while (render(title, parts, true).size() > kDigestBytes) {
    auto longest = std::max_element(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.shown < b.shown; });
    if (longest == parts.end() || longest->shown == 0) break;
    --longest->shown;
  }
  d.markdown = render(title, parts, true);
  d.text = render(title, parts, false);
  return d;
}

// ---- The league's transactions ---------------------------------------------------------

void add_history_transactions_page(SiteParts& site, const History& h) {
  std::vector<Column> columns{with_meaning(head_col("Season"), "The season's label, linking its pages")};
  for (Column& c : transaction_columns()) {
    c.heads_row = false;
    columns.push_back(std::move(c));
  }
  Table t = make_table("transactions", "Transactions, the newest first", "csv/transactions.csv", columns);
  for (std::size_t k = h.seasons.size(); k-- > 0;) {
    const models::SeasonCourse& course = h.course(k);
    for (std::size_t i = course.spans.size(); i-- > 0;)
      for (const models::Transaction& x : course.spans[i].transactions) {
        std::vector<Cell> cells{season_cell(h, k)};
        for (Cell& c : transaction_cells(h.paths.seasons[k], x)) {
          if (!c.link.empty()) c.link = h.paths.season_folder[k] + c.link;
          cells.push_back(std::move(c));
        }
        t.rows.push_back({std::move(cells), ""});
      }
  }
  std::string main = "<h1>Transactions</h1>\n<p>Who joined, left or moved, went on the disabled list and came back, "
                     "and who retired, in every season the archive kept, the newest first: each season's moves "
                     "between the states kept of it, and between it and the season before. The <a href=\"feed.xml\">"
                     "feed</a> has an entry for every state kept; <a href=\"digest.md\">the digest</a> "
                     "(<a href=\"digest.txt\">as plain text</a>) tells the newest, ready to post.</p>\n" +
                     table_html(t, "");
  add_page(site, h.chrome, "transactions.html", "Transactions", main, {&t});
}

}  // namespace dw::site
