// dugoutwise-archive: keeps every season of a league in one SQLite file.
#include <getopt.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/order.h"
#include "archive/season.h"
#include "base/descriptors.h"
#include "base/utf8.h"
#include "models/course.h"
#include "models/history.h"

namespace {

// Heads each error line and the version line. main also points argv[0] at it with the const cast
// away, so nothing may write through argv[0].
constexpr char kProgram[] = "dugoutwise-archive";

// Printed whole by --help. What it promises is kept elsewhere: the operand counts by `most` and
// the season check in main, status 2 by usage_error, status 1 by fail. A command or option changed
// there needs its words changed here.
constexpr char kUsage[] =
    "Usage: dugoutwise-archive [OPTION]... ARCHIVE add SEASON [DIR]\n"
    "  or:  dugoutwise-archive [OPTION]... ARCHIVE update SEASON [DIR]\n"
    "  or:  dugoutwise-archive ARCHIVE list\n"
    "  or:  dugoutwise-archive ARCHIVE remove SEASON\n"
    "  or:  dugoutwise-archive ARCHIVE check\n"
    "Keep every season of a league in ARCHIVE, one SQLite file.\n"
    "\n"
    "  add SEASON [DIR]  store the season whose league and team files are in DIR\n"
    "                    (default: the current folder) under the label SEASON,\n"
    "                    such as 1987, and say so in a line; ARCHIVE is made when\n"
    "                    missing\n"
    "  update SEASON [DIR]  keep the folder's state as the newest state of the\n"
    "                    season SEASON, its earlier states kept too (a season\n"
    "                    not there is started), and say which day it stands at\n"
    "  list              print the seasons, one a line, in season order: the\n"
    "                    label, the number of teams, when it was added (UTC),\n"
    "                    and the day of each state kept of it\n"
    "  remove SEASON     take the season SEASON out\n"
    "  check             read the whole archive and say whether it is sound: its\n"
    "                    pages, its foreign keys, its careers and franchises\n"
    "\n"
    "Season order is the labels' order with each run of digits taken as a\n"
    "number: 1999 before 2000, 'Season 9' before 'Season 10'. A state's day is\n"
    "the schedule day through which each team's scheduled games are its wins\n"
    "and losses. Each add, update and remove is one transaction, with the\n"
    "players' careers and the teams'\n"
    "franchises: stopped at any point, it leaves the archive as it was. A file\n"
    "that is not an archive this program made is refused and never written.\n"
    "The archive's tables and views are described in dugoutwise-archive(1).\n"
    "\n"
    "Options:\n"
    "      --replace  with add: replace the season SEASON when it is there;\n"
    "                 with update: take a state behind the newest, and drop\n"
    "                 the states after it\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status: 0 when done (an update that changes nothing too), 1 when the\n"
    "folder cannot be read, the archive cannot be opened or written, the\n"
    "season is there already (add) or not there (remove), the folder is behind\n"
    "the season's newest state (update), or the archive is not sound (check),\n"
    "2 for a bad command line.\n";

// Gives the status main returns for a bad command line. An empty `what` leaves out the first line,
// so that a mistake getopt_long has reported is not reported twice.
int usage_error(const std::string& what) {
  if (!what.empty()) std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str());
  std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
  return 2;
}

// Each line of a failure on standard error, after the program's name.
int fail(const dw::Failure& failure) {
  std::size_t start = 0;
  // The way out comes after the printing, so a text without a newline still gives one line. "a\nb"
  // gives two; "a\n" gives a second with nothing after the program's name, so a caller that joins
  // messages puts the newline between them and not at the end.
  for (;;) {
    std::size_t end = failure.what.find('\n', start);
    // npos as the count takes the rest of the text. `start` is at most one past a newline that was
    // found, so it never passes the text's size, and substr does not throw.
    std::string line = failure.what.substr(start, end == std::string::npos ? end : end - start);
    std::fprintf(stderr, "%s: %s\n", kProgram, line.c_str());
    if (end == std::string::npos) return 1;
    start = end + 1;
  }
}

// On standard output; output that is lost is an error.
int print(const std::string& text) {
  dw::Status printed = dw::print_standard_output(text);
  return printed ? 0 : fail(printed.failure());
}

std::string in_quotes(const std::string& text) { return "'" + text + "'"; }

