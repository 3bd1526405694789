/*
 * Finds an identifier for the running executable and keeps it for the life of the process.
 * identity first has dl_iterate_phdr hand the program's segments to find_build_id, and hashes
 * /proc/self/exe when that leaves the string empty.
 */
#include "system/program.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstring>

#include "base/digest.h"

namespace dw {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The GNU build ID note of the main program's loaded segments.
int find_build_id(dl_phdr_info* info, std::size_t, void* out) {
  // The first object is the program itself.
  std::string& id = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
    const char* end = at + segment.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const char* name = at + sizeof note;
      // Name and descriptor are each padded to 4 bytes: a size of 5 takes 8, a size of 20 stays
      // 20.
      const char* desc = name + ((note.n_namesz + 3) & ~3u);
      const char* next = desc + ((note.n_descsz + 3) & ~3u);
      if (next > end) break;
      // The name size of 4 counts the zero byte that ends "GNU".
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        for (std::size_t b = 0; b < note.n_descsz; ++b) {
          auto byte = static_cast<unsigned char>(desc[b]);
          id += kHex[byte >> 4];
          id += kHex[byte & 0xf];
        }
        return 1;
      }
      at = next;
    }
  }
  return 1;  // only the program itself is looked at
}

std::string digest_of_program_file() {
  int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  Digest digest;
  char buffer[1 << 16];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) digest.bytes(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  // n is 0 at the end of the file and -1 after a failed read, when the digest of only a part is
  // dropped.
  return n == 0 ? digest.hex() : "";
}

std::string identity() {
  std::string id;
  ::dl_iterate_phdr(find_build_id, &id);
  return id.empty() ? digest_of_program_file() : id;
}

}  // namespace

const std::string& program_identity() {
  // The static is set on the first call, once even if threads call together, so later calls read
  // no file.
  static const std::string id = identity();
  return id;
}

}  // namespace dw
