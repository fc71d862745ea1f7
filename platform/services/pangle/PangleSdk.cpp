/*
 * Starts the simulated ad network from a copied configuration and tracks how far the start got.
 * One function-local static holds the state and the copy, and the query methods read it without a
 * lock, so callers must stay on the main thread. The state moves from NotStarted through Starting
 * to Ready, or straight to Failed when the app id is empty.
 */
#include "platform/services/pangle/PangleSdk.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/services/AdNetwork.h"

namespace platform::pangle {

namespace {

constexpr const char* kVersion = "1.0.0.0";

struct StartState {
    PangleInitializationState state = PangleInitializationState::NotStarted;
    std::optional<PangleConfig> config;
};

StartState& startState() {
    static StartState s;
    return s;
}

}  // namespace

std::shared_ptr<PangleConfig> PangleConfig::shared() {
    static auto config = std::make_shared<PangleConfig>();
    return config;
}

void PangleSdk::startWithConfig(const std::shared_ptr<PangleConfig>& config, StartCompletion completion) {
    // Taken by value, so assigning new fields on the caller's object after the start does not
    // alter what startedConfig returns. A start that fails is recorded too.
    PangleConfig used = config ? *config : *PangleConfig::shared();
    startState().config = used;
    if (used.appID.empty()) {
        startState().state = PangleInitializationState::Failed;
        // Queued rather than called directly, so the completion runs after this method has
        // returned.
        DispatchQueue::main().async([completion] {
            if (completion) completion(false, Error(kAdErrorDomain, kAdErrorInvalidRequest, "The app id is empty."));
        });
        return;
    }
    startState().state = PangleInitializationState::Starting;
    AdNetwork::shared().start([completion](const Dict&) {
        startState().state = PangleInitializationState::Ready;
        if (completion) completion(true, std::nullopt);
    });
}

std::string PangleSdk::sdkVersion() { return kVersion; }

PangleInitializationState PangleSdk::initializationState() { return startState().state; }

std::optional<PangleConfig> PangleSdk::startedConfig() { return startState().config; }

void PangleSdk::resetForTesting() {
    // The shared configuration is overwritten in place, so pointers already obtained from shared()
    // see the defaults as well.
    startState() = {};
    *PangleConfig::shared() = PangleConfig();
}

std::string pangleRequestClassName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen: return "PangleAppOpenRequest";
        case AdFormat::Interstitial: return "PangleInterstitialRequest";
        case AdFormat::Native: return "PangleNativeRequest";
        case AdFormat::Rewarded: return "PangleRewardedRequest";
        case AdFormat::Banner: return "PangleBannerRequest";
    }
    return "PangleRequest";
}

std::shared_ptr<PangleBannerRequest> PangleBannerRequest::requestWithBannerSize(AdSize size) {
    auto request = std::make_shared<PangleBannerRequest>();
    request->adSize = size;
    return request;
}

}  // namespace platform::pangle
