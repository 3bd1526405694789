// dugoutwise-site: makes a static web site of a league folder.
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "base/cp437.h"
#include "base/descriptors.h"
#include "models/league_set.h"
#include "models/season.h"
#include "site/archive_site.h"
#include "site/site.h"
#include "site/writer.h"

namespace {

constexpr char kUsage[] =
    "Usage: dugoutwise-site [DIR] [-o OUT]\n"
    "  or:  dugoutwise-site --archive=ARCHIVE [-o OUT]\n"
    "Makes a static web site of the season in the league folder DIR (default:\n"
    "the current folder) in the folder OUT (default: site); with --archive, of\n"
    "every season that dugoutwise-archive keeps in the file ARCHIVE.\n"
    "\n"
    "The site opens from disk or from any web server and needs nothing else:\n"
    "  index.html      both leagues' standings, links to every page and team\n"
    "  schedule.html   the whole season, day by day\n"
    "  leaders.html    each league's top ten in eight figures\n"
    "  injuries.html   every player on the disabled list\n"
    "  teams/*.html    each team's statistics, ratings, rotation and lineups\n"
    "  players/*.html  each player's batting, pitching and ratings\n"
    "  players.html    every player, with his team and positions\n"
    "  dictionary.html what every column of every CSV file holds\n"
    "  csv/            every table as a CSV file\n"
    "  league.json     the season as data, described by league.schema.json\n"
    "Every page has a search box for players and teams.\n"
    "A site of an archive has each season's pages in seasons/LABEL/, and above\n"
    "them the seasons with their division winners (index.html), the franchises,\n"
    "every player's career, the leaders over all the seasons and the namesakes.\n"
    "\n"
    "The new site is written beside OUT and takes its place in one step; OUT\n"
    "must be missing, empty, or a site this program made that holds nothing\n"
    "else; a file whose bytes are the old site's keeps the old file and its time,\n"
    "so a copy made with rsync -a sends only what changed. A second run for the\n"
    "same OUT waits for the first.\n"
    "\n"
    "Options:\n"
    "      --archive=ARCHIVE  make the site of every season in ARCHIVE\n"
    "  -o, --output=OUT       write the site into OUT\n"
    "  -h, --help             display this help and exit\n"
    "      --version          output version information and exit\n"
    "\n"
    "Exit status: 0 when the site is written, 1 when a league or team file or\n"
    "the archive cannot be read or the site cannot be written, 2 for a bad\n"
    "command line.\n";

int usage_error(const std::string& what) {
  if (!what.empty()) std::fprintf(stderr, "dugoutwise-site: %s\n", what.c_str());
  std::fputs("Try 'dugoutwise-site --help' for more information.\n", stderr);
  return 2;
}

// Help and version on standard output; output that is lost is an error.
int print(std::string_view text) {
  if (dw::Status printed = dw::print_standard_output(text); !printed) {
    std::fprintf(stderr, "dugoutwise-site: %s\n", printed.failure().what.c_str());
    return 1;
  }
  return 0;
}

// The folder as messages name it: as given, or the current folder's name.
std::string folder_shown(const std::string& folder) {
  if (folder != ".") return folder;
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

// One line for each thing that went wrong with the data files, as the main
// program words them. False when the site cannot be made: a read that
// failed leaves a record half read, and no site is made of it.
bool report_load(const dw::LoadResult& load, const std::string& folder) {
  for (const std::string& line : dw::load_diagnostics(load, folder, dw::cp437_to_utf8))
    std::fprintf(stderr, "dugoutwise-site: %s\n", line.c_str());
  return load && load->empty();
}

int written(const dw::Status& status) {
  if (!status) {
    std::fprintf(stderr, "dugoutwise-site: cannot write the site: %s\n", status.failure().what.c_str());
    return 1;
  }
  return 0;
}

// The site of every season of an archive: all of them read first, in one
// transaction, then the site built and written, each page as it is made.
int archive_site(const std::string& path, const std::string& out) {
  dw::Result<dw::archive::Archive> archive = dw::archive::Archive::open(path, dw::archive::Archive::Access::read);
  dw::Result<dw::models::StoredHistory> history =
      archive ? archive->every_season() : dw::Result<dw::models::StoredHistory>(archive.failure());
  if (!history) {
    std::fprintf(stderr, "dugoutwise-site: %s\n", history.failure().what.c_str());
    return 1;
  }
  return written(dw::site::write_archive_site(*history, out));
}

}  // namespace

int main(int argc, char** argv) {
  if (!dw::open_standard_descriptors()) return 1;
  enum { kArchive = 256 };
  static const option kOptions[] = {{"archive", required_argument, nullptr, kArchive},
                                    {"output", required_argument, nullptr, 'o'},
                                    {"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, 'V'},
                                    {}};
  std::string out = "site";
  std::optional<std::string> archive;
  ::opterr = 1;  // getopt names a bad option itself, as GNU programs do
  // getopt_long names the program by argv[0] in its messages: the short
  // name, wherever it was run from.
  argv[0] = const_cast<char*>("dugoutwise-site");
  for (int choice; (choice = ::getopt_long(argc, argv, "o:h", kOptions, nullptr)) != -1;) {
    switch (choice) {
      case 'o':
        out = ::optarg;
        break;
      case kArchive:
        archive = ::optarg;
        break;
      case 'h':
        return print(kUsage);
      case 'V':
        return print("dugoutwise-site (Dugoutwise) " DUGOUTWISE_VERSION "\n");
      default:
        return usage_error("");
    }
  }
  if (out.empty()) return usage_error("the output folder's name is empty");
  // Elsewhere "-" is standard output; a site is a folder of files, which a
  // stream cannot take, so it is refused rather than made as a folder "-".
  if (out == "-") return usage_error("a site is a folder, not a stream: -o - has nowhere to go (./- names a folder -)");
  if (archive) {
    if (argc > ::optind) return usage_error(std::string("no folder goes with --archive: ") + argv[::optind]);
    if (archive->empty()) return usage_error("the archive's name is empty");
    return archive_site(*archive, out);
  }
  if (argc - ::optind > 1) return usage_error(std::string("one folder only: ") + argv[::optind + 1]);
  std::string folder = argc - ::optind == 1 ? argv[::optind] : ".";

  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    std::fprintf(stderr, "dugoutwise-site: %s: %s\n", folder.c_str(), std::strerror(errno));
    return 1;
  }
  if (!S_ISDIR(info.st_mode)) {
    std::fprintf(stderr, "dugoutwise-site: %s: Not a directory\n", folder.c_str());
    return 1;
  }

  dw::models::LeagueSet set;
  if (!report_load(dw::models::load_league_set(dw::folder_opener(folder), set), folder_shown(folder)))
    return 1;
  return written(dw::site::write_season_site(set, out));
}
