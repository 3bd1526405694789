#include "system/manifest.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <string_view>

#include "system/folders.h"
#include "system/parallel.h"
#include "system/writer.h"

namespace dw::writing {

namespace {

constexpr std::size_t kManifestLimit = 64 << 20;
// How far into a file a version that wrote no manifest put its mark.
constexpr std::size_t kMarkWithin = 2048;

// The start of a manifest's first line.
std::string manifest_head(const FolderKind& kind) { return "# " + std::string(kind.maker) + " "; }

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

bool any_matches(std::string_view text, std::span<const std::string_view> patterns) {
  return std::any_of(patterns.begin(), patterns.end(), [&](std::string_view p) { return name_matches(text, p); });
}

}  // namespace

std::string manifest_first_line(const FolderKind& kind) {
  return manifest_head(kind) + DUGOUTWISE_VERSION +
         ": the files it wrote in this folder, which it replaces; it replaces "
         "no folder that holds anything else\n";
}

void Claims::add_file(const std::string& path) {
  // Paths come mostly in order (a manifest's are), each after the last.
  files.insert(files.end(), path);
  // A folder already claimed has its own folders claimed too.
  for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
       slash = path.rfind('/', slash - 1))
    if (!folders.insert(path.substr(0, slash)).second) break;
}

bool Claims::owns_file(const std::string& path) const { return files.count(path) != 0; }

