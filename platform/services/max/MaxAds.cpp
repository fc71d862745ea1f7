/*
 * Starts the simulated network for an SDK object and runs app-open, interstitial and rewarded ads
 * through one class, told apart by their format. The SDK's state sits behind a mutex, while the
 * rewarded ads are kept in a plain map by unit. A MaxAd loads a FullScreenAd, keeps it and gives
 * it a relay that turns its events into delegate calls. A load has to succeed before showAd can
 * present anything, and a generation number drops the answers of loads that were replaced.
 */
#include "platform/services/max/MaxAds.h"

#include <map>
#include <mutex>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/max/MaxAdView.h"
#include "platform/services/max/MaxNativeAd.h"

namespace platform::max {

namespace {

// The mutex guards both other fields, and each access below takes it.
struct SdkState {
    std::mutex mutex;
    bool initialized = false;
    MaxSdkInitializationConfiguration configuration;
};

SdkState& sdkState() {
    static SdkState s;
    return s;
}

// The map holds strong references, so a unit's ad lives on without other owners until
// resetForTesting. It has no lock, so it must stay on one thread.
std::map<std::string, std::shared_ptr<MaxAd>>& rewardedAds() {
    static std::map<std::string, std::shared_ptr<MaxAd>> ads;
    return ads;
}

}  // namespace

MaxSdk& MaxSdk::shared() {
    static MaxSdk sdk;
    return sdk;
}

void MaxSdk::initializeWithConfiguration(MaxSdkInitializationConfiguration configuration, std::function<void()> completion) {
    if (configuration.sdkKey.empty()) return;
    {
        std::lock_guard lock(sdkState().mutex);
        // Stored before the network starts, so configuration() can already give the new values
        // while isInitialized() is still false.
        sdkState().configuration = std::move(configuration);
    }
    AdNetwork::shared().start([completion = std::move(completion)](const Dict&) {
        {
            // The lock ends before the completion runs. The completion may call isInitialized() or
            // configuration(), which take the same non-recursive mutex and would otherwise
            // deadlock.
            std::lock_guard lock(sdkState().mutex);
            sdkState().initialized = true;
        }
        if (completion) completion();
    });
}

bool MaxSdk::isInitialized() const {
    std::lock_guard lock(sdkState().mutex);
    return sdkState().initialized;
}

MaxSdkInitializationConfiguration MaxSdk::configuration() const {
    std::lock_guard lock(sdkState().mutex);
    return sdkState().configuration;
}

void MaxSdk::resetForTesting() {
    std::lock_guard lock(sdkState().mutex);
    sdkState().initialized = false;
    sdkState().configuration = {};
}

// Hears the simulated ad and tells the SDK object's delegate.
struct MaxAd::Relay : FullScreenContentDelegate {
    // Null once the MaxAd is destroyed; events that come later are dropped.
    MaxAd* owner = nullptr;

    template <class F>
    void tell(F&& f) {
        if (!owner) return;
        if (auto delegate = owner->delegate_.lock()) f(*delegate, *owner);
    }
    void adDidRecordImpression(FullScreenAd&) override {
        tell([](MaxAdDelegate& d, MaxAd& a) { d.didDisplayAd(a); });
    }
    void adDidFailToPresentFullScreenContent(FullScreenAd&, const Error& error) override {
        tell([&](MaxAdDelegate& d, MaxAd& a) { d.didFailToDisplayAd(a, error); });
    }
    void adDidRecordClick(FullScreenAd&) override {
        tell([](MaxAdDelegate& d, MaxAd& a) { d.didClickAd(a); });
    }
    void adDidDismissFullScreenContent(FullScreenAd&) override {
        tell([](MaxAdDelegate& d, MaxAd& a) { d.didHideAd(a); });
    }
};

MaxAd::MaxAd(AdFormat format, std::string adUnitIdentifier)
    : format_(format), adUnitIdentifier_(std::move(adUnitIdentifier)), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
}

MaxAd::~MaxAd() { relay_->owner = nullptr; }

std::shared_ptr<MaxAd> MaxAd::sharedRewardedAd(const std::string& adUnitIdentifier) {
    auto& ads = rewardedAds();
    // For an unknown unit the map inserts a null pointer, and the reference lets the next line
    // fill that slot.
    auto& ad = ads[adUnitIdentifier];
    if (!ad) ad = std::make_shared<MaxAd>(AdFormat::Rewarded, adUnitIdentifier);
    return ad;
}

void MaxAd::resetForTesting() { rewardedAds().clear(); }

std::string MaxAd::className() const {
    switch (format_) {
        case AdFormat::AppOpen: return "MaxAppOpenAd";
        case AdFormat::Rewarded: return "MaxRewardedAd";
        default: return "MaxInterstitialAd";
    }
}

void MaxAd::loadAd() {
    // Example: a second loadAd before the first answered raises the number from 1 to 2, so the
    // first answer, carrying 1, is ignored.
    uint64_t generation = ++generation_;
    // The old ad goes at once: until the new one arrives isReady() is false and showAd reports a
    // failure.
    ad_.reset();
    std::weak_ptr<MaxAd> weak = std::static_pointer_cast<MaxAd>(weak_from_this().lock());
    FullScreenAd::load(format_, adUnitIdentifier_,
                       [weak, generation](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& error) {
                           auto self = weak.lock();
                           if (!self || generation != self->generation_) return;
                           auto delegate = self->delegate_.lock();
                           if (error) {
                               if (delegate) delegate->didFailToLoadAdForAdUnitIdentifier(*self, self->adUnitIdentifier_, *error);
                               return;
                           }
                           // The ad is stored and its relay set before didLoadAd, so the delegate
                           // can call showAd from there.
                           self->ad_ = ad;
                           ad->setDelegate(self->relay_);
                           if (delegate) delegate->didLoadAd(*self);
                       });
}

// Whatever canPresentFromRootViewController returns is taken as an obstacle, hence the negation.
bool MaxAd::isReady() const { return ad_ && !ad_->canPresentFromRootViewController(nullptr); }

void MaxAd::showAd() {
    if (!ad_) {
        if (auto delegate = delegate_.lock()) {
            delegate->didFailToDisplayAd(*this, Error(kAdErrorDomain, kAdErrorInternalError, "No ad is loaded."));
        }
        return;
    }
    std::weak_ptr<Relay> relay = relay_;
    // The reward is read now and kept by value for the callback. The relay is held weakly, and its
    // owner test covers a MaxAd destroyed in between.
    ad_->presentFromRootViewController(nullptr, [relay, reward = ad_->adReward()] {
        if (auto r = relay.lock()) r->tell([&](MaxAdDelegate& d, MaxAd& a) { d.didRewardUserForAd(a, reward); });
    });
}

// Objects made by name start with an empty ad unit. Rewarded ads are not registered, since they
// come from sharedRewardedAd.
void registerMaxClasses() {
    auto& registry = ClassRegistry::shared();
    registry.add("MaxAppOpenAd", [] { return std::make_shared<MaxAd>(AdFormat::AppOpen, ""); });
    registry.add("MaxInterstitialAd", [] { return std::make_shared<MaxAd>(AdFormat::Interstitial, ""); });
    registry.add("MaxAdView", [] { return std::make_shared<MaxAdView>(""); });
    registry.add("MaxNativeAdLoader", [] { return std::make_shared<MaxNativeAdLoader>(""); });
    registry.add<MaxNativeAdView>("MaxNativeAdView");
}

}  // namespace platform::max
