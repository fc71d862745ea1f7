/*
 * Wraps the simulated network's full-screen and banner ads as objects with one common delegate.
 * Each wrapper owns a relay that listens to the simulated ad and passes its events through the
 * wrapper's tell() to the app. A full-screen load creates the wrapper once the ad has arrived; a
 * banner load creates it first, because the banner view does the loading, and the relay keeps it
 * alive until the answer. Destroying a wrapper clears the relay's owner, after which events are
 * dropped.
 */
#include "platform/services/pangle/PangleAds.h"

#include "platform/services/FullScreenAd.h"

namespace platform::pangle {

// Hears the simulated ad and tells the SDK object's delegate.
struct PangleFullScreenAd::Relay : FullScreenContentDelegate {
    PangleFullScreenAd* owner = nullptr;
    // Set when the reward is earned and read when the ad is about to close, to tell a finished
    // video from one closed early.
    bool rewarded = false;

    template <class F>
    void tell(F&& f) {
        if (owner) owner->tell(std::forward<F>(f));
    }
    void adDidRecordImpression(FullScreenAd&) override {
        tell([](PangleAdDelegate& d, PangleAd& a) { d.adDidShow(a); });
    }
    void adDidFailToPresentFullScreenContent(FullScreenAd&, const Error& error) override {
        tell([&](PangleAdDelegate& d, PangleAd& a) { d.adDidShowFail(a, error); });
    }
    void adDidRecordClick(FullScreenAd&) override {
        tell([](PangleAdDelegate& d, PangleAd& a) { d.adDidClick(a); });
    }
    void adWillDismissFullScreenContent(FullScreenAd& ad) override {
        // Other formats have no reward to fail, and an earned reward has already been told. This
        // runs on the will-dismiss event, separately from adDidDismiss, which is still told for a
        // rewarded ad closed early.
        if (ad.format() != AdFormat::Rewarded || rewarded) return;
        Error error(kAdErrorDomain, kAdErrorInternalError, "The video was closed before its end.");
        tell([&](PangleAdDelegate& d, PangleAd& a) { d.rewardedAdUserDidEarnRewardFail(a, error); });
    }
    void adDidDismissFullScreenContent(FullScreenAd&) override {
        tell([](PangleAdDelegate& d, PangleAd& a) { d.adDidDismiss(a); });
    }
};

PangleFullScreenAd::PangleFullScreenAd(AdFormat format, std::shared_ptr<FullScreenAd> ad)
    : format_(format), ad_(std::move(ad)), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
    if (ad_) ad_->setDelegate(relay_);
}

PangleFullScreenAd::~PangleFullScreenAd() { relay_->owner = nullptr; }

void PangleFullScreenAd::presentFromRootViewController(const std::shared_ptr<Object>& viewController) {
    // A placeholder has no ad to present, so the delegate gets the failure directly, before this
    // call returns.
    if (!ad_) {
        Error error(kAdErrorDomain, kAdErrorInternalError, "No ad is loaded.");
        tell([&](PangleAdDelegate& d, PangleAd& a) { d.adDidShowFail(a, error); });
        return;
    }
    // The callback is handed to the ad itself, so a strong pointer to the ad inside it could form
    // a cycle and keep the ad alive. If either object is gone, the reward is not told.
    std::weak_ptr<Relay> weak = relay_;
    std::weak_ptr<FullScreenAd> ad = ad_;
    ad_->presentFromRootViewController(viewController, [weak, ad] {
        auto relay = weak.lock();
        auto shown = ad.lock();
        if (!relay || !shown) return;
        // Set before the delegate is told, so that a dismissal started from within the delegate's
        // call is not also reported as a failed reward.
        relay->rewarded = true;
        PangleRewardModel reward{shown->adReward().type, shown->adReward().amount};
        relay->tell([&](PangleAdDelegate& d, PangleAd& a) { d.rewardedAdUserDidEarnReward(a, reward); });
    });
}

