#include "platform/services/HealthStore.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/foundation/DispatchQueue.h"

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    bool available = true;
    bool allow = true;
    std::set<HealthQuantityType> allowed;
    std::vector<HealthQuantitySample> saved;
    size_t requests = 0;
};

State& state() {
    static State shared;
    return shared;
}

void complete(HealthStore::Completion completion, bool success, std::optional<Error> error) {
    if (!completion) return;
    DispatchQueue::global().async(
        [completion = std::move(completion), success, error = std::move(error)] { completion(success, error); });
}

}  // namespace

bool HealthStore::isHealthDataAvailable() {
    std::lock_guard lock(state().mutex);
    return state().available;
}

void HealthStore::requestAuthorization(const std::vector<HealthQuantityType>& shareTypes,
                                       const std::vector<HealthQuantityType>& /*readTypes*/, Completion completion) {
    {
        std::lock_guard lock(state().mutex);
        ++state().requests;
        if (state().allow) state().allowed.insert(shareTypes.begin(), shareTypes.end());
    }
    complete(std::move(completion), true, std::nullopt);
}

bool HealthStore::isSharingAuthorized(HealthQuantityType type) {
    std::lock_guard lock(state().mutex);
    return state().allowed.count(type) > 0;
}

void HealthStore::saveSample(const HealthQuantitySample& sample, Completion completion) {
    bool saved = false;
    {
        std::lock_guard lock(state().mutex);
        if (state().allowed.count(sample.type)) {
            state().saved.push_back(sample);
            saved = true;
        }
    }
    if (saved) {
        complete(std::move(completion), true, std::nullopt);
    } else {
        complete(std::move(completion), false,
                 Error(kErrorDomain, kErrorAuthorizationDenied, "Authorization to share the type is not determined"));
    }
}

void HealthStore::setHealthDataAvailable(bool available) {
    std::lock_guard lock(state().mutex);
    state().available = available;
}

void HealthStore::setAuthorizationAnswer(bool allow) {
    std::lock_guard lock(state().mutex);
    state().allow = allow;
}

std::vector<HealthQuantitySample> HealthStore::savedSamples() {
    std::lock_guard lock(state().mutex);
    return state().saved;
}

size_t HealthStore::authorizationRequestCount() {
    std::lock_guard lock(state().mutex);
    return state().requests;
}

void HealthStore::resetForTesting() {
    std::lock_guard lock(state().mutex);
    state().available = true;
    state().allow = true;
    state().allowed.clear();
    state().saved.clear();
    state().requests = 0;
}

}  // namespace platform
