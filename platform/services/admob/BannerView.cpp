/*
 * Shows a banner from one of two sources, the simulated network's own BannerAd or a custom event,
 * and reports both to the same BannerViewDelegate. loadRequest lets mediation::serve decide: with
 * no event for the unit, the BannerAd loads and Relay forwards what it reports. With an event, a
 * MediatedRelay waits in loading_ and moves to mediated_ when the event delivers, its view then
 * standing in for the hidden card. Both relays point back to the view with a raw pointer, which is
 * cleared when the view dies or a relay is replaced, so late callbacks find nothing to tell.
 */
#include "platform/services/admob/BannerView.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/services/AdCardView.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/admob/Mediation.h"

namespace platform::admob {

// The height is rounded first, then held between 50 and 90: a width of 320 gives 50, 400 gives
// 62.5 and so 63, and 768 gives 120, cut to 90.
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
        // The last load went to an event, so this answers an older network load. Impressions and
        // clicks have no such check, because the network's card stays visible until the event
        // delivers.
        if (view && view->servedByEvent_) return;
        tell([](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidReceiveAd(v); });
        // The pointer is tested again because the delegate just called may have destroyed the
        // view, whose destructor clears it.
        if (view) view->showLoadedAd();
    }
    void bannerViewDidFailToReceiveAd(BannerAd&, const Error& error) override {
        if (view && view->servedByEvent_) return;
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

// The SDK's callback object of the banner's custom event, kept by the view while the event loads for the view's
// last load, then while the ad it received is shown (a failed load leaves the ad shown before in place).
struct BannerView::MediatedRelay : CustomEventBannerDelegate {
    BannerView* view = nullptr;
    std::shared_ptr<CustomEventBanner> event;
    AdResponseInfo responseInfo;
    ViewPtr adView;
    bool impressed = false;

    // True for the relay on show and for the one still loading. Both can exist at once, since a
    // new event loads while the previous event's banner stays up.
    bool serves() const { return view && (view->mediated_.get() == this || view->loading_.get() == this); }
    template <class F>
    void say(const char* recorded, F&& f) {
        // A null name tells the delegate without adding a network record, as for the screen
        // opening and starting to close.
        if (recorded) AdNetwork::shared().record(recorded, AdFormat::Banner, view->adUnitID());
        if (auto delegate = view->delegate_.lock()) f(*delegate, *view);
    }
    template <class F>
    void tell(const char* recorded, F&& f) {
        if (serves()) say(recorded, std::forward<F>(f));
    }
    void customEventBannerDidReceiveAd(CustomEventBanner&, const ViewPtr& received) override {
        if (!serves()) return;
        // The first delivery of a load promotes this relay and silences the one shown before. An
        // event that delivers again later is already in mediated_, so only its view is swapped.
        if (view->loading_.get() == this) {
            if (view->mediated_) view->mediated_->view = nullptr;
            view->mediated_ = std::move(view->loading_);
        }
        // The view is put in place before the delegate hears of it, so the delegate finds the
        // banner already showing the new ad.
        view->showMediated(received);
        tell("loaded", [](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidReceiveAd(v); });
        if (view) view->recordMediatedImpressionIfShown();
    }
    void customEventBannerDidFailAd(CustomEventBanner&, const Error& error) override {
        if (!serves()) return;
        std::shared_ptr<MediatedRelay> ended;
        // Moving the relay into a local keeps it alive to the end of this call, as the event holds
        // it only weakly. It also makes serves() false for a failed load, which is why say is used
        // below and not tell.
        if (view->loading_.get() == this) ended = std::move(view->loading_);
        say("failed", [&](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidFailToReceiveAdWithError(v, error); });
    }
    void customEventBannerWasClicked(CustomEventBanner&) override {
        tell("click", [](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidRecordClick(v); });
    }
    void customEventBannerWillPresentModal(CustomEventBanner&) override {
        tell(nullptr, [](BannerViewDelegate& d, BannerView& v) { d.bannerViewWillPresentScreen(v); });
    }
    void customEventBannerWillDismissModal(CustomEventBanner&) override {
        tell(nullptr, [](BannerViewDelegate& d, BannerView& v) { d.bannerViewWillDismissScreen(v); });
    }
    void customEventBannerDidDismissModal(CustomEventBanner&) override {
        tell("dismiss", [](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidDismissScreen(v); });
    }
    std::shared_ptr<Object> viewControllerForPresentingModalView() override {
        return view ? view->rootViewController() : nullptr;
    }
};

BannerView::BannerView(AdSize size)
    : BannerAdView(Rect(0, 0, size.width, size.height), size), relay_(std::make_shared<Relay>()) {
    relay_->view = this;
    ad()->setDelegate(relay_);
}

BannerView::~BannerView() {
    relay_->view = nullptr;
    if (mediated_) mediated_->view = nullptr;
    if (loading_) loading_->view = nullptr;
}

// While a new event loads, this still describes the ad on show.
const AdResponseInfo& BannerView::responseInfo() const {
    return mediated_ ? mediated_->responseInfo : ad()->responseInfo();
}

void BannerView::setAdSize(AdSize size) {
    ad()->setAdSize(size);
    Rect f = frame();
    setFrame(Rect(f.minX(), f.minY(), size.width, size.height));
}

void BannerView::loadRequest(const std::shared_ptr<Request>& request) {
    // Held weakly, so a pending answer does not keep a discarded view alive. With two quick loads,
    // the first answer carries generation 1, finds 2 in the view and is dropped.
    std::weak_ptr<BannerView> weak = weakFrom(this);
    // A newer load replaces the answer of an older one still on its way.
    uint64_t generation = ++generation_;
    bool mediated = mediation::serve<CustomEventBanner>(
        AdFormat::Banner, adUnitID(),
        [weak, request, generation](mediation::Served<CustomEventBanner> served) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) return;
            if (self->loading_) self->loading_->view = nullptr;
            auto relay = std::make_shared<MediatedRelay>();
            relay->view = self.get();
            relay->event = served.event;
            relay->responseInfo = served.script.responseInfo;
            // Stored before the request goes out: the event may answer inside requestBannerAd, and
            // serves() must already recognise the relay.
            self->loading_ = relay;
            served.event->setDelegate(relay);
            served.event->requestBannerAd(self->adSize(), served.customEvent().serverParameter,
                                          served.customEvent().label, request);
        },
        [weak, generation](const Error& error) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) return;
            if (auto delegate = self->delegate_.lock()) delegate->bannerViewDidFailToReceiveAdWithError(*self, error);
        });
    servedByEvent_ = mediated;
    if (mediated) return;
    // The network serves this load, so an event's banner is taken down at once, without waiting
    // for the network's answer, and the card is uncovered. The request is not passed on, as only
    // events receive it.
    if (loading_) loading_->view = nullptr;
    loading_.reset();
    if (mediated_) {
        mediated_->view = nullptr;
        if (mediated_->adView) mediated_->adView->removeFromSuperview();
        mediated_.reset();
        card()->setHidden(false);
    }
    ad()->load();
}

void BannerView::showMediated(const ViewPtr& view) {
    // Iterates over a copy because removing a subview changes the list. The card is hidden and not
    // removed, so a later network load can show it again.
    for (const auto& subview : std::vector<ViewPtr>(subviews())) {
        if (subview != card()) subview->removeFromSuperview();
    }
    card()->setHidden(true);
    mediated_->adView = view;
    // Each delivered view counts its own impression, even when an event hands over the same view
    // twice.
    mediated_->impressed = false;
    if (!view) return;
    view->setFrame(bounds());
    view->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    addSubview(view);
}

void BannerView::didMoveToWindow() {
    BannerAdView::didMoveToWindow();
    // An ad that arrived while the banner was off screen gets its impression here.
    recordMediatedImpressionIfShown();
}

void BannerView::recordMediatedImpressionIfShown() {
    if (!mediated_ || !mediated_->adView || mediated_->impressed || !window() || isHidden()) return;
    // Set before the delegate is told, so a callback that leads back here cannot count the
    // impression twice.
    mediated_->impressed = true;
    mediated_->tell("impression", [](BannerViewDelegate& d, BannerView& v) { d.bannerViewDidRecordImpression(v); });
}

}  // namespace platform::admob