template <AdFormat F>
void PangleFullScreenAdOf<F>::loadAdWithSlotID(const std::string& slotID, const std::shared_ptr<PangleRequest<F>>&,
                                               Completion completion) {
    FullScreenAd::load(F, slotID, [completion](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& error) {
        // Without a completion nobody can receive the ad, so no wrapper is made. The request is
        // not consulted; the format F and the slot id decide the load.
        if (!completion) return;
        if (error) {
            completion(nullptr, error);
            return;
        }
        completion(std::make_shared<PangleFullScreenAdOf>(std::move(ad)), std::nullopt);
    });
}

template <AdFormat F>
std::string PangleFullScreenAdOf<F>::className() const {
    switch (F) {
        case AdFormat::AppOpen: return "PangleAppOpenAd";
        case AdFormat::Rewarded: return "PangleRewardedAd";
        // Stands for Interstitial, the only other format instantiated below.
        default: return "PangleInterstitialAd";
    }
}

// The member bodies are in this source file and the header declares these instantiations extern,
// so a further format needs a line in both places to link.
template class PangleFullScreenAdOf<AdFormat::AppOpen>;
template class PangleFullScreenAdOf<AdFormat::Interstitial>;
template class PangleFullScreenAdOf<AdFormat::Rewarded>;

// Hears the banner: answers the load once, then tells the ad's delegate.
struct PangleBannerAd::Relay : BannerAdDelegate {
    PangleBannerAd* owner = nullptr;
    // Held while the load is on its way.
    std::shared_ptr<PangleBannerAd> loading;
    Completion completion;

    template <class F>
    void tell(F&& f) {
        if (owner) owner->tell(std::forward<F>(f));
    }
    void finish(std::shared_ptr<PangleBannerAd> ad, const std::optional<Error>& error) {
        // The completion moves to a local and is cleared first, so a second answer finds nothing
        // to call. Dropping the self-reference can destroy the banner ad on a failure, which is
        // why no relay member is used after it.
        auto done = std::move(completion);
        completion = nullptr;
        loading.reset();
        if (done) done(std::move(ad), error);
    }
    void bannerViewDidReceiveAd(BannerAd&) override {
        if (!owner) return;
        // Keeps the ad alive past finish(), which drops the relay's own hold, so view_ can still
        // be used even if the completion did not keep the ad.
        auto ad = sharedFrom(owner);
        finish(ad, std::nullopt);
        ad->view_->showLoadedAd();
    }
    void bannerViewDidFailToReceiveAd(BannerAd&, const Error& error) override { finish(nullptr, error); }
    void bannerViewDidRecordImpression(BannerAd&) override {
        tell([](PangleAdDelegate& d, PangleAd& a) { d.adDidShow(a); });
    }
    void bannerViewDidRecordClick(BannerAd&) override {
        tell([](PangleAdDelegate& d, PangleAd& a) { d.adDidClick(a); });
    }
    void bannerViewDidDismissScreen(BannerAd&) override {
        tell([](PangleAdDelegate& d, PangleAd& a) { d.adDidDismiss(a); });
    }
};

PangleBannerAd::PangleBannerAd(AdSize size)
    : view_(std::make_shared<PangleBannerView>(size)), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
    view_->ad()->setDelegate(relay_);
}

PangleBannerAd::~PangleBannerAd() { relay_->owner = nullptr; }

void PangleBannerAd::loadAdWithSlotID(const std::string& slotID, const std::shared_ptr<PangleBannerRequest>& request,
                                      Completion completion) {
    auto ad = std::make_shared<PangleBannerAd>(request ? request->adSize : kPangleBannerSize320x50);
    // The ad owns the relay and the relay now holds the ad, a deliberate cycle that finish()
    // breaks. Both fields must be set before load(), since the answer needs them and the local
    // pointer ends with this function.
    ad->relay_->loading = ad;
    ad->relay_->completion = std::move(completion);
    auto banner = ad->view_->ad();
    banner->setAdUnitID(slotID);
    banner->load();
}

void PangleBannerAd::setRootViewController(const std::shared_ptr<Object>& controller) {
    view_->ad()->setRootViewController(controller);
}

std::shared_ptr<Object> PangleBannerAd::rootViewController() const { return view_->ad()->rootViewController(); }

}  // namespace platform::pangle
