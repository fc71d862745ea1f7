#pragma once
// The first network's Ad Manager kinds: its request, its banner view and its interstitial's load call. They
// are the network's own classes under other names, served by the same simulated network.
#include <memory>
#include <string>

#include "platform/services/FullScreenAd.h"
#include "platform/services/admob/BannerView.h"
#include "platform/services/admob/FullScreenAdLoaders.h"
#include "platform/services/admob/MobileAds.h"

namespace platform::admob {

class AdManagerRequest : public Request {
public:
    static std::shared_ptr<AdManagerRequest> request() { return std::make_shared<AdManagerRequest>(); }
    std::string className() const override { return "AdmanagerRequest"; }
};

class AdManagerBannerView : public BannerView {
public:
    using BannerView::BannerView;
    std::string className() const override { return "AdmanagerBannerView"; }
};

struct AdManagerInterstitialAd {
    // loadWithAdManagerAdUnitID:request:completionHandler:
    static void loadWithAdManagerAdUnitID(std::string adUnitID, const std::shared_ptr<AdManagerRequest>& request,
                                          FullScreenAd::LoadCompletion completion) {
        InterstitialAd::loadWithAdUnitID(std::move(adUnitID), request, std::move(completion));
    }
};

}  // namespace platform::admob
