#include "site/manifest.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "site/folders.h"
#include "site/writer.h"

namespace dw::site::writing {

namespace {

constexpr std::string_view kManifestHead = "# dugoutwise-site ";
constexpr std::size_t kManifestLimit = 64 << 20;

// `text` matched by `pattern`, where '*' stands for one or more of the
// characters a page's name is made of.
bool name_matches(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() != '*')
    return !text.empty() && text.front() == pattern.front() &&
           name_matches(text.substr(1), pattern.substr(1));
  auto plain = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; };
  for (std::size_t n = 1; n <= text.size() && plain(text[n - 1]); ++n)
    if (name_matches(text.substr(n), pattern.substr(1))) return true;
  return false;
}

// The files and folders a site of a version that wrote no manifest is made
// of, by name: it wrote these and nothing else ('*' a team's page name).
// Its pages are known by the generator's tag as well (see earlier_file).
constexpr std::string_view kEarlierFiles[] = {
    "index.html", "schedule.html", "leaders.html", "injuries.html", "style.css", "sort.js", "league.json",
    "teams/*.html", "csv/injuries.csv"};
constexpr std::string_view kEarlierFolders[] = {"teams", "csv", "csv/teams", "csv/teams/*"};
// Its tables' files, by the parts of their names.
constexpr std::string_view kEarlierLeagues[] = {"a", "b"};
constexpr std::string_view kEarlierDivisions[] = {"east", "west"};
constexpr std::string_view kEarlierMonths[] = {"april", "may", "june", "july", "august", "september", "october"};
constexpr std::string_view kEarlierCategories[] = {"batting-average", "home-runs", "runs-batted-in",
                                                   "stolen-bases",    "earned-run-average", "wins",
                                                   "saves",           "strikeouts"};
constexpr std::string_view kEarlierTeamTables[] = {
    "season-batting", "season-pitching", "historical-batting", "historical-pitching", "ratings", "rotation",
    "lineup-dh",      "lineup-no-dh",    "bench-dh",           "bench-no-dh",         "reserve", "injuries"};

// Where a page says what made it.
constexpr std::string_view kGeneratorTag = "<meta name=\"generator\" content=\"dugoutwise-site";
constexpr std::size_t kTagWithin = 2048;

bool tagged(int folder, const char* name) {
  std::optional<std::string> page = read_regular(folder, name, kManifestLimit);
  return page && page->substr(0, kTagWithin).find(kGeneratorTag) != std::string::npos;
}

// Whether the site path `path` is a file a version that wrote no manifest
// made: one of the names it gave its files, and, for a page, one that says
// so in its generator tag. A user's file under a name like those
// (csv/mydata.csv, teams/myteam.html) is not one.
bool earlier_file(int folder, const std::string& name, const std::string& path) {
  auto any = [&](std::string_view pattern) { return name_matches(path, pattern); };
  bool named = std::any_of(std::begin(kEarlierFiles), std::end(kEarlierFiles), any);
  for (std::string_view league : kEarlierLeagues) {
    for (std::string_view division : kEarlierDivisions)
      named = named || path == "csv/standings-" + std::string(league) + "-" + std::string(division) + ".csv";
    for (std::string_view category : kEarlierCategories)
      named = named || path == "csv/leaders-" + std::string(league) + "-" + std::string(category) + ".csv";
  }
  for (std::string_view month : kEarlierMonths) named = named || path == "csv/schedule-" + std::string(month) + ".csv";
  for (std::string_view table : kEarlierTeamTables)
    named = named || name_matches(path, "csv/teams/*/" + std::string(table) + ".csv");
  if (!named) return false;
  return !path.ends_with(".html") || tagged(folder, name.c_str());
}

}  // namespace

std::string manifest_of(const SiteFiles& files) {
  std::string out = std::string(kManifestHead) + DUGOUTWISE_VERSION +
                    ": the files it wrote in this folder, which it replaces; it replaces "
                    "no folder that holds anything else\n";
  for (const auto& entry : files) out += entry.first + "\n";
  return out;
}

void Claims::add_file(const std::string& path) {
  files.insert(path);
  for (std::size_t slash = path.find('/'); slash != std::string::npos;
       slash = path.find('/', slash + 1))
    folders.insert(path.substr(0, slash));
}

bool Claims::owns_file(const std::string& path) const { return files.count(path) != 0; }

bool Claims::owns_folder(const std::string& path) const {
  if (folders.count(path)) return true;
  return earlier && std::any_of(std::begin(kEarlierFolders), std::end(kEarlierFolders),
                                [&](std::string_view p) { return name_matches(path, p); });
}

