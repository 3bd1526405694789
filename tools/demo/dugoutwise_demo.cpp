// dugoutwise-demo: writes a made-up season for Dugoutwise into a folder.
#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "base/descriptors.h"
#include "writer.h"

namespace {

namespace fs = std::filesystem;

constexpr char kProgram[] = "dugoutwise-demo";
// Each season is played from the one before: a bound on the work asked for.
constexpr int kLastSeason = 1000;

constexpr char kHelp[] =
    "Usage: dugoutwise-demo [OPTION]... DIR\n"
    "Write a made-up baseball season for Dugoutwise into DIR, making DIR (and its\n"
    "parents) when missing: the league files dh.lgu (the Atlantic league, which\n"
    "plays with a designated hitter) and nondh.lgu (the Frontier league, without),\n"
    "and one NAME.tms team file for each of their teams.\n"
    "\n"
    "With --season K it writes season K (1 to 1000) of the same league: the same\n"
    "teams, players a year older each season who get better and decline, some who\n"
    "retire, are traded or arrive as rookies, historical figures that grow by\n"
    "each season played. Season 1 is the league written without --season; each\n"
    "season is the same at every run.\n"
    "\n"
    "Files of those names already in DIR, in any letter case, are left alone and\n"
    "nothing is written, unless --force is given.\n"
    "\n"
    "  -f, --force     overwrite the league and team files already in DIR\n"
    "      --season=K  write season K of the league (default: 1)\n"
    "  -h, --help      display this help and exit\n"
    "      --version   output version information and exit\n"
    "\n"
    "Exit status: 0 when written, 1 when a file is in the way or cannot be\n"
    "written, 2 on a wrong command line.\n"
    "\n"
    "Example: dugoutwise-demo ~/demo && dugoutwise ~/demo\n"
    "         dugoutwise-demo --force --season 2 ~/demo\n";

int usage_error(const std::string& what) {
  if (!what.empty()) std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str());
  std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
  return 2;
}

int failure(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str());
  return 1;
}

// Help and version on standard output; a stdout that cannot take them is
// an error like any other write.
int print(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  return failure(std::string("write error: ") + std::strerror(errno));
}

std::string in_quotes(const std::string& name) { return "'" + name + "'"; }

std::string lower(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (!dw::open_standard_descriptors()) return 1;
  // getopt_long names the program by argv[0] in its messages; the command's
  // own name reads the same however it was started.
  argv[0] = const_cast<char*>(kProgram);
  enum { kVersionOption = 256, kSeasonOption };
  static const option kOptions[] = {{"force", no_argument, nullptr, 'f'},
                                    {"season", required_argument, nullptr, kSeasonOption},
                                    {"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, kVersionOption},
                                    {nullptr, 0, nullptr, 0}};
  bool force = false;
  int season = 0;  // none asked for: the league as it has always been written
  for (int c; (c = getopt_long(argc, argv, "fh", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'f':
        force = true;
        break;
      case kSeasonOption: {
        std::string k = optarg;
        season = k.size() <= 4 && !k.empty() && std::all_of(k.begin(), k.end(), ::isdigit) ? std::stoi(k) : 0;
        if (season < 1 || season > kLastSeason) return usage_error("invalid season " + in_quotes(k) + ": a number from 1 to 1000");
        break;
      }
      case 'h':
        return print(kHelp);
      case kVersionOption:
        return print(std::string(kProgram) + " (Dugoutwise) " + DUGOUTWISE_VERSION + "\n");
      default:  // getopt_long has said what is wrong
        return usage_error("");
    }
  }
  if (optind == argc) return usage_error("missing directory operand");
  if (argc - optind > 1) return usage_error("extra operand " + in_quotes(argv[optind + 1]));
  const std::string dir = argv[optind];
  if (dir.empty()) return failure("cannot make directory '': No such file or directory");
  const fs::path folder(dir);

  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return failure("cannot make directory " + in_quotes(dir) + ": " + error.message());

  std::vector<dw::SeasonFile> files =
      dw::season_files(season == 0 ? dw::make_demo_season() : dw::make_demo_year(season).season);
  std::map<std::string, std::string> name_of;  // lower case -> the name written
  for (const dw::SeasonFile& file : files) name_of[lower(file.name)] = file.name;

  // What is there already under a name of ours in any letter case: a file
  // under another case may be the one Dugoutwise reads.
  std::vector<std::string> in_the_way;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name_of.count(lower(name)) != 0) in_the_way.push_back(name);
  }
  if (error) return failure("cannot read directory " + in_quotes(dir) + ": " + error.message());
  std::sort(in_the_way.begin(), in_the_way.end());
  if (!in_the_way.empty() && !force) {
    for (const std::string& name : in_the_way)
      std::fprintf(stderr, "%s: %s already exists\n", kProgram, in_quotes((folder / name).string()).c_str());
    return failure("nothing written; --force overwrites");
  }

  // Overwriting: a file under another letter case goes first, so that the
  // folder ends up holding one file by each name.
  for (const std::string& name : in_the_way) {
    if (name == name_of[lower(name)]) continue;
    fs::remove(folder / name, error);
    if (error)
      return failure("cannot remove " + in_quotes((folder / name).string()) + ": " + error.message());
  }
  for (const dw::SeasonFile& file : files) {
    std::string path = (folder / file.name).string(), why;
    if (!dw::write_file(path, file.bytes, why)) return failure("cannot write " + in_quotes(path) + ": " + why);
  }
  return 0;
}
