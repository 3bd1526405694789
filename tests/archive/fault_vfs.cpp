#include "archive/fault_vfs.h"

#include <cstring>
#include <stdexcept>

namespace dw::archive::testing {

// An open file: SQLite's part first, then the owner, then the system VFS's
// own file, in the room SQLite gives past it (szOsFile).
struct FaultVfs::File {
  sqlite3_file base;
  FaultVfs* owner;
  sqlite3_file* real;
  bool database;  // a main database, not a journal or a temporary file
};

namespace {

FaultVfs::File* of(sqlite3_file* file) { return reinterpret_cast<FaultVfs::File*>(file); }

}  // namespace

FaultVfs::FaultVfs() {
  real_ = sqlite3_vfs_find(nullptr);
  if (real_ == nullptr) throw std::runtime_error("SQLite has no default VFS");
  vfs_ = *real_;
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
  vfs_.zName = "dw-fault";
  vfs_.pAppData = this;
  vfs_.xOpen = &FaultVfs::open;
  vfs_.xDelete = &FaultVfs::remove;
  vfs_.xSleep = &FaultVfs::sleep;
  // Version 1 of the file methods: no shared memory and no memory map, so
  // that every change goes through xWrite (the archive keeps a rollback
  // journal, which needs neither).
  methods_.iVersion = 1;
  methods_.xClose = &FaultVfs::close;
  methods_.xRead = &FaultVfs::read;
  methods_.xWrite = &FaultVfs::write;
  methods_.xTruncate = &FaultVfs::truncate;
  methods_.xSync = &FaultVfs::sync;
  methods_.xFileSize = &FaultVfs::file_size;
  methods_.xLock = &FaultVfs::lock;
  methods_.xUnlock = &FaultVfs::unlock;
  methods_.xCheckReservedLock = &FaultVfs::check_reserved;
  methods_.xFileControl = &FaultVfs::file_control;
  methods_.xSectorSize = &FaultVfs::sector_size;
  methods_.xDeviceCharacteristics = &FaultVfs::device_characteristics;
  sqlite3_vfs_register(&vfs_, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
}

void FaultVfs::arm(Fault fault, int at) {
  fault_ = fault;
  at_ = at;
  calls_ = 0;
  fired_ = false;
  slept_ = 0;
  refused_locks_ = 0;
}

FaultVfs::Verdict FaultVfs::next_change() {
  bool crash = fault_ == Fault::kCrash || fault_ == Fault::kPowerLoss;
  if (crash && fired_) return Verdict::kStop;
  int n = ++calls_;
  if (fault_ == Fault::kNone || n != at_) return Verdict::kGo;
  fired_ = true;
  if (fault_ == Fault::kPowerLoss) lose_unsynced();
  return crash ? Verdict::kStop : Verdict::kFail;
}

// Every write to a journal since its last sync undone, the latest first,
// and the journal cut back to its size then; a database's own writes stay.
// A disk may keep any of the writes not synced, in any order: this is the
// worst of them for a rollback journal, a database changed that its journal
// cannot put back.
void FaultVfs::lose_unsynced() {
  std::lock_guard lock(mutex_);
  for (auto& [file, undos] : unsynced_) {
    if (file->database) continue;
    for (auto it = undos.rbegin(); it != undos.rend(); ++it)
      if (!it->before.empty())
        file->real->pMethods->xWrite(file->real, it->before.data(), static_cast<int>(it->before.size()),
                                     it->offset);
    file->real->pMethods->xTruncate(file->real, synced_size_[file]);
    undos.clear();
  }
}

void FaultVfs::remember_write(File* file, const void*, int amount, sqlite3_int64 offset) {
  sqlite3_int64 size = 0;
  file->real->pMethods->xFileSize(file->real, &size);
  std::string before;
  if (offset < size) {
    before.resize(static_cast<std::size_t>(std::min<sqlite3_int64>(amount, size - offset)));
    file->real->pMethods->xRead(file->real, before.data(), static_cast<int>(before.size()), offset);
  }
  std::lock_guard lock(mutex_);
  unsynced_[file].push_back({offset, std::move(before)});
}

int FaultVfs::open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  auto* self = static_cast<FaultVfs*>(vfs->pAppData);
  File* f = of(file);
  f->owner = self;
  f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
  int rc = self->real_->xOpen(self->real_, name, f->real, flags, out_flags);
  if (rc != SQLITE_OK) {
    f->base.pMethods = nullptr;
    return rc;
  }
  f->base.pMethods = &self->methods_;
  f->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  sqlite3_int64 size = 0;
  f->real->pMethods->xFileSize(f->real, &size);
  std::lock_guard lock(self->mutex_);
  self->synced_size_[f] = size;
  return SQLITE_OK;
}

int FaultVfs::remove(sqlite3_vfs* vfs, const char* name, int) {
  auto* self = static_cast<FaultVfs*>(vfs->pAppData);
  if (self->next_change() != Verdict::kGo) return SQLITE_IOERR_DELETE;
  return self->real_->xDelete(self->real_, name, 0);
}

int FaultVfs::sleep(sqlite3_vfs* vfs, int microseconds) {
  auto* self = static_cast<FaultVfs*>(vfs->pAppData);
  self->slept_ += microseconds;
  if (self->on_sleep_) self->on_sleep_();
  return microseconds;
}

int FaultVfs::close(sqlite3_file* file) {
  File* f = of(file);
  FaultVfs* self = f->owner;
  {
    std::lock_guard lock(self->mutex_);
    self->unsynced_.erase(f);
    self->synced_size_.erase(f);
  }
  return f->real->pMethods->xClose(f->real);
}

int FaultVfs::read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  return of(file)->real->pMethods->xRead(of(file)->real, data, amount, offset);
}

