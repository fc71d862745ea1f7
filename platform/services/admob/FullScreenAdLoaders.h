#pragma once
// The first network's interstitial, rewarded and app-open ads: each format's loadWithAdUnitID:request:
// completionHandler: gives the simulated network's FullScreenAd of that format, which carries the rest of
// the SDK's calls (full-screen content delegate, paid event handler, response information, reward,
// canPresentFromRootViewController, presentFromRootViewController with the reward handler). A unit whose
// script names a custom event is served through it (CustomEvent.h, MediationAdapter.h).
#include <memory>
#include <string>

#include "platform/services/FullScreenAd.h"
#include "platform/services/admob/MobileAds.h"

namespace platform::admob::mediation {
// Loads a unit served through a custom event (interstitials: CustomEventInterstitial, rewarded ads:
// MediationAdapter; no event serves app-open ads); false, doing nothing, when the unit is served as usual.
bool loadFullScreen(AdFormat format, const std::string& adUnitID, const std::shared_ptr<Request>& request,
                    const FullScreenAd::LoadCompletion& completion);
}  // namespace platform::admob::mediation

namespace platform::admob {

template <AdFormat Format>
struct FullScreenAdLoader {
    static void loadWithAdUnitID(std::string adUnitID, const std::shared_ptr<Request>& request,
                                 FullScreenAd::LoadCompletion completion) {
        if (mediation::loadFullScreen(Format, adUnitID, request, completion)) return;
        FullScreenAd::load(Format, std::move(adUnitID), std::move(completion));
    }
};

using InterstitialAd = FullScreenAdLoader<AdFormat::Interstitial>;
using RewardedAd = FullScreenAdLoader<AdFormat::Rewarded>;
using AppOpenAd = FullScreenAdLoader<AdFormat::AppOpen>;

}  // namespace platform::admob
