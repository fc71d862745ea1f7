#pragma once
// TrackingManager: the app-tracking permission (the platform's ATTrackingManager), and
// AdvertisingIdentifierManager: the advertising identifier that goes with it.
//
// The status starts NotDetermined. requestTrackingAuthorization() asks the user once: the prompt's screen is
// installed with setPresenter() by the layer that draws it (it calls answer(allow)); without one the scripted
// answer is taken after its latency. The answer is kept in the sandbox, so later requests answer at once with
// it and show nothing. Like the platform, the completion comes on a background queue, not the main queue.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/foundation/Uuid.h"

namespace platform {

// The raw values of the platform's ATTrackingManagerAuthorizationStatus.
enum class TrackingAuthorizationStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class TrackingManager {
public:
    using Completion = std::function<void(TrackingAuthorizationStatus)>;
    using Presenter = std::function<void(std::function<void(bool allow)> answer)>;

    // trackingAuthorizationStatus
    static TrackingAuthorizationStatus trackingAuthorizationStatus();
    // requestTrackingAuthorizationWithCompletionHandler:
    static void requestTrackingAuthorization(Completion completion);

    // The stand-in: the prompt's screen, or the answer taken without one (Denied unless set).
    static void setPresenter(Presenter presenter);
    static void setScriptedAnswer(TrackingAuthorizationStatus answer, double latency = 0);
    // The status as the system's settings set it (Restricted, or a change made there later).
    static void setStatus(TrackingAuthorizationStatus status);
    // How many prompts were shown.
    static size_t promptCount();

    // Drops the presenter, the script and the count; the status is read from the sandbox again.
    static void resetForTesting();
};

class AdvertisingIdentifierManager {
public:
    // advertisingIdentifier: a random identifier kept in the sandbox, and all zeros unless tracking is
    // authorised.
    static Uuid advertisingIdentifier();
    static std::string advertisingIdentifierString() { return advertisingIdentifier().string(); }
    // isAdvertisingTrackingEnabled
    static bool isAdvertisingTrackingEnabled();
};

}  // namespace platform
