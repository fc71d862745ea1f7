#include "platform/foundation/Mutex.h"

#include <unordered_map>

namespace platform {

namespace {

// The locks of objects inside a synchronized scope now, with how many scopes hold each.
struct Table {
    std::mutex mutex;
    std::unordered_map<uint64_t, std::pair<std::shared_ptr<RecursiveMutex>, size_t>> locks;
};

Table& table() {
    static Table* t = new Table();
    return *t;
}

}  // namespace

Synchronized::Synchronized(const Object& object) : serial_(object.serial()) {
    {
        std::lock_guard guard(table().mutex);
        auto& slot = table().locks[serial_];
        if (!slot.first) slot.first = std::make_shared<RecursiveMutex>();
        ++slot.second;
        lock_ = slot.first;
    }
    lock_->lock();
}

Synchronized::~Synchronized() {
    lock_->unlock();
    std::lock_guard guard(table().mutex);
    auto it = table().locks.find(serial_);
    if (it != table().locks.end() && --it->second.second == 0) table().locks.erase(it);
}

}  // namespace platform
