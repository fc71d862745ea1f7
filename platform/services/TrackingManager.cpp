#include "platform/services/TrackingManager.h"

#include <mutex>

#include "platform/foundation/DispatchQueue.h"
#include "platform/services/ServiceStateFile.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

namespace {

struct TrackingState {
    std::mutex mutex;
    ServiceStateFile file{"Tracking"};
    TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NotDetermined;
    std::string identifier;
    TrackingManager::Presenter presenter;
    TrackingAuthorizationStatus answer = TrackingAuthorizationStatus::Denied;
    double latency = 0;
    size_t prompts = 0;
    bool prompting = false;
    std::vector<TrackingManager::Completion> waiting;

    // Caller holds the mutex.
    void load() {
        auto stored = file.loadIfSandboxChanged();
        if (!stored) return;
        int64_t s = stored->get("status").integerValue();
        status = static_cast<TrackingAuthorizationStatus>(s >= 0 && s <= 3 ? s : 0);
        identifier = stored->get("advertisingIdentifier").stringValue();
        if (!Uuid::parse(identifier)) {
            identifier = Uuid::random().string();
            save();
        }
    }
    void save() const {
        file.write(Dict{{"status", static_cast<int64_t>(status)}, {"advertisingIdentifier", identifier}});
    }
};

TrackingState& trackingState() {
    static TrackingState* s = new TrackingState;
    return *s;
}

// Answers every waiting request on a background queue, as the platform does.
void settle(TrackingAuthorizationStatus status) {
    std::vector<TrackingManager::Completion> waiting;
    {
        auto& s = trackingState();
        std::lock_guard lock(s.mutex);
        s.load();
        s.status = status;
        s.prompting = false;
        s.save();
        waiting.swap(s.waiting);
    }
    for (auto& completion : waiting) {
        DispatchQueue::global().async([completion, status] {
            if (completion) completion(status);
        });
    }
}

}  // namespace

TrackingAuthorizationStatus TrackingManager::trackingAuthorizationStatus() {
    auto& s = trackingState();
    std::lock_guard lock(s.mutex);
    s.load();
    return s.status;
}

void TrackingManager::requestTrackingAuthorization(Completion completion) {
    auto& s = trackingState();
    Presenter presenter;
    TrackingAuthorizationStatus answer;
    double latency;
    {
        std::lock_guard lock(s.mutex);
        s.load();
        if (s.status != TrackingAuthorizationStatus::NotDetermined) {
            TrackingAuthorizationStatus status = s.status;
            DispatchQueue::global().async([completion, status] {
                if (completion) completion(status);
            });
            return;
        }
        s.waiting.push_back(std::move(completion));
        // One prompt at a time; a second request waits for the same answer.
        if (s.prompting) return;
        s.prompting = true;
        ++s.prompts;
        presenter = s.presenter;
        answer = s.answer;
        latency = s.latency;
    }
    if (presenter) {
        DispatchQueue::main().async([presenter] {
            presenter([](bool allow) {
                settle(allow ? TrackingAuthorizationStatus::Authorized : TrackingAuthorizationStatus::Denied);
            });
        });
    } else {
        detail::deliverOnMain(latency, [answer] { settle(answer); });
    }
}

void TrackingManager::setPresenter(Presenter presenter) {
    auto& s = trackingState();
    std::lock_guard lock(s.mutex);
    s.presenter = std::move(presenter);
}

void TrackingManager::setScriptedAnswer(TrackingAuthorizationStatus answer, double latency) {
    auto& s = trackingState();
    std::lock_guard lock(s.mutex);
    s.answer = answer;
    s.latency = latency;
}

void TrackingManager::setStatus(TrackingAuthorizationStatus status) {
    auto& s = trackingState();
    std::lock_guard lock(s.mutex);
    s.load();
    s.status = status;
    s.save();
}

size_t TrackingManager::promptCount() {
    auto& s = trackingState();
    std::lock_guard lock(s.mutex);
    return s.prompts;
}

void TrackingManager::resetForTesting() {
    auto& s = trackingState();
    std::lock_guard lock(s.mutex);
    s.file.forget();
    s.status = TrackingAuthorizationStatus::NotDetermined;
    s.identifier.clear();
    s.presenter = {};
    s.answer = TrackingAuthorizationStatus::Denied;
    s.latency = 0;
    s.prompts = 0;
    s.prompting = false;
    s.waiting.clear();
}

Uuid AdvertisingIdentifierManager::advertisingIdentifier() {
    auto& s = trackingState();
    std::lock_guard lock(s.mutex);
    s.load();
    if (s.status != TrackingAuthorizationStatus::Authorized) return Uuid();
    if (s.identifier.empty()) {
        s.identifier = Uuid::random().string();
        s.save();
    }
    return Uuid::parse(s.identifier).value_or(Uuid());
}

bool AdvertisingIdentifierManager::isAdvertisingTrackingEnabled() {
    return TrackingManager::trackingAuthorizationStatus() == TrackingAuthorizationStatus::Authorized;
}

}  // namespace platform
