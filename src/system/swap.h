// Beside the folder the writer makes: the lock that makes a second run
// wait for the first, the folders killed runs left there, and the swap that
// puts a new folder in the old one's place.
#pragma once

#include <string>

#include "base/result.h"
#include "system/folders.h"
#include "system/writer.h"

namespace dw::writing {

// Waits for the lock on `parent`, the folder that holds the folder `name`,
// so that a second run for a folder in it waits for the first. The lock is
// the open folder's own and goes with its descriptor: it leaves nothing
// behind. Where the file system locks only files open for writing (NFS
// emulates flock so), the lock is taken on the file `.NAME.lock` beside
// the folder instead, as earlier versions did, which stays; the descriptor
// returned then holds it. With the folder's own lock, the empty
// `.NAME.lock` that earlier versions left goes, when no run of theirs
// holds it now.
Result<Fd> lock_folder(const FileOps& ops, int parent, const std::string& name, const std::string& shown);

// Under the lock, no other run is at work on the folders killed runs left
// beside the folder `name` of `kind`: each that holds only what this
// program writes goes; any other is left alone.
void clear_leftovers(const FileOps& ops, int parent, const std::string& name, const FolderKind& kind);

// Puts `fresh` in the place of `name`: at once where the file system can
// swap two names, else by moving the old folder aside first (for a moment
// there is none, but never a half-written one). The old folder, if any,
// is left at the name returned.
Result<std::string> swap_in(const FileOps& ops, int parent, const std::string& fresh, const std::string& name,
                            bool exists, const std::string& shown);

}  // namespace dw::writing
