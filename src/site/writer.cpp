#include "site/writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "site/parallel.h"

namespace dw::site {

namespace fs = std::filesystem;

namespace {

Failure failure(const std::string& path, int error) {
  return {path + ": " + std::strerror(error), error};
}

// A descriptor, closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// A folder is opened only as a folder, never through a link.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

Fd open_folder(int at, const std::string& name) {
  return Fd(::openat(at, name.c_str(), kFolderFlags));
}

// ---- Reading a folder -------------------------------------------------------------

struct Entry {
  std::string name;
  mode_t type;  // S_IFREG, S_IFDIR, ... as lstat tells it
};

// A folder's entries in name order, each as it is, links not followed.
std::optional<std::vector<Entry>> entries_of(int folder) {
  Fd copy(::openat(folder, ".", kFolderFlags));
  if (!copy.ok()) return std::nullopt;
  DIR* dir = ::fdopendir(copy.get());
  if (dir == nullptr) return std::nullopt;
  copy.release();
  std::vector<Entry> found;
  while (const dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone
    found.push_back({name, info.st_mode & S_IFMT});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return found;
}

// At most `limit` bytes of a regular file in `folder`; nothing when it is
// missing, no regular file or longer. It is opened without following a link
// and without waiting, so a FIFO in its place is never waited on.
std::optional<std::string> read_regular(int folder, const char* name, std::size_t limit) {
  Fd fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (!fd.ok() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > limit)
    return std::nullopt;
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// ---- What a site folder holds ---------------------------------------------------

constexpr std::string_view kManifestHead = "# dugoutwise-site ";
constexpr std::size_t kManifestLimit = 64 << 20;

std::string manifest_of(const SiteFiles& files) {
  std::string out = std::string(kManifestHead) + DUGOUTWISE_VERSION +
                    ": the files it wrote in this folder, which it replaces; it replaces "
                    "no folder that holds anything else\n";
  for (const auto& entry : files) out += entry.first + "\n";
  return out;
}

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
// of, by name: it wrote these and nothing else.
constexpr std::string_view kEarlierFiles[] = {
    "index.html",   "schedule.html", "leaders.html", "injuries.html",    "style.css",
    "sort.js",      "league.json",   "teams/*.html", "csv/*.csv",        "csv/teams/*/*.csv"};
constexpr std::string_view kEarlierFolders[] = {"teams", "csv", "csv/teams", "csv/teams/*"};

// What a folder's entries may be for this program to own them.
struct Claims {
  std::set<std::string> files;    // site paths
  std::set<std::string> folders;  // the folders that hold them
  bool earlier = false;           // also what an earlier version wrote

  void add_file(const std::string& path) {
    files.insert(path);
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1))
      folders.insert(path.substr(0, slash));
  }
  bool owns_file(const std::string& path) const {
    if (files.count(path)) return true;
    return earlier && std::any_of(std::begin(kEarlierFiles), std::end(kEarlierFiles),
                                  [&](std::string_view p) { return name_matches(path, p); });
  }
  bool owns_folder(const std::string& path) const {
    if (folders.count(path)) return true;
    return earlier && std::any_of(std::begin(kEarlierFolders), std::end(kEarlierFolders),
                                  [&](std::string_view p) { return name_matches(path, p); });
  }
};

// A folder judged: whether it is a site this program made, and what in it
// the program did not write.
struct Verdict {
  bool site = false;
  Claims claims;
  std::vector<std::string> foreign;  // the first few, as a message names them
  std::size_t more = 0;              // and how many besides

