// Dugoutwise: prints the reports of a simulated baseball season.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/descriptors.h"
#include "console/printer.h"
#include "console/terminal.h"
#include "shell/session.h"
#include "system/signals.h"

namespace {

constexpr char kUsage[] =
    "Usage: dugoutwise [--printer=PATH] [DIR]\n"
    "Prints the reports of a simulated baseball season of two leagues.\n"
    "\n"
    "Dugoutwise reads the season's files from DIR (default: the current folder)\n"
    "and shows a menu on an 80 x 25 screen; each line typed there acts on its\n"
    "first letter:\n";
// Then what each letter does (menu_help), then:
constexpr char kUsageFiles[] =
    "\n"
    "Files, in DIR (names found in any letter case):\n"
    "  dh.lgu, nondh.lgu  the league with and the league without a designated hitter\n"
    "  NAME.tms           one file a team, named in the league files\n"
    "  prn                the printer spool: every report goes here, made anew at\n"
    "                     each start; print it with 'lp -o raw prn', or see it\n"
    "                     with 'prn2pdf' or 'prn2pdf --text | less'; a link\n"
    "                     there is followed only to a device or a FIFO\n"
    "\n"
    "Options:\n"
    "      --printer=PATH  print to PATH instead, opened as named (a file, made\n"
    "                      anew, a device or a FIFO, through any link); a\n"
    "                      relative PATH is taken from the current folder\n"
    "  -h, --help          display this help and exit\n"
    "      --version       output version information and exit\n"
    "\n"
    "The end of input at any prompt ends the program as E does.\n"
    "\n"
    "Exit status: 0 after E (or 0 at the team list, or the end of input), 1 when\n"
    "a file cannot be read, the printer fails or standard output cannot be\n"
    "written, 2 for a bad command line.\n";

int usage_error(const std::string& what) {
  if (!what.empty()) std::fprintf(stderr, "dugoutwise: %s\n", what.c_str());
  std::fputs("Try 'dugoutwise --help' for more information.\n", stderr);
  return 2;
}

// Help and version on standard output; output that is lost is an error.
int print(std::string_view text) {
  if (dw::Status printed = dw::print_standard_output(text); !printed) {
    std::fprintf(stderr, "dugoutwise: %s\n", printed.failure().what.c_str());
    return 1;
  }
  return 0;
}

// The absolute name of the current folder, for messages.
std::string current_folder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

// A league or team file of the league folder, the current one: a name that
// ends in ".lgu" or ".tms" in any letter case, as the readers find them.
bool data_file_name(const char* name) {
  std::size_t length = std::strlen(name);
  if (length < 4) return false;
  const char* end = name + length - 4;
  return ::strcasecmp(end, ".lgu") == 0 || ::strcasecmp(end, ".tms") == 0;
}

// Why the printer may not take `file`: it is one of the league's data files
// (the same file, under another name or through a link), which the spool
// would empty before the program reads it.
std::string league_file_named(const struct stat& file) {
  DIR* folder = ::opendir(".");
  if (folder == nullptr) return {};
  std::string why;
  while (const dirent* entry = ::readdir(folder)) {
    if (!data_file_name(entry->d_name)) continue;
    struct stat data {};
    for (int follow : {AT_SYMLINK_NOFOLLOW, 0})
      if (::fstatat(::dirfd(folder), entry->d_name, &data, follow) == 0 && S_ISREG(data.st_mode) &&
          data.st_dev == file.st_dev && data.st_ino == file.st_ino)
        why = std::string("it is the league's file ") + entry->d_name + ", which the printer would empty";
    if (!why.empty()) break;
  }
  ::closedir(folder);
  return why;
}

// Why the printer may not make `name` in `folder`: it would be one of the
// league folder's data files (dh.lgu made beside a DH.LGU), which the
// program would then read, or find named twice.
std::string league_file_made(const struct stat& folder, const std::string& name) {
  struct stat here {};
  if (::stat(".", &here) != 0 || here.st_dev != folder.st_dev || here.st_ino != folder.st_ino ||
      !data_file_name(name.c_str()))
    return {};
  return "it would make the league or team file " + name + " in the league folder";
}

}  // namespace

