#pragma once
// The ad networks' start-up and the identifiers it needs, and the pick of a self-promotion.
//
// initAdsSDKConfig starts the networks in their order (AdMob, myTarget, Vungle, Meta, Pangle, InMobi) through
// their start-up classes, each made by name from the class registry: a network whose start-up class is not
// registered is skipped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/RBSelfNativeAd.h"
#include "platform/foundation/Value.h"

class WVAdsInitManager {
public:
    // The start-up classes initAdsSDKConfig runs, in order.
    static const std::vector<std::string>& startUpClassNames();
    // A promoted app is offered until it was shown this often.
    static constexpr int64_t kSelfAdShowLimit = 10;

    static WVAdsInitManager& shareManger();
    static void resetForTesting();

    // 0 while AdMob starts, 1 once it reported its start (set by the Google start-up classes).
    int64_t admobInitStatus = 0;
    int64_t pangleInitStatus = 0;

    static void initAdsSDKConfig(bool consent);

    // The networks' application ids of the ad-unit table; none when absent ("" for Meta's).
    static std::optional<std::string> getPangleApplicationID();
    static std::optional<std::string> getInMobiAccountID();
    static std::optional<std::string> getMaxSDKKey();
    static std::string getFanApplicationID();
    // The Info value "GADApplicationIdentifier".
    static std::optional<std::string> getApplicationID();
    // Whether the interface is turned to landscape.
    static bool isLandscapeModel();
    // The promotion configuration's "self_ad" value.
    static platform::Value getWVAdList();
    // The first "self_ad" entry still to offer: one without "package", or one whose app is not installed and
    // was shown fewer than kSelfAdShowLimit times ("recommended_list"); none when there is none.
    static std::shared_ptr<RBSelfNativeAd> getWVAd();
};
