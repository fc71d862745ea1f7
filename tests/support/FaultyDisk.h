#pragma once
// A disk that fills up on command: while a FaultyDisk is alive, SQLite opens its files through a layer over
// the system's own that passes everything through, except that writes fail with "database or disk is full"
// once full(true) is called, or once the writes that fullAfter(n) lets through are used up, as they would on a
// device with no room left.
#include <atomic>

struct sqlite3_vfs;

namespace testsupport {

class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void full(bool isFull) {
        full_ = isFull;
        budget_ = -1;
    }
    // Lets the next `writes` writes through, then refuses every further one.
    void fullAfter(int writes) { budget_ = writes; }
    // Writes refused since the disk filled up.
    int refusedWrites() const { return refused_; }

    static FaultyDisk* current;
    std::atomic<bool> full_{false};
    std::atomic<int> refused_{0};
    std::atomic<int> budget_{-1};  // writes still let through; -1: no limit
    sqlite3_vfs* system = nullptr;
};

}  // namespace testsupport