bool Claims::owns_folder(const std::string& path) const {
  if (folders.count(path)) return true;
  return earlier && any_matches(path, kind->earlier_folders);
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

// Whether the file `path`, `name` in `folder`, is provably one a version of
// `kind` that wrote no manifest made: one of the names it gave its files,
// and, for one of the files that carried its mark, the mark. A user's file
// under a name like those (csv/mydata.csv, teams/myteam.html) is not one.
bool earlier_file(int folder, const std::string& name, const std::string& path, const FolderKind& kind) {
  if (!any_matches(path, kind.earlier_files)) return false;
  if (kind.marked_files.empty() || !path.ends_with(kind.marked_files)) return true;
  std::optional<std::string> bytes = read_regular(folder, name.c_str(), kManifestLimit);
  return bytes && bytes->substr(0, kMarkWithin).find(kind.mark) != std::string::npos;
}

// Every entry under `folder` the claims do not cover. Only the folders they
// cover are entered: one that is not is in the way as a whole. In a folder
// of a version that wrote no manifest, each file provably its own is
// claimed, one by one.
void find_foreign(int folder, const std::string& prefix, Verdict& verdict) {
  std::optional<std::vector<Entry>> found = entries_of(folder);
  if (!found) {
    add_foreign(verdict, (prefix.empty() ? "." : prefix) + " (cannot be read)");
    return;
  }
  const std::string_view manifest = verdict.claims.kind->manifest;
  for (const Entry& e : *found) {
    std::string path = prefix.empty() ? e.name : prefix + "/" + e.name;
    if (prefix.empty() && e.name == manifest && verdict.claims.files.count(std::string(manifest))) continue;
    if (e.type == S_IFREG && verdict.claims.owns_file(path)) continue;
    if (e.type == S_IFREG && verdict.claims.earlier && earlier_file(folder, e.name, path, *verdict.claims.kind)) {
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

Verdict judge(int folder, const FolderKind& kind) {
  Verdict verdict(kind);
  const std::string manifest_name(kind.manifest), head = manifest_head(kind);
  std::optional<std::string> manifest = read_regular(folder, manifest_name.c_str(), kManifestLimit);
  // A manifest cut short by a killed run still vouches for itself, and for
  // the lines it holds whole.
  if (manifest && (manifest->rfind(head, 0) == 0 || head.rfind(*manifest, 0) == 0)) {
    verdict.made = true;
    verdict.claims.files.insert(manifest_name);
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
      verdict.made = true;
      return verdict;
    }
    std::optional<std::string> marked = read_regular(folder, std::string(kind.mark_file).c_str(), kManifestLimit);
    if (kind.mark.empty() || !marked || marked->substr(0, kMarkWithin).find(kind.mark) == std::string::npos)
      return verdict;
    verdict.made = true;
    verdict.claims.earlier = true;
  }
  find_foreign(folder, "", verdict);
  return verdict;
}

namespace {

// Removes the entries under `folder` that the claims cover (the files in it
// alone, unless `folders_too`), then each folder left empty; anything else
// stays where it is, and with it the folders that hold it. At the top, what
// vouches for the folder goes last (the mark file, then the manifest), and
// only once all else claimed has gone, so that a run killed while removing,
// or a removal that failed, leaves a folder the next run can still tell for
// its own. True when all that the claims cover went.
bool remove_claimed(const FileOps& ops, int folder, const std::string& prefix, const Claims& claims,
                    bool folders_too) {
  std::optional<std::vector<Entry>> found = entries_of(folder);
  if (!found) return false;
  bool whole = true;
  const std::string_view manifest_name = claims.kind->manifest, mark_file = claims.kind->mark_file;
  if (prefix.empty()) {
    auto rank = [&](const Entry& e) { return e.name == manifest_name ? 2 : e.name == mark_file ? 1 : 0; };
    std::stable_sort(found->begin(), found->end(),
                     [&](const Entry& a, const Entry& b) { return rank(a) < rank(b); });
  }
  for (const Entry& e : *found) {
    std::string path = prefix.empty() ? e.name : prefix + "/" + e.name;
    bool manifest = prefix.empty() && e.name == manifest_name && claims.files.count(std::string(manifest_name));
    bool vouches = prefix.empty() && (e.name == manifest_name || e.name == mark_file);
    if (vouches && !whole) continue;
    if (e.type == S_IFREG && (manifest || claims.owns_file(path))) {
      whole = ops.unlinkat(folder, e.name.c_str(), 0) == 0 && whole;
    } else if (e.type == S_IFDIR && claims.owns_folder(path)) {
      if (!folders_too) continue;
      Fd inner = open_folder(folder, e.name);
      whole = inner.ok() && remove_claimed(ops, inner.get(), path, claims, true) && whole;
      inner = Fd();
      whole = ops.unlinkat(folder, e.name.c_str(), AT_REMOVEDIR) == 0 && whole;
    } else {
      whole = false;  // not the program's: it stays, and so does the folder
    }
  }
  return whole;
}

}  // namespace

std::string refusal(const std::string& out, const Verdict& verdict) {
  const FolderKind& kind = *verdict.claims.kind;
  if (!verdict.made)
    return out + ": not a " + std::string(kind.noun) + " made by " + std::string(kind.maker) +
           ", so it is not replaced";
  std::string what;
  for (std::size_t i = 0; i < verdict.foreign.size(); ++i)
    what += (i == 0 ? "" : ", ") + verdict.foreign[i];
  if (verdict.more > 0) what += " and " + std::to_string(verdict.more) + " more";
  return out + ": holds what " + std::string(kind.maker) + " did not write, so it is not replaced: " + what;
}

void remove_folder(const FileOps& ops, int parent, const std::string& name, const Claims& claims) {
  Fd folder = open_folder(parent, name);
  if (!folder.ok()) return;
  // The files of the folders inside go first, folder by folder, side by
  // side (an archive's site has thousands of folders); then what is left,
  // the folders themselves, and the top's files, what vouches for the
  // folder last.
  std::vector<const std::string*> inner;
  for (const std::string& path : claims.folders) inner.push_back(&path);
  FolderCache folders(folder.get());
  parallel_for(
      inner.size(),
      [&](std::size_t i) {
        if (std::shared_ptr<const Fd> at = folders.open(*inner[i]))
          remove_claimed(ops, at->get(), *inner[i], claims, false);
      },
      ops.parallel() ? 8 : 1);
  remove_claimed(ops, folder.get(), "", claims, true);
  ops.unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

Result<std::optional<Verdict>> judge_out(int parent, const std::string& name, const FolderKind& kind,
                                         const std::string& shown) {
  struct stat info {};
  if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::optional<Verdict>();
    return failure(shown, errno);
  }
  if (S_ISLNK(info.st_mode)) return Failure{shown + ": a symbolic link, so it is not replaced", 0};
  if (!S_ISDIR(info.st_mode)) return Failure{shown + ": exists and is not a folder", 0};
  Fd folder = open_folder(parent, name);
  if (!folder.ok()) return failure(shown, errno);
  Verdict verdict = judge(folder.get(), kind);
  if (!verdict.ours()) return Failure{refusal(shown, verdict), 0};
  return std::optional<Verdict>(std::move(verdict));
}

}  // namespace dw::writing
