/*
 * Translates the platform's reachability reports into the libraries' own numbers:
 * observeNetWorking installs a handler that runs each report through statusNumber and stores the
 * result in the atomic networkStatus_, which readers load without a lock.
 */
#include "app/shell/WVWorkoutLibCore/WVNetReachability.h"

#include <optional>

#include "platform/foundation/WeakRef.h"

std::optional<int64_t> WVNetReachability::statusNumber(platform::ReachabilityStatus status) {
    switch (status) {
        case platform::ReachabilityStatus::Unknown: return kStatusUndetermined;
        case platform::ReachabilityStatus::NotReachable: return kStatusNotReachable;
        case platform::ReachabilityStatus::ReachableViaWWAN: return kStatusCellular;
        case platform::ReachabilityStatus::ReachableViaWiFi: return kStatusWiFi;
    }
    // Reached by a value outside the four named ones; the handler then leaves networkStatus_ at
    // its last number.
    return std::nullopt;
}

void WVNetReachability::observeNetWorking() {
    netWorkingManager_ = platform::Reachability::sharedManager();
    platform::WeakRef<WVNetReachability> weakSelf = platform::weakFrom(this);
    netWorkingManager_->setReachabilityStatusChangeBlock([weakSelf](platform::ReachabilityStatus status) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto number = statusNumber(status)) self->networkStatus_.store(*number);
    });
    // Started after the handler is in place, so that the first report is not missed.
    netWorkingManager_->startMonitoring();
}
