/*
 * Holds the delegates, the network monitor and the stored configuration under one mutex, while the
 * chosen video type lives in the user defaults. The getters take a strong reference under the lock
 * and release the lock before the caller uses it. config() and networkStatus() build on those
 * getters and ask the delegate or the monitor anew on each call.
 */
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"

#include "platform/foundation/UserDefaults.h"

WVWorkoutLibCoreManager::WVWorkoutLibCoreManager() = default;

WVWorkoutLibCoreManager& WVWorkoutLibCoreManager::share() {
    // The initializer runs once even when threads race here. It works on the new manager directly,
    // because calling share() from inside it would re-enter the unfinished static.
    static WVWorkoutLibCoreManager* shared = [] {
        auto* manager = new WVWorkoutLibCoreManager();
        manager->observeNetwork();
        return manager;
    }();
    return *shared;
}

void WVWorkoutLibCoreManager::resetForTesting() {
    WVWorkoutLibCoreManager& manager = share();
    {
        // The inner scope ends this lock before observeNetwork(), which locks the same
        // non-recursive mutex and would otherwise deadlock.
        std::lock_guard lock(manager.mutex_);
        manager.coreDelegate_.reset();
        manager.workoutBaseDelegate_.reset();
        manager.config_.reset();
    }
    manager.observeNetwork();
}

std::shared_ptr<WVWorkoutLibCoreProtocol> WVWorkoutLibCoreManager::wv_coreDelegate() const {
    std::lock_guard lock(mutex_);
    return coreDelegate_.lock();
}

void WVWorkoutLibCoreManager::setWv_coreDelegate(platform::WeakRef<WVWorkoutLibCoreProtocol> delegate) {
    std::lock_guard lock(mutex_);
    coreDelegate_ = std::move(delegate);
}

std::shared_ptr<WVWorkoutLibProtocol> WVWorkoutLibCoreManager::wv_workoutBaseDelegate() const {
    std::lock_guard lock(mutex_);
    return workoutBaseDelegate_.lock();
}

void WVWorkoutLibCoreManager::setWv_workoutBaseDelegate(platform::WeakRef<WVWorkoutLibProtocol> delegate) {
    std::lock_guard lock(mutex_);
    workoutBaseDelegate_ = std::move(delegate);
}

std::shared_ptr<WVWorkoutLibCoreConfig> WVWorkoutLibCoreManager::config() const {
    // The lock is already released when the delegate is asked, so the host may call back into the
    // manager from workoutLibCoreConfig() without a deadlock.
    auto delegate = wv_coreDelegate();
    return delegate ? delegate->workoutLibCoreConfig() : nullptr;
}

void WVWorkoutLibCoreManager::setConfig(std::shared_ptr<WVWorkoutLibCoreConfig> config) {
    std::lock_guard lock(mutex_);
    config_ = std::move(config);
}

void WVWorkoutLibCoreManager::observeNetwork() {
    auto monitor = std::make_shared<WVNetReachability>();
    // Started before the lock is taken, so that mutex_ is not held while the platform's monitoring
    // code runs.
    monitor->observeNetWorking();
    std::lock_guard lock(mutex_);
    reachability_ = std::move(monitor);
}

std::shared_ptr<WVNetReachability> WVWorkoutLibCoreManager::reachability() const {
    std::lock_guard lock(mutex_);
    return reachability_;
}

int64_t WVWorkoutLibCoreManager::networkStatus() const {
    auto monitor = reachability();
    return monitor ? monitor->networkStatus() : WVNetReachability::kStatusUndetermined;
}

void WVWorkoutLibCoreManager::setUserSelectVideoType(int64_t type) {
    platform::UserDefaults::standardUserDefaults().setInteger(kUserVideoType, type);
}

int64_t WVWorkoutLibCoreManager::getUserSelectVideoType() const {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    return defaults.hasKey(kUserVideoType) ? defaults.integerForKey(kUserVideoType) : 0;
}

bool WVWorkoutLibCoreManager::isSelectVideoLivePerson() const {
    int64_t type = getUserSelectVideoType();
    // The unset value 0 gives false here, as do the animated types 3 and 4.
    return type == 1 || type == 2;
}