int main(int argc, char** argv) {
  if (!dw::open_standard_descriptors()) return 1;
  enum { kPrinter = 256 };
  static const option kOptions[] = {{"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, 'V'},
                                    {"printer", required_argument, nullptr, kPrinter},
                                    {}};
  dw::SpoolPlace spool;
  // getopt names a bad option itself, as GNU programs do, by argv[0]: the
  // short name, wherever the program was run from.
  ::opterr = 1;
  argv[0] = const_cast<char*>("dugoutwise");
  for (int choice; (choice = ::getopt_long(argc, argv, "h", kOptions, nullptr)) != -1;) {
    switch (choice) {
      case 'h':
        return print(kUsage + dw::menu_help() + kUsageFiles);
      case 'V':
        return print("dugoutwise (Dugoutwise) " DUGOUTWISE_VERSION "\n");
      case kPrinter:
        spool.path = ::optarg;
        spool.as_named = true;
        break;
      default:
        return usage_error("");
    }
  }
  if (argc - ::optind > 1) return usage_error(std::string("one folder only: ") + argv[::optind + 1]);
  if (spool.path.empty()) return usage_error("the printer's name is empty");
  // A printer the user named is found where they named it: the folder they
  // started in.
  if (spool.as_named && spool.path[0] != '/' && argc - ::optind == 1)
    spool.folder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (argc - ::optind == 1) {
    // From here on the program runs in the league folder exactly as if it
    // had been started there: data files and prn alike. chdir says itself
    // when the folder is missing or is no folder.
    const char* folder = argv[::optind];
    if (::chdir(folder) != 0) {
      std::fprintf(stderr, "dugoutwise: %s: %s\n", folder, std::strerror(errno));
      return 1;
    }
  }
  const std::string here = current_folder();
  spool.forbidden = league_file_named;
  spool.forbidden_new = league_file_made;
  // A printer failure: its text on standard output, as ever, and on
  // standard error which spool, where and why.
  const std::string where = spool.as_named ? "" : " in " + here;
  auto printer_failure = [&spool, &where](const char* verb, const std::string& why) {
    std::printf("Cannot %s printer %s: %s\n", verb, spool.path.c_str(), why.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "dugoutwise: cannot %s %s%s: %s\n", verb, spool.path.c_str(), where.c_str(), why.c_str());
  };

  // Ctrl-C, SIGTERM, Ctrl-Z and resizes are the console's to answer once it
  // is there; before that, a signal that ends the program ends it at once,
  // even while the printer's open waits.
  dw::SignalWatch signals(::isatty(STDIN_FILENO) || ::isatty(STDOUT_FILENO));
  auto opened = dw::SpoolPrinter::open(spool, [&signals] { signals.answer_pending(); });
  if (spool.folder != AT_FDCWD) ::close(spool.folder);
  if (!opened) {
    printer_failure("open", opened.failure().what);
    // A league folder the user may not write in (a CD, another's folder)
    // can still be read: the spool can go elsewhere.
    int error = opened.failure().error;
    if (!spool.as_named && (error == EACCES || error == EROFS))
      std::fputs("dugoutwise: --printer PATH prints elsewhere\n", stderr);
    return 1;
  }
  std::unique_ptr<dw::SpoolPrinter> printer = std::move(opened).value();
  dw::ignore_hangup_and_broken_pipe();
  int status = 0;
  std::vector<std::string> diagnostics;
  {
    dw::TerminalConsole console(STDIN_FILENO, STDOUT_FILENO, signals);
    dw::Session session(console, *printer, dw::folder_opener("."), here);
    try {
      status = dw::run(session);
    } catch (const std::bad_alloc&) {
      // An answer longer than memory holds, say: the run ends as a failed
      // one does, the terminal left as it was found.
      status = 1;
      session.diagnostics.emplace_back("dugoutwise: out of memory");
    }
    diagnostics = std::move(session.diagnostics);
    printer->close();
    if (!printer->error().empty() && status == 0) status = 1;
    console.finish(status);
    // A screen that was not all shown (standard output closed, a full
    // disk, a reader gone) ends the run as a failed one, as a lost write
    // ends any command.
    if (int lost = console.output_error(); lost != 0) {
      diagnostics.push_back(std::string("dugoutwise: write error: ") + std::strerror(lost));
      if (status == 0) status = 1;
    }
  }
  // What went wrong with a data file, once the screen is left behind.
  std::fflush(stdout);
  for (const std::string& line : diagnostics) std::fprintf(stderr, "%s\n", line.c_str());
  if (!printer->error().empty()) printer_failure("write", printer->error());
  return status;
}
