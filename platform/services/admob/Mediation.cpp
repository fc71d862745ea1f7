/*
 * Serves ad units through app classes found by name, and turns what those classes report into
 * network records and calls to the app's handlers and delegates. detail::serve is the shared
 * entry: it takes the unit's script, creates the named class when the answer is due and checks its
 * kind before handing it on. For full-screen formats the object is wrapped in a
 * MediatedFullScreenAd, which owns itself through loading_ until finishLoad answers the app.
 * MediatedNativeAd passes impressions and clicks to the event's ad unless the event handles them
 * itself. setUpAdapters initialises the rewarded adapters named in the scripts and reports once
 * all of them have answered.
 */
#include "platform/services/admob/Mediation.h"

#include <cstddef>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/AdNetwork.h"

namespace platform::admob {

// All four option objects are handed over, even when the app left every option at its default.
std::vector<std::shared_ptr<AdLoaderOptions>> adLoaderOptionsOf(const NativeAdOptions& options) {
    auto view = std::make_shared<NativeAdViewAdOptions>();
    view->preferredAdChoicesPosition = options.adChoicesPosition;
    auto media = std::make_shared<NativeAdMediaAdLoaderOptions>();
    media->mediaAspectRatio = options.mediaAspectRatio;
    auto image = std::make_shared<NativeAdImageAdLoaderOptions>();
    image->disableImageLoading = options.disableImageLoading;
    auto video = std::make_shared<VideoOptions>();
    video->startMuted = options.startVideoMuted;
    return {image, media, view, video};
}

}  // namespace platform::admob