// Builds the whole list before it prints, so a failure while reading leaves standard output empty.
// An archive without seasons prints an empty text and is no error.
int list(const std::string& path) {
  dw::Result<dw::archive::Archive> archive = dw::archive::Archive::open(path, dw::archive::Archive::Access::read);
  if (!archive) return fail(archive.failure());
  dw::Result<std::vector<dw::archive::SeasonEntry>> seasons = archive->seasons();
  if (!seasons) return fail(seasons.failure());
  // A label as the file holds it may hold anything: shown as text, so that
  // none acts on the terminal that shows the list.
  std::string lines;
  // Tabs part the four fields: label, teams, time added, states. A season with one state at JUN 1
  // and one that fits no day ends in "2 states: JUN 1, day unknown".
  for (const dw::archive::SeasonEntry& season : *seasons) {
    lines += dw::shown_on_terminal(season.label) + "\t" + std::to_string(season.teams) + " teams\tadded " +
             dw::shown_on_terminal(season.added) + "\t" + std::to_string(season.states.size()) +
             (season.states.size() == 1 ? " state:" : " states:");
    for (std::size_t i = 0; i < season.states.size(); ++i)
      lines += (i == 0 ? " " : ", ") + (season.states[i].day ? dw::models::day_text(*season.states[i].day) : "day unknown");
    lines += "\n";
  }
  return print(lines);
}

// What an update kept, in a line: "history.db: season '1988' updated,
// through JUN 1: 3 states".
std::string updated_line(const std::string& path, const std::string& label, const dw::archive::Updated& u) {
  using Kind = dw::archive::Updated::Kind;
  // Made before the kind is looked at, as both forms of the line use it. A state without a day is
  // reported like any other, with the reason the day is missing.
  std::string day = u.day ? "through " + dw::models::day_text(*u.day)
                          : "a day unknown: its teams' won and lost fit no one day of the schedule";
  if (u.kind == Kind::unchanged)
    return path + ": season " + in_quotes(label) + " unchanged: the folder holds its newest state, " + day + "\n";
  std::string line = path + ": season " + in_quotes(label) + (u.kind == Kind::started ? " started, " : " updated, ") +
                     day + ": " + std::to_string(u.states) + (u.states == 1 ? " state" : " states");
  // Dropped states are named only when there are some: with 3 states left and 2 dropped the line
  // ends in ": 3 states, 2 later states dropped".
  if (u.dropped > 0)
    line += ", " + std::to_string(u.dropped) + (u.dropped == 1 ? " later state dropped" : " later states dropped");
  return line + "\n";
}

// The whole archive read and checked: a line for each problem, or one that
// says it is sound.
int check(const std::string& path) {
  dw::Result<dw::archive::Archive> archive = dw::archive::Archive::open(path, dw::archive::Archive::Access::read);
  if (!archive) return fail(archive.failure());
  // A failure here means that the check could not be carried out; a list that is not empty means
  // that it ran and found problems. Both give status 1 and go to standard error.
  dw::Result<std::vector<std::string>> problems = archive->check();
  if (!problems) return fail(problems.failure());
  if (problems->empty()) return print(path + ": sound\n");
  std::string lines;
  // The newline goes before each problem but the first, so that fail, which splits the text at
  // newlines, prints no empty line at the end.
  for (const std::string& problem : *problems) lines += (lines.empty() ? "" : "\n") + path + ": " + problem;
  fail({lines});
  return 1;
}

