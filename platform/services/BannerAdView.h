#pragma once
// BannerAdView: a view showing a simulated banner (BannerAd) as an ad card (AdCardView) filling it, the body
// of the SDKs' banner views. showLoadedAd() shows the banner again after it loaded (and counts its impression
// when the view is on screen). Main thread only.
#include <memory>

#include "platform/services/BannerAd.h"
#include "platform/ui/View.h"

namespace platform {

class AdCardView;

class BannerAdView : public View {
public:
    BannerAdView(const Rect& frame, AdSize size);
    const std::shared_ptr<BannerAd>& ad() const { return ad_; }
    void layoutSubviews() override;

protected:
    void showLoadedAd();
    // The card (a view showing another network's banner in its place hides it).
    const std::shared_ptr<AdCardView>& card() const { return card_; }

private:
    std::shared_ptr<BannerAd> ad_;
    std::shared_ptr<AdCardView> card_;
};

}  // namespace platform