int FaultVfs::write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  File* f = of(file);
  if (f->owner->next_change() != Verdict::kGo) return SQLITE_IOERR_WRITE;
  f->owner->remember_write(f, data, amount, offset);
  return f->real->pMethods->xWrite(f->real, data, amount, offset);
}

int FaultVfs::truncate(sqlite3_file* file, sqlite3_int64 size) {
  File* f = of(file);
  if (f->owner->next_change() != Verdict::kGo) return SQLITE_IOERR_TRUNCATE;
  sqlite3_int64 now = 0;
  f->real->pMethods->xFileSize(f->real, &now);
  if (now > size) f->owner->remember_write(f, nullptr, static_cast<int>(now - size), size);
  return f->real->pMethods->xTruncate(f->real, size);
}

int FaultVfs::sync(sqlite3_file* file, int) {
  File* f = of(file);
  if (f->owner->next_change() != Verdict::kGo) return SQLITE_IOERR_FSYNC;
  // What a sync makes lasting is this VFS's to know, for a power loss: the
  // disk itself need not be waited for.
  sqlite3_int64 size = 0;
  f->real->pMethods->xFileSize(f->real, &size);
  std::lock_guard lock(f->owner->mutex_);
  f->owner->unsynced_.erase(f);
  f->owner->synced_size_[f] = size;
  return SQLITE_OK;
}

int FaultVfs::file_size(sqlite3_file* file, sqlite3_int64* size) {
  return of(file)->real->pMethods->xFileSize(of(file)->real, size);
}

int FaultVfs::lock(sqlite3_file* file, int level) {
  int rc = of(file)->real->pMethods->xLock(of(file)->real, level);
  if (rc == SQLITE_BUSY) ++of(file)->owner->refused_locks_;
  return rc;
}

int FaultVfs::unlock(sqlite3_file* file, int level) {
  return of(file)->real->pMethods->xUnlock(of(file)->real, level);
}

int FaultVfs::check_reserved(sqlite3_file* file, int* reserved) {
  return of(file)->real->pMethods->xCheckReservedLock(of(file)->real, reserved);
}

int FaultVfs::file_control(sqlite3_file* file, int op, void* arg) {
  return of(file)->real->pMethods->xFileControl(of(file)->real, op, arg);
}

int FaultVfs::sector_size(sqlite3_file* file) { return of(file)->real->pMethods->xSectorSize(of(file)->real); }

int FaultVfs::device_characteristics(sqlite3_file* file) {
  return of(file)->real->pMethods->xDeviceCharacteristics(of(file)->real);
}

}  // namespace dw::archive::testing
