#pragma once
// The sixth network's banner: a view made with a frame and a placement, showing the simulated network's
// banner (BannerAd) as an ad card filling the view (BannerAdView); the banner itself takes the card's taps. Each load
// answers its delegate once, finished loading or failed. A tap on a loaded banner opens the ad's landing page: will and
// did present screen; a tap on that page is the user leaving the app; closing it is will and did dismiss screen. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/BannerAdView.h"
#include "platform/services/Error.h"
#include "platform/ui/Control.h"

namespace platform::inmobi {

class InMobiBanner;

class InMobiBannerDelegate {
public:
    virtual ~InMobiBannerDelegate() = default;
    virtual void bannerDidFinishLoading(InMobiBanner&) {}
    virtual void bannerDidFailToLoadWithError(InMobiBanner&, const Error&) {}
    virtual void bannerWillPresentScreen(InMobiBanner&) {}
    virtual void bannerDidPresentScreen(InMobiBanner&) {}
    virtual void bannerWillDismissScreen(InMobiBanner&) {}
    virtual void bannerDidDismissScreen(InMobiBanner&) {}
    virtual void userWillLeaveApplicationFromBanner(InMobiBanner&) {}
};

class InMobiBanner : public BannerAdView {
public:
    // initWithFrame:placementId:
    InMobiBanner(const Rect& frame, int64_t placementId);
    ~InMobiBanner() override;
    std::string className() const override { return "InMobiBanner"; }

    int64_t placementId() const { return placementId_; }
    void setDelegate(std::weak_ptr<InMobiBannerDelegate> delegate) { delegate_ = std::move(delegate); }
    // A newer load replaces the answer of one still on its way.
    void load();

private:
    struct Relay;
    friend struct Relay;

    void tapped();

    int64_t placementId_;
    std::shared_ptr<Relay> relay_;
    // Over the card, which draws the ad and counts its impression: the banner's taps.
    std::shared_ptr<Control> tapArea_;
    std::weak_ptr<InMobiBannerDelegate> delegate_;
    bool pageOpen_ = false;
};

}  // namespace platform::inmobi
