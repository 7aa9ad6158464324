/*
 * Puts a thin layer between SQLite and its default file system. SQLite opens a file through Open,
 * which has the default system open the real file behind it and hands back a method table whose
 * entries find that real file and forward to it. Only Write and ShmMap consult the full flag,
 * which the open files reach through their pointer to the disk. Build it before opening a database
 * and close the connections before it goes, since open files point into it.
 */
#pragma once
// A disk that fills up on command: a SQLite file system laid over the default one, made the
// default while it lives. While full, every write fails with SQLITE_FULL and the log's index
// cannot grow (SQLITE_IOERR_SHMSIZE), as on a real full disk; reads go through. The test
// makes the failure itself, so it needs neither a small mount nor privileges.
#include <sqlite3.h>

#include <atomic>

namespace test_support {

class FaultyDisk {
 public:
  FaultyDisk() {
    base_ = sqlite3_vfs_find(nullptr);
    // Starts as a copy, so the entries not replaced below stay the default system's own.
    vfs_ = *base_;
    vfs_.zName = "chipfall-faulty-disk";
    // SQLite allocates szOsFile bytes for each file it opens, so the size must cover this File
    // and, right behind it, the default system's own file structure.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    // Once the default is removed SQLite falls back on whichever system is left, so the earlier
    // one is made the default again explicitly.
    sqlite3_vfs_register(base_, 1);
  }
  // SQLite keeps the address of vfs_, and pAppData points back here, so the object must stay where
  // it was built.
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  void SetFull(bool full) { full_ = full; }
  bool full() const { return full_; }

 private:
  struct File {
    sqlite3_file base;
    FaultyDisk* disk;
    sqlite3_file* real;  // in the same allocation, after this struct
  };

  // The cast holds because base is the first member of File: both start at the same address.
  static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Of(f).real; }
  static bool Full(sqlite3_file* f) { return Of(f).disk->full_; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
    File& file = Of(f);
    file.disk = disk;
    file.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
    file.base.pMethods = nullptr;
    // The default system gets its own base_, not vfs, whose pAppData now points at this object.
    const int rc = disk->base_->xOpen(disk->base_, name, file.real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so the table is
    // installed by what the real file set and not by rc.
    if (file.real->pMethods) {
      // Copying first keeps iVersion, which tells SQLite how many of the entries it may call.
      disk->methods_ = *file.real->pMethods;
      disk->methods_.xClose = Close;
      disk->methods_.xWrite = Write;
      disk->methods_.xTruncate = Truncate;
      disk->methods_.xRead = Read;
      disk->methods_.xSync = Sync;
      disk->methods_.xFileSize = FileSize;
      disk->methods_.xLock = Lock;
      disk->methods_.xUnlock = Unlock;
      disk->methods_.xCheckReservedLock = CheckReservedLock;
      disk->methods_.xFileControl = FileControl;
      disk->methods_.xSectorSize = SectorSize;
      disk->methods_.xDeviceCharacteristics = DeviceCharacteristics;
      disk->methods_.xShmMap = ShmMap;
      disk->methods_.xShmLock = ShmLock;
      disk->methods_.xShmBarrier = ShmBarrier;
      disk->methods_.xShmUnmap = ShmUnmap;
      disk->methods_.xFetch = Fetch;
      disk->methods_.xUnfetch = Unfetch;
      file.base.pMethods = &disk->methods_;
    }
    return rc;
  }

  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); }
  static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return Full(f) ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), in, n, at);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
  static int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // With extend set the call fails before the default system is asked. Without it SQLite only
    // looks for a region that exists already, which takes no space.
    if (Full(f) && extend) return SQLITE_IOERR_SHMSIZE;
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
  static int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  // Atomic, so a test may flip it while another thread is using the database.
  std::atomic<bool> full_{false};
};

}  // namespace test_support
