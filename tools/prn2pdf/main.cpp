// prn2pdf: renders a Dugoutwise printer spool as the printer would have put
// it on paper, as a PDF, PNG page images or plain text.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/descriptors.h"
#include "layout.h"
#include "output.h"
#include "pdf.h"
#include "render.h"
#include "unfinished.h"

namespace {

constexpr char kUsage[] =
    "Usage: prn2pdf [OPTION]... [SPOOL]\n"
    "Renders the printer spool SPOOL (default: prn; - for standard input) as the\n"
    "printer would print it: 6 lines and 10 or 15 characters per inch, a page at\n"
    "each form feed.\n"
    "\n"
    "  (no option)          a PDF, written to OUT (default: SPOOL.pdf)\n"
    "      --png=DIR        one PNG image a page, DIR/page-001.png and on; the\n"
    "                       page images of an earlier run that are past this\n"
    "                       one's last page are removed\n"
    "      --text           plain UTF-8 text on standard output (or to OUT),\n"
    "                       each page followed by a form feed\n"
    "  -o, --output=OUT     where the PDF or the text goes; - for standard output\n"
    "      --paper=SIZE     letter (default) or a4\n"
    "      --dpi=N          resolution of the PNG images, 10 to 1200 (default 100)\n"
    "  -h, --help           display this help and exit\n"
    "      --version        output version information and exit\n"
    "\n"
    "With SOURCE_DATE_EPOCH set, a PDF is dated then rather than now, and the\n"
    "same spool gives the same bytes.\n"
    "Exit status: 0 when done, 1 when the spool cannot be read or the output\n"
    "cannot be written (no file is written then), 2 for a bad command line or\n"
    "SOURCE_DATE_EPOCH.\n";

// One line saying what is wrong, then where to look.
int usage_error(const std::string& what) {
  std::fprintf(stderr, "prn2pdf: %s\nTry 'prn2pdf --help' for more information.\n", what.c_str());
  return 2;
}

int failure(const std::string& what) {
  std::fprintf(stderr, "prn2pdf: %s\n", what.c_str());
  return 1;
}

// Help and version on standard output; output that is lost is an error.
int print(std::string_view text) {
  dw::Status printed = dw::print_standard_output(text);
  return printed ? 0 : failure(printed.failure().what);
}

// SOURCE_DATE_EPOCH as reproducible builds define it: whole seconds since
// 1970-01-01 00:00 UTC, up to the last second of year 9999.
bool source_date(const char* text, std::time_t& when) {
  long long seconds = -1;
  const char* end = text + std::strlen(text);
  auto [stop, error] = std::from_chars(text, end, seconds);
  if (error != std::errc() || stop != end || end == text || seconds < 0 || seconds > 253402300799LL)
    return false;
  when = static_cast<std::time_t>(seconds);
  return true;
}

// The folder the pages go to, where it is there already: never a link, so
// that no page is written where the link leads, into someone else's folder.
dw::Status pages_folder_allowed(const std::string& directory) {
  struct stat there {};
  if (::lstat(directory.c_str(), &there) != 0 || !S_ISLNK(there.st_mode)) return {};
  return dw::Failure{"a symbolic link, so no page is written where it leads", ELOOP};
}

// Moves the finished pages from `partial` into `directory` and then removes
// the pages of an earlier run past this one's last, so the folder holds this
// spool's pages and whatever else its owner keeps there. The folder is
// opened without following a link, and each page renamed into it: a page
// there of any kind (a link, a file with other names) is replaced, never
// written through.
dw::Status install_pages(const std::string& partial, const std::string& directory, std::size_t pages) {
  auto failed = [](int error) { return dw::Failure{std::strerror(error), error}; };
  dw::Status done;
  int into = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (into < 0 && errno == ENOENT) {
    if (::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, directory.c_str(), RENAME_NOREPLACE) != 0)
      done = failed(errno);
  } else if (into < 0) {
    done = failed(errno == ELOOP ? ENOTDIR : errno);
  } else {
    int from = ::open(partial.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0) done = failed(errno);
    for (std::size_t n = 1; n <= pages && done; ++n)
      if (::renameat(from, prn::png_page_name(n).c_str(), into, prn::png_page_name(n).c_str()) != 0) done = failed(errno);
    if (from >= 0) ::close(from);
    // Only the names this program writes: page-007.png, not page-7.png.
    std::vector<std::string> stale;
    DIR* listing = done ? ::fdopendir(::dup(into)) : nullptr;
    while (const dirent* entry = listing ? ::readdir(listing) : nullptr) {
      std::string name = entry->d_name;
      std::size_t n = 0;
      if (name.starts_with("page-") &&
          std::from_chars(name.data() + 5, name.data() + name.size(), n).ec == std::errc() && n > pages &&
          name == prn::png_page_name(n))
        stale.push_back(name);
    }
    if (listing) ::closedir(listing);
    for (const std::string& page : stale)
      if (done && ::unlinkat(into, page.c_str(), 0) != 0 && errno != ENOENT) done = failed(errno);
    ::close(into);
  }
  std::error_code ignored;
  std::filesystem::remove_all(partial, ignored);
  return done;
}

