#include "platform/services/admob/BannerView.h"

#include <algorithm>
#include <cmath>

namespace platform::admob {

AdSize portraitAnchoredAdaptiveBannerAdSizeWithWidth(double width) {
    return {width, std::clamp(std::round(width * 0.15625), 50.0, 90.0)};
}

AdSize inlineAdaptiveBannerAdSizeWithWidthAndMaxHeight(double width, double maxHeight) {
    return {width, std::max(32.0, maxHeight)};
}

// Hears the banner and tells the view's delegate, after the card has shown what changed.
struct BannerView::Relay : BannerAdDelegate {
    BannerView* view = nullptr;

    template <class F>
    void tell(F&& f) {
        if (!view) return;
        if (auto delegate = view->delegate_.lock()) f(*delegate, *view);
    }
    void bannerViewDidReceiveAd(BannerAd&) override {
        tell([](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidReceiveAd(v); });
        if (view) view->showLoadedAd();
    }
    void bannerViewDidFailToReceiveAd(BannerAd&, const Error& error) override {
        tell([&](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidFailToReceiveAdWithError(v, error); });
    }
    void bannerViewDidRecordImpression(BannerAd&) override {
        tell([](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidRecordImpression(v); });
    }
    void bannerViewDidRecordClick(BannerAd&) override {
        tell([](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidRecordClick(v); });
    }
    void bannerViewWillPresentScreen(BannerAd&) override {
        tell([](BannerViewDelegate& d, BannerView& v) { d.bannerViewWillPresentScreen(v); });
    }
    void bannerViewWillDismissScreen(BannerAd&) override {
        tell([](BannerViewDelegate& d, BannerView& v) { d.bannerViewWillDismissScreen(v); });
    }
    void bannerViewDidDismissScreen(BannerAd&) override {
        tell([](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidDismissScreen(v); });
    }
};

BannerView::BannerView(AdSize size)
    : BannerAdView(Rect(0, 0, size.width, size.height), size), relay_(std::make_shared<Relay>()) {
    relay_->view = this;
    ad()->setDelegate(relay_);
}

BannerView::~BannerView() { relay_->view = nullptr; }

void BannerView::setAdSize(AdSize size) {
    ad()->setAdSize(size);
    Rect f = frame();
    setFrame(Rect(f.minX(), f.minY(), size.width, size.height));
}

void BannerView::loadRequest(const std::shared_ptr<Request>&) { ad()->load(); }

}  // namespace platform::admob
