// What a file the new folder has byte for byte as the old folder had it
// keeps: the old file itself.
//
// A file whose bytes are the old folder's file's is not written again: the
// old file is linked into the new folder under the same name, so it keeps
// its inode and its times, and after the swap the old folder's removal
// takes only its other name. A copy made with rsync -a then finds nothing
// to send. Only a regular file that the old folder's manifest vouches for
// is taken (the old folder was judged this program's, under the lock,
// before); one that cannot be linked (a file system without hard links, a
// link limit) is written, and given the old file's times. A folder whose
// entries are the same names as the old one's is given the old folder's
// times too.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "base/result.h"
#include "system/folders.h"
#include "system/manifest.h"
#include "system/writer.h"

namespace dw::writing {

// The old folder, its folders opened as the new one's paths need them,
// never through a link. It may be asked from many threads at once: the
// lookups change nothing.
class OldFolder {
 public:
  OldFolder(int root, const Claims& claims) : folders_(root), claims_(&claims) {}

  // The old folder's folder of a folder's path ("" the top), or none.
  std::shared_ptr<const Fd> folder(const std::string& path) { return folders_.open(path); }

  // The old file of `path` when its bytes are `bytes`, with its status.
  std::optional<struct stat> same_file(const std::string& path, const std::string& bytes);

  // The status of the old file of `path`, one the manifest vouches for and
  // a regular file.
  std::optional<struct stat> status(const std::string& path);

  const Claims& claims() const { return *claims_; }

 private:
  FolderCache folders_;
  const Claims* claims_;
};

// Where a new file goes: the folder that holds it, and its path in the new
// folder and as messages name it.
struct Place {
  int folder;
  const std::string& path;
  const std::string& shown;
};

// Puts the file of `bytes` in its place: the old folder's same file linked
// when there is one, else written; `put` is its status there.
Status put_file(const FileOps& ops, const Place& place, const std::string& bytes, OldFolder* old, struct stat& put);

// Puts the old folder's file of the same path, of status `was`, as it is,
// in its place: linked, else copied with its times; `put` is its status
// there.
Status carry_file(const FileOps& ops, const Place& place, OldFolder& old, const struct stat& was, struct stat& put);

// Gives each folder of the new folder, whose files are those `written`
// claims, that holds the same names as the old one's the old one's times.
void keep_folder_times(const FileOps& ops, FolderCache& fresh, OldFolder& old, const Claims& written);

}  // namespace dw::writing