// Where the pages go, and the warnings: to the standard error as they
// arise.
class Rendering : public prn::PageSink {
 public:
  void warning(const std::string& text) override { std::fprintf(stderr, "prn2pdf: %s\n", text.c_str()); }
  // True once the output has failed: the rest of the spool is not read.
  virtual bool failed() const = 0;
  // After the last page.
  virtual dw::Status finish() = 0;
};

class TextRendering : public Rendering {
 public:
  explicit TextRendering(int fd) : out_(fd) {}
  void page(const prn::Page& page) override { out_.write(prn::page_text(page)); }
  bool failed() const override { return out_.error() != 0; }
  dw::Status finish() override { return out_.flush(); }

 private:
  prn::Output out_;
};

class PdfRendering : public Rendering {
 public:
  PdfRendering(int fd, const prn::Paper& paper, const prn::Typeface& typeface, prn::PdfInfo info)
      : out_(fd), pdf_(out_, paper, typeface, std::move(info)) {}
  void page(const prn::Page& page) override { pdf_.page(page); }
  bool failed() const override { return out_.error() != 0; }
  dw::Status finish() override { return pdf_.finish(); }

 private:
  prn::Output out_;
  prn::PdfWriter pdf_;
};

// Each page's image into a folder that `unfinished` made.
class PngRendering : public Rendering {
 public:
  PngRendering(const std::string& folder, prn::Unfinished& unfinished, const prn::Paper& paper,
               const prn::Typeface& typeface, double dpi)
      : folder_(folder), unfinished_(unfinished), pages_(paper, typeface, dpi) {}
  void page(const prn::Page& page) override {
    if (failure_) return;
    std::string name = prn::png_page_name(++count_);
    dw::Result<std::string> png = pages_.image(page);
    if (!png) {
      failure_ = png.failure();
      return;
    }
    int fd = unfinished_.make_inside(folder_ + "/" + name);
    if (fd < 0) {
      failure_ = dw::Failure{std::strerror(errno), errno};
      return;
    }
    prn::Output out(fd);
    out.write(*png);
    dw::Status written = out.flush();
    if (!written) failure_ = written.failure();
    if (::close(fd) != 0 && !failure_) failure_ = dw::Failure{std::strerror(errno), errno};
  }
  bool failed() const override { return failure_.has_value(); }
  dw::Status finish() override {
    if (failure_) return *failure_;
    return {};
  }
  std::size_t count() const { return count_; }

 private:
  std::string folder_;
  prn::Unfinished& unfinished_;
  prn::PngPages pages_;
  std::size_t count_ = 0;
  std::optional<dw::Failure> failure_;  // the first
};

// Feeds the spool from `fd` to the printer a piece at a time, and ends it;
// it fails, with the reason, when the spool cannot be read.
dw::Status print(int fd, Rendering& rendering) {
  prn::Printer printer(rendering);
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return dw::Failure{std::strerror(errno), errno};
    if (n == 0) break;
    printer.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    if (rendering.failed()) break;  // finish() tells why
  }
  printer.finish();
  return {};
}

