/*
 * Keeps the settings of the SDK in one record behind a mutex and turns a simulated FullScreenAd
 * into an interstitial with its own delegate. load() reads from those settings whether the
 * placement is rewarded, asks for an ad of that format and, when it comes, stores it and hooks the
 * relay to it. From then on the ad's events pass through the relay to whichever delegate is set at
 * that moment. showFrom() presents the stored ad, so a load must have finished before it.
 */
#include "platform/services/inmobi/InMobiAds.h"

#include <mutex>
#include <set>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/inmobi/InMobiBanner.h"
#include "platform/services/inmobi/InMobiNative.h"

namespace platform::inmobi {

namespace {

// One record serves the whole process because the SDK's operations are static. The mutex guards
// the other fields: setters and getters lock it for their whole access, and getters return copies
// made under the lock.
struct Settings {
    std::mutex mutex;
    InMobiLogLevel logLevel = InMobiLogLevel::Error;
    bool started = false;
    std::string accountId;
    Dict consent;
    // Holds the placements served as rewarded; one that is absent counts as a plain interstitial.
    // Adding a number twice or erasing an absent one changes nothing.
    std::set<int64_t> rewarded;
};

// Built on the first call, which the language makes safe between threads, so callers don't depend
// on the order in which globals are initialised.
Settings& settings() {
    static Settings s;
    return s;
}

// Stands for the SDK's class when it is looked up by name.
class SdkClass : public Object {
public:
    std::string className() const override { return "InMobiSdk"; }
};

}  // namespace

namespace detail {

// Placement 42 gives "42" and 0 gives "". Without the special case 0 would become "0", a unit that
// is not empty.
std::string unitOfPlacement(int64_t placementId) {
    return placementId == 0 ? std::string() : std::to_string(placementId);
}

// The callbacks change places: presentPage takes close before leave. Both have the same type, so
// the compiler would not notice a mix-up.
void presentLandingPage(std::string label, std::function<void()> onLeave, std::function<void()> onClose) {
    FullScreenAdView::presentPage(std::move(label), std::move(onClose), std::move(onLeave));
}

}  // namespace detail

void InMobiSdk::setLogLevel(InMobiLogLevel level) {
    std::lock_guard lock(settings().mutex);
    settings().logLevel = level;
}

InMobiLogLevel InMobiSdk::logLevel() {
    std::lock_guard lock(settings().mutex);
    return settings().logLevel;
}

// The consent is stored before the account id is checked, so a call that fails on an empty id
// still replaces it. The started flag and the account id change only once the network has started.
void InMobiSdk::initWithAccountID(const std::string& accountId, const Dict& consent, StartCompletion completion) {
    {
        std::lock_guard lock(settings().mutex);
        settings().consent = consent;
    }
    if (accountId.empty()) {
        // Posted rather than called, so the completion does not run inside the caller's own call.
        // An empty completion is allowed.
        DispatchQueue::main().async([completion] {
            if (completion) completion(Error(kAdErrorDomain, kAdErrorInvalidRequest, "The account id is empty."));
        });
        return;
    }
    AdNetwork::shared().start([accountId, completion](const Dict&) {
        {
            // The lock ends with this block, before the completion runs. The mutex is not
            // recursive, so a completion asking isStarted() or accountId() under it would lock it
            // twice on one thread.
            std::lock_guard lock(settings().mutex);
            settings().started = true;
            settings().accountId = accountId;
        }
        if (completion) completion(std::nullopt);
    });
}

bool InMobiSdk::isStarted() {
    std::lock_guard lock(settings().mutex);
    return settings().started;
}

std::string InMobiSdk::accountId() {
    std::lock_guard lock(settings().mutex);
    return settings().accountId;
}

Dict InMobiSdk::consent() {
    std::lock_guard lock(settings().mutex);
    return settings().consent;
}

// load() reads this when it is called, so a change affects the next load and not an ad already
// requested.
void InMobiSdk::setRewardedPlacement(int64_t placementId, bool rewarded) {
    std::lock_guard lock(settings().mutex);
    if (rewarded) {
        settings().rewarded.insert(placementId);
    } else {
        settings().rewarded.erase(placementId);
    }
}

bool InMobiSdk::isRewardedPlacement(int64_t placementId) {
    std::lock_guard lock(settings().mutex);
    return settings().rewarded.count(placementId) > 0;
}

void InMobiSdk::resetForTesting() {
    std::lock_guard lock(settings().mutex);
    // The same level as the field's initial value in Settings; the two must stay in step.
    settings().logLevel = InMobiLogLevel::Error;
    settings().started = false;
    settings().accountId.clear();
    settings().consent = {};
    settings().rewarded.clear();
}

// Hears the simulated ad and tells the interstitial's delegate.
struct InMobiInterstitial::Relay : FullScreenContentDelegate {
    // Not owning: the constructor sets it and the destructor clears it, so a relay that outlives
    // its interstitial tells nobody.
    InMobiInterstitial* owner = nullptr;

