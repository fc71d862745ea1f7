#pragma once
// The first network's rewarded mediation adapter: an app class the SDK creates by name (ClassRegistry) to
// serve a rewarded unit whose script names it, as custom events do (CustomEvent.h).
//
// Its class operations (versions, extras class, set-up) are asked of an instance the SDK makes for the asking,
// so they read no state of the instance. MobileAds' start sets up every adapter class the network's standing
// scripts name, once per start, with the credentials of all those scripts (each: the format and the settings
// "parameter", the server parameter, and "label" when there is one); the start's adapter statuses carry
// each one's outcome and versions, and the start completes once every set-up has answered.
//
// A load gets the credentials of the unit's script and the extras object the app's request registered for
// the adapter's extras class; the adapter answers with the ad it loaded (or the error) and keeps the callback
// object that answer returns (weakly: the SDK holds it for the ad's life). The SDK tells the app's
// full-screen content delegate what the callback object hears.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"
#include "platform/services/admob/MobileAds.h"

namespace platform::admob {

struct MediationCredentials {
    AdFormat format = AdFormat::Rewarded;
    // "parameter": the server parameter; "label" when the mediation set-up gave one.
    Dict settings;
};

struct MediationServerConfiguration {
    std::vector<MediationCredentials> credentials;
};

struct MediationRewardedAdConfiguration {
    MediationCredentials credentials;
    // The extras object of the adapter's extras class registered on the app's request (none when not).
    std::shared_ptr<Object> extras;
};

// The SDK's callback object of a loaded rewarded ad.
class MediationRewardedAdEventDelegate {
public:
    virtual ~MediationRewardedAdEventDelegate() = default;
    virtual void willPresentFullScreenView() = 0;
    virtual void didStartVideo() = 0;
    virtual void reportImpression() = 0;
    virtual void didEndVideo() = 0;
    virtual void willDismissFullScreenView() = 0;
    virtual void didDismissFullScreenView() = 0;
    virtual void didFailToPresentWithError(const Error& error) = 0;
    virtual void didRewardUser() = 0;
};

// A rewarded ad loaded by an adapter: the SDK shows it when the app presents the ad it was served.
class MediationRewardedAd {
public:
    virtual ~MediationRewardedAd() = default;
    virtual void presentFromViewController(const std::shared_ptr<Object>& viewController) = 0;
};

// Answered once: the ad (no error) or the error (no ad); returns the callback object (none after an error).
using MediationRewardedLoadCompletion = std::function<std::shared_ptr<MediationRewardedAdEventDelegate>(
    std::shared_ptr<MediationRewardedAd> ad, const std::optional<Error>& error)>;

class MediationAdapter {
public:
    using SetUpCompletion = std::function<void(const std::optional<Error>& error)>;

    virtual ~MediationAdapter() = default;
    // Class operations.
    virtual VersionNumber adSDKVersion() const = 0;
    virtual VersionNumber adapterVersion() const = 0;
    // The class name of the extras objects it reads from requests (empty: none).
    virtual std::string networkExtrasClass() const = 0;
    virtual void setUpWithConfiguration(const MediationServerConfiguration& configuration,
                                        SetUpCompletion completion) = 0;

    virtual void loadRewardedAdForAdConfiguration(const MediationRewardedAdConfiguration& configuration,
                                                  MediationRewardedLoadCompletion completion) = 0;
};

}  // namespace platform::admob