namespace {

constexpr std::size_t kNamed = 5;

std::string shown_entry(const std::string& path, mode_t type) {
  switch (type) {
    case S_IFDIR: return path + "/";
    case S_IFREG: return path;
    case S_IFLNK: return path + " (a symbolic link)";
    case S_IFIFO: return path + " (a FIFO)";
    case S_IFCHR:
    case S_IFBLK: return path + " (a device)";
    case S_IFSOCK: return path + " (a socket)";
    default: return path + " (not a file)";
  }
}

void add_foreign(Verdict& verdict, std::string shown) {
  if (verdict.foreign.size() < kNamed)
    verdict.foreign.push_back(std::move(shown));
  else
    ++verdict.more;
}

// Every entry under `folder` the claims do not cover. Only the folders they
// cover are entered: one that is not is in the way as a whole.
void find_foreign(int folder, const std::string& prefix, Verdict& verdict) {
  std::optional<std::vector<Entry>> found = entries_of(folder);
  if (!found) {
    add_foreign(verdict, (prefix.empty() ? "." : prefix) + " (cannot be read)");
    return;
  }
  for (const Entry& e : *found) {
    std::string path = prefix.empty() ? e.name : prefix + "/" + e.name;
    if (prefix.empty() && e.name == kManifestName && verdict.claims.files.count(kManifestName))
      continue;
    if (e.type == S_IFREG && verdict.claims.owns_file(path)) continue;
    // In a site of a version that kept no manifest, each file that is
    // provably one it wrote is claimed, one by one.
    if (e.type == S_IFREG && verdict.claims.earlier && earlier_file(folder, e.name, path)) {
      verdict.claims.add_file(path);
      continue;
    }
    if (e.type == S_IFDIR && verdict.claims.owns_folder(path)) {
      Fd inner = open_folder(folder, e.name);
      if (inner.ok()) {
        find_foreign(inner.get(), path, verdict);
        continue;
      }
    }
    add_foreign(verdict, shown_entry(path, e.type));
  }
}

}  // namespace

Verdict judge(int folder) {
  Verdict verdict;
  std::optional<std::string> manifest = read_regular(folder, kManifestName, kManifestLimit);
  // A manifest cut short by a killed run still vouches for itself, and for
  // the lines it holds whole.
  if (manifest && (manifest->rfind(kManifestHead, 0) == 0 ||
                   std::string_view(kManifestHead).rfind(*manifest, 0) == 0)) {
    verdict.site = true;
    verdict.claims.files.insert(kManifestName);
    std::size_t start = manifest->find('\n');
    while (start != std::string::npos && start + 1 < manifest->size()) {
      std::size_t end = manifest->find('\n', start + 1);
      if (end == std::string::npos) break;  // a line cut short names nothing
      verdict.claims.add_file(manifest->substr(start + 1, end - start - 1));
      start = end;
    }
  } else {
    std::optional<std::vector<Entry>> top = entries_of(folder);
    if (top && top->empty()) {
      verdict.site = true;
      return verdict;
    }
    if (!tagged(folder, "index.html")) return verdict;
    verdict.site = true;
    verdict.claims.earlier = true;
  }
  find_foreign(folder, "", verdict);
  return verdict;
}

namespace {

// Removes the entries under `folder` that the claims cover, then each
// folder left empty; anything else stays where it is, and with it the
// folders that hold it. At the top, what vouches for the folder goes last
// (the index page, then the manifest), so that a run killed while removing
// leaves a folder the next run can still tell for its own.
void remove_claimed(int folder, const std::string& prefix, const Claims& claims) {
  std::optional<std::vector<Entry>> found = entries_of(folder);
  if (!found) return;
  if (prefix.empty()) {
    auto rank = [](const Entry& e) { return e.name == kManifestName ? 2 : e.name == "index.html" ? 1 : 0; };
    std::stable_sort(found->begin(), found->end(),
                     [&](const Entry& a, const Entry& b) { return rank(a) < rank(b); });
  }
  for (const Entry& e : *found) {
    std::string path = prefix.empty() ? e.name : prefix + "/" + e.name;
    bool manifest = prefix.empty() && e.name == kManifestName && claims.files.count(kManifestName);
    if (e.type == S_IFREG && (manifest || claims.owns_file(path))) {
      ::unlinkat(folder, e.name.c_str(), 0);
    } else if (e.type == S_IFDIR && claims.owns_folder(path)) {
      Fd inner = open_folder(folder, e.name);
      if (!inner.ok()) continue;
      remove_claimed(inner.get(), path, claims);
      ::unlinkat(folder, e.name.c_str(), AT_REMOVEDIR);
    }
  }
}

std::string refusal(const std::string& out, const Verdict& verdict) {
  if (!verdict.site) return out + ": not a site made by dugoutwise-site, so it is not replaced";
  std::string what;
  for (std::size_t i = 0; i < verdict.foreign.size(); ++i)
    what += (i == 0 ? "" : ", ") + verdict.foreign[i];
  if (verdict.more > 0) what += " and " + std::to_string(verdict.more) + " more";
  return out + ": holds what dugoutwise-site did not write, so it is not replaced: " + what;
}

}  // namespace

void remove_site(int parent, const std::string& name, const Claims& claims) {
  Fd folder = open_folder(parent, name);
  if (!folder.ok()) return;
  remove_claimed(folder.get(), "", claims);
  ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

Result<std::optional<Verdict>> judge_out(int parent, const std::string& name, const std::string& shown) {
  struct stat info {};
  if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::optional<Verdict>();
    return failure(shown, errno);
  }
  if (S_ISLNK(info.st_mode)) return Failure{shown + ": a symbolic link, so it is not replaced", 0};
  if (!S_ISDIR(info.st_mode)) return Failure{shown + ": exists and is not a folder", 0};
  Fd folder = open_folder(parent, name);
  if (!folder.ok()) return failure(shown, errno);
  Verdict verdict = judge(folder.get());
  if (!verdict.ours()) return Failure{refusal(shown, verdict), 0};
  return std::optional<Verdict>(std::move(verdict));
}

}  // namespace dw::site::writing
