/*
 * Wraps the simulated network's full-screen ads in a placement-based ad object and keeps the start
 * flag and privacy values in one mutex-guarded static. An ad is loaded first and presented
 * afterwards; a load asks FullScreenAd for the ad and, on success, installs a Relay as its
 * delegate. From then on the simulated ad's events travel through the Relay to the owner's weakly
 * held delegate. The Relay is a separate object so that it can outlive its owner without calling
 * into it.
 */
#include "platform/services/vungle/VungleAds.h"

#include <mutex>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"

namespace platform::vungle {

namespace {

// The optionals distinguish a status the app never gave from an explicit false.
struct Settings {
    std::mutex mutex;
    bool initialized = false;
    std::optional<bool> gdpr;
    std::string gdprVersion;
    std::optional<bool> ccpa;
};

Settings& settings() {
    static Settings s;
    return s;
}

}  // namespace

// An empty id reports its error through the main queue and leaves the initialized flag as it was.
// Otherwise the flag is set only when the network's start calls back, so isInitialized can still
// be false right after this returns.
void VungleAds::initWithAppId(const std::string& appId, StartCompletion completion) {
    if (appId.empty()) {
        DispatchQueue::main().async([completion] {
            if (completion) completion(Error(kAdErrorDomain, kAdErrorInvalidRequest, "The app id is empty."));
        });
        return;
    }
    AdNetwork::shared().start([completion](const Dict&) {
        {
            // The inner scope releases the lock before the completion runs. std::mutex is not
            // recursive, so a completion that calls isInitialized would otherwise lock it twice on
            // the same thread.
            std::lock_guard lock(settings().mutex);
            settings().initialized = true;
        }
        if (completion) completion(std::nullopt);
    });
}

bool VungleAds::isInitialized() {
    std::lock_guard lock(settings().mutex);
    return settings().initialized;
}

// Clears the start flag only; the privacy values have their own reset.
void VungleAds::resetForTesting() {
    std::lock_guard lock(settings().mutex);
    settings().initialized = false;
}

void VunglePrivacySettings::setGDPRStatus(bool consent) {
    std::lock_guard lock(settings().mutex);
    settings().gdpr = consent;
}

std::optional<bool> VunglePrivacySettings::gdprStatus() {
    std::lock_guard lock(settings().mutex);
    return settings().gdpr;
}

void VunglePrivacySettings::setGDPRMessageVersion(std::string version) {
    std::lock_guard lock(settings().mutex);
    settings().gdprVersion = std::move(version);
}

std::string VunglePrivacySettings::gdprMessageVersion() {
    // The returned string is copied while the lock is still held, so a concurrent setter cannot
    // change it midway.
    std::lock_guard lock(settings().mutex);
    return settings().gdprVersion;
}

void VunglePrivacySettings::setCCPAStatus(bool optedIn) {
    std::lock_guard lock(settings().mutex);
    settings().ccpa = optedIn;
}

std::optional<bool> VunglePrivacySettings::ccpaStatus() {
    std::lock_guard lock(settings().mutex);
    return settings().ccpa;
}

void VunglePrivacySettings::resetForTesting() {
    std::lock_guard lock(settings().mutex);
    settings().gdpr.reset();
    settings().gdprVersion.clear();
    settings().ccpa.reset();
}

// Hears the simulated ad and tells the SDK object's delegate.
struct VungleAd::Relay : FullScreenContentDelegate {
    // A plain back pointer, set by the VungleAd constructor and cleared by its destructor.
    VungleAd* owner = nullptr;

