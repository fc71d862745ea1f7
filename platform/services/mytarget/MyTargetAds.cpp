/*
 * Keeps the network's process-wide settings and runs its interstitial and rewarded ads over
 * FullScreenAd. Consent, debug mode and configuration live in one Settings object, read and
 * written under its mutex. For an ad, load must succeed before showWithController has anything to
 * present; events then pass through Relay to the weakly held delegate, and the reward comes by a
 * separate callback. The classes are also registered by name with a slot of 0.
 */
#include "platform/services/mytarget/MyTargetAds.h"

#include <mutex>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/mytarget/MyTargetNativeAd.h"

namespace platform::mytarget {

namespace {

struct Settings {
    std::mutex mutex;
    // Three states: empty means the user's choice was not set, which differs from a refusal
    // (false).
    std::optional<bool> consent;
    bool debug = false;
    MyTargetSdkConfig config;
};

Settings& settings() {
    // Built on the first call, which C++ makes thread-safe, so it is ready even if used while
    // other globals are being set up.
    static Settings s;
    return s;
}

// Stands for the privacy class when it is looked up by name.
class PrivacyClass : public Object {
public:
    std::string className() const override { return "MyTargetPrivacy"; }
};

}  // namespace

void MyTargetPrivacy::setUserConsent(bool consent) {
    std::lock_guard lock(settings().mutex);
    settings().consent = consent;
}

std::optional<bool> MyTargetPrivacy::userConsent() {
    std::lock_guard lock(settings().mutex);
    return settings().consent;
}

void MyTargetPrivacy::resetForTesting() {
    std::lock_guard lock(settings().mutex);
    // Back to not set rather than to false.
    settings().consent.reset();
}

void MyTargetManager::setDebugMode(bool on) {
    std::lock_guard lock(settings().mutex);
    settings().debug = on;
}

bool MyTargetManager::debugMode() {
    std::lock_guard lock(settings().mutex);
    return settings().debug;
}

void MyTargetManager::setSdkConfig(MyTargetSdkConfig config) {
    std::lock_guard lock(settings().mutex);
    settings().config = std::move(config);
}

MyTargetSdkConfig MyTargetManager::sdkConfig() {
    std::lock_guard lock(settings().mutex);
    // The copy is made while the lock is held, so the caller can use it freely while another
    // thread sets a new one.
    return settings().config;
}

// Consent is left as it is; MyTargetPrivacy has its own reset.
void MyTargetManager::resetForTesting() {
    std::lock_guard lock(settings().mutex);
    settings().debug = false;
    settings().config = {};
}

// Hears the simulated ad and tells the SDK object's delegate.
struct MyTargetAd::Relay : FullScreenContentDelegate {
    MyTargetAd* owner = nullptr;

    template <class F>
    void tell(F&& f) {
        if (!owner) return;
        if (auto delegate = owner->delegate_.lock()) f(*delegate, *owner);
    }
    void adDidRecordImpression(FullScreenAd&) override {
        tell([](MyTargetAdDelegate& d, MyTargetAd& a) { d.onDisplay(a); });
    }
    void adDidRecordClick(FullScreenAd&) override {
        // One click gives two calls in a fixed order, both within one tell so the delegate stays
        // alive between them.
        tell([](MyTargetAdDelegate& d, MyTargetAd& a) {
            d.onClick(a);
            d.onLeaveApplication(a);
        });
    }
    void adWillDismissFullScreenContent(FullScreenAd& ad) override {
        // An interstitial reports its video as complete when it starts to close, thus before
        // onClose. A rewarded ad doesn't get this call; its end is told by onReward.
        if (ad.format() == AdFormat::Interstitial) tell([](MyTargetAdDelegate& d, MyTargetAd& a) { d.onVideoComplete(a); });
    }
    void adDidDismissFullScreenContent(FullScreenAd&) override {
        tell([](MyTargetAdDelegate& d, MyTargetAd& a) { d.onClose(a); });
    }
};

MyTargetAd::MyTargetAd(AdFormat format, uint64_t slotId)
    : format_(format), slotId_(slotId), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
}

// Callbacks that reach the relay after this find no owner and stop there.
MyTargetAd::~MyTargetAd() { relay_->owner = nullptr; }

std::string MyTargetAd::className() const {
    return format_ == AdFormat::Rewarded ? "MyTargetRewardedAd" : "MyTargetInterstitialAd";
}

void MyTargetAd::load() {
    // Numbers the request so that a late answer to an earlier load is dropped instead of replacing
    // the newer ad.
    uint64_t generation = ++generation_;
    // From here until a successful answer there is no ad, and showWithController does nothing.
    ad_.reset();
    std::weak_ptr<MyTargetAd> weak = std::static_pointer_cast<MyTargetAd>(weak_from_this().lock());
    // The slot number serves as the ad unit in decimal text: slot 123 asks for "123".
    FullScreenAd::load(format_, std::to_string(slotId_),
                       [weak, generation](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& error) {
                           auto self = weak.lock();
                           if (!self || generation != self->generation_) return;
                           auto delegate = self->delegate_.lock();
                           if (error) {
                               if (delegate) delegate->onNoAd(*self, *error);
                               return;
                           }
                           self->ad_ = ad;
                           // Must precede onLoad, since the delegate may show the ad right there
                           // and its events need a listener.
                           ad->setDelegate(self->relay_);
                           if (delegate) delegate->onLoad(*self);
                       });
}

void MyTargetAd::showWithController(const std::shared_ptr<Object>& viewController) {
    // Returns silently: the delegate isn't told that there was nothing to show.
    if (!ad_) return;
    // Captured weakly so the reward callback neither keeps the relay alive nor uses it once it is
    // gone.
    std::weak_ptr<Relay> relay = relay_;
    ad_->presentFromRootViewController(viewController, [relay] {
        if (auto r = relay.lock()) r->tell([](MyTargetAdDelegate& d, MyTargetAd& a) { d.onReward(a); });
    });
}

void registerMyTargetClasses() {
    auto& registry = ClassRegistry::shared();
    registry.add("MyTargetInterstitialAd", [] { return std::make_shared<MyTargetAd>(AdFormat::Interstitial, 0); });
    registry.add("MyTargetRewardedAd", [] { return std::make_shared<MyTargetAd>(AdFormat::Rewarded, 0); });
    registry.add<PrivacyClass>("MyTargetPrivacy");
    registry.add("MyTargetNativeAd", [] { return std::make_shared<MyTargetNativeAd>(0); });
    registry.add<MyTargetMediaAdView>("MyTargetMediaAdView");
}

}  // namespace platform::mytarget
