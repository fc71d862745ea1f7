#include "platform/services/ConsentInformation.h"

#include <mutex>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/Reachability.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

namespace {

constexpr const char* kStatusKey = "UMPConsentStatus";
constexpr const char* kFormStatusKey = "UMPConsentFormStatus";

struct ConsentState {
    std::mutex mutex;
    ConsentInformation::Script script;
    std::vector<ConsentRequestParameters> calls;
    std::optional<ConsentChoice> lastChoice;
};

ConsentState& consentState() {
    static ConsentState* s = new ConsentState;
    return *s;
}

template <class E>
E storedEnum(const char* key, int max) {
    int64_t v = UserDefaults::standardUserDefaults().integerForKey(key);
    return static_cast<E>(v >= 0 && v <= max ? v : 0);
}

void storeConsent(ConsentStatus status, ConsentFormStatus form) {
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.setInteger(kStatusKey, static_cast<int64_t>(status));
    defaults.setInteger(kFormStatusKey, static_cast<int64_t>(form));
}

}  // namespace

ConsentInformation& ConsentInformation::sharedInstance() {
    static ConsentInformation* instance = new ConsentInformation;
    return *instance;
}

ConsentStatus ConsentInformation::consentStatus() const { return storedEnum<ConsentStatus>(kStatusKey, 3); }

ConsentFormStatus ConsentInformation::formStatus() const { return storedEnum<ConsentFormStatus>(kFormStatusKey, 2); }

bool ConsentInformation::canRequestAds() const {
    ConsentStatus s = consentStatus();
    return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
}

void ConsentInformation::requestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion completion) {
    Script script;
    {
        auto& s = consentState();
        std::lock_guard lock(s.mutex);
        s.calls.push_back(parameters);
        script = s.script;
    }
    bool offline = Reachability::isOffline();
    detail::deliverOnMain(script.latency, [this, script, offline, completion] {
        std::optional<Error> error = script.updateError;
        if (!error && offline) {
            error = Error(kConsentRequestErrorDomain, kConsentRequestErrorNetwork,
                          "The Internet connection appears to be offline.");
        }
        if (!error) {
            ConsentStatus now = consentStatus();
            ConsentStatus next = !script.consentRequired          ? ConsentStatus::NotRequired
                                 : now == ConsentStatus::Obtained ? ConsentStatus::Obtained
                                                                  : ConsentStatus::Required;
            storeConsent(next, script.consentRequired ? ConsentFormStatus::Available : ConsentFormStatus::Unavailable);
        }
        if (completion) completion(error);
    });
}

void ConsentInformation::reset() {
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(kStatusKey);
    defaults.removeObjectForKey(kFormStatusKey);
}

void ConsentInformation::applyChoice(ConsentChoice choice) {
    {
        auto& s = consentState();
        std::lock_guard lock(s.mutex);
        s.lastChoice = choice;
    }
    if (choice != ConsentChoice::Dismiss) storeConsent(ConsentStatus::Obtained, formStatus());
}

void ConsentInformation::setScript(Script script) {
    auto& s = consentState();
    std::lock_guard lock(s.mutex);
    s.script = std::move(script);
}

ConsentInformation::Script ConsentInformation::script() const {
    auto& s = consentState();
    std::lock_guard lock(s.mutex);
    return s.script;
}

std::vector<ConsentRequestParameters> ConsentInformation::updateCalls() const {
    auto& s = consentState();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

std::optional<ConsentChoice> ConsentInformation::lastChoice() const {
    auto& s = consentState();
    std::lock_guard lock(s.mutex);
    return s.lastChoice;
}

void ConsentInformation::resetForTesting() {
    {
        auto& s = consentState();
        std::lock_guard lock(s.mutex);
        s.script = {};
        s.calls.clear();
        s.lastChoice.reset();
    }
    ConsentForm::resetForTesting();
}

}  // namespace platform