  bool ours() const { return site && foreign.empty() && more == 0; }
};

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

// What the folder is: empty; a site with a manifest, whose entries are the
// ones it lists; a site an earlier version made, with the generator's tag
// on its index page, whose entries are those `next` holds and those an
// earlier version wrote; or none of these.
Verdict judge(int folder, const SiteFiles& next) {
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
    std::optional<std::string> index = read_regular(folder, "index.html", kManifestLimit);
    if (!index || index->substr(0, 2048).find("<meta name=\"generator\" content=\"dugoutwise-site") ==
                      std::string::npos)
      return verdict;
    verdict.site = true;
    verdict.claims.earlier = true;
    for (const auto& entry : next) verdict.claims.add_file(entry.first);
  }
  find_foreign(folder, "", verdict);
  return verdict;
}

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

// Removes the folder `name` in `parent` as far as the claims cover it.
void remove_site(int parent, const std::string& name, const Claims& claims) {
  Fd folder = open_folder(parent, name);
  if (!folder.ok()) return;
  remove_claimed(folder.get(), "", claims);
  ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

std::string refusal(const std::string& out, const Verdict& verdict) {
  if (!verdict.site) return out + ": not a site made by dugoutwise-site, so it is not replaced";
  std::string what;
  for (std::size_t i = 0; i < verdict.foreign.size(); ++i)
    what += (i == 0 ? "" : ", ") + verdict.foreign[i];
  if (verdict.more > 0) what += " and " + std::to_string(verdict.more) + " more";
  return out + ": holds what dugoutwise-site did not write, so it is not replaced: " + what;
}

// ---- Beside the site --------------------------------------------------------------

// The lock every run takes before it looks at the site, so that a second
// run waits for the first. The file is left in place: removing it would let
// a run that waits on it lock a file no later run sees.
Result<Fd> take_lock(int parent, const std::string& name, const std::string& shown) {
  struct stat info {};
  if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode))
    return Failure{shown + ": not a regular file, so the site cannot be locked", 0};
  Fd fd(::openat(parent, name.c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!fd.ok()) return failure(shown, errno);
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return Failure{shown + ": not a regular file, so the site cannot be locked", 0};
  while (::flock(fd.get(), LOCK_EX) != 0)
    if (errno != EINTR) return failure(shown, errno);
  return fd;
}

// A folder a killed run left beside the site: ".NAME.new-" and the six
// characters mkdtemp chose, or ".NAME.old-" and a process number.
bool leftover_name(const std::string& entry, const std::string& name) {
  std::string stem = "." + name + ".";
  if (entry.rfind(stem, 0) != 0) return false;
  std::string_view rest = std::string_view(entry).substr(stem.size());
  auto all_of = [](std::string_view text, auto pred) {
    return !text.empty() && std::all_of(text.begin(), text.end(), pred);
  };
  if (rest.rfind("new-", 0) == 0)
    return rest.size() == 10 && all_of(rest.substr(4), [](char c) {
             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
  return rest.rfind("old-", 0) == 0 && all_of(rest.substr(4), [](char c) { return c >= '0' && c <= '9'; });
}

// Under the lock, no other run is at work on these: each that holds only
// what this program writes goes; any other is left alone.
void clear_leftovers(int parent, const std::string& name, const SiteFiles& next) {
  std::optional<std::vector<Entry>> found = entries_of(parent);
  if (!found) return;
  for (const Entry& e : *found) {
    if (e.type != S_IFDIR || !leftover_name(e.name, name)) continue;
    Fd folder = open_folder(parent, e.name);
    if (!folder.ok()) continue;
    Verdict verdict = judge(folder.get(), next);
    folder = Fd();
    if (verdict.ours()) remove_site(parent, e.name, verdict.claims);
  }
}

// ---- Writing -------------------------------------------------------------------------

// The last part of a site path: the file's name in its folder.
std::string leaf_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new site's folders, made as its files need them and kept open, so that
// each can be flushed once its files are in.
class Tree {
 public:
  Tree(int root, std::string shown) : root_(root), shown_(std::move(shown)) {}

  // The folder that holds the site path `path`.
  Result<int> folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return root_;
    std::string folder = path.substr(0, slash);
    auto it = open_.find(folder);
    if (it != open_.end()) return it->second.get();
    Result<int> up = folder_of(folder);
    if (!up) return up;
    std::string leaf = leaf_of(folder);
    if (::mkdirat(*up, leaf.c_str(), 0777) != 0 && errno != EEXIST)
      return failure(shown_ + "/" + folder, errno);
    Fd fd = open_folder(*up, leaf);
    if (!fd.ok()) return failure(shown_ + "/" + folder, errno);
    int got = fd.get();
    open_.emplace(folder, std::move(fd));
    return got;
  }

  // Calls visit(path, fd) for the top ("") and every folder made.
  template <typename Visit>
  void each_folder(Visit visit) const {
    visit(std::string(), root_);
    for (const auto& [path, fd] : open_) visit(path, fd.get());
  }

  // Every folder flushed, the deepest first, the top last.
  Status sync() {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
      if (::fsync(it->second.get()) != 0) return failure(shown_ + "/" + it->first, errno);
    if (::fsync(root_) != 0) return failure(shown_, errno);
    return {};
  }

 private:
  int root_;
  std::string shown_;
  std::map<std::string, Fd> open_;
};

Status write_file(int folder, const std::string& leaf, const std::string& bytes,
                  const std::string& shown) {
  Fd fd(::openat(folder, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.ok()) return failure(shown, errno);
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(shown, errno);
    done += static_cast<std::size_t>(n);
  }
  // Its writing to disk begins now; write_tree waits for it once every
  // file has begun, which costs one flush of the file system's journal
  // rather than one a file.
  ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  if (::close(fd.release()) != 0) return failure(shown, errno);
  return {};
}

Status sync_file(int folder, const std::string& leaf, const std::string& shown) {
  Fd fd(::openat(folder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.ok() || ::fsync(fd.get()) != 0) return failure(shown, errno);
  return {};
}

// ---- What an unchanged file keeps -----------------------------------------------------
//
// A file whose bytes are the old site's file's is not written again: the
// old file is linked into the new site under the same name, so it keeps its
// inode and its times, and after the swap the old site's removal takes only
// its other name. A copy made with rsync -a then finds nothing to send.
// Only a regular file that the old site's manifest vouches for is taken
// (the old site was judged this program's, under the lock, before); one
// that cannot be linked (a file system without hard links, a link limit)
// is written, and given the old file's times. A folder whose entries are
// the same names as the old one's is given the old folder's times too.

// The old site's folders, opened as the new site's paths need them, never
// through a link. Once every path is opened, the files are looked at from
// several threads: the lookups change nothing.
class OldSite {
 public:
  OldSite(int root, const Claims& claims) : root_(root), claims_(&claims) {}

  // Opens the old site's folders that hold the site path `path`.
  void open_for(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    std::string folder = path.substr(0, slash);
    if (open_.count(folder)) return;
    open_for(folder);
    int up = folder_of(folder);
    open_.emplace(folder, up < 0 ? Fd() : open_folder(up, leaf_of(folder)));
  }

  // The old site's folder of a folder's site path ("" the top), or -1 when
  // it has none or it was not opened.
  int folder(const std::string& path) const {
    if (path.empty()) return root_;
    auto it = open_.find(path);
    return it == open_.end() ? -1 : it->second.get();
  }
  // The old site's folder that holds the site path `path`, or -1.
  int folder_of(const std::string& path) const {
    std::size_t slash = path.rfind('/');
    return folder(slash == std::string::npos ? std::string() : path.substr(0, slash));
  }

  // The old file of `path` when its bytes are `bytes`, with its status.
  std::optional<struct stat> same_file(const std::string& path, const std::string& bytes) const {
    if (path != kManifestName && !claims_->owns_file(path)) return std::nullopt;
    int folder = folder_of(path);
    struct stat info {};
    std::string leaf = leaf_of(path);
    if (folder < 0 || ::fstatat(folder, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) != bytes.size())
      return std::nullopt;
    std::optional<std::string> old = read_regular(folder, leaf.c_str(), bytes.size());
    if (!old || *old != bytes) return std::nullopt;
    return info;
  }

 private:
  int root_;
  const Claims* claims_;
  std::map<std::string, Fd> open_;
};

// Puts the file `leaf` of `bytes` in `folder`: the old site's same file
// linked when there is one, else written. True in `carried` when the old
// file was taken, whose bytes are on the disk already.
Status put_file(int folder, const std::string& path, const std::string& bytes, const OldSite* old,
                const std::string& shown,
                bool& carried) {
  std::string leaf = leaf_of(path);
  std::optional<struct stat> same = old ? old->same_file(path, bytes) : std::nullopt;
  carried = same && ::linkat(old->folder_of(path), leaf.c_str(), folder, leaf.c_str(), 0) == 0;
  if (carried) return {};
  if (Status written = write_file(folder, leaf, bytes, shown); !written) return written;
  if (same) {
    Fd fd(::openat(folder, leaf.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    const struct timespec times[2] = {same->st_atim, same->st_mtim};
    if (!fd.ok() || ::futimens(fd.get(), times) != 0) return failure(shown, errno);
  }
  return {};
}

// Gives each folder of the new site whose entries are the same names as
// the old folder's the old folder's times.
void keep_folder_times(const Tree& tree, const OldSite& old, const SiteFiles& files) {
  std::map<std::string, std::set<std::string>> names;  // folder path to its entries' names
  auto enter = [&](const std::string& path) {
    std::size_t slash = path.rfind('/');
    names[slash == std::string::npos ? "" : path.substr(0, slash)].insert(leaf_of(path));
  };
  enter(kManifestName);
  for (const auto& entry : files)
    for (std::size_t slash = entry.first.find('/');; slash = entry.first.find('/', slash + 1)) {
      enter(slash == std::string::npos ? entry.first : entry.first.substr(0, slash));
      if (slash == std::string::npos) break;
    }
  tree.each_folder([&](const std::string& path, int fd) {
    int was = old.folder(path);
    struct stat info {};
    std::optional<std::vector<Entry>> entries = was < 0 ? std::nullopt : entries_of(was);
    if (!entries || ::fstat(was, &info) != 0 || entries->size() != names[path].size()) return;
    for (const Entry& e : *entries)
      if (!names[path].count(e.name)) return;
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ::futimens(fd, times);
  });
}

// A site path names a file below the site's folder: no empty part, no "."
// or "..", no line end (the manifest gives a line to each).
bool site_path(const std::string& path) {
  if (path.empty() || path == kManifestName || path.find('\n') != std::string::npos) return false;
  for (std::size_t start = 0;;) {
    std::size_t end = path.find('/', start);
    std::string_view part = std::string_view(path).substr(start, end == std::string::npos ? end : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// The manifest first, so that a run killed at any later moment leaves a
// folder that says what is in it; then every file; then each made lasting.
// A file the old site has already, byte for byte, is taken from `old`. The
// folders are made first; the files are then written side by side, and
// flushed side by side once every one has begun its way to the disk.
Status write_tree(const SiteFiles& files, int root, const std::string& shown, OldSite* old) {
  bool manifest_kept = false;
  if (Status s = put_file(root, kManifestName, manifest_of(files), old, shown + "/" + kManifestName, manifest_kept); !s)
    return s;
  Tree tree(root, shown);
  std::vector<const SiteFiles::value_type*> entries;
  std::vector<int> folders;
  for (const auto& entry : files) {
    Result<int> folder = tree.folder_of(entry.first);
    if (!folder) return std::move(folder).failure();
    entries.push_back(&entry);
    folders.push_back(*folder);
    if (old != nullptr) old->open_for(entry.first);
  }
  std::vector<Status> done(entries.size());
  std::vector<char> carried(entries.size());
  parallel_for(entries.size(), [&](std::size_t i) {
    bool kept = false;
    const auto& [path, bytes] = *entries[i];
    done[i] = put_file(folders[i], path, bytes, old, shown + "/" + path, kept);
    carried[i] = kept;
  });
  for (Status& s : done)
    if (!s) return std::move(s);
  if (old != nullptr) keep_folder_times(tree, *old, files);
  if (!manifest_kept)
    if (Status s = sync_file(root, kManifestName, shown + "/" + kManifestName); !s) return s;
  parallel_for(entries.size(), [&](std::size_t i) {
    if (!carried[i]) done[i] = sync_file(folders[i], leaf_of(entries[i]->first), shown + "/" + entries[i]->first);
  });
  for (Status& s : done)
    if (!s) return std::move(s);
  return tree.sync();
}

// The umask, for the mode of the folder made with mkdtemp (0700).
mode_t current_umask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Puts `fresh` in the place of `name`: at once where the file system can
// swap two names, else by moving the old site aside first (for a moment
// there is no site, but never a half-written one). The old site, if any,
// is left at the name returned.
Result<std::string> swap_in(int parent, const std::string& fresh, const std::string& name,
                            bool exists, const std::string& shown) {
  if (!exists) {
    if (::renameat2(parent, fresh.c_str(), parent, name.c_str(), RENAME_NOREPLACE) == 0)
      return std::string();
    if (errno != EINVAL && errno != ENOSYS) return failure(shown, errno);
    if (::renameat(parent, fresh.c_str(), parent, name.c_str()) != 0) return failure(shown, errno);
    return std::string();
  }
  if (::renameat2(parent, fresh.c_str(), parent, name.c_str(), RENAME_EXCHANGE) == 0) return fresh;
  if (errno != EINVAL && errno != ENOSYS) return failure(shown, errno);
  std::string old = "." + name + ".old-" + std::to_string(::getpid());
  if (::renameat(parent, name.c_str(), parent, old.c_str()) != 0) return failure(shown, errno);
  if (::renameat(parent, fresh.c_str(), parent, name.c_str()) != 0) {
    int error = errno;
    ::renameat(parent, old.c_str(), parent, name.c_str());
    return failure(shown, error);
  }
  return old;
}

// The folder in `out`'s place judged: none, or one this program may
// replace; else why not.
Result<std::optional<Verdict>> judge_out(int parent, const std::string& name, const SiteFiles& next,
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
  Verdict verdict = judge(folder.get(), next);
  if (!verdict.ours()) return Failure{refusal(shown, verdict), 0};
  return std::optional<Verdict>(std::move(verdict));
}

}  // namespace

Status write_site(const SiteFiles& files, const std::string& out_name) {
  fs::path out = fs::path(out_name).lexically_normal();
  if (!out.has_filename()) out = out.parent_path();  // "site/" is "site"
  std::string name = out.filename().string();
  std::string shown = out.string();
  if (name.empty() || name == "." || name == "..")
    return Failure{out_name + ": not a name a site can be written to", 0};
  for (const auto& entry : files) {
    if (!site_path(entry.first)) return Failure{entry.first + ": not a name a site's file can have", 0};
    // A file cannot also be a folder that holds another.
    for (std::size_t slash = entry.first.find('/'); slash != std::string::npos; slash = entry.first.find('/', slash + 1))
      if (files.count(entry.first.substr(0, slash))) return failure(shown + "/" + entry.first.substr(0, slash), ENOTDIR);
  }

  std::string parent_name = out.has_parent_path() ? out.parent_path().string() : ".";
  Fd parent(::open(parent_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.ok()) return failure(parent_name, errno);
  // What is in `out`'s place is judged before the lock is taken, so that a
  // run refused leaves no lock beside a folder that is no site, and again
  // under it, where no other run changes it.
  Result<std::optional<Verdict>> first = judge_out(parent.get(), name, files, shown);
  if (!first) return std::move(first).failure();
  std::string lock_name = "." + name + ".lock";
  Result<Fd> lock = take_lock(parent.get(), lock_name, (out.parent_path() / lock_name).string());
  if (!lock) return std::move(lock).failure();
  clear_leftovers(parent.get(), name, files);
  Result<std::optional<Verdict>> judged = judge_out(parent.get(), name, files, shown);
  if (!judged) return std::move(judged).failure();
  bool exists = judged->has_value();
  Verdict verdict = exists ? **judged : Verdict{};

  // The new site is made beside the old one, on the same file system, so one
  // rename puts it in place.
  std::string pattern = (fs::path(parent_name) / ("." + name + ".new-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return failure(parent_name, errno);
  std::string fresh = fs::path(pattern).filename().string();
  Claims written;
  written.files.insert(kManifestName);
  for (const auto& entry : files) written.add_file(entry.first);
  Status done = [&]() -> Status {
    Fd root = open_folder(parent.get(), fresh);
    if (!root.ok()) return failure(pattern, errno);
    if (::fchmod(root.get(), 0777 & ~current_umask()) != 0) return failure(pattern, errno);
    Fd old_root = exists ? open_folder(parent.get(), name) : Fd();
    std::optional<OldSite> old;
    if (old_root.ok()) old.emplace(old_root.get(), verdict.claims);
    return write_tree(files, root.get(), shown, old ? &*old : nullptr);
  }();
  Result<std::string> old = done ? swap_in(parent.get(), fresh, name, exists, shown)
                                 : Result<std::string>(done.failure());
  if (!old) {
    remove_site(parent.get(), fresh, written);
    return std::move(old).failure();
  }
  // The swap itself made lasting before the old site goes.
  if (::fsync(parent.get()) != 0) return failure(parent_name, errno);
  if (!old->empty()) remove_site(parent.get(), *old, verdict.claims);
  return {};
}

}  // namespace dw::site
