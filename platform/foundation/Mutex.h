#pragma once
// Locks: Mutex and RecursiveMutex (the platform's NSLock and NSRecursiveLock; a class-wide lock is a static
// one of these), and Synchronized, the scope lock on one object (the platform's @synchronized): a recursive
// lock per object identity, so nested scopes on one object on one thread do not deadlock.
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/foundation/Object.h"

namespace platform {

using Mutex = std::mutex;
using RecursiveMutex = std::recursive_mutex;

class Synchronized {
public:
    explicit Synchronized(const Object& object);
    ~Synchronized();
    Synchronized(const Synchronized&) = delete;
    Synchronized& operator=(const Synchronized&) = delete;

private:
    uint64_t serial_;
    std::shared_ptr<RecursiveMutex> lock_;
};

}  // namespace platform
