// Puts a folder of files on disk, whole or not at all, each file written
// as soon as it is made, and replaces only what this program wrote.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"
#include "system/file_ops.h"

namespace dw {

// The files of a folder: each one's path in it ("index.html",
// "teams/harborcity.html") to its bytes.
using FolderFiles = std::map<std::string, std::string>;

// A kind of folder the program makes, and how one of them is known for its
// own.
struct FolderKind {
  std::string_view noun;   // what the messages call it: "site"
  std::string_view maker;  // the program that makes it, named in its manifest and the messages
  // The file in every such folder that lists the files the program wrote
  // there: what it may replace, and nothing else.
  std::string_view manifest;
  // A folder of a version that wrote no manifest: the file whose first
  // 2048 bytes hold `mark`, and the names of the files and folders such a
  // folder is made of, '*' standing for one or more of the characters of a
  // page's name (a-z 0-9 - _). Its mark file is also removed last, before
  // the manifest, so that a folder half removed is still known.
  std::string_view mark_file;
  std::string_view mark;
  std::span<const std::string_view> earlier_files;
  std::span<const std::string_view> earlier_folders;
  // The files of such a folder whose names end so (its pages, ".html")
  // carried the mark too: one of those names without it is not one that
  // version wrote.
  std::string_view marked_files;
  // The file in the folder that records what each of its parts was made
  // from (system/parts.h); none: the folder has no parts.
  std::string_view parts = {};
};

// A folder written file by file, as its files are made, into a new folder
// beside `out`, which then takes `out`'s place in one rename (swapping it
// with the old one, which is then removed), so that no one ever sees a
// half-written folder. An `out` that exists must be an empty folder or a
// folder of `kind` this program wrote and nothing else: every entry in it
// listed in its manifest, or, in one of a version that wrote none, provably
// one that version wrote (one of the names it gave its files, and the mark
// on those that carried it).
// Anything else is left alone, and the failure names what is in the way.
//
// The folders that hold `out` are made where they are missing. A lock on
// the folder that holds `out` makes a second run wait for the first, from
// begin() to the end, and leaves nothing behind; under it, the folders that
// killed runs left beside `out` (`.NAME.new-*`, `.NAME.old-*`) are removed
// when they hold nothing but what this program wrote, and so is the empty
// `.NAME.lock` that earlier versions locked, when no run holds it. No link,
// FIFO or device in the folder is followed or opened.
//
// Each file is listed in the new folder's manifest before it is made, so
// that what a killed run leaves is known for the program's; the manifest is
// written again in path order at the end. Everything written reaches the
// disk before the swap, in one flush of the file system (syncfs) rather
// than one a file, and the folder that holds `out` after it: a crash or a
// power cut at any moment leaves `out` the old folder whole or the new one
// whole. On a failure `out` is as it was. SIGINT, SIGTERM or SIGQUIT while
// the new folder is written, or the old one removed, removes that folder
// first, then ends the program by the signal.
//
// A file whose bytes are those of the old folder's file of the same path is
// not written again: the old file is linked into the new folder, so that it
// keeps its inode and its times (or, where it cannot be linked, written and
// given the old file's times), and a folder that holds the same names as the
// old one is given its times. A folder written again from the same files is
// then the same files with the same times, and rsync -a sends nothing.
//
// Where the kind has parts, the new folder records what it and each of its
// parts were made from, by keys its maker gives: a later run for the same
// key takes what is still as it was written as it is (see begin, part).
class FolderWriter {
 public:
  // Begins the folder `out` of `kind`: the lock, the leftovers, `out`
  // judged, then the new folder made. Where `key` is given, `kind` has
  // parts, and `out` is a folder this program made from the same key whose
  // every file is as it was written, there is nothing to write: unchanged()
  // is then true, `out` stays as it is, and so it is left.
  // Every call that changes the disk goes through `ops`.
  static Result<std::unique_ptr<FolderWriter>> begin(const std::string& out, const FolderKind& kind,
                                                     const std::string& key = "",
                                                     const FileOps& ops = system_file_ops());
  // Without finish(), the new folder goes and `out` stays as it was.
  ~FolderWriter();
  FolderWriter(const FolderWriter&) = delete;
  FolderWriter& operator=(const FolderWriter&) = delete;

  bool unchanged() const;

  // Puts the file `path` ("index.html", "teams/harborcity.html") of
  // `bytes` in the new folder now. It may be called from many threads at
  // once. The first failure is kept: what is added after it is not
  // written, and finish() gives it.
  void add(const std::string& path, const std::string& bytes);
  // A failure came: work not yet begun can be left undone.
  bool failed() const;

  // The part of the folder under `folder` ("seasons/1987/": a path that
  // ends in '/'), made from what `key` names (letters, digits and '-').
  // True when the old folder's part of that path was made from the same key
  // and each of its files is as it was written: its files are then in the
  // new folder as they are, and nothing more may be added under it. Else
  // the files added under it are the part's. No part is inside another,
  // and a part is declared before anything is added under it.
  bool part(const std::string& folder, const std::string& key);

  // The new folder made lasting and swapped into `out`'s place, the old one
  // removed; or the first failure, `out` as it was.
  Status finish();

  struct State;

 private:
  explicit FolderWriter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Writes `files` as a FolderWriter does: all of them, or none when a path
// is no name a file of the folder can have, or a file is also the folder
// of another.
Status write_folder(const FolderFiles& files, const std::string& out, const FolderKind& kind,
                    const FileOps& ops = system_file_ops());

}  // namespace dw
