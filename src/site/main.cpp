// dugoutwise-site: makes a static web site of a league folder.
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "archive/meanings.h"
#include "base/cp437.h"
#include "base/descriptors.h"
#include "models/league_set.h"
#include "models/season.h"
#include "site/archive_site.h"
#include "site/datapackage.h"
#include "site/shared.h"
#include "site/site.h"
#include "site/writer.h"

namespace {

// The text is one string that --help prints as it stands. What it promises is kept elsewhere: the
// 0 to 100 range in per_game, the default folder and output name in main, and the exit statuses in
// the values that main and its helpers return. A change to one of those needs a change here too.
constexpr char kUsage[] =
    "Usage: dugoutwise-site [OPTION]... [DIR] [-o OUT]\n"
    "  or:  dugoutwise-site [OPTION]... --archive=ARCHIVE [-o OUT]\n"
    "Makes a static web site of the season in the league folder DIR (default:\n"
    "the current folder) in the folder OUT (default: site); with --archive, of\n"
    "every season that dugoutwise-archive keeps in the file ARCHIVE.\n"
    "\n"
    "The site opens from disk or from any web server and needs nothing else:\n"
    "  index.html      both leagues' standings, links to every page and team\n"
    "  schedule.html   the whole season, day by day\n"
    "  leaders.html    each league's top ten in eight figures and in seven that\n"
    "                  set a player against his league (OPS+, wOBA, wRC+, WAR,\n"
    "                  ERA+, FIP, WAR)\n"
    "  awards.html     the races for most valuable player, pitcher and newcomer\n"
    "                  of the year\n"
    "  constants.html  what sets each league's players against it: its wOBA\n"
    "                  weights and scale, runs per win, replacement levels\n"
    "  injuries.html   every player on the disabled list\n"
    "  teams/*.html    each team's statistics, ratings, rotation and lineups\n"
    "  players/*.html  each player's batting, pitching and ratings\n"
    "  players.html    every player, with his team and positions\n"
    "  dictionary.html what every column of every CSV file holds, and each\n"
    "                  figure's formula\n"
    "  csv/            every table as a CSV file\n"
    "  league.json     the season as data, described by league.schema.json\n"
    "Every page has a search box for players and teams.\n"
    "A site of an archive has each season's pages in seasons/LABEL/, and above\n"
    "them the seasons with their division winners (index.html), the franchises,\n"
    "every player's career (his figures against his leagues, black ink and the\n"
    "ten most similar careers), the leaders over all the seasons, every\n"
    "league-season's constants, the namesakes, and careers.json.\n"
    "The figures against the league are estimates where the files lack what\n"
    "they need (hit-by-pitch, sacrifice flies, batters faced, unearned runs,\n"
    "park data); every page that shows one says so.\n"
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
    "      --pa-per-game=N    the plate appearances (at-bats and walks) per game\n"
    "                         of his team a batter needs for the batting average,\n"
    "                         OPS+, wOBA and wRC+ leaders (default: 3.1); one\n"
    "                         short of them is listed for the batting average\n"
    "                         where his average leads with the appearances he\n"
    "                         lacks counted as hitless at-bats\n"
    "      --ip-per-game=N    the innings per team game a pitcher needs for the\n"
    "                         earned run average, ERA+ and FIP leaders\n"
    "                         (default: 1); each N from 0 to 100\n"
    "  -h, --help             display this help and exit\n"
    "      --version          output version information and exit\n"
    "\n"
    "Exit status: 0 when the site is written, 1 when a league or team file or\n"
    "the archive cannot be read or the site cannot be written, 2 for a bad\n"
    "command line.\n";

// Returns the exit status for a bad command line, so a caller can end with "return
// usage_error(...)". An empty `what` means the reason is already on standard error, and only the
// hint is added.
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
  // getcwd fails when the path does not fit the buffer or the folder no longer exists; the message
  // then falls back to the dot. The result is copied into the returned string before the buffer
  // goes away.
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

// One line for each thing that went wrong with the data files, as the main
// program words them. False when the site cannot be made: a read that
// failed leaves a record half read, and no site is made of it.
bool report_load(const dw::LoadResult& load, const std::string& folder) {
  for (const std::string& line : dw::load_diagnostics(load, folder, dw::cp437_to_utf8))
    std::fprintf(stderr, "dugoutwise-site: %s\n", line.c_str());
  // Two conditions, in this order: the load must have succeeded before its report may be looked
  // at, and that report must be empty. A load that reached the end but noted a read failure is
  // therefore refused as well.
  return load && load->empty();
}

// A qualifier's figure from the command line: a decimal number from 0 to
// 100, nothing after it.
std::optional<double> per_game(const char* text) {
  // strtod sets errno on a range error but never clears it, so a value left by an earlier call
  // would make a good number look bad.
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // In turn: no number at all (an empty argument), something after it ("3.1x"), out of range for a
  // double ("1e999"), then infinities and NaN. NaN needs the isfinite test, because both
  // comparisons with it are false and it would pass as within 0 to 100. The bounds themselves are
  // accepted.
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0 || value > 100)
    return std::nullopt;
  return value;
}