namespace platform::admob::mediation {

namespace {

MediationCredentials credentialsOf(const AdCustomEvent& event) {
    MediationCredentials credentials{event.format, Dict{{"parameter", event.serverParameter}}};
    // The parameter key is present in every case, but an empty label leaves its key out, so an
    // adapter sees a missing setting and not a blank one.
    if (!event.label.empty()) credentials.settings.set("label", event.label);
    return credentials;
}

Error adapterNotFound(const std::string& text) {
    return Error(kMediationErrorDomain, kMediationErrorAdapterNotFound, text);
}

}  // namespace

bool detail::serve(AdFormat format, const std::string& adUnitID, OfKind ofKind, Found found, Failed failed) {
    auto& network = AdNetwork::shared();
    // Only peeks, so that a unit without an event keeps its script for the ordinary load the
    // caller makes on false. True means the outcome will come through found or failed, even if the
    // class turns out not to exist.
    if (!network.peekScript(adUnitID).customEvent) return false;
    AdScript script = network.takeScript(adUnitID);
    network.record("load", format, adUnitID);
    // The script is captured by value and the lambda is mutable because the response information
    // and paid value are changed before the script is passed on.
    AdNetwork::answer(script, [format, adUnitID, script, ofKind, found, failed]() mutable {
        auto& network = AdNetwork::shared();
        auto fail = [&](const Error& error) {
            network.record("failed", format, adUnitID);
            if (failed) failed(error);
        };
        // A failure set for the unit comes before the class is created, so the app's event is not
        // even constructed for it.
        if (auto failure = network.loadFailure(adUnitID, script)) return fail(*failure);
        const std::string name = script.customEvent->className;
        auto object = ClassRegistry::shared().create(name);
        if (!object) return fail(adapterNotFound("No custom event class named \"" + name + "\" is registered."));
        // The kind can only be tested on a real object, so an instance of the wrong kind is
        // created and then dropped.
        if (!ofKind(*object)) {
            return fail(adapterNotFound("The custom event class \"" + name + "\" does not serve " +
                                        adFormatName(format) + " ads."));
        }
        script.responseInfo.responseIdentifier = network.nextResponseIdentifier();
        script.responseInfo.adapterClassName = name;
        // The revenue is the event's to report, from the ad it loads: the served ad has no paid event.
        script.paidValue.reset();
        // Only the load and the failures above are recorded here. Whoever receives the object
        // records whether its own load succeeded or failed.
        found(object, script);
    });
    return true;
}

namespace {

// A full-screen unit served through an event of the kind Event, loaded by the mediated ad's `load`.
template <class Event>
bool serveFullScreen(AdFormat format, const std::string& adUnitID, const std::shared_ptr<Request>& request,
                     const FullScreenAd::LoadCompletion& completion, const Failed& failed,
                     void (MediatedFullScreenAd::*load)(const std::shared_ptr<Event>&, const std::shared_ptr<Request>&,
                                                        FullScreenAd::LoadCompletion)) {
    return serve<Event>(
        format, adUnitID,
        [=](Served<Event> served) {
            // This local is the ad's only owner at first. The load method stores the ad in its own
            // loading_ before asking the event, otherwise it would be destroyed as soon as this
            // lambda returned.
            auto ad = std::make_shared<MediatedFullScreenAd>(format, adUnitID, served.script, served.object);
            ((*ad).*load)(served.event, request, completion);
        },
        failed);
}

}  // namespace

bool loadFullScreen(AdFormat format, const std::string& adUnitID, const std::shared_ptr<Request>& request,
                    const FullScreenAd::LoadCompletion& completion) {
    // Covers failures that come before any ad object exists. Later ones go through finishLoad.
    Failed failed = [completion](const Error& error) {
        if (completion) completion(nullptr, error);
    };
    switch (format) {
        case AdFormat::Interstitial:
            return serveFullScreen<CustomEventInterstitial>(format, adUnitID, request, completion, failed,
                                                            &MediatedFullScreenAd::loadInterstitial);
        case AdFormat::Rewarded:
            return serveFullScreen<MediationAdapter>(format, adUnitID, request, completion, failed,
                                                     &MediatedFullScreenAd::loadRewarded);
        default:
            // Formats no event can serve, such as app-open. The kind test refuses every object, so
            // a unit naming an event fails with the adapter-not-found error at the latest, and the
            // empty found handler is never reached. A unit without an event still returns false
            // and loads as usual.
            return detail::serve(
                format, adUnitID, [](const Object&) { return false; }, {}, failed);
    }
}

// ---- Full-screen ads ----

MediatedFullScreenAd::MediatedFullScreenAd(AdFormat format, std::string adUnitID, AdScript script,
                                           std::shared_ptr<Object> event)
    : FullScreenAd(format, std::move(adUnitID), script),
      event_(std::move(event)),
      customEvent_(script.customEvent.value_or(AdCustomEvent{})) {}

template <class F>
void MediatedFullScreenAd::tell(F&& f) {
    if (auto delegate = this->delegate()) f(*delegate);
}

void MediatedFullScreenAd::loadInterstitial(const std::shared_ptr<CustomEventInterstitial>& event,
                                            const std::shared_ptr<Request>& request, LoadCompletion completion) {
    auto self = std::static_pointer_cast<MediatedFullScreenAd>(shared_from_this());
    interstitial_ = event;
    completion_ = std::move(completion);
    // The ad holds itself until finishLoad lets go, since nothing else need own it during the
    // load. This and the completion are set before the request because the event may answer within
    // it.
    loading_ = self;
    event->setDelegate(std::weak_ptr<CustomEventInterstitialDelegate>(self));
    event->requestInterstitialAd(customEvent_.serverParameter, customEvent_.label, request);
}

void MediatedFullScreenAd::loadRewarded(const std::shared_ptr<MediationAdapter>& adapter,
                                        const std::shared_ptr<Request>& request, LoadCompletion completion) {
    auto self = std::static_pointer_cast<MediatedFullScreenAd>(shared_from_this());
    completion_ = std::move(completion);
    loading_ = self;
    MediationRewardedAdConfiguration configuration{credentialsOf(customEvent_), nullptr};
    // Extras are passed on only if the adapter names a class for them and the app gave a request.
    // The class name must match exactly, and if several extras match, the last one wins.
    if (std::string extrasClass = adapter->networkExtrasClass(); !extrasClass.empty() && request) {
        for (const auto& extras : request->networkExtras()) {
            if (extras->className() == extrasClass) configuration.extras = extras;
        }
    }
    // The handler holds the ad weakly, so an adapter that stores it does not prolong the ad's
    // life. During the load, loading_ keeps the ad.
    std::weak_ptr<MediatedFullScreenAd> weak = self;
    adapter->loadRewardedAdForAdConfiguration(
        configuration,
        [weak](std::shared_ptr<MediationRewardedAd> ad,
               const std::optional<Error>& error) -> std::shared_ptr<MediationRewardedAdEventDelegate> {
            auto self = weak.lock();
            // An empty loading_ means the load was already answered, so a late second answer gets
            // no callback object.
            if (!self || !self->loading_) return nullptr;
            // An error wins even if an ad came with it. Failures are answered at once, as there is
            // no callback object to hand back first.
            if (error || !ad) {
                self->finishLoad(error ? *error
                                       : Error(kMediationErrorDomain, kMediationErrorAdapterError,
                                               "The mediation adapter answered with neither an ad nor an error."));
                return nullptr;
            }
            self->rewarded_ = std::move(ad);
            // The app hears of the ad once the adapter holds this callback object, on the next turn.
            DispatchQueue::main().async([self] { self->finishLoad(std::nullopt); });
            return self;
        });
}

void MediatedFullScreenAd::finishLoad(const std::optional<Error>& error) {
    // Emptying loading_ is what makes the answer happen once: a second call finds nothing and
    // returns. The local also keeps the ad alive until the completion has run.
    auto self = std::move(loading_);
    if (!self) return;
    // The completion is taken out of the member before it is called, so whatever it captured is
    // released when this call ends and not when the ad dies.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    // Marked before the completion runs, since the app may present the ad from inside it.
    if (!error) markLoaded();
    AdNetwork::shared().record(error ? "failed" : "loaded", format(), adUnitID());
    if (completion) completion(error ? std::shared_ptr<FullScreenAd>() : self, error);
}

std::optional<Error> MediatedFullScreenAd::canPresentFromRootViewController(
    const std::shared_ptr<Object>& viewController) const {
    // An ad can be shown once. This test comes ahead of the base class's own checks.
    if (shown_) return Error(kAdErrorDomain, kAdErrorAdAlreadyUsed, "The ad has already been shown.");
    return FullScreenAd::canPresentFromRootViewController(viewController);
}

void MediatedFullScreenAd::presentFromRootViewController(std::shared_ptr<Object> viewController,
                                                         RewardHandler rewardHandler) {
    auto& network = AdNetwork::shared();
    // A refusal leaves shown_ untouched, so an ad turned down for another reason can be presented
    // later.
    if (auto refusal = canPresentFromRootViewController(viewController)) {
        network.record("failToPresent", format(), adUnitID());
        tell([&](FullScreenContentDelegate& d) { d.adDidFailToPresentFullScreenContent(*this, *refusal); });
        return;
    }
    // Set before the event is asked to present, so the ad counts as used even if the event then
    // reports that it could not open.
    shown_ = true;
    // Stored before presenting, so that the handler is in place whenever the adapter grants the
    // reward.
    rewardHandler_ = std::move(rewardHandler);
    network.record("present", format(), adUnitID());
    // Each load method fills only one of these two members, so a single branch runs.
    if (interstitial_) interstitial_->presentFromRootViewController(viewController);
    if (rewarded_) rewarded_->presentFromViewController(viewController);
}

void MediatedFullScreenAd::impression() {
    AdNetwork::shared().record("impression", format(), adUnitID());
    tell([&](FullScreenContentDelegate& d) { d.adDidRecordImpression(*this); });
}

// The app's completion runs inside the event's call here, while a rewarded ad's success waits for
// the next turn of the main queue.
void MediatedFullScreenAd::customEventInterstitialDidReceiveAd(CustomEventInterstitial&) { finishLoad(std::nullopt); }

void MediatedFullScreenAd::customEventInterstitialDidFailAd(CustomEventInterstitial&, const Error& error) {
    finishLoad(error);
}

void MediatedFullScreenAd::customEventInterstitialWasClicked(CustomEventInterstitial&) {
    AdNetwork::shared().record("click", format(), adUnitID());
    tell([&](FullScreenContentDelegate& d) { d.adDidRecordClick(*this); });
}

// The event reports no impression of its own: the SDK counts one as the ad opens.
void MediatedFullScreenAd::customEventInterstitialWillPresent(CustomEventInterstitial&) {
    willPresentFullScreenView();
    impression();
}

// Interstitial callbacks share the methods the rewarded adapter calls, so both formats leave the
// same records and reach the delegate the same way.
void MediatedFullScreenAd::customEventInterstitialWillDismiss(CustomEventInterstitial&) { willDismissFullScreenView(); }

void MediatedFullScreenAd::customEventInterstitialDidDismiss(CustomEventInterstitial&) { didDismissFullScreenView(); }

void MediatedFullScreenAd::willPresentFullScreenView() {
    // Nothing is recorded here, because "present" was already recorded when the app asked for the
    // ad.
    tell([&](FullScreenContentDelegate& d) { d.adWillPresentFullScreenContent(*this); });
}

// A rewarded adapter reports its own impression, so opening the ad does not count one as it does
// for interstitials.
void MediatedFullScreenAd::reportImpression() { impression(); }

void MediatedFullScreenAd::willDismissFullScreenView() {
    tell([&](FullScreenContentDelegate& d) { d.adWillDismissFullScreenContent(*this); });
}

void MediatedFullScreenAd::didDismissFullScreenView() {
    AdNetwork::shared().record("dismiss", format(), adUnitID());
    tell([&](FullScreenContentDelegate& d) { d.adDidDismissFullScreenContent(*this); });
}

void MediatedFullScreenAd::didFailToPresentWithError(const Error& error) {
    AdNetwork::shared().record("failToPresent", format(), adUnitID());
    tell([&](FullScreenContentDelegate& d) { d.adDidFailToPresentFullScreenContent(*this, error); });
}

void MediatedFullScreenAd::didRewardUser() {
    // The reward is recorded even if the app presented the ad without a handler.
    AdNetwork::shared().record("reward", format(), adUnitID());
    if (rewardHandler_) rewardHandler_();
}

// ---- Native ads ----

MediatedNativeAd::MediatedNativeAd(std::string adUnitID, NativeAdOptions options, AdScript script,
                                   std::shared_ptr<CustomEventNativeAd> event,
                                   std::shared_ptr<MediatedUnifiedNativeAd> ad,
                                   const std::shared_ptr<Object>& rootViewController)
    : NativeAd(std::move(adUnitID), options, std::move(script)),
      event_(std::move(event)),
      mediated_(std::move(ad)),
      root_(rootViewController) {}

void MediatedNativeAd::impressionShown() {
    // Counted once per ad, and not at all here when the event handles impressions itself.
    if (impressed_ || event_->handlesUserImpressions()) return;
    impressed_ = true;
    recordImpression();
    mediated_->didRecordImpression();
}

bool MediatedNativeAd::clickedAsset(const std::string& assetName, const ViewPtr& view) {
    // False tells the caller that the click was not taken, as the event deals with clicks on its
    // own. The controller passed below is held weakly and may be null by then.
    if (event_->handlesUserClicks()) return false;
    mediated_->didRecordClickOnAssetWithName(assetName, view, root_.lock());
    return true;
}

void MediatedNativeAd::rendered(const ViewPtr& view, const std::map<std::string, ViewPtr>& clickableAssetViews) {
    // The map of nonclickable views is passed empty; only the clickable ones are known here.
    mediated_->didRenderInView(view, clickableAssetViews, {}, root_.lock());
}

void MediatedNativeAd::untracked(const ViewPtr& view) { mediated_->didUntrackView(view); }

NativeAdAssets assetsOf(const MediatedUnifiedNativeAd& ad, const NativeAdAssets& defaults) {
    // The event's texts replace the defaults even when they are empty, so no default text appears
    // beside another network's ad. Fields not set below keep their default.
    NativeAdAssets assets = defaults;
    assets.headline = ad.headline();
    assets.body = ad.body();
    assets.callToAction = ad.callToAction();
    assets.advertiser = ad.advertiser();
    assets.store = ad.store();
    assets.price = ad.price();
    assets.starRating = ad.starRating();
    assets.hasVideoContent = ad.hasVideoContent();
    auto icon = ad.icon();
    // Without an icon the address is cleared, not left at the default.
    assets.iconURL = icon ? icon->url() : std::string();
    auto media = std::dynamic_pointer_cast<MediaView>(ad.mediaView());
    // The ratio is taken only from a MediaView that knows it: 1.78 replaces the default, while 0
    // or another kind of view leaves it alone.
    if (media && media->mediaContent().aspectRatio > 0) assets.mediaAspectRatio = media->mediaContent().aspectRatio;
    return assets;
}

// ---- Set-up at start ----

void setUpAdapters(std::function<void(std::map<std::string, AdapterStatus>)> done) {
    std::map<std::string, MediationServerConfiguration> configurations;
    for (const auto& [unit, script] : AdNetwork::shared().scripts()) {
        if (script.customEvent) {
            // Grouped by class name, so two units naming the same class give one adapter with two
            // sets of credentials.
            configurations[script.customEvent->className].credentials.push_back(credentialsOf(*script.customEvent));
        }
    }
    struct Pending {
        std::map<std::string, AdapterStatus> statuses;
        std::vector<std::shared_ptr<MediationAdapter>> adapters;
        // Starts at 1 to stand for the loop below. With two adapters it climbs to 3 and reaches 0
        // only after both answers and the final call. Starting at 0, a first adapter answering at
        // once would end the wait before the second was even created.
        size_t waiting = 1;
        std::function<void(std::map<std::string, AdapterStatus>)> done;
        void answered() {
            if (--waiting > 0) return;
            // Lets go of the adapters, which may still hold the callbacks that in turn hold this
            // object.
            adapters.clear();
            if (done) done(std::move(statuses));
        }
    };
    auto pending = std::make_shared<Pending>();
    pending->done = std::move(done);
    for (const auto& [name, configuration] : configurations) {
        auto adapter = ClassRegistry::shared().createAs<MediationAdapter>(name);
        // Classes that are not rewarded adapters, such as banner events, are skipped and get no
        // status entry.
        if (!adapter) continue;
        AdapterStatus& status = pending->statuses[name];
        status.adapterVersion = adapter->adapterVersion();
        status.adSDKVersion = adapter->adSDKVersion();
        pending->adapters.push_back(adapter);
        ++pending->waiting;
        // The name is copied by an explicit capture because it comes from a structured binding,
        // which older language standards do not let a lambda capture directly.
        adapter->setUpWithConfiguration(configuration, [pending, name = name](const std::optional<Error>& error) {
            AdapterStatus& status = pending->statuses[name];
            status.state = error ? 0 : 1;
            status.description = error ? error->localizedDescription : "Ready";
            pending->answered();
        });
    }
    // Gives up the loop's own count. With no adapters at all, done is called right here with an
    // empty map, before this function returns.
    pending->answered();
}

}  // namespace platform::admob::mediation
