// The parts of a folder the writer makes: the files under a folder path of
// it ("seasons/1987/"), each part made from what a key names, and the rest.
// A record in the folder says what each part was made from, and a sum of
// its files as they were written, so that a later run can tell a part that
// it would make from the same key and that is still as it was written, and
// take its files as they are rather than make them again.
//
// The record is written last, after every file, and is written anew each
// time: a file changed after it was written is newer than the record. The
// record holds nothing but what the files were made from and their paths'
// and sizes' sums, so a folder made again from the same is the same, byte
// for byte, record and all.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "system/writer.h"

namespace dw::writing {

// A sum of files' paths and sizes, in whatever order they are added.
struct FileSum {
  std::uint64_t low = 0, high = 0;

  void add(const std::string& path, const struct stat& info);
  bool operator==(const FileSum&) const = default;
};

// A file of that status is as it was written before a record of that
// status: a regular file, last changed no later than the record.
bool written_before(const struct stat& file, const struct stat& record);

struct PartRecord {
  std::string key;
  FileSum sum;
};

// What the record holds.
struct PartsRecord {
  std::string key;                          // what the whole folder was made from; empty when nothing says
  std::map<std::string, PartRecord> parts;  // by the part's folder path, which ends in '/'
  FileSum rest;                             // of the files under no part, but the manifest and the record
};

// The record as the file holds it: a first line that says what it is, then
// "folder KEY", a line "part KEY SUM FOLDER" a part, and "rest SUM".
std::string record_text(const PartsRecord& record, const FolderKind& kind);
// The record of that text; none where it is not one.
std::optional<PartsRecord> read_record(std::string_view text, const FolderKind& kind);

// A key is letters, digits and '-', as a file name might be, so that the
// record can hold it.
bool good_key(std::string_view key);

// The part of `parts` that holds `path`, or parts.end(). No part is in
// another.
template <typename Parts>
auto part_of(Parts& parts, const std::string& path) {
  auto it = parts.upper_bound(path);
  if (it == parts.begin()) return parts.end();
  --it;
  return path.compare(0, it->first.size(), it->first) == 0 ? it : parts.end();
}

}  // namespace dw::writing
