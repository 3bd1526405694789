#include "console/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/new_file.h"

namespace dw {

namespace {

std::string reason(int error_number) { return std::strerror(error_number != 0 ? error_number : EIO); }

// A call that a signal may cut short, made again after `interrupted` has
// answered the signal.
template <typename Call>
auto again_after_signals(const std::function<void()>& interrupted, Call call) {
  for (;;) {
    auto done = call();
    if (done >= 0 || errno != EINTR) return done;
    if (interrupted) interrupted();
  }
}

// A file or device, written with one write call for each hand-over (more
// only when the device takes fewer bytes at a time).
class FileDevice : public PrinterDevice {
 public:
  FileDevice(int fd, std::function<void()> interrupted) : fd_(fd), interrupted_(std::move(interrupted)) {}
  ~FileDevice() override { close(); }

  std::string take(std::string_view bytes) override {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n == static_cast<ssize_t>(bytes.size())) return {};
      if (n == 0 || (n < 0 && errno != EINTR)) return reason(n < 0 ? errno : ENOSPC);
      // The device took part of it, or nothing before a signal came: it is
      // slow (a printer offline, a FIFO whose reader lags), and a signal
      // that came meanwhile is answered before the wait goes on.
      if (interrupted_) interrupted_();
      if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

  std::string close() override {
    if (fd_ < 0) return {};
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::string() : reason(errno);
  }

 private:
  int fd_;
  std::function<void()> interrupted_;
};

// What a link leads to that is no printer.
const char* kind_of(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISBLK(mode)) return "a block device";
  return "a socket";
}

Failure refused(const char* target) {
  return Failure{std::string("a link to ") + target +
                 ", not to a character device or FIFO (--printer PATH prints to a file)"};
}

bool is_printer(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

// A regular file opened for the spool is emptied only once it is known to
// be one the printer may have: opened without O_TRUNC, looked at, then cut.
// A file cut this way is written through a second opening: ext4 takes a file
// cut to nothing for one being replaced, and at the close of the opening
// that cut it makes the kernel write out what it holds then and there, which
// is most of the cost of a run. The first opening's close comes while it
// holds nothing. (A device or a FIFO is opened once: a second opening is no
// harm to a file, but is to a FIFO's reader.) The second opening must find
// the very file the first one made, as the name may have been pointed
// elsewhere in between; in the league folder it follows no link at all.
Result<int> emptied(const SpoolPlace& place, int fd) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) {
    int error = errno;
    ::close(fd);
    return Failure{std::strerror(error), error};
  }
  if (!S_ISREG(file.st_mode)) return fd;
  std::string why = place.forbidden ? place.forbidden(file) : std::string();
  if (!why.empty()) {
    ::close(fd);
    return Failure{why, EPERM};
  }
  if (::ftruncate(fd, 0) != 0) {
    int error = errno;
    ::close(fd);
    return Failure{std::strerror(error), error};
  }
  int again = ::openat(place.folder, place.path.c_str(),
                       O_WRONLY | O_NOCTTY | O_CLOEXEC | (place.as_named ? 0 : O_NOFOLLOW));
  struct stat same {};
  if (again >= 0 && ::fstat(again, &same) == 0 && same.st_dev == file.st_dev && same.st_ino == file.st_ino)
    std::swap(fd, again);
  if (again >= 0) ::close(again);
  return fd;
}

