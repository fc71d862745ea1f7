/*
 * Loads a native ad by one of two routes: a mediated custom event if mediation takes the request,
 * otherwise the network's own loader. Both routes end in finish(), which clears the loading flag
 * and tells the delegate. Callbacks hold the loader weakly, so a loader released during a load
 * hears nothing more.
 */
#include "platform/services/admob/AdLoader.h"

#include "platform/services/AdNetwork.h"
#include "platform/services/admob/Mediation.h"

namespace platform::admob {

// The SDK's callback object of a native event, held by itself until the event answers.
struct AdLoader::MediatedLoad : CustomEventNativeAdDelegate {
    std::weak_ptr<AdLoader> loader;
    std::shared_ptr<CustomEventNativeAd> event;
    AdScript script;
    // An owning reference to itself, set by loadRequest() and given up at the first answer, which
    // breaks the cycle.
    std::shared_ptr<MediatedLoad> self;

    void customEventNativeAdDidReceiveMediatedUnifiedNativeAd(
        CustomEventNativeAd&, const std::shared_ptr<MediatedUnifiedNativeAd>& ad) override {
        // Moving the reference to a local keeps this object alive until the method returns and
        // leaves self empty, so a second answer from the event is ignored.
        auto keep = std::move(self);
        auto owner = loader.lock();
        if (!keep || !owner) return;
        std::shared_ptr<NativeAd> served;
        if (ad) {
            // Works on a copy whose assets come from the mediated ad; a null ad skips this and
            // reaches the delegate as null.
            AdScript servedScript = script;
            servedScript.nativeAssets = mediation::assetsOf(*ad, script.nativeAssets);
            served = std::make_shared<mediation::MediatedNativeAd>(owner->adUnitID_, owner->options_, servedScript,
                                                                   event, ad, owner->rootViewController());
        }
        AdNetwork::shared().record("loaded", AdFormat::Native, owner->adUnitID_);
        owner->finish(served, std::nullopt);
    }
    void customEventNativeAdDidFailToLoadWithError(CustomEventNativeAd&, const Error& error) override {
        auto keep = std::move(self);
        auto owner = loader.lock();
        if (!keep || !owner) return;
        AdNetwork::shared().record("failed", AdFormat::Native, owner->adUnitID_);
        owner->finish(nullptr, error);
    }
};

AdLoader::AdLoader(std::string adUnitID, const std::shared_ptr<Object>& rootViewController,
                   std::vector<AdLoaderAdType> adTypes, NativeAdOptions options)
    : adUnitID_(std::move(adUnitID)), root_(rootViewController), adTypes_(std::move(adTypes)), options_(options) {}

void AdLoader::loadRequest(const std::shared_ptr<Request>& request) {
    loading_ = true;
    std::weak_ptr<AdLoader> weak = weakFrom(this);
    bool mediated = mediation::serve<CustomEventNativeAd>(
        AdFormat::Native, adUnitID_,
        [weak, request](mediation::Served<CustomEventNativeAd> served) {
            auto owner = weak.lock();
            if (!owner) return;
            auto load = std::make_shared<MediatedLoad>();
            load->loader = weak;
            load->event = served.event;
            load->script = served.script;
            // Must come before the request, because an answer that finds self empty is dropped,
            // even one given during the call itself.
            load->self = load;
            served.event->setDelegate(load);
            served.event->requestNativeAd(served.customEvent().serverParameter, request, owner->adTypes_,
                                          adLoaderOptionsOf(owner->options_), owner->rootViewController());
        },
        [weak](const Error& error) {
            if (auto owner = weak.lock()) owner->finish(nullptr, error);
        });
    // The event or the error callback answers from here; going on would request a second ad for
    // the same load.
    if (mediated) return;
    NativeAd::load(adUnitID_, options_, [weak](std::shared_ptr<NativeAd> ad, const std::optional<Error>& error) {
        if (auto owner = weak.lock()) owner->finish(ad, error);
    });
}

void AdLoader::finish(const std::shared_ptr<NativeAd>& ad, const std::optional<Error>& error) {
    // Cleared before the delegate is told, so a loadRequest() made from its callback keeps its own
    // loading state.
    loading_ = false;
    // One lock covers both calls, so the delegate that hears the result also hears the finish.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (error) {
        delegate->adLoaderDidFailToReceiveAdWithError(*this, *error);
    } else {
        delegate->adLoaderDidReceiveNativeAd(*this, ad);
    }
    delegate->adLoaderDidFinishLoading(*this);
}

}  // namespace platform::admob
