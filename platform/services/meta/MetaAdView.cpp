/*
 * Wraps the simulated banner in the second network's banner API. The constructor hands the
 * placement, controller and relay to ad(), and from then on the banner's events come to Relay,
 * which passes them to the weakly held delegate. Loading with a bid payload runs the same load as
 * without one. Relay holds a plain pointer back to the view, so the view's lifetime and that
 * pointer must stay in step.
 */
#include "platform/services/meta/MetaAdView.h"

namespace platform::meta {

// Hears the banner and tells the view's delegate.
struct AdView::Relay : BannerAdDelegate {
    AdView* view = nullptr;

    template <class F>
    void tell(F&& f) {
        if (!view) return;
        if (auto delegate = view->delegate_.lock()) f(*delegate, *view);
    }
    void bannerViewDidReceiveAd(BannerAd&) override {
        tell([](AdViewDelegate& d, AdView& v) { d.adViewDidLoad(v); });
        // Tested again because the delegate's callback may have destroyed the view, whose
        // destructor clears this pointer.
        if (view) view->showLoadedAd();
    }
    void bannerViewDidFailToReceiveAd(BannerAd&, const Error& error) override {
        tell([&](AdViewDelegate& d, AdView& v) { d.adViewDidFailWithError(v, error); });
    }
    void bannerViewDidRecordImpression(BannerAd&) override {
        tell([](AdViewDelegate& d, AdView& v) { d.adViewWillLogImpression(v); });
    }
    void bannerViewDidRecordClick(BannerAd& ad) override {
        if (!view) return;
        std::shared_ptr<Object> presenting;
        if (auto delegate = view->delegate_.lock()) presenting = delegate->viewControllerForPresentingModalView();
        // Set before the delegate hears of the click, and afresh on each one. root_ is weak, so
        // the fallback can be null too.
        ad.setRootViewController(presenting ? presenting : view->root_.lock());
        tell([](AdViewDelegate& d, AdView& v) { d.adViewDidClick(v); });
    }
    void bannerViewDidDismissScreen(BannerAd&) override {
        tell([](AdViewDelegate& d, AdView& v) { d.adViewDidFinishHandlingClick(v); });
    }
};

// A flexible size such as {-1, 50} gives a 0 by 50 frame, while the base class still receives the
// -1.
AdView::AdView(std::string placementID, AdSize size, const std::shared_ptr<Object>& rootViewController)
    : BannerAdView(Rect(0, 0, size.width < 0 ? 0 : size.width, size.height), size),
      relay_(std::make_shared<Relay>()),
      root_(rootViewController) {
    relay_->view = this;
    ad()->setAdUnitID(std::move(placementID));
    ad()->setRootViewController(rootViewController);
    ad()->setDelegate(relay_);
}

// Anything still holding the relay may call it later; with a null view those calls do nothing.
AdView::~AdView() { relay_->view = nullptr; }

void AdView::loadAd() { ad()->load(); }

// The simulated network serves the placement's script whatever the bid.
void AdView::loadAdWithBidPayload(const std::string&) { ad()->load(); }

}  // namespace platform::meta
