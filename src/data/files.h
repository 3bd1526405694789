// How the readers reach the data files, and how a load tells what went wrong.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace dw {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A read of a record that failed for another reason than the end of the
// file; loading went on after it.
struct ReadFailure {
  std::string file_name;
  std::string message;  // what standard output shows for it
  int error = 0;        // errno
};
using ReadFailures = std::vector<ReadFailure>;

// Why a data file could not be loaded.
struct LoadFailure {
  enum class Kind {
    cannot_open,  // the file could not be opened (`error`) or was refused (`refusal`)
    ambiguous,    // several files match the name ignoring case (`matches`)
    ended_early,  // a record that must be whole met the end of the file
  };
  Kind kind = Kind::cannot_open;
  std::string file_name;
  int error = 0;                     // errno of an open that failed
  std::string refusal;               // what the file is instead of one to read
  std::vector<std::string> matches;  // sorted
  ReadFailures read_failures;        // the reads that failed before the load ended
};

// A load: the reads that failed on the way, in order, or why it ended.
using LoadResult = Result<ReadFailures, LoadFailure>;
// The reads that failed in a load, however it ended.
const ReadFailures& read_failures_of(const LoadResult& load);

// The failure of a load that met the end of its file inside a record that
// must be whole, after the failed reads `failures`.
LoadFailure ended_early(const std::string& file_name, ReadFailures failures);

// Several loads one after the other: their failed reads gather in order, and
// the first failure ends them, carrying every failed read before it.
class LoadSequence {
 public:
  // Takes the outcome of the next load; false when it failed.
  bool add(LoadResult load);
  // The outcome of the loads taken.
  LoadResult result() &&;

 private:
  ReadFailures failures_;
  std::optional<LoadFailure> failure_;
};

// A data file opened for reading bytes, or why it could not be.
using OpenResult = Result<FilePtr, LoadFailure>;
// Opens a data file by its name.
using FileOpener = std::function<OpenResult(const std::string& name)>;

// Opens `name` in `folder` for reading bytes. Where no file has the exact
// name, the one file whose name matches it when case is ignored is opened
// instead (league folders copied from old disks carry upper-case names);
// where several match, none is opened. A name that holds a '/' opens
// nothing: a name from a data file stays inside the league folder. Only a
// regular file is opened, and through a link only one inside the folder:
// anything else is refused ("not a regular file", "a link out of the league
// folder", "a dangling link", "a link to a FIFO" and the like for a link to
// what is no file) without being opened, and opening never waits.
OpenResult open_data_file(const std::string& folder, const std::string& name);

// An opener of the files in `folder`.
FileOpener folder_opener(std::string folder);

// What standard error says of a load, a line for each thing that went wrong:
// every failed read ("cannot read NAME in FOLDER: why"), then the failure
// that ended it ("cannot open NAME in FOLDER: why", "cannot load NAME in
// FOLDER: the file ends before its records do"). Each program puts its name
// before them. `shown` turns a file's name (whose bytes come from a league
// file) into the text the line shows.
using NameShown = std::function<std::string(std::string_view name)>;
std::vector<std::string> load_diagnostics(const LoadResult& load, const std::string& folder,
                                          const NameShown& shown);

}  // namespace dw
