// What a FolderWriter holds while it writes: the old folder as judged, the
// new one as far as it is written, and its parts.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "system/carry.h"
#include "system/folders.h"
#include "system/manifest.h"
#include "system/parts.h"
#include "system/signal_cleanup.h"
#include "system/writer.h"

namespace dw {

namespace writing {

// A path names a file below the folder: no empty part, no "." or "..", no
// line end (the manifest gives a line to each); none of the names the
// writer keeps for itself.
bool file_path(const std::string& path, const FolderKind& kind);

}  // namespace writing

struct FolderWriter::State {
  State(const FolderKind& folder_kind, const FileOps& file_ops)
      : kind(folder_kind), ops(file_ops), verdict(folder_kind), written(folder_kind) {}

  const FolderKind& kind;
  const FileOps& ops;  // every call that changes the disk
  std::string shown;        // `out` as messages name it
  std::string parent_name;  // the folder that holds it
  std::string name;         // its name there
  std::string key;          // what the whole folder is made from, or empty
  writing::Fd parent;
  writing::Fd lock;  // the lock file's, where the folder cannot be locked itself

  // The old folder, where there is one.
  bool exists = false;
  writing::Verdict verdict;
  writing::Fd old_root;
  std::optional<writing::OldFolder> old;
  std::optional<writing::PartsRecord> old_record;
  struct stat old_record_status {};
  bool unchanged = false;

  // The new folder: its name beside `out`, its folders, the manifest as it
  // grows, and what is in it. `mutex` guards what follows it.
  std::string fresh;
  writing::Fd root;
  std::optional<writing::FolderCache> folders;
  writing::Fd log;
  std::mutex mutex;
  writing::Claims written;
  std::set<std::string> made;  // the folders made
  struct Part {
    std::string key;
    bool carried = false;
    writing::FileSum sum;
  };
  std::map<std::string, Part> parts;
  writing::FileSum rest;
  std::optional<Failure> first_failure;
  std::atomic<bool> failing{false};

  // What a signal that ends the program would leave half made beside
  // `out`, removed before it does: the new folder while it is written, the
  // old one once it is swapped out and until it is gone. Only SIGKILL
  // leaves such a folder, for the next run to clear.
  struct Unfinished {
    std::string name;
    const writing::Claims* claims = nullptr;  // none: nothing is unfinished
  } unfinished;
  std::optional<SignalCleanup> cleanup;
  bool finished = false;

  // The first failure kept.
  void fail(Failure why);
  // Under `mutex`: `path` taken for a new file of the new folder, and its
  // line added to `lines` for the manifest.
  Status claim(const std::string& path, std::string& lines);
  // The folders that are to hold `path` made, once its line is in the
  // manifest: a folder a killed run made holds what the manifest lists.
  Status make_folders(const std::string& path);
  // The lines of the paths claimed added to the manifest, before their
  // files are made.
  Status list(const std::string& lines);
  // The file of `bytes` put at `path`, claimed first; its status added to
  // its part's sum, or the rest's. The record of the parts is neither summed
  // nor taken from the old folder: it is written anew.
  Status put(const std::string& path, const std::string& bytes);
  // The sum of the old folder's files of the paths from `begin` to `end`
  // (in order), each as it was written: in total, or by the parts of
  // `by_part`; with each one's status in `statuses` where asked. None where
  // one is not as it was written.
  std::optional<writing::FileSum> old_sum(std::vector<const std::string*>::const_iterator begin,
                                          std::vector<const std::string*>::const_iterator end,
                                          writing::PartsRecord* by_part, std::vector<struct stat>* statuses);
  // The sums of the old folder's files as they are now, by the parts of
  // its record; none where a file is not there as a regular file.
  std::optional<writing::PartsRecord> old_sums();
};

}  // namespace dw
