#include "site/writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace dw::site {

namespace fs = std::filesystem;

namespace {

std::string failure(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

bool write_file(const fs::path& path, const std::string& bytes, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    why = failure(path, errno);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) why = failure(path, error);
  return written;
}

// Every file under `folder`, its subfolders made as needed.
bool write_tree(const SiteFiles& files, const fs::path& folder, std::string& why) {
  for (const auto& [name, bytes] : files) {
    fs::path path = folder / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) {
      why = failure(path.parent_path(), error.value());
      return false;
    }
    if (!write_file(path, bytes, why)) return false;
  }
  return true;
}

// A folder this program may replace: an empty one, or one whose index page
// says this program made it.
bool replaceable(const fs::path& out, std::string& why) {
  std::error_code error;
  if (fs::is_empty(out, error) && !error) return true;
  std::ifstream index(out / "index.html", std::ios::binary);
  char head[2048] = {};
  index.read(head, sizeof head - 1);
  if (std::strstr(head, "<meta name=\"generator\" content=\"dugoutwise-site") != nullptr)
    return true;
  why = out.string() + ": not a site made by dugoutwise-site, so it is not replaced";
  return false;
}

// The umask, for the modes of the folders made with mkdtemp (0700).
mode_t current_umask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

}  // namespace

bool write_site(const SiteFiles& files, const std::string& out_name, std::string& why) {
  fs::path out = fs::path(out_name).lexically_normal();
  if (out.has_filename() == false) out = out.parent_path();  // "site/" is "site"
  std::string name = out.filename().string();
  if (name.empty() || name == "." || name == "..") {
    why = out_name + ": not a name a site can be written to";
    return false;
  }

  struct stat info {};
  bool exists = ::lstat(out.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) {
    why = failure(out, errno);
    return false;
  }
  if (exists && !S_ISDIR(info.st_mode)) {
    why = out.string() + ": exists and is not a folder";
    return false;
  }
  if (exists && !replaceable(out, why)) return false;

  // The new site is made beside the old one, on the same file system, so one
  // rename puts it in place.
  fs::path parent = out.has_parent_path() ? out.parent_path() : fs::path(".");
  std::string pattern = (parent / ("." + name + ".new-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    why = failure(parent, errno);
    return false;
  }
  fs::path fresh = pattern;
  std::error_code ignored;
  bool written = ::chmod(fresh.c_str(), 0777 & ~current_umask()) == 0;
  if (!written) why = failure(fresh, errno);
  written = written && write_tree(files, fresh, why);
  if (!written) {
    fs::remove_all(fresh, ignored);
    return false;
  }

  if (!exists) {
    if (::rename(fresh.c_str(), out.c_str()) != 0) {
      why = failure(out, errno);
      fs::remove_all(fresh, ignored);
      return false;
    }
    return true;
  }
  // Swap the two folders at once; the old site is then at `fresh`.
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, out.c_str(), RENAME_EXCHANGE) == 0) {
    fs::remove_all(fresh, ignored);
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    why = failure(out, errno);
    fs::remove_all(fresh, ignored);
    return false;
  }
  // A file system that cannot swap: move the old site aside first. For a
  // moment there is no site, but never a half-written one.
  fs::path old = parent / ("." + name + ".old-" + std::to_string(::getpid()));
  if (::rename(out.c_str(), old.c_str()) != 0) {
    why = failure(out, errno);
    fs::remove_all(fresh, ignored);
    return false;
  }
  if (::rename(fresh.c_str(), out.c_str()) != 0) {
    why = failure(out, errno);
    ::rename(old.c_str(), out.c_str());
    fs::remove_all(fresh, ignored);
    return false;
  }
  fs::remove_all(old, ignored);
  return true;
}

}  // namespace dw::site