// The last step of both kinds of site: turns the writer's status into the exit status, 0 or 1,
// with the reason on standard error.
int written(const dw::Status& status) {
  if (!status) {
    std::fprintf(stderr, "dugoutwise-site: cannot write the site: %s\n", status.failure().what.c_str());
    return 1;
  }
  return 0;
}

// The site of every season of an archive: all of them read first, in one
// transaction, each with the course of the states kept of it, then the
// site built and written, each page as it is made.
int archive_site(const std::string& path, const std::string& out, const dw::site::SiteOptions& options) {
  dw::Result<dw::archive::Archive> archive = dw::archive::Archive::open(path, dw::archive::Archive::Access::read);
  // A failure to open is carried over into `kept`, so the one check below reports either failure.
  // Once `kept` is good the archive is known to be open, and the later use of archive-> needs no
  // check of its own.
  dw::Result<dw::archive::KeptHistory> kept =
      archive ? archive->every_course() : dw::Result<dw::archive::KeptHistory>(archive.failure());
  if (!kept) {
    std::fprintf(stderr, "dugoutwise-site: %s\n", kept.failure().what.c_str());
    return 1;
  }
  dw::site::SiteFiles extra;
  // The archive's own tables, for whoever reads it with Datasette beside
  // the site: "datasette ARCHIVE --metadata metadata.json".
  dw::Result<std::vector<dw::archive::TableMeaning>> tables = dw::archive::describe(archive->database());
  // Nothing has been written at this point, so a failure here leaves the output folder as it was.
  if (!tables) {
    std::fprintf(stderr, "dugoutwise-site: %s\n", tables.failure().what.c_str());
    return 1;
  }
  std::vector<dw::site::DescribedTable> described;
  for (const dw::archive::TableMeaning& t : *tables) {
    // The reference stays valid while the columns are filled in, because `described` does not grow
    // again until the next turn of the loop.
    dw::site::DescribedTable& d = described.emplace_back(dw::site::DescribedTable{t.name, t.description, {}});
    for (const dw::archive::ColumnMeaning& c : t.columns) d.columns.emplace_back(c.name, c.meaning);
  }
  // The title comes from the last season in the list. An archive without seasons needs the fixed
  // title, since back() on an empty list is undefined.
  std::string title = kept->history.seasons.empty()
                          ? "League history"
                          : dw::site::site_title(dw::models::season_model(kept->history.seasons.back().set));
  // The key is the file's path within the site. stem() drops the folders and the last extension,
  // so leagues/big.sqlite gives big, which is also how Datasette names a database it serves from
  // that file.
  extra["metadata.json"] = dw::site::datasette_metadata(
      title,
      "The archive of the " + title + ": every season as its league and team files held it, each player's career "
      "and each team's franchise across the seasons, and views that read without the files' codes.",
      std::filesystem::path(path).stem().string(), described);
  // The courses are moved out, so `kept` must not be used for them after this call.
  return written(dw::site::write_archive_site(kept->history, std::move(kept->courses), options, extra, out));
}

}  // namespace

