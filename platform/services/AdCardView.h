#pragma once
// AdCardView: how the simulated network's banners and native ads look on the desktop: a labelled card with an
// "Ad" badge and the ad's label, and for a native ad its headline, body, advertiser and call to action.
//
// The card counts the ad's impression when it is on screen with a loaded ad (the ads count one per loaded
// ad themselves); update() shows the ad again after it loaded anew. A tap on the card is the ad's click: the
// ad's page opens in a window of its own (FullScreenAdView::presentPage), and closing it tells the ad
// (dismissScreen). Main thread only.
#include <memory>

#include "platform/ui/Control.h"

namespace platform {

class BannerAd;
class Label;
class NativeAd;

class AdCardView : public Control {
public:
    explicit AdCardView(const Rect& frame = Rect());
    std::string className() const override { return "SimulatedAdCardView"; }

    void setBannerAd(std::shared_ptr<BannerAd> ad);
    void setNativeAd(std::shared_ptr<NativeAd> ad);
    const std::shared_ptr<BannerAd>& bannerAd() const { return banner_; }
    const std::shared_ptr<NativeAd>& nativeAd() const { return native_; }

    // Shows the ad's texts again and counts its impression when the card is on screen.
    void update();

    void layoutSubviews() override;
    void didMoveToWindow() override;
    Size sizeThatFits(Size size) const override;

private:
    void click();
    bool onScreen() const;

    std::shared_ptr<BannerAd> banner_;
    std::shared_ptr<NativeAd> native_;
    std::shared_ptr<Label> badge_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> body_;
    std::shared_ptr<Label> action_;
};

}  // namespace platform
