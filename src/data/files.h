// How the readers reach the data files, and what they report back.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dw {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A data file opened for reading bytes, or why it could not be.
struct OpenedFile {
  FilePtr file;
  int error = 0;                      // errno when there is no file
  std::vector<std::string> matches;   // the names that match ignoring case, when several do
};

// Opens a data file by its name.
using FileOpener = std::function<OpenedFile(const std::string& name)>;

// Opens `name` in `folder` with mode "rb". Where no file has the exact name,
// the one file whose name matches it when case is ignored is opened instead
// (league folders copied from old disks carry upper-case names); where
// several match, none is opened and `matches` names them. A name that holds a
// '/' opens nothing: a name from a data file stays inside the league folder.
OpenedFile open_data_file(const std::string& folder, const std::string& name);

// An opener of the files in `folder`.
FileOpener folder_opener(std::string folder);

// How a load ended.
enum class LoadOutcome {
  loaded,       // every record read (short reads aside that the format allows)
  cannot_open,  // the file could not be opened
  ambiguous,    // several files match the name ignoring case
  ended_early,  // a record that must be whole met the end of the file
};

// A read that failed for another reason than the end of the file; loading
// went on after it.
struct ReadFailure {
  std::string file_name;
  std::string message;  // what standard output shows for it
  int error = 0;        // errno
};

// What a reader reports: how the load ended, and each failed read in order.
struct LoadReport {
  LoadOutcome outcome = LoadOutcome::loaded;
  std::string file_name;               // the file the outcome is about
  int open_error = 0;                  // errno, for cannot_open
  std::vector<std::string> matches;    // for ambiguous
  std::vector<ReadFailure> read_failures;

  bool loaded() const { return outcome == LoadOutcome::loaded; }
};

// A report whose outcome is an open that failed, from `opened`.
LoadReport open_failure(const std::string& file_name, const OpenedFile& opened);

}  // namespace dw
