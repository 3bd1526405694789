// What a file the new folder has byte for byte as the old folder had it
// keeps: the old file itself.
//
// A file whose bytes are the old folder's file's is not written again: the
// old file is linked into the new folder under the same name, so it keeps
// its inode and its times, and after the swap the old folder's removal
// takes only its other name. A copy made with rsync -a then finds nothing
// to send. Only a regular file that the old folder's manifest vouches for
// is taken (the old folder was judged this program's, under the lock,
// before); one
// that cannot be linked (a file system without hard links, a link limit)
// is written, and given the old file's times. A folder whose entries are
// the same names as the old one's is given the old folder's times too.
#pragma once

#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>

#include "base/result.h"
#include "system/folders.h"
#include "system/manifest.h"
#include "system/writer.h"

namespace dw::writing {

// The old folder's folders, opened as the new one's paths need them, never
// through a link. Once every path is opened, the files are looked at from
// several threads: the lookups change nothing.
class OldFolder {
 public:
  OldFolder(int root, const Claims& claims) : root_(root), claims_(&claims) {}

  // Opens the old folder's folders that hold the path `path`.
  void open_for(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    std::string folder = path.substr(0, slash);
    if (open_.count(folder)) return;
    open_for(folder);
    int up = folder_of(folder);
    open_.emplace(folder, up < 0 ? Fd() : open_folder(up, leaf_of(folder)));
  }

  // The old folder's folder of a folder's path ("" the top), or -1 when
  // it has none or it was not opened.
  int folder(const std::string& path) const {
    if (path.empty()) return root_;
    auto it = open_.find(path);
    return it == open_.end() ? -1 : it->second.get();
  }
  // The old folder's folder that holds the path `path`, or -1.
  int folder_of(const std::string& path) const {
    std::size_t slash = path.rfind('/');
    return folder(slash == std::string::npos ? std::string() : path.substr(0, slash));
  }

  // The old file of `path` when its bytes are `bytes`, with its status.
  std::optional<struct stat> same_file(const std::string& path, const std::string& bytes) const;

 private:
  int root_;
  const Claims* claims_;
  std::map<std::string, Fd> open_;
};

// Puts the file `leaf` of `bytes` in `folder`: the old folder's same file
// linked when there is one, else written. True in `carried` when the old
// file was taken, whose bytes are on the disk already.
Status put_file(const FileOps& ops, int folder, const std::string& path, const std::string& bytes,
                const OldFolder* old, const std::string& shown, bool& carried);

// Gives each folder of the new folder of `kind` whose entries are the same
// names as the old one's the old one's times.
void keep_folder_times(const FileOps& ops, const Tree& tree, const OldFolder& old, const FolderFiles& files,
                       const FolderKind& kind);

}  // namespace dw::writing
