/*
 * Lays a tap area over the ad card and passes the BannerAd's events on to the banner's own
 * delegate. Loads and clicks go to the BannerAd, and their results come back through the relay.
 * The relay also keeps pageOpen_, by which tapped() decides whether a landing page may open.
 */
#include "platform/services/inmobi/InMobiBanner.h"

#include "platform/services/inmobi/InMobiAds.h"

namespace platform::inmobi {

// Hears the simulated banner and tells the view's delegate, after the card has shown what changed.
struct InMobiBanner::Relay : BannerAdDelegate {
    InMobiBanner* view = nullptr;

    template <class F>
    void tell(F&& f) {
        if (!view) return;
        if (auto delegate = view->delegate_.lock()) f(*delegate, *view);
    }
    void bannerViewDidReceiveAd(BannerAd&) override {
        if (view) view->showLoadedAd();
        tell([](InMobiBannerDelegate& d, InMobiBanner& v) { d.bannerDidFinishLoading(v); });
    }
    void bannerViewDidFailToReceiveAd(BannerAd&, const Error& error) override {
        tell([&](InMobiBannerDelegate& d, InMobiBanner& v) { d.bannerDidFailToLoadWithError(v, error); });
    }
    void bannerViewWillPresentScreen(BannerAd&) override {
        // Set before the delegate is told, because tapped() reads it right after recordClick().
        if (view) view->pageOpen_ = true;
        tell([](InMobiBannerDelegate& d, InMobiBanner& v) { d.bannerWillPresentScreen(v); });
    }
    void bannerViewWillDismissScreen(BannerAd&) override {
        tell([](InMobiBannerDelegate& d, InMobiBanner& v) { d.bannerWillDismissScreen(v); });
    }
    void bannerViewDidDismissScreen(BannerAd&) override {
        if (view) view->pageOpen_ = false;
        tell([](InMobiBannerDelegate& d, InMobiBanner& v) { d.bannerDidDismissScreen(v); });
    }
};

// The unit and the relay are set before any load can start. The tap area is added last so that it
// lies above the card, and its handler may hold a bare this because the view owns the control.
InMobiBanner::InMobiBanner(const Rect& frame, int64_t placementId)
    : BannerAdView(frame, AdSize{frame.width(), frame.height()}),
      placementId_(placementId),
      relay_(std::make_shared<Relay>()),
      tapArea_(std::make_shared<Control>(Rect(0, 0, frame.width(), frame.height()))) {
    relay_->view = this;
    ad()->setAdUnitID(detail::unitOfPlacement(placementId));
    ad()->setDelegate(relay_);
    tapArea_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    tapArea_->addTarget([this](Control&, const Event*) { tapped(); }, kControlEventTouchUpInside);
    addSubview(tapArea_);
}

InMobiBanner::~InMobiBanner() { relay_->view = nullptr; }

void InMobiBanner::load() { ad()->load(); }

// A tap without a loaded ad, or with a page already open, does nothing and records no click.
void InMobiBanner::tapped() {
    if (!ad()->isLoaded() || pageOpen_) return;
    ad()->recordClick();
    // recordClick() has to raise bannerViewWillPresentScreen before it returns, which sets the
    // flag through the relay. If it is still false, no screen was announced and no page is opened.
    if (!pageOpen_) return;
    detail::openLandingPage(ad(), relay_,
                            [](InMobiBannerDelegate& d, InMobiBanner& v) { d.userWillLeaveApplicationFromBanner(v); });
    relay_->tell([](InMobiBannerDelegate& d, InMobiBanner& v) { d.bannerDidPresentScreen(v); });
}

}  // namespace platform::inmobi
