#include "archive/season.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/cp437.h"
#include "data/files.h"

namespace dw::archive {

namespace {

// The folder as messages name it: as given, or the current folder's name.
std::string folder_shown(const std::string& folder) {
  if (folder != ".") return folder;
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

}  // namespace

Result<Season> load_season(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return Failure{folder + ": " + std::strerror(errno), errno};
  if (!S_ISDIR(info.st_mode)) return Failure{folder + ": " + std::strerror(ENOTDIR), ENOTDIR};
  Season season;  // the readers read into zero-filled records
  LoadResult load = models::load_league_set(folder_opener(folder), season);
  // A read that failed leaves a record half read: such a season is not kept.
  if (load && load->empty()) return season;
  std::string lines;
  std::string last;
  for (std::string& line : load_diagnostics(load, folder_shown(folder), cp437_to_utf8)) {
    // A file that fails every read says so once, not once a record.
    if (line == last) continue;
    lines += (lines.empty() ? "" : "\n") + line;
    last = std::move(line);
  }
  return Failure{lines, 0};
}

}  // namespace dw::archive
