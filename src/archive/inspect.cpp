#include "archive/inspect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "archive/schema.h"

namespace dw::archive {

namespace {

constexpr char kMagic[] = "SQLite format 3";  // and its zero byte: 16 bytes
constexpr unsigned char kJournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kHeaderSize = 100;

std::uint32_t be32(const std::string& bytes, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// What the first 100 bytes of a database say.
struct Header {
  std::uint32_t page_size = 0;
  int write_version = 0, read_version = 0;
  std::uint32_t changes = 0, pages = 0, valid_for = 0;
  std::uint32_t version = 0, application_id = 0;
};

std::optional<Header> header_of(const std::string& bytes) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  Header h;
  std::uint32_t size = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
  h.page_size = size == 1 ? 65536 : size;
  if (h.page_size < 512 || (h.page_size & (h.page_size - 1)) != 0) return std::nullopt;
  h.write_version = static_cast<unsigned char>(bytes[18]);
  h.read_version = static_cast<unsigned char>(bytes[19]);
  h.changes = be32(bytes, 24);
  h.pages = be32(bytes, 28);
  h.valid_for = be32(bytes, 92);
  h.version = be32(bytes, 60);
  h.application_id = be32(bytes, 68);
  return h;
}

// A file opened only to be read, never through a link, never waiting.
class Reader {
 public:
  explicit Reader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) {}
  ~Reader() {
    if (fd_ >= 0) ::close(fd_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  int fd() const { return fd_; }
  // Up to `count` bytes from `offset`; fewer at the end of the file.
  std::string read(std::uint64_t offset, std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
      ssize_t n = ::pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }

 private:
  int fd_;
};

const char* kind_of(mode_t mode) {
  return S_ISFIFO(mode)  ? "a FIFO"
         : S_ISCHR(mode) ? "a character device"
         : S_ISBLK(mode) ? "a block device"
         : S_ISSOCK(mode) ? "a socket"
                          : "not a regular file";
}

// True when another program holds the archive's write lock (SQLite's
// reserved lock): its journal is then in use, not left behind.
bool writer_at_work(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0x40000001;  // SQLite's reserved byte, past its pending byte
  lock.l_len = 1;
  return ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// The journal a stopped writer left beside the archive, when SQLite would
// roll it back: the first page it would put back (as it was before the
// writer's change), or nothing when it holds nothing to roll back.
Result<std::optional<std::string>> stopped_writers_page(const std::string& path, const Header& db,
                                                       std::uint64_t db_size) {
  const std::string journal = path + "-journal";
  const std::string named = path + ": its journal " + journal;
  struct stat info {};
  if (::lstat(journal.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return Failure{journal + ": " + std::strerror(errno), errno};
  }
  if (!S_ISREG(info.st_mode)) return Failure{named + " is " + (S_ISLNK(info.st_mode) ? "a symbolic link" : kind_of(info.st_mode))};
  if (info.st_nlink > 1) return Failure{named + " has other links, which SQLite would write to"};
  Reader reader(journal);
  if (reader.fd() < 0) return Failure{journal + ": " + std::strerror(errno), errno};
  std::string head = reader.read(0, 28);
  // An empty journal, or one whose header is zero, holds nothing to roll
  // back: SQLite leaves such a one when it commits.
  if (head.empty() || head[0] == '\0') return std::optional<std::string>();
  if (head.size() < 28 || std::memcmp(head.data(), kJournalMagic, sizeof kJournalMagic) != 0)
    return Failure{named + " is not one SQLite wrote; move it away to open the archive"};
  const std::uint32_t sector = be32(head, 20), page_size = be32(head, 24), initial_pages = be32(head, 16);
  if (page_size != db.page_size || sector < 32 || sector > 65536 || (sector & (sector - 1)) != 0)
    return Failure{named + " is another database's (its pages are of " + std::to_string(page_size) + " bytes)"};

  // Each record is a page as it was, between its number and its checksum;
  // SQLite stops at the first that is cut short or does not add up.
  const std::uint64_t record = 4 + std::uint64_t{page_size} + 4;
  std::optional<std::string> first_page;
  bool any = false;
  for (std::uint64_t at = 0; at + 28 <= static_cast<std::uint64_t>(info.st_size);) {
    std::string segment = at == 0 ? head : reader.read(at, 28);
    if (segment.size() < 28 || std::memcmp(segment.data(), kJournalMagic, sizeof kJournalMagic) != 0) break;
    std::uint32_t count = be32(segment, 8), nonce = be32(segment, 12);
    std::uint64_t start = at + sector;
    if (count == 0xFFFFFFFF) count = static_cast<std::uint32_t>((static_cast<std::uint64_t>(info.st_size) - start) / record);
    bool whole = true;
    for (std::uint32_t r = 0; r < count && whole; ++r) {
      std::string bytes = reader.read(start + r * record, static_cast<std::size_t>(record));
      if (bytes.size() < record) {
        whole = false;
        break;
      }
      // The checksum: the nonce and every 200th byte, back from 200 before
      // the page's end.
      std::uint32_t page = be32(bytes, 0), sum = nonce;
      for (long i = static_cast<long>(page_size) - 200; i > 0; i -= 200)
        sum += static_cast<unsigned char>(bytes[4 + static_cast<std::size_t>(i)]);
      if (page == 0 || sum != be32(bytes, 4 + page_size)) {
        whole = false;
        break;
      }
      any = true;
      if (page == 1 && !first_page) first_page = bytes.substr(4, kHeaderSize);
    }
    if (!whole) break;
    at = (start + count * record + sector - 1) / sector * sector;
  }
  if (first_page) return first_page;
  // Nothing to put back: the file is as the writer found it, at most cut to
  // the size it had.
  if (!any && std::uint64_t{initial_pages} * db.page_size == db_size) return std::optional<std::string>();
  return Failure{named + " holds no first page of the archive, so it cannot be told to be the archive's; "
                 "move it away to open the archive as it is"};
}

}  // namespace

Result<int> inspect_archive(const std::string& path, bool writing) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return Failure{path + ": " + std::strerror(errno), errno};
  if (S_ISLNK(info.st_mode))
    return Failure{path + ": a symbolic link; dugoutwise-archive opens an archive by its own name, never through a link",
                   ELOOP};
  if (S_ISDIR(info.st_mode)) return Failure{path + ": " + std::strerror(EISDIR), EISDIR};
  if (!S_ISREG(info.st_mode)) return Failure{path + ": not a Dugoutwise archive (" + kind_of(info.st_mode) + ")"};
  Reader reader(path);
  struct stat opened {};
  if (reader.fd() < 0) return Failure{path + ": " + std::strerror(errno), errno};
  if (::fstat(reader.fd(), &opened) != 0 || opened.st_ino != info.st_ino || opened.st_dev != info.st_dev)
    return Failure{path + ": it changed while it was being opened"};
  std::string bytes = reader.read(0, kHeaderSize);
  if (bytes.empty()) return Failure{path + ": not a Dugoutwise archive (an empty file)"};
  std::optional<Header> header = header_of(bytes);
  if (!header) return Failure{path + ": not a Dugoutwise archive (not a SQLite database)"};
  const std::uint64_t size = static_cast<std::uint64_t>(opened.st_size);

  // Another program's writer at work keeps its journal, and the file may be
  // halfway through its change: neither is judged then.
  bool at_work = writer_at_work(reader.fd());
  std::optional<std::string> rolled_back;
  if (!at_work) {
    Result<std::optional<std::string>> page = stopped_writers_page(path, *header, size);
    if (!page) return std::move(page).failure();
    rolled_back = std::move(*page);
  }
  if (rolled_back) {
    std::optional<Header> before = header_of(*rolled_back);
    // The writer changed the file once: its counter of changes went up by
    // one at most.
    if (!before || before->application_id != kApplicationId ||
        (before->changes != header->changes && before->changes + 1 != header->changes))
      return Failure{path + ": its journal " + path + "-journal was left by another file or an earlier change; "
                     "move it away to open the archive"};
    header = before;
  }

  if (header->application_id != kApplicationId) return Failure{path + ": not a Dugoutwise archive (another program's)"};
  if (header->write_version == 2 || header->read_version == 2)
    return Failure{path + ": in write-ahead log mode, which dugoutwise-archive does not use "
                   "(sqlite3 ARCHIVE 'PRAGMA journal_mode = DELETE' turns it back)"};
  if (header->write_version != 1 || header->read_version != 1)
    return Failure{path + ": not a Dugoutwise archive (a file format this SQLite does not know)"};
  if (header->version > static_cast<std::uint32_t>(latest_version()))
    return Failure{path + ": made by a newer dugoutwise-archive (schema version " + std::to_string(header->version) +
                   "; this one knows up to " + std::to_string(latest_version()) + ")"};
  if (!at_work && !rolled_back) {
    // The size the header gives, where it gives one; else whole pages.
    bool counted = header->valid_for == header->changes && header->pages > 0;
    std::uint64_t expected = std::uint64_t{header->pages} * header->page_size;
    if (counted ? size != expected : size % header->page_size != 0)
      return Failure{path + ": damaged: " + std::to_string(size) + " bytes, " +
                     (counted ? "where its header counts " + std::to_string(expected)
                              : "not whole pages of " + std::to_string(header->page_size))};
  }
  struct stat wal {};
  if (::lstat((path + "-wal").c_str(), &wal) == 0)
    return Failure{path + ": a write-ahead log " + path + "-wal lies beside it, which SQLite would read into it; "
                   "dugoutwise-archive keeps none: move it away"};
  int version = static_cast<int>(header->version);
  if ((writing || version < latest_version()) && info.st_nlink > 1)
    return Failure{path + ": it has other names (hard links), which a change to it would change too; "
                   "dugoutwise-archive writes only to a file of one name"};
  return version;
}

}  // namespace dw::archive
