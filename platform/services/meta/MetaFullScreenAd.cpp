/*
 * Runs the second network's interstitial and rewarded ads on top of FullScreenAd. loadAd starts a
 * request and keeps the ad it gets in ad_, showAdFromRootViewController presents that ad, and
 * Relay turns the ad's events into delegate calls. A generation counter ties each answer to the
 * load that asked for it. The tracking flag is shared by the whole process, and
 * registerMetaClasses makes the network's classes available by name.
 */
#include "platform/services/meta/MetaFullScreenAd.h"

#include <atomic>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/meta/MetaAdView.h"
#include "platform/services/meta/MetaNativeAd.h"

namespace platform::meta {

namespace {
// Atomic, so it can be read and written from different threads without a lock.
std::atomic<bool> trackingEnabled{false};
}

void AdSettings::setAdvertiserTrackingEnabled(bool enabled) { trackingEnabled = enabled; }
bool AdSettings::isAdvertiserTrackingEnabled() { return trackingEnabled; }
std::string AdSettings::bidderToken() { return "simulated-bidder-token-1"; }
void AdSettings::resetForTesting() { trackingEnabled = false; }

// Hears the simulated ad and tells the SDK object's delegate.
struct MetaFullScreenAd::Relay : FullScreenContentDelegate {
    MetaFullScreenAd* owner = nullptr;

    // Locking the weak delegate keeps it alive for the length of the call; with no owner or no
    // delegate the event is dropped.
    template <class F>
    void tell(F&& f) {
        if (!owner) return;
        if (auto delegate = owner->delegate_.lock()) f(*delegate, *owner);
    }
    void adDidRecordImpression(FullScreenAd&) override {
        tell([](MetaFullScreenAdDelegate& d, MetaFullScreenAd& a) { d.adWillLogImpression(a); });
    }
    void adDidRecordClick(FullScreenAd&) override {
        tell([](MetaFullScreenAdDelegate& d, MetaFullScreenAd& a) { d.adDidClick(a); });
    }
    void adWillDismissFullScreenContent(FullScreenAd&) override {
        tell([](MetaFullScreenAdDelegate& d, MetaFullScreenAd& a) { d.adWillClose(a); });
    }
    void adDidDismissFullScreenContent(FullScreenAd&) override {
        tell([](MetaFullScreenAdDelegate& d, MetaFullScreenAd& a) { d.adDidClose(a); });
    }
};

MetaFullScreenAd::MetaFullScreenAd(AdFormat format, std::string placementID)
    : format_(format), placementID_(std::move(placementID)), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
}

// The relay is shared and may outlive this object, so its raw pointer is cleared here.
MetaFullScreenAd::~MetaFullScreenAd() { relay_->owner = nullptr; }

std::string MetaFullScreenAd::className() const {
    return format_ == AdFormat::Rewarded ? "MetaRewardedVideoAd" : "MetaInterstitialAd";
}

void MetaFullScreenAd::loadAd() {
    // Makes earlier loads stale. If loadAd runs twice before an answer, the first callback holds 1
    // while generation_ is 2, so it returns without touching ad_ or the delegate.
    uint64_t generation = ++generation_;
    // The old ad goes at once, so isAdValid is false while loading and stays false if the load
    // fails.
    ad_.reset();
    // The object must be owned by a shared_ptr: otherwise this is empty and the answer is dropped.
    // Being weak, it doesn't keep the object alive during the load.
    std::weak_ptr<MetaFullScreenAd> weak = std::static_pointer_cast<MetaFullScreenAd>(weak_from_this().lock());
    FullScreenAd::load(format_, placementID_,
                       [weak, generation](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& error) {
                           auto self = weak.lock();
                           if (!self || generation != self->generation_) return;
                           auto delegate = self->delegate_.lock();
                           if (error) {
                               if (delegate) delegate->adDidFailWithError(*self, *error);
                               return;
                           }
                           self->ad_ = ad;
                           // Attached before adDidLoad, so an ad shown from inside that callback
                           // already reports its events.
                           ad->setDelegate(self->relay_);
                           if (delegate) delegate->adDidLoad(*self);
                       });
}

void MetaFullScreenAd::loadAdWithBidPayload(const std::string&) { loadAd(); }

bool MetaFullScreenAd::isAdValid() const { return ad_ && !ad_->wasPresented() && !ad_->isExpired(); }

bool MetaFullScreenAd::showAdFromRootViewController(const std::shared_ptr<Object>& viewController) {
    // A result that tests true here is an obstacle, not a permission: the ad isn't presented and
    // the caller gets false.
    if (!ad_ || ad_->canPresentFromRootViewController(viewController)) return false;
    // The reward callback holds the relay weakly, so a pending callback doesn't extend its life,
    // and tell covers an owner that is gone.
    std::weak_ptr<Relay> relay = relay_;
    ad_->presentFromRootViewController(viewController, [relay] {
        if (auto r = relay.lock()) {
            r->tell([](MetaFullScreenAdDelegate& d, MetaFullScreenAd& a) { d.rewardedVideoAdVideoComplete(a); });
        }
    });
    return ad_->isPresented();
}

void registerMetaClasses() {
    auto& registry = ClassRegistry::shared();
    registry.add("MetaInterstitialAd", [] { return makeInterstitialAd({}); });
    registry.add("MetaRewardedVideoAd", [] { return makeRewardedVideoAd({}); });
    registry.add("MetaNativeAd", [] { return makeNativeAd({}); });
    registry.add("MetaNativeBannerAd", [] { return makeNativeBannerAd({}); });
    registry.add("MetaAdView", [] { return std::make_shared<AdView>(std::string(), kAdSize320x50, nullptr); });
    registry.add<MediaView>("MetaMediaView");
    registry.add<AdIconView>("MetaAdIconView");
    registry.add<AdOptionsView>("MetaAdOptionsView");
}

}  // namespace platform::meta
