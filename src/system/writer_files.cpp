// The files of a FolderWriter: each claimed in the new folder and listed in
// its manifest before it is made, then put in place; and its parts, made
// or taken from the old folder as they are.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>
#include <vector>

#include "system/parallel.h"
#include "system/writer_state.h"

namespace dw {

using namespace writing;

// Splits the path at each slash and judges the pieces one at a time. A slash at the start, at the
// end or doubled yields an empty piece: "a//b" fails on the piece between the slashes, "a/" on the
// one after the last.
bool writing::file_path(const std::string& path, const FolderKind& kind) {
  if (path.empty() || path.find('\n') != std::string::npos) return false;
  // The manifest's name is refused as a prefix, so longer names that merely begin with it fail
  // too; the parts record's name is refused only when the path equals it.
  if (path.rfind(kind.manifest, 0) == 0 || (!kind.parts.empty() && path == kind.parts)) return false;
  for (std::size_t start = 0;;) {
    std::size_t end = path.find('/', start);
    std::string_view part = std::string_view(path).substr(start, end == std::string::npos ? end : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// Locks `mutex` itself, so a caller must have let go of it first. Later failures are dropped,
// while `failing` can be read without the lock.
void FolderWriter::State::fail(Failure why) {
  std::lock_guard hold(mutex);
  if (!first_failure) first_failure = std::move(why);
  failing = true;
}

// The three checks come before the first change, so a refused path leaves both `written` and
// `lines` as they were.
Status FolderWriter::State::claim(const std::string& path, std::string& lines) {
  if (written.files.count(path)) return Failure{shown + "/" + path + ": written twice", 0};
  if (written.folders.count(path)) return failure(shown + "/" + path, EISDIR);
  // A file cannot also serve as a folder: for "a/b/c" this looks for files named "a" and "a/b".
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
    if (written.files.count(path.substr(0, slash))) return failure(shown + "/" + path.substr(0, slash), ENOTDIR);
  written.add_file(path);
  lines += path;
  lines += '\n';
  return {};
}

// Works from the top down, since each folder is made inside the one before: "a/b/c" makes "a",
// then "a/b", and leaves "c" to the caller. The lock is held throughout, so that two threads do
// not both try to make the same folder, where the second mkdirat would fail.
Status FolderWriter::State::make_folders(const std::string& path) {
  std::lock_guard hold(mutex);
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (made.count(folder)) continue;
    std::shared_ptr<const Fd> up = folders->open(folder_part(folder));
    if (!up || ops.mkdirat(up->get(), leaf_of(folder).c_str(), 0777) != 0) return failure(shown + "/" + folder, errno);
    made.insert(folder);
  }
  return {};
}

Status FolderWriter::State::list(const std::string& lines) {
  // One write at the manifest's end, which no other thread's comes into
  // the middle of; one that falls short is a failure, lest another's line
  // follow half a line.
  ssize_t n;
  while ((n = ops.write(log.get(), lines.data(), lines.size())) < 0 && errno == EINTR) {
  }
  if (n == static_cast<ssize_t>(lines.size())) return {};
  // A short write sets no errno, so it is reported as a full disk.
  return failure(shown + "/" + std::string(kind.manifest), n < 0 ? errno : ENOSPC);
}

// The order is claim, manifest line, folders, file, sum. The lock is held for the bookkeeping at
// either end but not while the bytes are written, so threads can write their files side by side.
Status FolderWriter::State::put(const std::string& path, const std::string& bytes) {
  bool record = path == kind.parts;
  std::string shown_path = shown + "/" + path;
  // Used again after the lock is released and retaken: inserting other parts into a std::map does
  // not invalidate this iterator.
  std::map<std::string, Part>::iterator part;
  std::string line;
  {
    // Finding the part and claiming the path under one lock settles the race with part(): either
    // the part is found here, or part() finds the file claimed and reports a clash.
    std::lock_guard hold(mutex);
    part = part_of(parts, path);
    if (part != parts.end() && part->second.carried)
      return Failure{shown_path + ": in a part taken as it was", 0};
    if (Status s = claim(path, line); !s) return s;
  }
  if (Status s = list(line); !s) return s;
  if (Status s = make_folders(path); !s) return s;
  std::shared_ptr<const Fd> folder = folders->open(folder_part(path));
  if (!folder) return failure(shown_path, errno);
  struct stat info {};
  if (Status s = put_file(ops, {folder->get(), path, shown_path}, bytes, old && !record ? &*old : nullptr, info); !s)
    return s;
  if (!record) {
    std::lock_guard hold(mutex);
    (part != parts.end() ? part->second.sum : rest).add(path, info);
  }
  return {};
}

// With `by_part` given, the sums go there and the returned one stays empty, telling only that each
// file passed. `statuses` gets one entry a path in the same order, which part() relies on to pair
// them by index.
std::optional<FileSum> FolderWriter::State::old_sum(std::vector<const std::string*>::const_iterator begin,
                                                   std::vector<const std::string*>::const_iterator end,
                                                   PartsRecord* by_part, std::vector<struct stat>* statuses) {
  FileSum sum;
  std::string folder_path = "\n";  // no folder's
  std::shared_ptr<const Fd> folder;
  for (auto it = begin; it != end; ++it) {
    const std::string& path = **it;
    // The paths are in order: a folder's files one after the other.
    if (std::string up = folder_part(path); up != folder_path) {
      // Opened once for a run of files in the same folder; a null result fails at the check below.
      folder = old->folder(up);
      folder_path = std::move(up);
    }
    struct stat info {};
    if (!folder || ::fstatat(folder->get(), leaf_of(path).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !written_before(info, old_record_status))
      return std::nullopt;
    if (by_part == nullptr) {
      sum.add(path, info);
    } else {
      auto part = part_of(by_part->parts, path);
      (part != by_part->parts.end() ? part->second.sum : by_part->rest).add(path, info);
    }
    if (statuses) statuses->push_back(info);
  }
  return sum;
}

// Needs both `old` and `old_record` to be set. Each share sums into its own record, so the threads
// need no lock, and the shares are added up afterwards.
std::optional<PartsRecord> FolderWriter::State::old_sums() {
  std::vector<const std::string*> paths;
  for (const std::string& path : verdict.claims.files)
    if (path != kind.manifest && path != kind.parts) paths.push_back(&path);
  // A few thousand files a share, side by side.
  constexpr std::size_t kShare = 2048;
  // Rounded up: 5000 paths make 7047 / 2048 = 3 shares, the last of 904 paths; no paths make no
  // shares.
  std::vector<PartsRecord> shares((paths.size() + kShare - 1) / kShare);
  std::atomic<bool> whole{true};
  parallel_for(
      shares.size(),
      [&](std::size_t i) {
        // The parts must be in the share before its files are summed, or part_of would not find
        // them and their files would count towards `rest`.
        for (const auto& [folder, part] : old_record->parts) shares[i].parts[folder].key = part.key;
        auto begin = paths.begin() + static_cast<std::ptrdiff_t>(i * kShare);
        auto end = paths.begin() + static_cast<std::ptrdiff_t>(std::min(paths.size(), (i + 1) * kShare));
        if (!old_sum(begin, end, &shares[i], nullptr)) whole = false;
      },
      ops.parallel() ? 8 : 1);
  if (!whole) return std::nullopt;
  PartsRecord now;
  for (const auto& [folder, part] : old_record->parts) now.parts[folder].key = part.key;
  // Adds two-word numbers. Unsigned addition wraps, so a low word smaller than before means a
  // carry: all ones plus 2 gives 1, and 1 goes into the high word.
  auto add = [](FileSum& to, const FileSum& from) {
    std::uint64_t low = to.low + from.low;
    to.high += from.high + (low < to.low ? 1 : 0);
    to.low = low;
  };
  for (const PartsRecord& share : shares) {
    add(now.rest, share.rest);
    for (const auto& [folder, part] : share.parts) add(now.parts[folder].sum, part.sum);
  }
  return now;
}

void FolderWriter::add(const std::string& path, const std::string& bytes) {
  State& s = *state_;
  // After a failure further files are passed over silently; the first failure is the one kept.
  if (s.failing) return;
  Status done = s.unchanged ? Failure{s.shown + "/" + path + ": added to a folder left as it was", 0}
              : !file_path(path, s.kind)
                  ? Failure{path + ": not a name a " + std::string(s.kind.noun) + "'s file can have", 0}
                  : Status();
  // The write runs only for an accepted path. Where unless_ending returns false, that is recorded
  // as an interruption.
  if (done && !s.cleanup->unless_ending([&] { done = s.put(path, bytes); }))
    done = failure(s.shown + "/" + path, EINTR);
  if (!done) s.fail(std::move(done).failure());
}

bool FolderWriter::failed() const { return state_->failing; }

// True means the caller has no files to add for this part, false that it must add them itself or
// that the call failed. A failure while carrying still gives true, so failed() has to be asked as
// well.
bool FolderWriter::part(const std::string& folder, const std::string& key) {
  State& s = *state_;
  if (s.failing || s.unchanged) return s.unchanged;
  if (folder.empty() || folder.back() != '/' || !file_path(folder.substr(0, folder.size() - 1), s.kind) ||
      !good_key(key) || s.kind.parts.empty()) {
    s.fail({folder + ": no part of a " + std::string(s.kind.noun) + " can have that name or key", 0});
    return false;
  }
  bool clash;
  {
    std::lock_guard hold(s.mutex);
    // Names sharing a prefix stand together in sorted order, so the first entry not below `folder`
    // shows whether one lies inside it: for "a/", a declared "a/b/" or a file "a/x" is found at
    // once.
    auto next = s.parts.lower_bound(folder);
    auto file = s.written.files.lower_bound(folder);
    clash = part_of(s.parts, folder) != s.parts.end() ||
            (next != s.parts.end() && next->first.rfind(folder, 0) == 0) ||
            (file != s.written.files.end() && file->rfind(folder, 0) == 0) ||
            s.written.files.count(folder.substr(0, folder.size() - 1)) > 0;
    // Registered even if the old part turns out to be of no use, so that put() adds the new files
    // to this part's sum.
    if (!clash) s.parts[folder].key = key;
  }
  if (clash) {
    // Called outside the block above because fail() takes the same mutex.
    s.fail({s.shown + "/" + folder + ": a part declared twice, inside another or after its files", 0});
    return false;
  }
  // The old part, where it was made from the same key and is as it was.
  if (!s.old || !s.old_record) return false;
  auto was = s.old_record->parts.find(folder);
  if (was == s.old_record->parts.end() || was->second.key != key) return false;
  const std::set<std::string>& old_files = s.verdict.claims.files;
  std::vector<const std::string*> paths;
  for (auto it = old_files.lower_bound(folder); it != old_files.end() && it->rfind(folder, 0) == 0; ++it)
    paths.push_back(&*it);
  std::vector<struct stat> statuses;
  std::optional<FileSum> old_sum = s.old_sum(paths.begin(), paths.end(), nullptr, &statuses);
  // Passing one by one is not enough: the files' sum must also equal the recorded one.
  if (!old_sum || *old_sum != was->second.sum) return false;
  std::vector<std::pair<std::string, struct stat>> files;
  for (std::size_t i = 0; i < paths.size(); ++i) files.emplace_back(*paths[i], statuses[i]);

  // Its files taken: each claimed and listed first, all at once, then put
  // in place.
  Status done;
  bool ran = s.cleanup->unless_ending([&] {
    std::string lines;
    {
      std::lock_guard hold(s.mutex);
      // Set under the same lock as the claims, so from here on put() refuses a file for this part
      // from another thread.
      s.parts[folder].carried = true;
      for (const auto& file : files)
        if (done) done = s.claim(file.first, lines);
    }
    // Written even when a claim failed, so that the paths already claimed are still listed; the
    // earlier failure is the one kept.
    if (Status listed = s.list(lines); done && !listed) done = listed;
    FileSum sum;
    for (const auto& [path, info] : files) {
      if (done) done = s.make_folders(path);
      if (!done) break;
      std::string shown_path = s.shown + "/" + path;
      std::shared_ptr<const Fd> into = s.folders->open(folder_part(path));
      struct stat put {};
      done = into ? carry_file(s.ops, {into->get(), path, shown_path}, *s.old, info, put)
                  : Status(failure(shown_path, errno));
      // Summed from the status in the new folder, not the old file's, since the new record
      // describes the new files.
      sum.add(path, put);
    }
    std::lock_guard hold(s.mutex);
    s.parts[folder].sum = sum;
  });
  if (!ran) done = failure(s.shown + "/" + folder, EINTR);
  if (!done) s.fail(std::move(done).failure());
  return true;
}

}  // namespace dw
