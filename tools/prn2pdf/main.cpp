// prn2pdf: renders a Dugoutwise printer spool as the printer would have put
// it on paper, as a PDF, PNG page images or plain text.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "layout.h"
#include "render.h"

namespace {

constexpr char kUsage[] =
    "usage: prn2pdf [SPOOL] [-o OUT.pdf] [--png DIR] [--text] [--paper letter|a4] [--dpi N]\n"
    "Renders the printer spool SPOOL (default: prn) as the printer would print it:\n"
    "  (default)          a PDF, written to OUT.pdf (default: SPOOL.pdf)\n"
    "  --png DIR          one PNG image a page, DIR/page-001.png and on\n"
    "  --text             plain UTF-8 text on standard output (or OUT), pages\n"
    "                     separated by a form feed\n"
    "  -o, --output OUT   where the PDF or text goes\n"
    "  --paper SIZE       letter (default) or a4\n"
    "  --dpi N            resolution of the PNG images (default 100)\n"
    "  --help, --version  this text; the version\n";

int usage_error(const std::string& what) {
  std::fprintf(stderr, "prn2pdf: %s\n%s", what.c_str(), kUsage);
  return 2;
}

int failure(const std::string& what) {
  std::fprintf(stderr, "prn2pdf: %s\n", what.c_str());
  return 1;
}

// A name beside `path` for output that is renamed into place when complete.
std::string partial_name(const std::string& path) {
  return path + ".partial-" + std::to_string(::getpid());
}

}  // namespace

int main(int argc, char** argv) {
  std::string spool_path = "prn", output, png_dir;
  bool text = false, spool_given = false;
  prn::Paper paper = prn::kLetter;
  double dpi = 100;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The word after an option, or nullptr when there is none.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::puts("prn2pdf (Dugoutwise) 1.0");
      return 0;
    } else if (arg == "-o" || arg == "--output") {
      const char* v = value();
      if (!v) return usage_error(arg + " needs a file name");
      output = v;
    } else if (arg == "--png") {
      const char* v = value();
      if (!v) return usage_error("--png needs a folder");
      png_dir = v;
    } else if (arg == "--text") {
      text = true;
    } else if (arg == "--paper") {
      const char* v = value();
      std::string size = v ? v : "";
      if (size == "letter")
        paper = prn::kLetter;
      else if (size == "a4" || size == "A4")
        paper = prn::kA4;
      else
        return usage_error("--paper takes letter or a4");
    } else if (arg == "--dpi") {
      const char* v = value();
      char* end = nullptr;
      dpi = v ? std::strtod(v, &end) : 0;
      if (!v || *end != '\0' || dpi < 10 || dpi > 1200) return usage_error("--dpi takes 10 to 1200");
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return usage_error("unknown option " + arg);
    } else if (!spool_given) {
      spool_path = arg;
      spool_given = true;
    } else {
      return usage_error("more than one spool: " + arg);
    }
  }
  if (text && !png_dir.empty()) return usage_error("--text and --png exclude each other");

  std::string spool;
  {
    std::ifstream in;
    std::istream* source = &std::cin;
    if (spool_path != "-") {
      in.open(spool_path, std::ios::binary);
      if (!in) return failure("cannot read " + spool_path + ": " + std::strerror(errno));
      source = &in;
    }
    std::ostringstream bytes;
    bytes << source->rdbuf();
    if (source->bad()) return failure("cannot read " + spool_path + ": " + std::strerror(errno));
    spool = bytes.str();
  }

  prn::Layout layout = prn::lay_out(spool, paper);
  for (const std::string& warning : layout.warnings) std::fprintf(stderr, "prn2pdf: %s\n", warning.c_str());

  std::string why;
  if (text) {
    std::string rendered = prn::page_text(layout);
    if (output.empty()) {
      std::fwrite(rendered.data(), 1, rendered.size(), stdout);
      return std::fflush(stdout) == 0 ? 0 : failure(std::string("cannot write: ") + std::strerror(errno));
    }
    std::string partial = partial_name(output);
    std::ofstream out(partial, std::ios::binary);
    out << rendered;
    out.close();
    if (!out || std::rename(partial.c_str(), output.c_str()) != 0) {
      int saved = errno;
      std::remove(partial.c_str());
      return failure("cannot write " + output + ": " + std::strerror(saved));
    }
    return 0;
  }

  if (!png_dir.empty()) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::string partial = partial_name(png_dir);
    if (!fs::create_directory(partial, error))
      return failure("cannot write " + png_dir + ": " + (error ? error.message() : "exists"));
    if (!prn::write_png(layout, paper, partial, dpi, why)) {
      fs::remove_all(partial, error);
      return failure("cannot write " + png_dir + ": " + why);
    }
    if (!fs::exists(png_dir)) {
      fs::rename(partial, png_dir, error);
    } else {
      for (const auto& entry : fs::directory_iterator(partial))
        if (!error) fs::rename(entry.path(), fs::path(png_dir) / entry.path().filename(), error);
      fs::remove_all(partial);
    }
    if (error) return failure("cannot write " + png_dir + ": " + error.message());
    return 0;
  }

  if (output.empty()) output = (spool_path == "-" ? std::string("prn") : spool_path) + ".pdf";
  std::string partial = partial_name(output);
  if (!prn::write_pdf(layout, paper, partial, why)) {
    std::remove(partial.c_str());
    return failure("cannot write " + output + ": " + why);
  }
  if (std::rename(partial.c_str(), output.c_str()) != 0) {
    int saved = errno;
    std::remove(partial.c_str());
    return failure("cannot write " + output + ": " + std::strerror(saved));
  }
  return 0;
}
