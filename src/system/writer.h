// Puts a folder of files built in memory on disk, whole or not at all, and
// replaces only what this program wrote.
#pragma once

#include <map>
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
};

// Writes `files` into a new folder beside `out`, then puts that folder in
// `out`'s place in one rename (swapping it with the old one, which is then
// removed), so that no one ever sees a half-written folder. An `out` that
// exists must be an empty folder or a folder of `kind` this program wrote
// and nothing else: every entry in it listed in its manifest, or, in one of
// a version that wrote none, provably one that version wrote (one of the
// names it gave its files, and the mark on those that carried it).
// Anything else is left alone, and the failure names what is in the way.
//
// The folders that hold `out` are made where they are missing. A lock on
// the folder that holds `out` makes a second run wait for the first, and
// leaves nothing behind; under it, the folders that killed runs left beside
// `out` (`.NAME.new-*`, `.NAME.old-*`) are removed when they hold nothing
// but what this program wrote, and so is the empty `.NAME.lock` that
// earlier versions locked, when no run holds it. No link, FIFO or device in
// the folder is followed or opened. Every file and folder is flushed to
// disk before the swap, and the folder that holds `out` after it. On a
// failure `out` is as it was. SIGINT, SIGTERM or SIGQUIT while the new
// folder is written, or the old one removed, removes that folder first,
// then ends the program by the signal.
//
// A file whose bytes are those of the old folder's file of the same path is
// not written again: the old file is linked into the new folder, so that it
// keeps its inode and its times (or, where it cannot be linked, written and
// given the old file's times), and a folder that holds the same names as the
// old one is given its times. A folder written again from the same files is
// then the same files with the same times, and rsync -a sends nothing.
//
// Every call that changes the disk goes through `ops`.
Status write_folder(const FolderFiles& files, const std::string& out, const FolderKind& kind,
                    const FileOps& ops = system_file_ops());

}  // namespace dw
