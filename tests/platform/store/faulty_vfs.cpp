/*
 * Puts a wrapper around SQLite's default VFS that forwards file calls to the system's and refuses
 * growth while `full` is set. x_open has the system open its file in the space behind a File and
 * installs kMethods; from then on SQLite calls the x_ functions, which reach the real file through
 * of() and real(). Only x_write and x_shm_map look at the flag. The constructor sets the globals
 * before it registers the VFS, and since they are shared, just one FaultyVfs can live at a time.
 */
#include "faulty_vfs.h"

#include <sqlite3.h>

#include <cassert>
#include <cerrno>
#include <cstring>

namespace sk::test {
namespace {

// The callbacks receive no pointer to the FaultyVfs, so they find its flag here. It is null while
// none lives, and full() then answers false.
FaultyVfs* g_faults = nullptr;
sqlite3_vfs* g_system = nullptr;
// SQLite keeps the pointer it is given at registration, so this needs storage that outlasts the
// call.
sqlite3_vfs g_vfs;

// Our file first, the system's right behind it in the same allocation.
struct File {
  sqlite3_file base;
  // this + 1 is the first byte after the File. With 8-byte pointers the real file starts at byte 8
  // of the block SQLite allocated, which has room for both thanks to szOsFile.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// The cast holds because base is the first member; a field put before it would break every
// callback.
File* of(sqlite3_file* f) {
  return reinterpret_cast<File*>(f);
}
const sqlite3_io_methods& real_methods(sqlite3_file* f) {
  return *of(f)->real()->pMethods;
}
bool full() {
  return g_faults != nullptr && g_faults->full.load();
}

int x_close(sqlite3_file* f) {
  return real_methods(f).xClose(of(f)->real());
}
int x_read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return real_methods(f).xRead(of(f)->real(), out, amount, offset);
}
// The end of the write decides. In a file of 8192 bytes, 4096 bytes at offset 4096 end at 8192 and
// pass; at offset 8192 they would end at 12288 and get SQLITE_FULL. If the size cannot be read,
// the write goes to the system as usual.
int x_write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
  sqlite3_int64 size = 0;
  if (full() && real_methods(f).xFileSize(of(f)->real(), &size) == SQLITE_OK &&
      offset + amount > size) {
    errno = ENOSPC;
    return SQLITE_FULL;
  }
  return real_methods(f).xWrite(of(f)->real(), in, amount, offset);
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) {
  return real_methods(f).xTruncate(of(f)->real(), size);
}
int x_sync(sqlite3_file* f, int flags) {
  return real_methods(f).xSync(of(f)->real(), flags);
}
int x_file_size(sqlite3_file* f, sqlite3_int64* size) {
  return real_methods(f).xFileSize(of(f)->real(), size);
}
int x_lock(sqlite3_file* f, int level) {
  return real_methods(f).xLock(of(f)->real(), level);
}
int x_unlock(sqlite3_file* f, int level) {
  return real_methods(f).xUnlock(of(f)->real(), level);
}
int x_check_reserved_lock(sqlite3_file* f, int* out) {
  return real_methods(f).xCheckReservedLock(of(f)->real(), out);
}
int x_file_control(sqlite3_file* f, int op, void* arg) {
  return real_methods(f).xFileControl(of(f)->real(), op, arg);
}
int x_sector_size(sqlite3_file* f) {
  return real_methods(f).xSectorSize(of(f)->real());
}
int x_device_characteristics(sqlite3_file* f) {
  return real_methods(f).xDeviceCharacteristics(of(f)->real());
}
int x_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // A region already there maps as before; a new one needs room the full disk lacks.
  const int rc = real_methods(f).xShmMap(of(f)->real(), region, size, 0, out);
  // The call above asked with extend 0, which creates nothing: a missing region comes back as
  // SQLITE_OK with a null pointer. Only that answer, together with a caller who wants the region
  // made, goes on to the check for room.
  if (rc != SQLITE_OK || *out != nullptr || extend == 0) return rc;
  if (full()) {
    errno = ENOSPC;  // what SQLite reports as the system's reason
    return SQLITE_IOERR_SHMSIZE;
  }
  return real_methods(f).xShmMap(of(f)->real(), region, size, extend, out);
}
int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
  return real_methods(f).xShmLock(of(f)->real(), offset, n, flags);
}
void x_shm_barrier(sqlite3_file* f) {
  real_methods(f).xShmBarrier(of(f)->real());
}
int x_shm_unmap(sqlite3_file* f, int delete_flag) {
  return real_methods(f).xShmUnmap(of(f)->real(), delete_flag);
}
int x_fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return real_methods(f).xFetch(of(f)->real(), offset, amount, out);
}
int x_unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return real_methods(f).xUnfetch(of(f)->real(), offset, page);
}

// Version 3 tells SQLite that the shared memory calls, which WAL mode needs, and the fetch calls
// are present. They are forwarded, so the system's files must offer them too.
const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = x_close,
    .xRead = x_read,
    .xWrite = x_write,
    .xTruncate = x_truncate,
    .xSync = x_sync,
    .xFileSize = x_file_size,
    .xLock = x_lock,
    .xUnlock = x_unlock,
    .xCheckReservedLock = x_check_reserved_lock,
    .xFileControl = x_file_control,
    .xSectorSize = x_sector_size,
    .xDeviceCharacteristics = x_device_characteristics,
    .xShmMap = x_shm_map,
    .xShmLock = x_shm_lock,
    .xShmBarrier = x_shm_barrier,
    .xShmUnmap = x_shm_unmap,
    .xFetch = x_fetch,
    .xUnfetch = x_unfetch,
};

int x_open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out_flags) {
  File* file = of(f);
  file->base.pMethods = nullptr;
  // The system's xOpen gets its own VFS, not the wrapper passed in, because it may rely on its own
  // fields there.
  const int rc = g_system->xOpen(g_system, name, file->real(), flags, out_flags);
  // SQLite closes a file only when its methods are set.
  if (file->real()->pMethods != nullptr) file->base.pMethods = &kMethods;
  return rc;
}

}  // namespace

FaultyVfs::FaultyVfs() {
  assert(g_faults == nullptr && "one FaultyVfs at a time");
  g_system = sqlite3_vfs_find(nullptr);
  // The copy keeps the system's other functions, such as deleting and checking for files, so those
  // bypass the wrapper.
  g_vfs = *g_system;
  g_vfs.zName = "storekeeper-faulty";
  // SQLite allocates this many bytes for each open file. Without the sum the system would write
  // its part past the end of the block.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_system->szOsFile;
  g_vfs.xOpen = x_open;
  g_vfs.pNext = nullptr;
  g_faults = this;
  sqlite3_vfs_register(&g_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&g_vfs);
  sqlite3_vfs_register(g_system, 1);
  g_faults = nullptr;
}

}  // namespace sk::test