    // Runs f at once, and only when both the interstitial and its delegate exist. The locked
    // pointer keeps the delegate alive during the call, and running at once is what lets callers
    // capture by reference.
    template <class F>
    void tell(F&& f) {
        if (!owner) return;
        if (auto delegate = owner->delegate_.lock()) f(*delegate, *owner);
    }
    void adWillPresentFullScreenContent(FullScreenAd&) override {
        tell([](InMobiInterstitialDelegate& d, InMobiInterstitial& a) { d.interstitialWillPresent(a); });
    }
    // On screen: the impression comes on the next turn, or on an early dismissal, always before it.
    void adDidRecordImpression(FullScreenAd&) override {
        tell([](InMobiInterstitialDelegate& d, InMobiInterstitial& a) { d.interstitialDidPresent(a); });
    }
    void adDidFailToPresentFullScreenContent(FullScreenAd&, const Error& error) override {
        tell([&](InMobiInterstitialDelegate& d, InMobiInterstitial& a) {
            d.interstitialDidFailToPresentWithError(a, error);
        });
    }
    void adDidRecordClick(FullScreenAd&) override {
        tell([](InMobiInterstitialDelegate& d, InMobiInterstitial& a) {
            d.userWillLeaveApplicationFromInterstitial(a);
        });
    }
    void adWillDismissFullScreenContent(FullScreenAd&) override {
        tell([](InMobiInterstitialDelegate& d, InMobiInterstitial& a) { d.interstitialWillDismiss(a); });
    }
    void adDidDismissFullScreenContent(FullScreenAd&) override {
        tell([](InMobiInterstitialDelegate& d, InMobiInterstitial& a) { d.interstitialDidDismiss(a); });
    }
};

InMobiInterstitial::InMobiInterstitial(int64_t placementId, std::weak_ptr<InMobiInterstitialDelegate> delegate)
    : placementId_(placementId), delegate_(std::move(delegate)), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
}

InMobiInterstitial::~InMobiInterstitial() { relay_->owner = nullptr; }

void InMobiInterstitial::load() {
    // Numbers this load. After two quick calls the field holds 2, so the answer to load 1 finds
    // another number and is dropped without a word to the delegate.
    uint64_t generation = ++generation_;
    // The old ad goes at once, not when the new one arrives, so isReady() is false meanwhile and
    // stays so if the load fails.
    ad_.reset();
    AdFormat format = InMobiSdk::isRewardedPlacement(placementId_) ? AdFormat::Rewarded : AdFormat::Interstitial;
    // Weak, so that a pending load does not keep the interstitial alive. The object must be held
    // by a shared_ptr: otherwise this pointer is empty and the answer is dropped.
    std::weak_ptr<InMobiInterstitial> weak = std::static_pointer_cast<InMobiInterstitial>(weak_from_this().lock());
    FullScreenAd::load(format, detail::unitOfPlacement(placementId_),
                       [weak, generation](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& error) {
                           auto self = weak.lock();
                           if (!self || generation != self->generation_) return;
                           auto delegate = self->delegate_.lock();
                           if (error) {
                               if (delegate) delegate->interstitialDidFailToLoadWithError(*self, *error);
                               return;
                           }
                           // Ad and relay are in place before the delegate hears of the load, so
                           // it may call showFrom() from inside that callback and still get the
                           // ad's events.
                           self->ad_ = ad;
                           ad->setDelegate(self->relay_);
                           if (delegate) delegate->interstitialDidFinishLoading(*self);
                       });
}

// The call returns what stands in the way of showing, so an empty answer means ready.
bool InMobiInterstitial::isReady() const { return ad_ && !ad_->canPresentFromRootViewController(nullptr); }

// Only a missing ad is answered here. With an ad stored, a failure to present comes from the ad
// itself, through the relay.
void InMobiInterstitial::showFrom(const std::shared_ptr<Object>& viewController) {
    if (!ad_) {
        if (auto delegate = delegate_.lock()) {
            delegate->interstitialDidFailToPresentWithError(
                *this, Error(kAdErrorDomain, kAdErrorInternalError, "The ad is not ready to be shown."));
        }
        return;
    }
    // The callback is handed to the ad, so a strong pointer to that ad inside it could form a
    // cycle that keeps it alive.
    std::weak_ptr<Relay> relay = relay_;
    std::weak_ptr<FullScreenAd> ad = ad_;
    ad_->presentFromRootViewController(viewController, [relay, ad] {
        auto shown = ad.lock();
        if (!shown) return;
        // One entry with the reward's type as key: type "coins" and amount 10 give {"coins": 10}.
        Dict rewards{{shown->adReward().type, shown->adReward().amount}};
        if (auto r = relay.lock()) {
            r->tell([&](InMobiInterstitialDelegate& d, InMobiInterstitial& a) {
                d.interstitialRewardActionCompletedWithRewards(a, rewards);
            });
        }
    });
}

// The makers take no arguments, hence placement 0 and an empty frame. Run this before anything
// looks the classes up by name.
void registerInMobiClasses() {
    auto& registry = ClassRegistry::shared();
    registry.add<SdkClass>("InMobiSdk");
    registry.add("InMobiBanner", [] { return std::make_shared<InMobiBanner>(Rect(), 0); });
    registry.add("InMobiInterstitial", [] { return std::make_shared<InMobiInterstitial>(0); });
    registry.add("InMobiNative", [] { return std::make_shared<InMobiNative>(0); });
}

}  // namespace platform::inmobi
