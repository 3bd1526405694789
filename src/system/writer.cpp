#include "system/writer.h"

#include <fcntl.h>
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

#include "system/parallel.h"
#include "system/swap.h"
#include "system/writer_state.h"

namespace dw {

namespace fs = std::filesystem;

using namespace writing;

namespace {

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

// The old folder's record of its parts, where its manifest vouches for one,
// and the record's status.
std::optional<PartsRecord> old_record(FolderWriter::State& s) {
  const std::string name(s.kind.parts);
  if (name.empty() || s.verdict.claims.earlier || !s.verdict.claims.files.count(name) ||
      ::fstatat(s.old_root.get(), name.c_str(), &s.old_record_status, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  std::optional<std::string> text = read_regular(s.old_root.get(), name.c_str(), 64 << 20);
  return text ? read_record(*text, s.kind) : std::nullopt;
}

// The new folder beside `out`, on the same file system, so that one rename
// puts it in place, with its manifest begun.
Status make_new_folder(FolderWriter::State& s) {
  std::string pattern = (fs::path(s.parent_name) / ("." + s.name + ".new-XXXXXX")).string();
  int made = s.cleanup->alone([&] {
    if (s.ops.mkdtemp(pattern.data()) == nullptr) return errno;
    s.fresh = fs::path(pattern).filename().string();
    s.unfinished = {s.fresh, &s.written};
    return 0;
  });
  if (made != 0) return failure(s.parent_name, made);
  s.root = open_folder(s.parent.get(), s.fresh);
  if (!s.root.ok() || s.ops.fchmod(s.root.get(), 0777 & ~current_umask()) != 0) return failure(pattern, errno);
  s.folders.emplace(s.root.get());
  // The manifest first, so that a run killed at any later moment leaves a
  // folder that says what is in it.
  const std::string manifest(s.kind.manifest);
  s.written.files.insert(manifest);
  s.log = Fd(s.ops.openat(s.root.get(), manifest.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC,
                      0666));
  if (!s.log.ok()) return failure(s.shown + "/" + manifest, errno);
  return s.list(manifest_first_line(s.kind));
}

// The manifest written again, in path order, with a line for each file but
// itself: beside the one that grew, then renamed over it. The old folder's
// own is taken where it is the same.
Status rewrite_manifest(FolderWriter::State& s) {
  const std::string manifest(s.kind.manifest), beside = manifest + "-new";
  std::string text = manifest_first_line(s.kind);
  for (const std::string& path : s.written.files)
    if (path != manifest) text += path + "\n";
  {
    std::lock_guard hold(s.mutex);
    std::string line;
    if (Status claimed = s.claim(beside, line); !claimed) return claimed;
    if (Status listed = s.list(line); !listed) return listed;
  }
  std::shared_ptr<const Fd> was = s.old ? s.old->folder("") : nullptr;
  bool same = s.old && s.old->same_file(manifest, text);
  struct stat info {};
  if (!(same && s.ops.linkat(was->get(), manifest.c_str(), s.root.get(), beside.c_str(), 0) == 0))
    if (Status written = write_file(s.ops, s.root.get(), beside, text, s.shown + "/" + manifest, info); !written)
      return written;
  if (s.ops.renameat2(s.root.get(), beside.c_str(), s.root.get(), manifest.c_str(), 0) != 0)
    return failure(s.shown + "/" + manifest, errno);
  std::lock_guard hold(s.mutex);
  s.written.files.erase(beside);
  s.log = Fd();
  return {};
}

}  // namespace

FolderWriter::FolderWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}

Result<std::unique_ptr<FolderWriter>> FolderWriter::begin(const std::string& out_name, const FolderKind& kind,
                                                         const std::string& key, const FileOps& ops) {
  auto state = std::make_unique<State>(kind, ops);
  State& s = *state;
  fs::path out = fs::path(out_name).lexically_normal();
  if (!out.has_filename()) out = out.parent_path();  // "site/" is "site"
  s.name = out.filename().string();
  s.shown = out.string();
  s.key = key;
  if (s.name.empty() || s.name == "." || s.name == "..")
    return Failure{out_name + ": not a name a " + std::string(kind.noun) + " can be written to", 0};
  if (!key.empty() && !good_key(key)) return Failure{key + ": no key a " + std::string(kind.noun) + " can have", 0};

  s.parent_name = out.has_parent_path() ? out.parent_path().string() : ".";
  if (Status made = make_parents(ops, s.parent_name); !made) return std::move(made).failure();
  s.parent = Fd(::open(s.parent_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!s.parent.ok()) return failure(s.parent_name, errno);
  Result<Fd> lock = lock_folder(ops, s.parent.get(), s.name, s.parent_name);
  if (!lock) return std::move(lock).failure();
  s.lock = std::move(*lock);
  clear_leftovers(ops, s.parent.get(), s.name, kind);
  Result<std::optional<Verdict>> judged = judge_out(s.parent.get(), s.name, kind, s.shown);
  if (!judged) return std::move(judged).failure();
  s.exists = judged->has_value();
  if (s.exists) {
    s.verdict = std::move(**judged);
    s.old_root = open_folder(s.parent.get(), s.name);
    if (!s.old_root.ok()) return failure(s.shown, errno);
    s.old.emplace(s.old_root.get(), s.verdict.claims);
    s.old_record = old_record(s);
  }
  // Made from the same, and as it was made: nothing to write.
  if (!key.empty() && s.old_record && s.old_record->key == key && s.verdict.ours()) {
    std::optional<PartsRecord> now = s.old_sums();
    bool same = now && now->rest == s.old_record->rest;
    for (const auto& [folder, part] : s.old_record->parts) same = same && now->parts[folder].sum == part.sum;
    if (same) {
      s.unchanged = true;
      return std::unique_ptr<FolderWriter>(new FolderWriter(std::move(state)));
    }
  }

  s.cleanup.emplace([&s] {
    if (s.unfinished.claims != nullptr)
      remove_folder(s.ops, s.parent.get(), s.unfinished.name, *s.unfinished.claims);
  });
  if (Status made = make_new_folder(s); !made) {
    // The destructor removes what was made of it.
    FolderWriter cleared(std::move(state));
    return std::move(made).failure();
  }
  return std::unique_ptr<FolderWriter>(new FolderWriter(std::move(state)));
}

FolderWriter::~FolderWriter() {
  State& s = *state_;
  if (s.finished || !s.cleanup) return;
  s.log = Fd();
  s.cleanup->alone([&] {
    if (s.unfinished.claims != nullptr)
      remove_folder(s.ops, s.parent.get(), s.unfinished.name, *s.unfinished.claims);
    s.unfinished.claims = nullptr;
  });
}

bool FolderWriter::unchanged() const { return state_->unchanged; }

Status FolderWriter::finish() {
  State& s = *state_;
  if (s.unchanged) {
    s.finished = true;
    return {};
  }
  if (s.failing) return *s.first_failure;
  // The record of the parts last, after every file.
  if (!s.kind.parts.empty() && (!s.key.empty() || !s.parts.empty())) {
    PartsRecord record{s.key, {}, s.rest};
    for (const auto& [folder, part] : s.parts) record.parts[folder] = {part.key, part.sum};
    if (Status put = s.put(std::string(s.kind.parts), record_text(record, s.kind)); !put) return put;
  }
  if (Status rewritten = rewrite_manifest(s); !rewritten) return rewritten;
  if (s.old) keep_folder_times(s.ops, *s.folders, *s.old, s.written);
  if (Status lasting = sync_folder(s.ops, s.root.get(), s.shown); !lasting) return lasting;
  s.folders.reset();
  s.root = Fd();

  Result<std::string> old = s.cleanup->alone([&]() -> Result<std::string> {
    Result<std::string> swapped = swap_in(s.ops, s.parent.get(), s.fresh, s.name, s.exists, s.shown);
    if (!swapped) return swapped;
    s.finished = true;
    if (swapped->empty())
      s.unfinished.claims = nullptr;
    else
      s.unfinished = {*swapped, &s.verdict.claims};
    return swapped;
  });
  if (!old) return std::move(old).failure();
  // The swap itself made lasting before the old folder goes. Where it
  // cannot be, the swap is undone, so that a failure leaves `out` as it was.
  Status lasting = s.ops.fsync(s.parent.get()) == 0 ? Status() : failure(s.parent_name, errno);
  s.old.reset();
  s.old_root = Fd();
  if (!lasting) {
    s.cleanup->alone([&] {
      const char *name = s.name.c_str(), *fresh = s.fresh.c_str();
      bool undone = old->empty() ? s.ops.renameat2(s.parent.get(), name, s.parent.get(), fresh, RENAME_NOREPLACE) == 0
                                 : *old == s.fresh &&
                                       s.ops.renameat2(s.parent.get(), fresh, s.parent.get(), name, RENAME_EXCHANGE) == 0;
      if (!undone) return;
      s.unfinished = {s.fresh, &s.written};
      remove_folder(s.ops, s.parent.get(), s.fresh, s.written);
      s.unfinished.claims = nullptr;
    });
    return lasting;
  }
  if (!old->empty())
    s.cleanup->alone([&] {
      remove_folder(s.ops, s.parent.get(), *old, s.verdict.claims);
      s.unfinished.claims = nullptr;
    });
  return lasting;
}

Status write_folder(const FolderFiles& files, const std::string& out, const FolderKind& kind, const FileOps& ops) {
  // Every name looked at before anything is made.
  for (const auto& entry : files) {
    if (!file_path(entry.first, kind))
      return Failure{entry.first + ": not a name a " + std::string(kind.noun) + "'s file can have", 0};
    // A file cannot also be a folder that holds another.
    for (std::size_t slash = entry.first.find('/'); slash != std::string::npos; slash = entry.first.find('/', slash + 1))
      if (files.count(entry.first.substr(0, slash)))
        return failure((fs::path(out).lexically_normal() / entry.first.substr(0, slash)).string(), ENOTDIR);
  }
  Result<std::unique_ptr<FolderWriter>> writer = FolderWriter::begin(out, kind, "", ops);
  if (!writer) return std::move(writer).failure();
  std::vector<const FolderFiles::value_type*> entries;
  for (const auto& entry : files) entries.push_back(&entry);
  parallel_for(
      entries.size(), [&](std::size_t i) { (*writer)->add(entries[i]->first, entries[i]->second); },
      ops.parallel() ? 8 : 1);
  return (*writer)->finish();
}

}  // namespace dw
