#include "platform/services/Reachability.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/foundation/DispatchQueue.h"

namespace platform {

struct Reachability::State {
    mutable std::mutex mutex;
    bool monitoring = false;
    ReachabilityStatus status = ReachabilityStatus::Unknown;
    ChangeBlock block;
    // Bumped by every start and stop, so that a report queued before a stop does not arrive after it.
    uint64_t generation = 0;
};

namespace {

std::atomic<ReachabilityStatus> deviceStatus{ReachabilityStatus::ReachableViaWiFi};

struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<Reachability>> monitors;
    std::shared_ptr<Reachability> shared;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

Reachability::Reachability() : state_(std::make_shared<State>()) {}
Reachability::~Reachability() = default;

std::shared_ptr<Reachability> Reachability::sharedManager() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (!r.shared) r.shared = std::make_shared<Reachability>();
    return r.shared;
}

std::shared_ptr<Reachability> Reachability::manager() { return std::make_shared<Reachability>(); }

void Reachability::startMonitoring() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->monitoring) return;
        state_->monitoring = true;
        ++state_->generation;
    }
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        std::erase_if(r.monitors, [](const auto& w) { return w.expired(); });
        r.monitors.push_back(std::static_pointer_cast<Reachability>(shared_from_this()));
    }
    report(networkStatus());
}

void Reachability::stopMonitoring() {
    std::lock_guard lock(state_->mutex);
    state_->monitoring = false;
    ++state_->generation;
}

bool Reachability::isMonitoring() const {
    std::lock_guard lock(state_->mutex);
    return state_->monitoring;
}

ReachabilityStatus Reachability::networkReachabilityStatus() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

bool Reachability::isReachable() const { return isReachableViaWWAN() || isReachableViaWiFi(); }
bool Reachability::isReachableViaWWAN() const {
    return networkReachabilityStatus() == ReachabilityStatus::ReachableViaWWAN;
}
bool Reachability::isReachableViaWiFi() const {
    return networkReachabilityStatus() == ReachabilityStatus::ReachableViaWiFi;
}

void Reachability::setReachabilityStatusChangeBlock(ChangeBlock block) {
    std::lock_guard lock(state_->mutex);
    state_->block = std::move(block);
}

void Reachability::report(ReachabilityStatus status) {
    uint64_t generation;
    {
        std::lock_guard lock(state_->mutex);
        generation = state_->generation;
    }
    std::weak_ptr<State> weak = state_;
    DispatchQueue::main().async([weak, generation, status] {
        auto state = weak.lock();
        if (!state) return;
        ChangeBlock block;
        {
            std::lock_guard lock(state->mutex);
            if (!state->monitoring || state->generation != generation) return;
            state->status = status;
            block = state->block;
        }
        if (block) block(status);
    });
}

ReachabilityStatus Reachability::networkStatus() { return deviceStatus.load(); }

void Reachability::setNetworkStatus(ReachabilityStatus status) {
    if (deviceStatus.exchange(status) == status) return;
    std::vector<std::shared_ptr<Reachability>> monitors;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        std::erase_if(r.monitors, [](const auto& w) { return w.expired(); });
        for (const auto& w : r.monitors) {
            if (auto m = w.lock()) monitors.push_back(std::move(m));
        }
    }
    for (const auto& m : monitors) {
        if (m->isMonitoring()) m->report(status);
    }
}

void Reachability::resetForTesting() {
    deviceStatus = ReachabilityStatus::ReachableViaWiFi;
    std::vector<std::shared_ptr<Reachability>> monitors;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        for (const auto& w : r.monitors) {
            if (auto m = w.lock()) monitors.push_back(std::move(m));
        }
        r.monitors.clear();
        r.shared.reset();
    }
    for (const auto& m : monitors) m->stopMonitoring();
}

}  // namespace platform
