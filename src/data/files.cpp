#include "data/files.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>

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

}  // namespace

OpenedFile open_data_file(const std::string& folder, const std::string& name) {
  OpenedFile opened;
  if (name.find('/') != std::string::npos) {
    opened.error = ENOENT;
    return opened;
  }
  std::string prefix = folder.empty() || folder == "." ? "" : folder + "/";
  opened.file.reset(std::fopen((prefix + name).c_str(), "rb"));
  if (opened.file) return opened;
  opened.error = errno;
  if (opened.error != ENOENT) return opened;

  std::vector<std::string> found = names_ignoring_case(folder.empty() ? "." : folder, name);
  if (found.size() > 1) {
    opened.matches = std::move(found);
    return opened;
  }
  if (found.size() == 1) {
    opened.file.reset(std::fopen((prefix + found[0]).c_str(), "rb"));
    opened.error = opened.file ? 0 : errno;
  }
  return opened;
}

FileOpener folder_opener(std::string folder) {
  return [folder = std::move(folder)](const std::string& name) { return open_data_file(folder, name); };
}

LoadReport open_failure(const std::string& file_name, const OpenedFile& opened) {
  LoadReport report;
  report.file_name = file_name;
  if (!opened.matches.empty()) {
    report.outcome = LoadOutcome::ambiguous;
    report.matches = opened.matches;
  } else {
    report.outcome = LoadOutcome::cannot_open;
    report.open_error = opened.error;
  }
  return report;
}

}  // namespace dw