// The league folder's "prn" where it is a regular file or missing: made
// anew beside its place and renamed into it, so that what stood there is
// replaced, never cut: a file with other names (a hard link to someone's
// notes) keeps its bytes under them. The new prn keeps the old one's
// permissions (a spool its owner alone may read stays so). In a folder the
// user may not make a file in, a prn of theirs that has no other name is
// emptied and written in place, as ever.
Result<int> made_anew(const SpoolPlace& place, const struct stat* there) {
  if (there != nullptr && place.forbidden) {
    if (std::string why = place.forbidden(*there); !why.empty()) return Failure{why, EPERM};
  }
  Result<NewFile> file = NewFile::make(place.folder, place.path);
  if (file && there != nullptr && ::fchmod(file->fd(), there->st_mode & 0777) != 0)
    return Failure{std::strerror(errno), errno};
  Status placed = file ? file->put_in_place() : Status(file.failure());
  if (placed) return file->release();
  int error = placed.failure().error;
  if (there != nullptr && there->st_nlink == 1 && (error == EACCES || error == EPERM)) {
    int fd = ::openat(place.folder, place.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    if (fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == there->st_dev && opened.st_ino == there->st_ino &&
        opened.st_nlink == 1)
      return emptied(place, fd);
    if (fd >= 0) ::close(fd);
  }
  return Failure{std::strerror(error), error};
}

// The league folder's "prn": made anew when it is a file or missing; a link
// there is followed only to a printer, and never made or emptied through;
// anything else (a FIFO, a device) opened as it is.
Result<int> open_in_folder(const SpoolPlace& place, const std::function<void()>& interrupted) {
  const char* path = place.path.c_str();
  struct stat there {};
  if (::fstatat(place.folder, path, &there, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return Failure{std::strerror(errno), errno};
    return made_anew(place, nullptr);
  }
  if (S_ISREG(there.st_mode)) return made_anew(place, &there);
  if (!S_ISLNK(there.st_mode)) {
    int fd = again_after_signals(interrupted, [&] {
      return ::openat(place.folder, path, O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    });
    if (fd < 0) return Failure{std::strerror(errno), errno};
    return fd;
  }
  struct stat target {};
  if (::fstatat(place.folder, path, &target, 0) != 0) {
    if (errno == ENOENT) return refused("nothing");
    return Failure{std::string("a link that cannot be followed: ") + std::strerror(errno), errno};
  }
  if (!is_printer(target.st_mode)) return refused(kind_of(target.st_mode));
  // The link may have been pointed elsewhere since: the file opened is
  // looked at again, and nothing is made or emptied through it.
  int fd = again_after_signals(interrupted, [&] { return ::openat(place.folder, path, O_WRONLY | O_NOCTTY | O_CLOEXEC); });
  if (fd < 0) return Failure{std::strerror(errno), errno};
  if (::fstat(fd, &target) != 0 || !is_printer(target.st_mode)) {
    ::close(fd);
    return refused(kind_of(target.st_mode));
  }
  return fd;
}

// Where a path that leads to nothing yet would have its file made: the
// path itself, or where its links lead (a link to a file not there yet).
// The folder it would be made in, open, and the name in it.
struct Destination {
  int folder;
  std::string name;
};
Result<Destination> destination(int at, std::string path) {
  for (int links = 0;; ++links) {
    char target[4096];
    ssize_t n = ::readlinkat(at, path.c_str(), target, sizeof target);
    if (n < 0 || links == 40) break;
    std::string next(target, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    path = next.starts_with('/') || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
  std::size_t slash = path.rfind('/');
  std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int folder = ::openat(at, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Failure{std::strerror(errno), errno};
  return Destination{folder, slash == std::string::npos ? path : path.substr(slash + 1)};
}

// A path the user named, opened as named, through any link: a file there
// emptied, a device or a FIFO as it is. Where nothing is there yet, the
// file's place is judged before anything is made.
Result<int> open_as_named(const SpoolPlace& place, const std::function<void()>& interrupted) {
  for (int attempt = 0;; ++attempt) {
    int fd = again_after_signals(interrupted, [&] {
      return ::openat(place.folder, place.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    });
    if (fd >= 0) return emptied(place, fd);
    if (errno != ENOENT || attempt == 8) return Failure{std::strerror(errno), errno};
    Result<Destination> made_at = destination(place.folder, place.path);
    if (!made_at) return std::move(made_at).failure();
    struct stat folder {};
    std::string why;
    if (::fstat(made_at->folder, &folder) == 0 && place.forbidden_new) why = place.forbidden_new(folder, made_at->name);
    if (why.empty())
      fd = ::openat(made_at->folder, made_at->name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    int error = errno;
    ::close(made_at->folder);
    if (!why.empty()) return Failure{why, EPERM};
    if (fd >= 0) return fd;
    if (error != EEXIST) return Failure{std::strerror(error), error};
    // Made by someone else meanwhile: opened as it now is.
  }
}

}  // namespace

Result<std::unique_ptr<SpoolPrinter>> SpoolPrinter::open(const SpoolPlace& place,
                                                         std::function<void()> interrupted) {
  Result<int> opened = place.as_named ? open_as_named(place, interrupted) : open_in_folder(place, interrupted);
  if (!opened) return std::move(opened).failure();
  return std::make_unique<SpoolPrinter>(std::make_unique<FileDevice>(*opened, std::move(interrupted)));
}

SpoolPrinter::~SpoolPrinter() { close(); }

void SpoolPrinter::write(std::string_view bytes) {
  if (!device_ || !error_.empty()) return;
  while (!bytes.empty()) {
    // Up to the next form feed, each line end made CR LF on the way; the
    // ends are found with memchr, as most of the bytes the program prints
    // go through here.
    const void* page_end = std::memchr(bytes.data(), '\f', bytes.size());
    std::size_t stop = page_end ? static_cast<std::size_t>(static_cast<const char*>(page_end) - bytes.data())
                                : bytes.size();
    // Room for the page's bytes with a CR for each of them at most.
    char* at = pending_.room(2 * stop + 1);
    for (std::string_view page = bytes.substr(0, stop); !page.empty();) {
      const void* line_end = std::memchr(page.data(), '\n', page.size());
      std::size_t line = line_end ? static_cast<std::size_t>(static_cast<const char*>(line_end) - page.data())
                                  : page.size();
      std::memcpy(at, page.data(), line);
      at += line;
      if (line == page.size()) break;
      *at++ = '\r';
      *at++ = '\n';
      page.remove_prefix(line + 1);
    }
    pending_.advance(at);
    if (stop == bytes.size()) return;
    pending_.append("\f");
    flush();  // a whole page
    if (!error_.empty()) return;
    bytes.remove_prefix(stop + 1);
  }
}

void SpoolPrinter::flush() {
  if (!device_ || pending_.view().empty()) return;
  if (error_.empty()) error_ = device_->take(pending_.view());
  pending_.clear();
}

void SpoolPrinter::close() {
  if (!device_) return;
  flush();
  std::string why = device_->close();
  if (error_.empty()) error_ = why;
  device_.reset();
}

void CollectingPrinter::write(std::string_view bytes) {
  if (closed_) return;
  // Line by line, each "\n" as the spool's CR LF.
  for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1))
    bytes_.append(bytes.data(), end).append("\r\n");
  bytes_.append(bytes);
}

std::string CollectingPrinter::text() const {
  std::string text;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (bytes_[i] == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') continue;
    text += bytes_[i];
  }
  return text;
}

}  // namespace dw
