// What a site folder holds: the manifest that lists the files the program
// wrote there, what a site of a version that wrote none is made of, and the
// judging of a folder by them (whether it is a site this program made, and
// what in it the program did not write); and the removal of what they
// cover, and nothing else.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/result.h"
#include "site/site.h"

namespace dw::site::writing {

// The manifest of a site of `files`: its first line says what it is, then
// a line a site path.
std::string manifest_of(const SiteFiles& files);

// What a folder's entries may be for this program to own them.
struct Claims {
  std::set<std::string> files;    // site paths
  std::set<std::string> folders;  // the folders that hold them
  bool earlier = false;           // and the folders an earlier version made

  void add_file(const std::string& path);
  bool owns_file(const std::string& path) const;
  bool owns_folder(const std::string& path) const;
};

// A folder judged: whether it is a site this program made, and what in it
// the program did not write.
struct Verdict {
  bool site = false;
  Claims claims;
  std::vector<std::string> foreign;  // the first few, as a message names them
  std::size_t more = 0;              // and how many besides

  bool ours() const { return site && foreign.empty() && more == 0; }
};

// What the folder is: empty; a site with a manifest, whose entries are the
// ones it lists; a site an earlier version made, with the generator's tag
// on its index page, whose entries are each provably one that version
// wrote (the names it gave its files, and on its pages its generator's
// tag); or none of these.
Verdict judge(int folder);

// The folder in `out`'s place judged: none, or one this program may
// replace; else why not.
Result<std::optional<Verdict>> judge_out(int parent, const std::string& name, const std::string& shown);

// Removes the folder `name` in `parent` as far as the claims cover it.
void remove_site(int parent, const std::string& name, const Claims& claims);

}  // namespace dw::site::writing
