#include "system/writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "system/carry.h"
#include "system/folders.h"
#include "system/manifest.h"
#include "system/parallel.h"
#include "system/signal_cleanup.h"
#include "system/swap.h"

namespace dw {

namespace fs = std::filesystem;

using namespace writing;

namespace {

// A path names a file below the folder: no empty part, no "." or "..", no
// line end (the manifest gives a line to each).
bool file_path(const std::string& path, const FolderKind& kind) {
  if (path.empty() || path == kind.manifest || path.find('\n') != std::string::npos) return false;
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
// A file the old folder has already, byte for byte, is taken from `old`. The
// folders are made first; the files are then written side by side, and
// flushed side by side once every one has begun its way to the disk. What
// puts a name in the new folder goes through `cleanup`, so that a signal's
// removal of the folder never comes in its middle; once a signal came,
// nothing more is put there.
Status write_tree(const FileOps& ops, const FolderFiles& files, const FolderKind& kind, int root,
                  const std::string& shown, OldFolder* old, SignalCleanup& cleanup) {
  const std::string manifest(kind.manifest);
  Status made;
  bool manifest_kept = false;
  Tree tree(ops, root, shown);
  unsigned threads = ops.parallel() ? 8 : 1;
  std::vector<const FolderFiles::value_type*> entries;
  std::vector<int> folders;
  bool begun = cleanup.unless_ending([&] {
    made = put_file(ops, root, manifest, manifest_of(files, kind), old, shown + "/" + manifest, manifest_kept);
    for (const auto& entry : files) {
      if (!made) return;
      Result<int> folder = tree.folder_of(entry.first);
      if (!folder) made = std::move(folder).failure();
      entries.push_back(&entry);
      folders.push_back(folder ? *folder : -1);
      if (old != nullptr) old->open_for(entry.first);
    }
  });
  if (!begun) return failure(shown, EINTR);
  if (!made) return made;
  std::vector<Status> done(entries.size());
  std::vector<char> carried(entries.size());
  parallel_for(entries.size(), [&](std::size_t i) {
    bool kept = false;
    const std::string& path = entries[i]->first;
    const std::string& bytes = entries[i]->second;
    if (!cleanup.unless_ending([&] { done[i] = put_file(ops, folders[i], path, bytes, old, shown + "/" + path, kept); }))
      done[i] = failure(shown + "/" + path, EINTR);
    carried[i] = kept;
  }, threads);
  for (Status& s : done)
    if (!s) return std::move(s);
  if (old != nullptr) keep_folder_times(ops, tree, *old, files, kind);
  if (!manifest_kept)
    if (Status s = sync_file(ops, root, manifest, shown + "/" + manifest); !s) return s;
  parallel_for(entries.size(), [&](std::size_t i) {
    if (!carried[i]) done[i] = sync_file(ops, folders[i], leaf_of(entries[i]->first), shown + "/" + entries[i]->first);
  }, threads);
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

// The folders that are to hold the new folder, made where they are missing, as
// mkdir -p makes them: each with the mode the umask leaves.
Status make_parents(const FileOps& ops, const std::string& parent_name) {
  std::string made;
  for (const fs::path& part : fs::path(parent_name)) {
    made = made.empty() ? part.string() : (fs::path(made) / part).string();
    if (part == "/" || part == "." || part == ".." || part.empty()) continue;
    struct stat info {};
    if (::stat(made.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return failure(made, ENOTDIR);
      continue;
    }
    if (ops.mkdirat(AT_FDCWD, made.c_str(), 0777) != 0 && errno != EEXIST) return failure(made, errno);
  }
  return {};
}

}  // namespace

Status write_folder(const FolderFiles& files, const std::string& out_name, const FolderKind& kind,
                    const FileOps& ops) {
  fs::path out = fs::path(out_name).lexically_normal();
  if (!out.has_filename()) out = out.parent_path();  // "site/" is "site"
  std::string name = out.filename().string();
  std::string shown = out.string();
  const std::string noun(kind.noun);
  if (name.empty() || name == "." || name == "..")
    return Failure{out_name + ": not a name a " + noun + " can be written to", 0};
  for (const auto& entry : files) {
    if (!file_path(entry.first, kind))
      return Failure{entry.first + ": not a name a " + noun + "'s file can have", 0};
    // A file cannot also be a folder that holds another.
    for (std::size_t slash = entry.first.find('/'); slash != std::string::npos; slash = entry.first.find('/', slash + 1))
      if (files.count(entry.first.substr(0, slash))) return failure(shown + "/" + entry.first.substr(0, slash), ENOTDIR);
  }

  std::string parent_name = out.has_parent_path() ? out.parent_path().string() : ".";
  if (Status made = make_parents(ops, parent_name); !made) return made;
  Fd parent(::open(parent_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.ok()) return failure(parent_name, errno);
  Result<Fd> lock = lock_folder(ops, parent.get(), name, parent_name);
  if (!lock) return std::move(lock).failure();
  clear_leftovers(ops, parent.get(), name, kind);
  Result<std::optional<Verdict>> judged = judge_out(parent.get(), name, kind, shown);
  if (!judged) return std::move(judged).failure();
  bool exists = judged->has_value();
  Verdict verdict = exists ? **judged : Verdict(kind);
  Claims written(kind);
  written.files.insert(std::string(kind.manifest));
  for (const auto& entry : files) written.add_file(entry.first);

  // What a signal that ends the program would leave half made beside
  // `out`, removed before it does: the new folder while it is written, the
  // old one once it is swapped out and until it is gone. Only SIGKILL
  // leaves such a folder, for the next run to clear.
  struct Unfinished {
    std::string name;
    const Claims* claims = nullptr;  // none: nothing is unfinished
  } unfinished;
  SignalCleanup cleanup([&] {
    if (unfinished.claims != nullptr) remove_folder(ops, parent.get(), unfinished.name, *unfinished.claims);
  });

  // The new folder is made beside the old one, on the same file system, so one
  // rename puts it in place.
  std::string pattern = (fs::path(parent_name) / ("." + name + ".new-XXXXXX")).string();
  int made = cleanup.alone([&] {
    if (ops.mkdtemp(pattern.data()) == nullptr) return errno;
    unfinished = {fs::path(pattern).filename().string(), &written};
    return 0;
  });
  if (made != 0) return failure(parent_name, made);
  std::string fresh = unfinished.name;
  Status done = [&]() -> Status {
    Fd root = open_folder(parent.get(), fresh);
    if (!root.ok()) return failure(pattern, errno);
    if (ops.fchmod(root.get(), 0777 & ~current_umask()) != 0) return failure(pattern, errno);
    Fd old_root = exists ? open_folder(parent.get(), name) : Fd();
    std::optional<OldFolder> old;
    if (old_root.ok()) old.emplace(old_root.get(), verdict.claims);
    return write_tree(ops, files, kind, root.get(), shown, old ? &*old : nullptr, cleanup);
  }();
  Result<std::string> old = cleanup.alone([&]() -> Result<std::string> {
    Result<std::string> swapped = done ? swap_in(ops, parent.get(), fresh, name, exists, shown)
                                       : Result<std::string>(done.failure());
    if (!swapped) {
      remove_folder(ops, parent.get(), fresh, written);
      unfinished.claims = nullptr;
    } else if (swapped->empty()) {
      unfinished.claims = nullptr;
    } else {
      unfinished = {*swapped, &verdict.claims};
    }
    return swapped;
  });
  if (!old) return std::move(old).failure();
  // The swap itself made lasting before the old folder goes. Where it
  // cannot be, the swap is undone, so that a failure leaves `out` as it was.
  Status lasting = ops.fsync(parent.get()) == 0 ? Status() : failure(parent_name, errno);
  if (!lasting) {
    cleanup.alone([&] {
      bool undone = old->empty()
                        ? ops.renameat2(parent.get(), name.c_str(), parent.get(), fresh.c_str(), RENAME_NOREPLACE) == 0
                        : *old == fresh &&
                              ops.renameat2(parent.get(), fresh.c_str(), parent.get(), name.c_str(), RENAME_EXCHANGE) == 0;
      if (!undone) return;
      unfinished = {fresh, &written};
      remove_folder(ops, parent.get(), fresh, written);
      unfinished.claims = nullptr;
    });
    return lasting;
  }
  if (!old->empty())
    cleanup.alone([&] {
      remove_folder(ops, parent.get(), *old, verdict.claims);
      unfinished.claims = nullptr;
    });
  return lasting;
}

}  // namespace dw
