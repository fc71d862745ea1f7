#pragma once
// What the simulated ad network does for one ad unit, and the small values its ads carry.
//
// Error domain kAdErrorDomain, codes:
//   kAdErrorInvalidRequest   an empty ad unit id
//   kAdErrorNoFill           no ad to show (the script says no fill)
//   kAdErrorNetworkError     no network (Reachability), or the network is scripted unavailable
//   kAdErrorInternalError    a scripted failure without its own error
//   kAdErrorAdAlreadyUsed    a full-screen ad shown once is shown again
//   kAdErrorAdExpired        a full-screen ad past its lifetime is shown
//   kAdErrorAnotherAdShowing a full-screen ad is shown while another is on screen
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/Error.h"

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, Native };

// "banner", "interstitial", "rewarded", "app open", "native".
const char* adFormatName(AdFormat format);

inline constexpr const char* kAdErrorDomain = "AdNetworkErrorDomain";
inline constexpr int64_t kAdErrorInvalidRequest = 0;
inline constexpr int64_t kAdErrorNoFill = 1;
inline constexpr int64_t kAdErrorNetworkError = 2;
inline constexpr int64_t kAdErrorInternalError = 3;
inline constexpr int64_t kAdErrorAdAlreadyUsed = 19;
inline constexpr int64_t kAdErrorAdExpired = 20;
inline constexpr int64_t kAdErrorAnotherAdShowing = 21;

// App-open ads can be shown for four hours after they loaded.
inline constexpr double kAppOpenAdLifetime = 4 * 3600;

// The revenue of one impression (the paid event): amount, currency and how precise it is.
struct AdValue {
    enum class Precision : int { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    double value = 0;
    std::string currencyCode = "USD";
    Precision precision = Precision::Estimated;
};

struct AdReward {
    std::string type = "coins";
    double amount = 1;
};

// Which network served the ad, as the response information tells it.
struct AdResponseInfo {
    std::string responseIdentifier;
    std::string adSourceName = "Simulated Network";
    std::string adSourceInstanceName = "Simulated Network (default)";
    std::string adapterClassName = "SimulatedNetworkAdapter";
};

// A native ad's assets.
struct NativeAdAssets {
    std::string headline = "Test ad";
    std::string body = "An ad from the simulated network.";
    std::string callToAction = "Open";
    std::string advertiser = "Simulated Advertiser";
    std::string store;
    std::string price;
    std::optional<double> starRating = std::nullopt;
    bool hasVideoContent = false;
    // The main media's width over its height.
    double mediaAspectRatio = 1.91;
    // Where the icon image is (empty: none).
    std::string iconURL = {};
    // A line of social proof some networks show ("12 friends like this"; empty: none).
    std::string socialContext = {};
};

// A unit served through the first network's mediation: its SDK creates the custom event class of this name
// and hands it the server parameter and label (a rewarded adapter gets them as the "parameter" and "label"
// settings of its credentials, which also carry the format).
struct AdCustomEvent {
    std::string className;
    std::string serverParameter;
    std::string label = {};
    AdFormat format = AdFormat::Banner;
};

struct AdScript {
    bool fill = true;
    // Seconds from the load call to its answer, on the run loop's clock.
    double loadDelay = 0;
    // The answer comes inside the load call itself (as some networks fail a request at once).
    bool synchronous = false;
    // A failure other than no fill.
    std::optional<Error> loadError = std::nullopt;
    // Seconds a loaded full-screen ad stays usable; none: the format's own (app open four hours, else no limit).
    std::optional<double> lifetime = std::nullopt;
    // The ad's delegate hears adDidExpire when the lifetime ends before it was shown.
    bool reportsExpiry = false;
    // Showing fails with this error (delegate: adDidFailToPresentFullScreenContent, at once).
    std::optional<Error> presentError = std::nullopt;
    // A paid event with every impression.
    std::optional<AdValue> paidValue = std::nullopt;
    AdReward reward;
    // A rewarded ad that is closed gives its reward first (it was watched to the end).
    bool rewardOnClose = true;
    // Without a full-screen screen installed, a shown ad closes itself after this many seconds.
    std::optional<double> closeAfter = std::nullopt;
    NativeAdAssets nativeAssets;
    // The native loader answers with neither an ad nor an error.
    bool nativeWithoutAd = false;
    AdResponseInfo responseInfo;
    // Served by a custom event instead of an ad of the network's own (none: the network's own ad).
    std::optional<AdCustomEvent> customEvent = std::nullopt;

    static AdScript filled(double delay = 0) {
        AdScript s;
        s.loadDelay = delay;
        return s;
    }
    static AdScript noFill(double delay = 0) {
        AdScript s;
        s.fill = false;
        s.loadDelay = delay;
        return s;
    }
};

}  // namespace platform