// Reads all the options first, then takes one of two ways: an archive, or a single league folder.
// Either way the value returned is the exit status, 2 for a bad command line and 1 for a failure
// while working.
int main(int argc, char** argv) {
  // This comes before anything is opened or printed: the system gives a new file the lowest free
  // descriptor, so if standard error were closed, a file opened later could take its number and
  // receive the messages.
  if (!dw::open_standard_descriptors()) return 1;
  // Starting at 256 keeps the long-only options clear of every character value, so they cannot
  // collide with 'o', 'h' or 'V' in the switch.
  enum { kArchive = 256, kPlateAppearances, kInnings };
  // --output and --help return the letters of their short forms and share their cases. 'V' is
  // missing from the short option string, so --version has no short form. getopt_long needs the
  // all-zero entry to find the end of the table.
  static const option kOptions[] = {{"archive", required_argument, nullptr, kArchive},
                                    {"pa-per-game", required_argument, nullptr, kPlateAppearances},
                                    {"ip-per-game", required_argument, nullptr, kInnings},
                                    {"output", required_argument, nullptr, 'o'},
                                    {"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, 'V'},
                                    {}};
  std::string out = "site";
  std::optional<std::string> archive;
  dw::site::SiteOptions options;
  ::opterr = 1;  // getopt names a bad option itself, as GNU programs do
  // getopt_long names the program by argv[0] in its messages: the short
  // name, wherever it was run from.
  argv[0] = const_cast<char*>("dugoutwise-site");
  // The colon gives -o an argument. GNU getopt_long moves operands behind the options as it goes,
  // which is why DIR may stand before -o OUT; when it returns -1, optind is the index of the first
  // operand.
  for (int choice; (choice = ::getopt_long(argc, argv, "o:h", kOptions, nullptr)) != -1;) {
    switch (choice) {
      case 'o':
        out = ::optarg;
        break;
      case kArchive:
        // Being optional, this tells an option that was not given from one given with an empty
        // name, which is refused below. A repeated option replaces the earlier value.
        archive = ::optarg;
        break;
      case kPlateAppearances:
      case kInnings: {
        std::optional<double> value = per_game(::optarg);
        const char* name = choice == kInnings ? "--ip-per-game" : "--pa-per-game";
        if (!value)
          return usage_error(std::string(name) + ": '" + ::optarg + "' is not a number from 0 to 100");
        (choice == kInnings ? options.qualifiers.innings_per_game : options.qualifiers.plate_appearances_per_game) =
            *value;
        break;
      }
      case 'h':
        // Ends the run at once: options after --help are not looked at, while a bad one before it
        // has already ended the run with status 2.
        return print(kUsage);
      case 'V':
        return print("dugoutwise-site (Dugoutwise) " DUGOUTWISE_VERSION "\n");
      default:
        // getopt_long has already named the bad option, so only the hint is printed.
        return usage_error("");
    }
  }
  if (out.empty()) return usage_error("the output folder's name is empty");
  // Elsewhere "-" is standard output; a site is a folder of files, which a
  // stream cannot take, so it is refused rather than made as a folder "-".
  if (out == "-") return usage_error("a site is a folder, not a stream: -o - has nowhere to go (./- names a folder -)");
  if (archive) {
    // An archive brings its own seasons, so any operand left over is refused rather than ignored.
    if (argc > ::optind) return usage_error(std::string("no folder goes with --archive: ") + argv[::optind]);
    if (archive->empty()) return usage_error("the archive's name is empty");
    return archive_site(*archive, out, options);
  }
  // With operands a and b and no options, argc is 3 and optind 1: two are left, and the message
  // names b, the first one too many.
  if (argc - ::optind > 1) return usage_error(std::string("one folder only: ") + argv[::optind + 1]);
  std::string folder = argc - ::optind == 1 ? argv[::optind] : ".";

  struct stat info {};
  // stat follows symbolic links, so a link to a league folder is accepted as the folder it points
  // to.
  if (::stat(folder.c_str(), &info) != 0) {
    std::fprintf(stderr, "dugoutwise-site: %s: %s\n", folder.c_str(), std::strerror(errno));
    return 1;
  }
  if (!S_ISDIR(info.st_mode)) {
    std::fprintf(stderr, "dugoutwise-site: %s: Not a directory\n", folder.c_str());
    return 1;
  }

  dw::models::LeagueSet set;
  // The files are opened through the folder as given; folder_shown only serves the messages. After
  // a failure `set` may be partly filled, and returning here keeps it from the writer.
  if (!report_load(dw::models::load_league_set(dw::folder_opener(folder), set), folder_shown(folder)))
    return 1;
  return written(dw::site::write_season_site(set, options, out));
}
