#pragma once
// BannerView: the first network's banner view. It shows the simulated network's banner (BannerAd) as an ad
// card filling the view, and tells its delegate what the banner does: received or failed (each load answers
// once), the impression once a loaded banner is on screen, and on a tap the click, the ad's page opening and
// its dismissal. The adaptive sizes are the network's: anchored banners are as wide as asked and 0.156 of
// that high (50 to 90 points); inline banners take the width and the most height allowed (at least 32).
//
// A unit whose script names a custom event is served through it (CustomEvent.h): the view shows the view the
// event received in place of its card, tells its delegate the impression once that is on screen, and passes
// on what the event reports (received, failed, click, the screen opening and closing). Such a banner has no
// paid event of its own (its event reports the revenue of the ad it loaded). An event's failed load leaves the
// event's banner shown before in place, still heard. Whether the network or an event serves them, a newer load
// drops the answer of an older one still on its way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/BannerAdView.h"
#include "platform/services/admob/MobileAds.h"

namespace platform::admob {

class BannerView;

AdSize portraitAnchoredAdaptiveBannerAdSizeWithWidth(double width);
AdSize inlineAdaptiveBannerAdSizeWithWidthAndMaxHeight(double width, double maxHeight);

class BannerViewDelegate {
public:
    virtual ~BannerViewDelegate() = default;
    virtual void bannerViewDidReceiveAd(BannerView&) {}
    virtual void bannerViewDidFailToReceiveAdWithError(BannerView&, const Error&) {}
    virtual void bannerViewDidRecordImpression(BannerView&) {}
    virtual void bannerViewDidRecordClick(BannerView&) {}
    virtual void bannerViewWillPresentScreen(BannerView&) {}
    virtual void bannerViewWillDismissScreen(BannerView&) {}
    virtual void bannerViewDidDismissScreen(BannerView&) {}
};

class BannerView : public BannerAdView {
public:
    explicit BannerView(AdSize size = {});
    ~BannerView() override;
    std::string className() const override { return "AdmobBannerView"; }

    AdSize adSize() const { return ad()->adSize(); }
    void setAdSize(AdSize size);
    const std::string& adUnitID() const { return ad()->adUnitID(); }
    void setAdUnitID(std::string id) { ad()->setAdUnitID(std::move(id)); }
    void setRootViewController(const std::shared_ptr<Object>& controller) { ad()->setRootViewController(controller); }
    std::shared_ptr<Object> rootViewController() const { return ad()->rootViewController(); }
    void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void setPaidEventHandler(BannerAd::PaidEventHandler handler) { ad()->setPaidEventHandler(std::move(handler)); }
    const AdResponseInfo& responseInfo() const;

    // loadRequest:
    void loadRequest(const std::shared_ptr<Request>& request);

    void didMoveToWindow() override;

private:
    struct Relay;
    friend struct Relay;
    struct MediatedRelay;
    friend struct MediatedRelay;

    void showMediated(const ViewPtr& view);
    void recordMediatedImpressionIfShown();

    std::shared_ptr<Relay> relay_;
    std::weak_ptr<BannerViewDelegate> delegate_;
    // The custom event's ad on show, and the event loading for the last load when one serves it.
    std::shared_ptr<MediatedRelay> mediated_;
    std::shared_ptr<MediatedRelay> loading_;
    // The last load went to a custom event: the network's own banner's answers to older loads are dropped.
    bool servedByEvent_ = false;
    uint64_t generation_ = 0;
};

}  // namespace platform::admob