    template <class F>
    void tell(F&& f) {
        // Events that arrive after the owner is gone, or when no delegate is alive, are dropped.
        // The locked pointer keeps the delegate alive for the whole call.
        if (!owner) return;
        if (auto delegate = owner->delegate_.lock()) f(*delegate, *owner);
    }
    // One event from the simulated ad becomes two delegate calls, will present and then did
    // present, with nothing in between.
    void adWillPresentFullScreenContent(FullScreenAd&) override {
        tell([](VungleAdDelegate& d, VungleAd& a) {
            d.adWillPresent(a);
            d.adDidPresent(a);
        });
    }
    void adDidFailToPresentFullScreenContent(FullScreenAd&, const Error& error) override {
        tell([&](VungleAdDelegate& d, VungleAd& a) { d.adDidFailToPresent(a, error); });
    }
    void adDidRecordImpression(FullScreenAd&) override {
        tell([](VungleAdDelegate& d, VungleAd& a) { d.adDidTrackImpression(a); });
    }
    // A click is also reported as leaving the application, right after the click itself.
    void adDidRecordClick(FullScreenAd&) override {
        tell([](VungleAdDelegate& d, VungleAd& a) {
            d.adDidClick(a);
            d.adWillLeaveApplication(a);
        });
    }
    void adWillDismissFullScreenContent(FullScreenAd&) override {
        tell([](VungleAdDelegate& d, VungleAd& a) { d.adWillClose(a); });
    }
    void adDidDismissFullScreenContent(FullScreenAd&) override {
        tell([](VungleAdDelegate& d, VungleAd& a) { d.adDidClose(a); });
    }
};

VungleAd::VungleAd(AdFormat format, std::string placementId)
    : format_(format), placementId_(std::move(placementId)), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
}

// Others may still hold the Relay, so it is detached here to keep it from reaching a destroyed ad.
VungleAd::~VungleAd() { relay_->owner = nullptr; }

std::string VungleAd::className() const { return format_ == AdFormat::Rewarded ? "VungleRewarded" : "VungleInterstitial"; }

// The payload is ignored. Each call drops the ad held so far, so canPlayAd is false until the new
// load succeeds.
void VungleAd::load(const std::optional<std::string>&) {
    // Numbers the loads so that a late answer can be recognised. If a second load starts before
    // the first answers, the counter is 2 and the first answer, carrying 1, is discarded without
    // telling the delegate.
    uint64_t generation = ++generation_;
    ad_.reset();
    // Weak, so that a pending load does not keep the ad object alive.
    std::weak_ptr<VungleAd> weak = std::static_pointer_cast<VungleAd>(weak_from_this().lock());
    FullScreenAd::load(format_, placementId_,
                       [weak, generation](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& error) {
                           auto self = weak.lock();
                           if (!self || generation != self->generation_) return;
                           auto delegate = self->delegate_.lock();
                           if (error) {
                               if (delegate) delegate->adDidFailToLoad(*self, *error);
                               return;
                           }
                           // Stored and wired to the Relay before the delegate hears of it, so
                           // adDidLoad may call canPlayAd or presentWith at once.
                           self->ad_ = ad;
                           ad->setDelegate(self->relay_);
                           if (delegate) delegate->adDidLoad(*self);
                       });
}

// The ad's check yields a reason for refusal, so an empty result means that it can be presented.
bool VungleAd::canPlayAd() const { return ad_ && !ad_->canPresentFromRootViewController(nullptr); }

// Without a loaded ad the delegate is told of the failure directly, before this method returns.
void VungleAd::presentWith(const std::shared_ptr<Object>& viewController) {
    if (!ad_) {
        if (auto delegate = delegate_.lock()) {
            delegate->adDidFailToPresent(*this, Error(kAdErrorDomain, kAdErrorInternalError, "No ad is loaded."));
        }
        return;
    }
    // The reward callback holds the Relay weakly, and tell then checks the owner, so a reward that
    // comes after this object is gone does nothing.
    std::weak_ptr<Relay> relay = relay_;
    ad_->presentFromRootViewController(viewController, [relay] {
        if (auto r = relay.lock()) r->tell([](VungleAdDelegate& d, VungleAd& a) { d.adDidRewardUser(a); });
    });
}

// Objects created by class name get an empty placement id; the format alone separates the two ad
// classes.
void registerVungleClasses() {
    auto& registry = ClassRegistry::shared();
    registry.add("VungleInterstitial", [] { return std::make_shared<VungleAd>(AdFormat::Interstitial, ""); });
    registry.add("VungleRewarded", [] { return std::make_shared<VungleAd>(AdFormat::Rewarded, ""); });
    registry.add<VungleAdNetworkExtras>("VungleAdNetworkExtras");
}

}  // namespace platform::vungle
