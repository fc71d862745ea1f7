/*
 * Holds the one installed sync engine for the whole process and guards it with a mutex.
 */
#include "app/Guide/VeskGuideAccountSync.h"

#include <mutex>

namespace {
std::mutex& syncMutex() {
    static std::mutex mutex;
    return mutex;
}
// Call only with syncMutex held, because the reference returned is to the shared pointer itself.
std::shared_ptr<VeskGuideAccountSync>& installed() {
    static std::shared_ptr<VeskGuideAccountSync> sync;
    return sync;
}
}  // namespace

std::shared_ptr<VeskGuideAccountSync> VeskGuideAccountSync::current() {
    std::lock_guard lock(syncMutex());
    static const auto fallback = std::make_shared<VeskGuideAccountSync>();
    return installed() ? installed() : fallback;
}

// Callers that already hold the previous engine keep it alive and go on using it.
void VeskGuideAccountSync::install(std::shared_ptr<VeskGuideAccountSync> sync) {
    std::lock_guard lock(syncMutex());
    installed() = std::move(sync);
}
