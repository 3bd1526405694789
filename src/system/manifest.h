// What a folder the writer makes holds: the manifest that lists the files
// the program wrote there, what one of a version that wrote none is made
// of, and the judging of a folder by them (whether it is one this program
// made, and what in it the program did not write); and the removal of what
// they cover, and nothing else.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/result.h"
#include "system/file_ops.h"
#include "system/writer.h"

namespace dw::writing {

// The first line of a manifest of a folder of `kind`, which says what it
// is; a line a path follows.
std::string manifest_first_line(const FolderKind& kind);

// What a folder's entries may be for this program to own them.
struct Claims {
  explicit Claims(const FolderKind& folder_kind) : kind(&folder_kind) {}

  const FolderKind* kind;
  std::set<std::string> files;    // paths in the folder
  std::set<std::string> folders;  // the folders that hold them
  bool earlier = false;           // and the folders an earlier version made

  void add_file(const std::string& path);
  bool owns_file(const std::string& path) const;
  bool owns_folder(const std::string& path) const;
};

// A folder judged: whether it is one of its kind this program made, and
// what in it the program did not write.
struct Verdict {
  explicit Verdict(const FolderKind& kind) : claims(kind) {}

  bool made = false;
  Claims claims;
  std::vector<std::string> foreign;  // the first few, as a message names them
  std::size_t more = 0;              // and how many besides

  bool ours() const { return made && foreign.empty() && more == 0; }
};

// What the folder is: empty; one of `kind` with a manifest, whose entries
// are the ones it lists; one an earlier version made, with the kind's mark,
// whose entries are each provably one that version wrote (its names, and
// the mark on those that carried it); or none of these.
Verdict judge(int folder, const FolderKind& kind);

// The folder in `out`'s place judged: none, or one this program may
// replace; else why not.
Result<std::optional<Verdict>> judge_out(int parent, const std::string& name, const FolderKind& kind,
                                         const std::string& shown);

// Why a folder the verdict is of is not replaced.
std::string refusal(const std::string& out, const Verdict& verdict);

// Removes the folder `name` in `parent` as far as the claims cover it.
void remove_folder(const FileOps& ops, int parent, const std::string& name, const Claims& claims);

}  // namespace dw::writing
