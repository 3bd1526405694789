/*
 * Writes files by way of a temporary file in the same folder, which a rename then moves onto the
 * wanted name. NewFile::make creates the temporary file; the two functions at the end then write,
 * sync and close it before put_in_place, and the destructor removes it if the rename was not
 * reached. replace_files takes the whole batch through each stage before the next, so a failed
 * write, flush or close comes before any rename.
 */
#include "system/new_file.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

namespace dw {

namespace {

constexpr std::size_t kLongestName = 255;  // NAME_MAX of the file systems we meet

Failure failed(const std::string& name, int error) { return {name + ": " + std::strerror(error), error}; }

// Six letters and digits no one can guess, for a name of our own.
std::string unguessable() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // No entropy to be had: the O_EXCL still keeps any file that is there.
    static unsigned counter = 0;
    // Six shifts by 5 use 30 of the seed's 32 bits, and the counter gives the next call another
    // seed.
    unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
    for (unsigned char& r : random) r = static_cast<unsigned char>(seed >>= 5);
  }
  std::string text;
  for (unsigned char r : random) text += kLetters[r % (sizeof kLetters - 1)];
  return text;
}

}  // namespace

Result<NewFile> NewFile::make(int folder, const std::string& name, mode_t mode, std::string shown) {
  if (shown.empty()) shown = name;
  std::size_t slash = name.rfind('/');
  // For "a/b.html" head is "a/" and leaf "b.html", so the new file is "a/.b.html.new-XXXXXX", in
  // the folder it will be renamed within.
  std::string head = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
  // A name such as "a/" or ".." leaves no file name to rename onto, so it fails before anything is
  // created.
  if (leaf.empty() || leaf == "." || leaf == "..") return failed(shown, EISDIR);
  // A name that would grow too long beside it is not repeated.
  std::string stem = leaf.size() + 13 <= kLongestName ? "." + leaf : std::string(".dugoutwise");
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = head + stem + ".new-" + unguessable();
    int fd = ::openat(folder, path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
    if (fd >= 0) return NewFile(folder, name, std::move(path), std::move(shown), fd);
    if (errno != EEXIST) return failed(shown, errno);
  }
  return failed(shown, EEXIST);
}

// The source is left with no descriptor and marked as placed, so its destructor neither closes nor
// unlinks what the new owner now holds.
NewFile::NewFile(NewFile&& other) noexcept
    : folder_(other.folder_),
      name_(std::move(other.name_)),
      path_(std::move(other.path_)),
      shown_(std::move(other.shown_)),
      fd_(std::exchange(other.fd_, -1)),
      placed_(std::exchange(other.placed_, true)) {}

NewFile::~NewFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!placed_) ::unlinkat(folder_, path_.c_str(), 0);
}

Status NewFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes is reported as a full disk, since repeating it might never end.
    if (n <= 0) return failed(shown_, n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Status NewFile::sync() {
  if (::fsync(fd_) != 0) return failed(shown_, errno);
  return {};
}

Status NewFile::put_in_place() {
  if (::renameat(folder_, path_.c_str(), folder_, name_.c_str()) != 0) return failed(shown_, errno);
  placed_ = true;
  return {};
}

Status NewFile::close() {
  // The field is cleared first, so the destructor does not close the same number again, and a
  // second call succeeds without doing anything.
  int fd = std::exchange(fd_, -1);
  if (fd >= 0 && ::close(fd) != 0) return failed(shown_, errno);
  return {};
}

int NewFile::release() { return std::exchange(fd_, -1); }

Status replace_files(int folder, const std::vector<FileBytes>& files) {
  std::vector<NewFile> made;
  made.reserve(files.size());
  std::set<std::string> holders;  // the folders that hold them
  for (const FileBytes& file : files) {
    Result<NewFile> next = NewFile::make(folder, file.name, 0666, file.shown);
    if (!next) return std::move(next).failure();
    made.push_back(std::move(next).value());
    if (Status written = made.back().write(file.bytes); !written) return written;
    // Its way to the disk begins now; the fsync below then waits for it.
    ::sync_file_range(made.back().fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
    std::size_t slash = file.name.rfind('/');
    // "a/b.html" is held by "a", "/b.html" by "/" and "b.html" by "."; the set has a shared folder
    // flushed once.
    holders.insert(slash == std::string::npos ? "." : slash == 0 ? "/" : file.name.substr(0, slash));
  }
  for (NewFile& file : made) {
    if (Status s = file.sync(); !s) return s;
    if (Status s = file.close(); !s) return s;
  }
  // From here on a failure leaves the files already renamed where they are; the others are removed
  // by their destructors.
  for (NewFile& file : made)
    if (Status s = file.put_in_place(); !s) return s;
  for (const std::string& holder : holders) {
    int fd = ::openat(folder, holder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failed(holder, errno);
    // errno is saved here because the close below may change it.
    int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (synced != 0) return failed(holder, synced);
  }
  return {};
}

Status replace_file(int folder, const std::string& name, std::string_view bytes) {
  Result<NewFile> file = NewFile::make(folder, name);
  if (!file) return std::move(file).failure();
  if (Status s = file->write(bytes); !s) return s;
  if (Status s = file->sync(); !s) return s;
  if (Status s = file->close(); !s) return s;
  return file->put_in_place();
}

}  // namespace dw