// Renders the spool from `fd` into `rendering`: "cannot read" or "cannot
// write" and the reason on failure.
dw::Status render(int fd, const std::string& spool_name, Rendering& rendering, const std::string& output_name) {
  if (dw::Status read = print(fd, rendering); !read)
    return dw::Failure{"cannot read " + spool_name + ": " + read.failure().what, read.failure().error};
  if (dw::Status written = rendering.finish(); !written)
    return dw::Failure{"cannot write " + output_name + ": " + written.failure().what, written.failure().error};
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (!dw::open_standard_descriptors()) return 1;
  std::string spool_path = "prn", output, png_dir;
  bool text = false;
  prn::Paper paper = prn::kLetter;
  double dpi = 100;

  enum { kPng = 256, kText, kPaper, kDpi, kVersion };
  static const option kOptions[] = {
      {"output", required_argument, nullptr, 'o'}, {"png", required_argument, nullptr, kPng},
      {"text", no_argument, nullptr, kText},       {"paper", required_argument, nullptr, kPaper},
      {"dpi", required_argument, nullptr, kDpi},   {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion}, {nullptr, 0, nullptr, 0}};
  // getopt_long says itself, on one line, what is wrong with an option, and
  // names the program by argv[0]: the short name, wherever it was run from.
  char name[] = "prn2pdf";
  argv[0] = name;
  int option;
  while ((option = getopt_long(argc, argv, "o:h", kOptions, nullptr)) != -1) {
    switch (option) {
      case 'h':
        return print(kUsage);
      case kVersion:
        return print("prn2pdf (Dugoutwise) " DUGOUTWISE_VERSION "\n");
      case 'o':
        output = optarg;
        break;
      case kPng:
        png_dir = optarg;
        break;
      case kText:
        text = true;
        break;
      case kPaper: {
        std::string size = optarg;
        if (size == "letter")
          paper = prn::kLetter;
        else if (size == "a4" || size == "A4")
          paper = prn::kA4;
        else
          return usage_error("--paper takes letter or a4, not '" + size + "'");
        break;
      }
      case kDpi: {
        char* end = nullptr;
        dpi = std::strtod(optarg, &end);
        if (end == optarg || *end != '\0' || !(dpi >= 10 && dpi <= 1200))
          return usage_error(std::string("--dpi takes a number from 10 to 1200, not '") + optarg + "'");
        break;
      }
      default:  // getopt_long has said what
        std::fputs("Try 'prn2pdf --help' for more information.\n", stderr);
        return 2;
    }
  }
  if (optind < argc) spool_path = argv[optind++];
  if (optind < argc) return usage_error(std::string("more than one spool: ") + argv[optind]);
  if (text && !png_dir.empty()) return usage_error("--text and --png exclude each other");
  // PNG pages go into their folder: an output file would be left unwritten.
  if (!png_dir.empty() && !output.empty()) return usage_error("--png writes into its folder: -o is for the PDF or the text");
  // "pages/" names the folder "pages", and its partial copy stands beside it.
  while (png_dir.size() > 1 && png_dir.back() == '/') png_dir.pop_back();

  prn::PdfInfo info;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && !text && png_dir.empty()) {
    std::time_t when;
    if (!source_date(epoch, when)) {
      // Malformed: a build that asked for a date must not get the clock's.
      std::fprintf(stderr, "prn2pdf: SOURCE_DATE_EPOCH is not a count of seconds since 1970: '%s'\n", epoch);
      return 2;
    }
    info.date = when;
  }

  std::string spool_name = spool_path == "-" ? std::string("standard input") : spool_path;
  int spool = spool_path == "-" ? STDIN_FILENO : ::open(spool_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (spool < 0) return failure("cannot read " + spool_path + ": " + std::strerror(errno));

  std::unique_ptr<prn::Typeface> typeface;
  if (!text) {
    dw::Result<std::unique_ptr<prn::Typeface>> found = prn::Typeface::find();
    if (!found) return failure(found.failure().what);
    typeface = std::move(found).value();
  }
  prn::Unfinished unfinished;

  if (!png_dir.empty()) {
    if (dw::Status allowed = pages_folder_allowed(png_dir); !allowed)
      return failure("cannot write " + png_dir + ": " + allowed.failure().what);
    dw::Result<std::string> made = unfinished.make_folder(png_dir);
    if (!made) return failure("cannot write " + png_dir + ": " + made.failure().what);
    std::string partial = *made;
    PngRendering pages(partial, unfinished, paper, *typeface, dpi);
    dw::Status done = render(spool, spool_name, pages, png_dir);
    if (done) done = unfinished.finish(partial, [&] { return install_pages(partial, png_dir, pages.count()); });
    if (!done) {
      unfinished.discard(partial);
      return failure(done.failure().what);
    }
    return 0;
  }

  if (!text) {
    if (spool_path != "-") info.title = std::filesystem::path(spool_path).filename().string();
    if (output.empty()) output = (spool_path == "-" ? std::string("prn") : spool_path) + ".pdf";
  }
  auto rendering = [&](int fd) -> std::unique_ptr<Rendering> {
    if (text) return std::make_unique<TextRendering>(fd);
    return std::make_unique<PdfRendering>(fd, paper, *typeface, info);
  };
  // To the standard output; a PDF, being binary, not to a terminal.
  if (output.empty() || output == "-") {
    if (!text && ::isatty(STDOUT_FILENO))
      return failure("a PDF is not written to a terminal: redirect the standard output, or name a file with -o");
    dw::Status done = render(spool, spool_name, *rendering(STDOUT_FILENO), "standard output");
    return done ? 0 : failure(done.failure().what);
  }

  // To a file, under a name of its own until it is complete, then renamed
  // into place: a link there is replaced, never written through.
  dw::Result<dw::NewFile> file = unfinished.make_file(output);
  if (!file) return failure("cannot write " + file.failure().what);
  std::string partial = file->path();
  dw::Status done = render(spool, spool_name, *rendering(file->fd()), output);
  if (done) {
    dw::Status placed = file->close();
    if (placed) placed = unfinished.finish(partial, [&] { return file->put_in_place(); });
    if (!placed) done = dw::Failure{"cannot write " + placed.failure().what, placed.failure().error};
  }
  if (!done) {
    unfinished.discard(partial);
    return failure(done.failure().what);
  }
  return 0;
}
