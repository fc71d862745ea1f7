/*
 * Keeps one configuration behind a mutex, made on the first call of config() and again on the
 * first call after resetForTesting().
 */
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreConfig.h"

#include <mutex>

namespace {

struct Shared {
    std::mutex mutex;
    std::shared_ptr<WVWorkoutLibCoreConfig> config;
};

Shared& shared() {
    // Allocated and never deleted, so the mutex and the configuration stay usable while other
    // statics are destroyed at exit.
    static Shared* s = new Shared;
    return *s;
}

}  // namespace

std::shared_ptr<WVWorkoutLibCoreConfig> WVWorkoutLibCoreConfig::config() {
    std::lock_guard lock(shared().mutex);
    if (!shared().config) shared().config = std::make_shared<WVWorkoutLibCoreConfig>();
    return shared().config;
}

void WVWorkoutLibCoreConfig::resetForTesting() {
    std::lock_guard lock(shared().mutex);
    shared().config.reset();
}
