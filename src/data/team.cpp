/*
 * Fills a team from its file, either from an open stream or by base name. The second way builds
 * the file name, opens it and hands the stream to the first; a failed open returns before the team
 * is touched.
 */
#include "data/team.h"

#include "data/layout.h"

namespace dw {

LoadResult read_team(std::FILE* file, TeamData& team, const std::string& file_name) {
  ReadFailures failures;
  if (!layout::read_fields(file, team, file_name, kTeamReadErrorMessage,
                           failures))
    return ended_early(file_name, std::move(failures));
  return failures;
}

LoadResult load_team_file(const std::string& base_name, const FileOpener& open, TeamData& team) {
  std::string file_name = team_file_name_of(base_name);
  OpenResult opened = open(file_name);
  if (!opened) return std::move(opened).failure();
  return read_team(opened->get(), team, file_name);
}

}  // namespace dw
