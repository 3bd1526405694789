/*
 * Turns a PartsRecord into text and back, and builds the sums it holds. FileSum::add folds a
 * file's path and size into a 128-bit total, which hex_of and sum_of carry through the text as 32
 * digits. read_record takes the lines record_text lays out and gives nothing at the first one it
 * cannot accept, so the caller does not get half a record.
 */
#include "system/parts.h"

#include "base/digest.h"

namespace dw::writing {

namespace {

std::string hex_of(const FileSum& sum) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::uint64_t half : {sum.high, sum.low})
    for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(half >> shift) & 0xf];
  return text;
}

std::optional<FileSum> sum_of(std::string_view hex) {
  if (hex.size() != 32) return std::nullopt;
  FileSum sum;
  for (std::size_t i = 0; i < 32; ++i) {
    char c = hex[i];
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    std::uint64_t& half = i < 16 ? sum.high : sum.low;
    half = half << 4 | static_cast<std::uint64_t>(digit);
  }
  return sum;
}

// The version is part of the line read_record compares, so a record written under another version
// string is not read.
std::string first_line(const FolderKind& kind) {
  return "# " + std::string(kind.maker) + " " DUGOUTWISE_VERSION
         ": what each part of this folder was made from, and a sum of its files as they were written\n";
}

// The next space-ended field of `line`, taken off it.
std::string_view field(std::string_view& line) {
  // "part K S a b/" gives "part" and leaves "K S a b/"; a line with no space is taken whole and
  // leaves nothing.
  std::size_t space = line.find(' ');
  std::string_view got = line.substr(0, space);
  line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
  return got;
}

}  // namespace

void FileSum::add(const std::string& path, const struct stat& info) {
  std::string bytes = path;
  // The zero byte marks where the path ends, so that path and size cannot run together.
  bytes += '\0';
  for (int shift = 0; shift < 64; shift += 8) bytes += static_cast<char>(static_cast<std::uint64_t>(info.st_size) >> shift);
  Digest128 d = digest128(bytes);
  // Addition makes the order of files not matter. It is done by halves: a low half of 2^64-1 plus
  // 2 wraps to 1, less than it was, so 1 is carried into high.
  std::uint64_t sum_low = low + d.low;
  high += d.high + (sum_low < low ? 1 : 0);
  low = sum_low;
}

bool written_before(const struct stat& file, const struct stat& record) {
  const struct timespec &a = file.st_mtim, &b = record.st_mtim;
  return S_ISREG(file.st_mode) && (a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec <= b.tv_nsec));
}

bool good_key(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

std::string record_text(const PartsRecord& record, const FolderKind& kind) {
  std::string text = first_line(kind);
  if (!record.key.empty()) text += "folder " + record.key + "\n";
  // The map is walked in path order, so equal records give equal text. The folder goes last
  // because it may hold spaces.
  for (const auto& [folder, part] : record.parts) text += "part " + part.key + " " + hex_of(part.sum) + " " + folder + "\n";
  text += "rest " + hex_of(record.rest) + "\n";
  return text;
}

std::optional<PartsRecord> read_record(std::string_view text, const FolderKind& kind) {
  std::string head = first_line(kind);
  if (text.substr(0, head.size()) != head) return std::nullopt;
  text.remove_prefix(head.size());
  PartsRecord record;
  bool rest = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos || rest) return std::nullopt;  // cut short, or more after the end
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    std::string_view what = field(line);
    // The folder line is taken once and before any part; anywhere else it falls through to the
    // refusal below.
    if (what == "folder" && record.key.empty() && record.parts.empty() && good_key(line)) {
      record.key = line;
    } else if (what == "part") {
      std::string_view key = field(line);
      std::optional<FileSum> sum = sum_of(field(line));
      if (!good_key(key) || !sum || line.empty() || line.back() != '/') return std::nullopt;
      record.parts[std::string(line)] = {std::string(key), *sum};
    } else if (what == "rest") {
      std::optional<FileSum> sum = sum_of(line);
      if (!sum) return std::nullopt;
      record.rest = *sum;
      rest = true;
    } else {
      return std::nullopt;
    }
  }
  if (!rest) return std::nullopt;
  return record;
}

}  // namespace dw::writing
