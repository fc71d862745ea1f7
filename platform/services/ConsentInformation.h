#pragma once
// ConsentInformation: the user's ad-consent state (the platform's User Messaging Platform consent
// information), with ConsentForm for the form that asks.
//
// Status: Unknown until the first update; the update asks the service whether the user's region needs consent
// (scripted here): Required when it does and the user has not chosen yet, Obtained once the user chose in the
// form (either way), NotRequired when the region needs none. The form is available only while consent is
// required. The state is kept in the standard user defaults, as the service keeps it, so it lasts between
// launches and goes with the app's own reset of its defaults.
//
// Every answer comes on the main queue, after the script's latency on the run loop's clock. Without a network
// (Reachability) updates and form loads fail. Calls are recorded.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/services/Error.h"

namespace platform {

// The raw values of the platform's consent status and form status.
enum class ConsentStatus : int { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };
enum class ConsentFormStatus : int { Unknown = 0, Available = 1, Unavailable = 2 };
// What the user does in the form.
enum class ConsentChoice { Consent, DoNotConsent, Dismiss };

inline constexpr const char* kConsentRequestErrorDomain = "ConsentRequestErrorDomain";
inline constexpr const char* kConsentFormErrorDomain = "ConsentFormErrorDomain";
inline constexpr int64_t kConsentRequestErrorInternal = 1;
inline constexpr int64_t kConsentRequestErrorNetwork = 3;
inline constexpr int64_t kConsentFormErrorInternal = 5;
inline constexpr int64_t kConsentFormErrorAlreadyUsed = 6;
inline constexpr int64_t kConsentFormErrorUnavailable = 7;

struct ConsentRequestParameters {
    // tagForUnderAgeOfConsent
    bool tagForUnderAgeOfConsent = false;
};

class ConsentInformation {
public:
    using Completion = std::function<void(const std::optional<Error>&)>;

    struct Script {
        // Whether the service finds that the user's region needs consent.
        bool consentRequired = false;
        std::optional<Error> updateError = std::nullopt;
        std::optional<Error> formLoadError = std::nullopt;
        // The form's outcome when no form screen is installed (ConsentForm::setPresenter).
        ConsentChoice choice = ConsentChoice::Consent;
        std::optional<Error> presentError = std::nullopt;
        // Seconds before each answer.
        double latency = 0;
    };

    static ConsentInformation& sharedInstance();

    ConsentStatus consentStatus() const;
    ConsentFormStatus formStatus() const;
    // canRequestAds: NotRequired or Obtained.
    bool canRequestAds() const;

    // requestConsentInfoUpdateWithParameters:completionHandler:
    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion completion);
    // reset: back to Unknown, as on a fresh install.
    void reset();

    // The stand-in's service.
    void setScript(Script script);
    Script script() const;
    std::vector<ConsentRequestParameters> updateCalls() const;
    // The choice the user made in the last form shown, if any.
    std::optional<ConsentChoice> lastChoice() const;

    // Drops the script and the record; the status is read from the defaults again.
    static void resetForTesting();

    // ConsentForm's side.
    void applyChoice(ConsentChoice choice);

private:
    ConsentInformation() = default;
};

}  // namespace platform
