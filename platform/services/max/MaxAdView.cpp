/*
 * Passes what happens to the banner inside a BannerAdView on to the view's own delegate. The view
 * owns a relay that listens to the banner and points back at the view, from the constructor until
 * the destructor clears the pointer. The flag displayed_ links the two: an impression sets it, and
 * a newly loaded banner or leaving the window clears it, so a hide is told only after a display.
 */
#include "platform/services/max/MaxAdView.h"

namespace platform::max {

// Hears the banner and tells the view's delegate; a loaded banner is shown (and displayed) after its load is told.
struct MaxAdView::Relay : BannerAdDelegate {
    MaxAdView* view = nullptr;

    template <class F>
    void tell(F&& f) {
        if (!view) return;
        if (auto delegate = view->delegate_.lock()) f(*delegate, *view);
    }
    void bannerViewDidReceiveAd(BannerAd&) override {
        if (!view) return;
        view->displayed_ = false;
        tell([](MaxAdViewAdDelegate& d, MaxAdView& v) { d.didLoadAd(v); });
        // The delegate may have destroyed the view during didLoadAd, which nulls the pointer, so
        // it is tested again.
        if (view) view->showLoadedAd();
    }
    void bannerViewDidFailToReceiveAd(BannerAd& ad, const Error& error) override {
        tell([&](MaxAdViewAdDelegate& d, MaxAdView& v) {
            d.didFailToLoadAdForAdUnitIdentifier(v, ad.adUnitID(), error);
        });
    }
    void bannerViewDidRecordImpression(BannerAd&) override {
        // Set before the delegate is told, so a delegate that takes the view off the window inside
        // didDisplayAd still gets didHideAd.
        if (view) view->displayed_ = true;
        tell([](MaxAdViewAdDelegate& d, MaxAdView& v) { d.didDisplayAd(v); });
    }
    void bannerViewDidRecordClick(BannerAd&) override {
        tell([](MaxAdViewAdDelegate& d, MaxAdView& v) { d.didClickAd(v); });
    }
    void bannerViewWillPresentScreen(BannerAd&) override {
        tell([](MaxAdViewAdDelegate& d, MaxAdView& v) { d.didExpandAd(v); });
    }
    void bannerViewDidDismissScreen(BannerAd&) override {
        tell([](MaxAdViewAdDelegate& d, MaxAdView& v) { d.didCollapseAd(v); });
    }
};

MaxAdView::MaxAdView(std::string adUnitIdentifier, const Rect& frame)
    : BannerAdView(frame, AdSize{frame.width(), frame.height()}), relay_(std::make_shared<Relay>()) {
    relay_->view = this;
    ad()->setAdUnitID(std::move(adUnitIdentifier));
    ad()->setDelegate(relay_);
}

MaxAdView::~MaxAdView() { relay_->view = nullptr; }

const std::string& MaxAdView::adUnitIdentifier() const { return ad()->adUnitID(); }

void MaxAdView::loadAd() {
    Rect b = bounds();
    // The size is read again at each load, so a frame changed since construction counts.
    ad()->setAdSize({b.width(), b.height()});
    ad()->load();
}

void MaxAdView::didMoveToWindow() {
    BannerAdView::didMoveToWindow();
    if (window() || !displayed_) return;
    // Cleared first, so one display gives at most one hide.
    displayed_ = false;
    relay_->tell([](MaxAdViewAdDelegate& d, MaxAdView& v) { d.didHideAd(v); });
}

}  // namespace platform::max
