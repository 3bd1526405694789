// dugoutwise-demo: writes a made-up season for Dugoutwise into a folder.
#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/descriptors.h"
#include "data/league.h"
#include "demo_league.h"
#include "system/new_file.h"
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
    "Each season is played game by game over its schedule, from APR 8 to OCT 30:\n"
    "the standings are the games' results, every player's figures the sums of his\n"
    "games; players are traded, go on the disabled list, and are called up from\n"
    "the reserve list in their place.\n"
    "\n"
    "With --season K it writes season K (1 to 1000) of the same league: the same\n"
    "teams, players a year older each season who get better and decline, some who\n"
    "retire, are traded or arrive as rookies, historical figures that grow by\n"
    "each season played. Season 1 is the league written without --season.\n"
    "\n"
    "With --through DAY it writes the season as it stood after the day DAY: a\n"
    "date such as 'JUN 14', or a day number from 1 (APR 1) to 214 (OCT 31). From\n"
    "OCT 30 on it is the whole season, as written without --through. The same\n"
    "season and day give the same files at every run.\n"
    "\n"
    "Files of those names already in DIR, in any letter case, are left alone and\n"
    "nothing is written, unless --force is given.\n"
    "\n"
    "  -f, --force        overwrite the league and team files already in DIR\n"
    "      --season=K     write season K of the league (default: 1)\n"
    "      --through=DAY  write the season as it stood after DAY (default: its end)\n"
    "  -h, --help         display this help and exit\n"
    "      --version      output version information and exit\n"
    "\n"
    "Exit status: 0 when written, 1 when a file is in the way or cannot be\n"
    "written, 2 on a wrong command line.\n"
    "\n"
    "Example: dugoutwise-demo ~/demo && dugoutwise ~/demo\n"
    "         dugoutwise-demo --force --season 2 ~/demo\n"
    "         dugoutwise-demo --force --season 2 --through 'JUN 14' ~/demo\n";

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
  dw::Status printed = dw::print_standard_output(text);
  return printed ? 0 : failure(printed.failure().what);
}

std::string in_quotes(const std::string& name) { return "'" + name + "'"; }

// The day index (0 is April 1) a day of the command line names: a month's
// three letters in any case and a day of that month ("JUN 14", "jun14"), or
// a day number, 1 being April 1 and 214 October 31, as the schedule counts.
std::optional<int> schedule_day(const std::string& text) {
  auto digits = [](const std::string& s) {
    return !s.empty() && s.size() <= 3 && std::all_of(s.begin(), s.end(), ::isdigit);
  };
  if (digits(text)) {
    int number = std::stoi(text);
    if (number >= 1 && number <= dw::kScheduleDays) return number - 1;
    return std::nullopt;
  }
  if (text.size() < 4) return std::nullopt;
  std::string month = text.substr(0, 3), rest = text.substr(3);
  for (char& c : month) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  rest.erase(0, rest.find_first_not_of(' '));
  if (!digits(rest)) return std::nullopt;
  int day = std::stoi(rest);
  for (const dw::CalendarMonth& m : dw::kCalendar)
    if (month == m.abbreviation && day >= 1 && day <= m.end_day - m.first_day) return m.first_day + day - 1;
  return std::nullopt;
}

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
  enum { kVersionOption = 256, kSeasonOption, kThroughOption };
  static const option kOptions[] = {{"force", no_argument, nullptr, 'f'},
                                    {"season", required_argument, nullptr, kSeasonOption},
                                    {"through", required_argument, nullptr, kThroughOption},
                                    {"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, kVersionOption},
                                    {nullptr, 0, nullptr, 0}};
  bool force = false;
  int season = 0;  // none asked for: the league as it has always been written
  std::optional<int> through;  // none: the whole season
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
      case kThroughOption:
        through = schedule_day(optarg);
        if (!through)
          return usage_error("invalid day " + in_quotes(optarg) +
                             ": a date from APR 1 to OCT 31, such as 'JUN 14', or a day number from 1 to 214");
        break;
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

  std::vector<dw::SeasonFile> files = dw::season_files(
      through ? dw::make_demo_year(season == 0 ? 1 : season, *through).season
              : season == 0 ? dw::make_demo_season() : dw::make_demo_year(season).season);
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
  // Each file made anew beside its place and renamed into it: a link there
  // is replaced, never written through, and a file with other names keeps
  // its bytes under them.
  std::vector<dw::FileBytes> written;
  for (const dw::SeasonFile& file : files) {
    std::string path = (folder / file.name).string();
    written.push_back({path, std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
                       in_quotes(path)});
  }
  if (dw::Status done = dw::replace_files(AT_FDCWD, written); !done) return failure("cannot write " + done.failure().what);
  return 0;
}
