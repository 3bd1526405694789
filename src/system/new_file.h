// A file replaced the way every program of ours replaces one: written anew
// beside its place, then renamed into it.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace dw {

// A new file beside the place `name` in the folder `folder` (AT_FDCWD for
// the current one; `name` may hold folders, taken from there), under a name
// of its own, ".NAME.new-XXXXXX", made with O_CREAT | O_EXCL | O_NOFOLLOW:
// nothing that stands anywhere (a link, another's file, a FIFO) is ever
// followed, opened or written. put_in_place() then renames it into `name`,
// whatever stood there: a link is replaced and not followed, a file with
// other names (hard links) keeps its bytes under them. A new file that is
// not put in place is removed when it goes.
class NewFile {
 public:
  // The new file, empty, with `mode` as the umask leaves it. A failure
  // names it `shown`, or `name` where that is empty.
  static Result<NewFile> make(int folder, const std::string& name, mode_t mode = 0666, std::string shown = {});

  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&&) = delete;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();

  // The descriptor it is written through, open for writing.
  int fd() const { return fd_; }
  // Its path beside the place, as a path from `folder`.
  const std::string& path() const { return path_; }

  // Writes all of `bytes` at the end of what it holds.
  Status write(std::string_view bytes);
  // Waits until what it holds is on the disk, so that the file put in
  // place is whole even after a crash.
  Status sync();
  // Renames it into its place. After that it is the place's file: it is
  // not removed, and the descriptor stays open for more writes until the
  // close.
  Status put_in_place();
  // Closes the descriptor; a close that fails is a failed write.
  Status close();
  // The descriptor handed over, to be closed by the taker: after
  // put_in_place(), nothing of the new file is left to do.
  int release();

 private:
  NewFile(int folder, std::string name, std::string path, std::string shown, int fd)
      : folder_(folder), name_(std::move(name)), path_(std::move(path)), shown_(std::move(shown)), fd_(fd) {}

  int folder_;
  std::string name_;   // the place
  std::string path_;   // beside it
  std::string shown_;  // as failures name it
  int fd_;
  bool placed_ = false;
};

// Writes `bytes` as the file `name` of `folder`, a NewFile flushed to the
// disk and put in place.
Status replace_file(int folder, const std::string& name, std::string_view bytes);

// Writes each file of `files` (a name from `folder`, and its bytes) as
// replace_file does, all together: every new file written, then all of them
// flushed to the disk (as good as one flush of the file system's journal,
// not one a file), then each put in its place, and the folders that hold
// them flushed. A failure before the first is put in place leaves every
// place as it was.
struct FileBytes {
  std::string name;
  std::string_view bytes;
  std::string shown = {};  // how a failure names it; empty: by its name
};
Status replace_files(int folder, const std::vector<FileBytes>& files);

}  // namespace dw
