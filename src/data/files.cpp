#include "data/files.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dw {

namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The names in `folder` that match `name` when case is ignored, sorted.
std::vector<std::string> names_ignoring_case(const std::string& folder, const std::string& name) {
  std::vector<std::string> found;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return found;
  while (const dirent* entry = ::readdir(dir)) {
    std::string candidate = entry->d_name;
    if (candidate != name && same_ignoring_case(candidate, name)) found.push_back(candidate);
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

LoadFailure cannot_open(const std::string& name, int error) {
  LoadFailure failure;
  failure.file_name = name;
  failure.error = error;
  return failure;
}

// The file `name` of a folder, opened.
OpenResult open_in(const std::string& prefix, const std::string& name) {
  FilePtr file(std::fopen((prefix + name).c_str(), "rb"));
  if (!file) return cannot_open(name, errno);
  return file;
}

}  // namespace

const ReadFailures& read_failures_of(const LoadResult& load) {
  return load ? load.value() : load.failure().read_failures;
}

LoadFailure ended_early(const std::string& file_name, ReadFailures failures) {
  LoadFailure failure;
  failure.kind = LoadFailure::Kind::ended_early;
  failure.file_name = file_name;
  failure.read_failures = std::move(failures);
  return failure;
}

bool LoadSequence::add(LoadResult load) {
  const ReadFailures& failed = read_failures_of(load);
  failures_.insert(failures_.end(), failed.begin(), failed.end());
  if (!load) failure_ = std::move(load).failure();
  return load.ok();
}

LoadResult LoadSequence::result() && {
  if (!failure_) return std::move(failures_);
  failure_->read_failures = std::move(failures_);
  return std::move(*failure_);
}

OpenResult open_data_file(const std::string& folder, const std::string& name) {
  if (name.find('/') != std::string::npos) return cannot_open(name, ENOENT);
  std::string prefix = folder.empty() || folder == "." ? "" : folder + "/";
  OpenResult opened = open_in(prefix, name);
  if (opened || opened.failure().error != ENOENT) return opened;

  std::vector<std::string> found = names_ignoring_case(folder.empty() ? "." : folder, name);
  if (found.size() > 1) {
    LoadFailure failure = cannot_open(name, 0);
    failure.kind = LoadFailure::Kind::ambiguous;
    failure.matches = std::move(found);
    return failure;
  }
  if (found.empty()) return opened;
  OpenResult other = open_in(prefix, found[0]);
  if (other) return other;
  return cannot_open(name, other.failure().error);
}

FileOpener folder_opener(std::string folder) {
  return [folder = std::move(folder)](const std::string& name) { return open_data_file(folder, name); };
}

std::vector<std::string> load_diagnostics(const LoadResult& load, const std::string& folder,
                                          const NameShown& shown) {
  std::vector<std::string> lines;
  auto line = [&](const char* what, const std::string& file, const std::string& why) {
    lines.push_back(std::string(what) + " " + shown(file) + " in " + folder + ": " + why);
  };
  for (const ReadFailure& failure : read_failures_of(load))
    line("cannot read", failure.file_name, std::strerror(failure.error));
  if (load) return lines;
  const LoadFailure& failure = load.failure();
  switch (failure.kind) {
    case LoadFailure::Kind::cannot_open:
      line("cannot open", failure.file_name,
           failure.refusal.empty() ? std::strerror(failure.error) : failure.refusal);
      break;
    case LoadFailure::Kind::ambiguous: {
      std::string names;
      for (const std::string& name : failure.matches)
        names.append(names.empty() ? "" : ", ").append(shown(name));
      line("cannot open", failure.file_name, "several files match it when case is ignored: " + names);
      break;
    }
    case LoadFailure::Kind::ended_early:
      line("cannot load", failure.file_name, "the file ends before its records do");
      break;
  }
  return lines;
}

}  // namespace dw
