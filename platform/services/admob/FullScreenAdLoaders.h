#pragma once
// The first network's interstitial, rewarded and app-open ads: each format's loadWithAdUnitID:request:
// completionHandler: gives the simulated network's FullScreenAd of that format, which carries the rest of
// the SDK's calls (full-screen content delegate, paid event handler, response information, reward,
// canPresentFromRootViewController, presentFromRootViewController with the reward handler).
#include <memory>
#include <string>

#include "platform/services/FullScreenAd.h"
#include "platform/services/admob/MobileAds.h"

namespace platform::admob {

template <AdFormat Format>
struct FullScreenAdLoader {
    static void loadWithAdUnitID(std::string adUnitID, const std::shared_ptr<Request>&,
                                 FullScreenAd::LoadCompletion completion) {
        FullScreenAd::load(Format, std::move(adUnitID), std::move(completion));
    }
};

using InterstitialAd = FullScreenAdLoader<AdFormat::Interstitial>;
using RewardedAd = FullScreenAdLoader<AdFormat::Rewarded>;
using AppOpenAd = FullScreenAdLoader<AdFormat::AppOpen>;

}  // namespace platform::admob
