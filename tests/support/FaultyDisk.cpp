#include "tests/support/FaultyDisk.h"

#include <sqlite3.h>

#include <algorithm>

namespace testsupport {

FaultyDisk* FaultyDisk::current = nullptr;

namespace {

// Our file, with the system's file right behind it in the same allocation.
struct File {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }
const sqlite3_io_methods* methods(sqlite3_file* f) { return real(f)->pMethods; }

int xClose(sqlite3_file* f) { return methods(f)->xClose(real(f)); }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return methods(f)->xRead(real(f), p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    if (FaultyDisk* disk = FaultyDisk::current) {
        if (disk->full_ || disk->budget_ == 0) {
            ++disk->refused_;
            return SQLITE_FULL;
        }
        if (disk->budget_ > 0) --disk->budget_;
    }
    return methods(f)->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return methods(f)->xTruncate(real(f), size); }
int xSync(sqlite3_file* f, int flags) { return methods(f)->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return methods(f)->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int l) { return methods(f)->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return methods(f)->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return methods(f)->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return methods(f)->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return methods(f)->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return methods(f)->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return methods(f)->xShmMap(real(f), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return methods(f)->xShmLock(real(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { methods(f)->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return methods(f)->xShmUnmap(real(f), deleteFlag); }

// No memory-mapped reads, so that every page goes through the calls above.
const sqlite3_io_methods kMethods = {2,        xClose,      xRead,          xWrite,           xTruncate,
                                     xSync,    xFileSize,   xLock,          xUnlock,          xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier,  xShmUnmap,   nullptr,        nullptr};

sqlite3_vfs gVfs;

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* system = FaultyDisk::current->system;
    auto* file = reinterpret_cast<File*>(f);
    int rc = system->xOpen(system, name, file->real(), flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK && file->real()->pMethods ? &kMethods : nullptr;
    return rc;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    system = sqlite3_vfs_find(nullptr);
    current = this;
    gVfs = *system;
    gVfs.zName = "vesk-faulty-disk";
    gVfs.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
    gVfs.xOpen = xOpen;
    gVfs.pNext = nullptr;
    sqlite3_vfs_register(&gVfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_register(system, 1);
    sqlite3_vfs_unregister(&gVfs);
    current = nullptr;
}

}  // namespace testsupport