// What an add stored, in a line: "history.db: season '1987' added, 26
// teams, 780 players".
std::string stored_line(const std::string& path, const std::string& label, const dw::archive::Season& season,
                        dw::archive::Added added) {
  // Both counts are taken from the season as loaded from the folder, not read back from the
  // archive.
  std::size_t players = dw::models::season_players(season).size();
  const char* done = added == dw::archive::Added::made       ? "added to a new archive"
                     : added == dw::archive::Added::replaced ? "replaced"
                                                             : "added";
  std::size_t teams = dw::models::season_teams(season).size();
  return path + ": season " + in_quotes(label) + " " + done + ", " + std::to_string(teams) +
         (teams == 1 ? " team, " : " teams, ") + std::to_string(players) + (players == 1 ? " player\n" : " players\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before anything is opened: a new file gets the lowest free descriptor, so with 1 or 2
  // closed at the start it could take that number, and the program's messages would be written
  // into it.
  if (!dw::open_standard_descriptors()) return 1;
  // getopt_long names the program by argv[0] in its messages.
  argv[0] = const_cast<char*>(kProgram);
  // Past a file size limit a write fails like any other, and the
  // transaction is rolled back, instead of the program being killed.
  std::signal(SIGXFSZ, SIG_IGN);
  // Starting at 256 keeps the long-only options apart from any character getopt_long may return,
  // such as 'h' or the '?' of a bad option.
  enum { kReplace = 256, kVersion };
  // A null flag makes getopt_long return the entry's last value; the entry of zeros ends the
  // table.
  static const option kOptions[] = {{"replace", no_argument, nullptr, kReplace},
                                    {"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, kVersion},
                                    {nullptr, 0, nullptr, 0}};
  bool replace = false;
  // --help and --version return as soon as they are met, before the operands are looked at, so
  // they need no archive. --replace is only noted here, as the command it must fit is not known
  // yet.
  for (int c; (c = ::getopt_long(argc, argv, "h", kOptions, nullptr)) != -1;) {
    switch (c) {
      case kReplace:
        replace = true;
        break;
      case 'h':
        return print(kUsage);
      case kVersion:
        return print(std::string(kProgram) + " (Dugoutwise) " DUGOUTWISE_VERSION "\n");
      default:  // getopt_long has said what is wrong
        return usage_error("");
    }
  }
  // getopt_long leaves optind at the first operand. The references taken below point into this
  // vector, so it must not change after this.
  std::vector<std::string> operands(argv + ::optind, argv + argc);
  if (operands.empty()) return usage_error("missing archive operand");
  const std::string& path = operands[0];
  if (path.empty()) return usage_error("the archive's name is empty");
  if (operands.size() == 1) return usage_error("missing command after " + in_quotes(path));
  const std::string& command = operands[1];
  // The most operands the command takes, the archive and the command itself counted: "history.db
  // add 1987 folder" is 4. 0 marks an unknown command and has to be tested first, or its operands
  // would be called extra.
  std::size_t most = command == "add" || command == "update"       ? 4
                     : command == "remove"                         ? 3
                     : command == "list" || command == "check"     ? 2
                                                                   : 0;
  if (most == 0) return usage_error("unknown command " + in_quotes(command));
  // With `most` operands allowed, operands[most] is the first one too many: for "history.db list
  // 1987" that is operands[2], 1987.
  if (operands.size() > most) return usage_error("extra operand " + in_quotes(operands[most]));
  if (replace && command != "add" && command != "update") return usage_error("--replace goes with add and update only");
  if (command == "list") return list(path);
  if (command == "check") return check(path);

  // Only add, update and remove get this far, and each needs a label.
  if (operands.size() < 3) return usage_error("missing season operand after " + in_quotes(command));
  const std::string& label = operands[2];
  // Tested before the folder or the archive is touched; a bad label counts as a bad command line,
  // status 2.
  if (std::optional<std::string> problem = dw::archive::label_problem(label)) return usage_error(*problem);
  // Prints nothing when it succeeds, unlike add and update.
  if (command == "remove") {
    dw::Result<dw::archive::Archive> archive = dw::archive::Archive::open(path, dw::archive::Archive::Access::write);
    if (!archive) return fail(archive.failure());
    dw::Status removed = archive->remove(label);
    return removed ? 0 : fail(removed.failure());
  }

  // The whole season is read before the archive is opened: a folder that
  // does not read writes nothing, and makes no archive.
  const std::string folder = operands.size() == 4 ? operands[3] : ".";
  dw::Result<dw::archive::Season> season = dw::archive::load_season(folder);
  if (!season) return fail(season.failure());
  if (command == "update") {
    dw::Result<dw::archive::Updated> updated = dw::archive::update_season(path, label, *season, replace);
    if (!updated) return fail(updated.failure());
    return print(updated_line(path, label, *updated));
  }
  // `replace` is handed on as given; whether the season is there already is found out by
  // add_season, and comes back as a failure or as the kind of add that stored_line words.
  dw::Result<dw::archive::Added> added = dw::archive::add_season(path, label, *season, replace);
  if (!added) return fail(added.failure());
  return print(stored_line(path, label, *season, *added));
}
