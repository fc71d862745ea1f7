#pragma once
// The SDK's side of custom events (CustomEvent.h, MediationAdapter.h): serving a unit through the class its
// script names, the full-screen and native ads it hands the app for what an event loaded, and the set-up of
// rewarded adapters at start. Used by the SDK's own classes only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/FullScreenAd.h"
#include "platform/services/NativeAd.h"
#include "platform/services/admob/CustomEvent.h"
#include "platform/services/admob/FullScreenAdLoaders.h"
#include "platform/services/admob/MediationAdapter.h"

namespace platform::admob::mediation {

using Failed = std::function<void(const Error&)>;

// The network's answer for a unit served through a custom event: the event (the created object, and the
// same object as the interface of the ad's kind), the script, and the response information of the ad served.
template <class Event>
struct Served {
    std::shared_ptr<Object> object;
    std::shared_ptr<Event> event;
    AdScript script;
    const AdCustomEvent& customEvent() const { return *script.customEvent; }
};

namespace detail {
using Found = std::function<void(const std::shared_ptr<Object>& object, const AdScript& script)>;
using OfKind = std::function<bool(const Object& object)>;
bool serve(AdFormat format, const std::string& adUnitID, OfKind ofKind, Found found, Failed failed);
}  // namespace detail

// When the unit's next script names a custom event: takes that script and records the load; once the network
// answers as the script says, either fails (no network, no fill, a scripted error, no class of the name or
// one not of the kind Event) or creates the class by its name and hands it over. False, taking nothing, when
// the unit is served as usual. The script handed over carries the served ad's response information: the
// event's class name as the adapter's, and a new response identifier; and no paid value (the event reports
// the revenue of the ad it loads).
template <class Event>
bool serve(AdFormat format, const std::string& adUnitID, std::function<void(Served<Event>)> found, Failed failed) {
    return detail::serve(
        format, adUnitID, [](const Object& object) { return dynamic_cast<const Event*>(&object) != nullptr; },
        [found = std::move(found)](const std::shared_ptr<Object>& object, const AdScript& script) {
            found(Served<Event>{object, std::dynamic_pointer_cast<Event>(object), script});
        },
        std::move(failed));
}

// The full-screen ad the app is handed for what an event loaded: presenting it presents the event's ad, and
// the event's reports reach the ad's delegate and reward handler.
class MediatedFullScreenAd : public FullScreenAd,
                             public CustomEventInterstitialDelegate,
                             public MediationRewardedAdEventDelegate {
public:
    MediatedFullScreenAd(AdFormat format, std::string adUnitID, AdScript script, std::shared_ptr<Object> event);

    void loadInterstitial(const std::shared_ptr<CustomEventInterstitial>& event,
                          const std::shared_ptr<Request>& request, LoadCompletion completion);
    void loadRewarded(const std::shared_ptr<MediationAdapter>& adapter, const std::shared_ptr<Request>& request,
                      LoadCompletion completion);

    // Refused once presented, or while another ad is on screen.
    std::optional<Error> canPresentFromRootViewController(const std::shared_ptr<Object>& viewController) const override;
    void presentFromRootViewController(std::shared_ptr<Object> viewController, RewardHandler rewardHandler) override;

    void customEventInterstitialDidReceiveAd(CustomEventInterstitial& event) override;
    void customEventInterstitialDidFailAd(CustomEventInterstitial& event, const Error& error) override;
    void customEventInterstitialWasClicked(CustomEventInterstitial& event) override;
    void customEventInterstitialWillPresent(CustomEventInterstitial& event) override;
    void customEventInterstitialWillDismiss(CustomEventInterstitial& event) override;
    void customEventInterstitialDidDismiss(CustomEventInterstitial& event) override;

    void willPresentFullScreenView() override;
    void didStartVideo() override {}
    void reportImpression() override;
    void didEndVideo() override {}
    void willDismissFullScreenView() override;
    void didDismissFullScreenView() override;
    void didFailToPresentWithError(const Error& error) override;
    void didRewardUser() override;

    std::string className() const override { return "AdmobMediatedFullScreenAd"; }

private:
    void finishLoad(const std::optional<Error>& error);
    void impression();
    template <class F>
    void tell(F&& f);

    std::shared_ptr<Object> event_;
    AdCustomEvent customEvent_;
    std::shared_ptr<CustomEventInterstitial> interstitial_;
    std::shared_ptr<MediationRewardedAd> rewarded_;
    // Held by itself while the event loads, then by the app.
    std::shared_ptr<MediatedFullScreenAd> loading_;
    LoadCompletion completion_;
    RewardHandler rewardHandler_;
    bool shown_ = false;
};

// The native ad the app is handed for a mediated native ad: its assets are the mediated ad's; NativeAdView
// reports its impression and clicks (unless the event handles them) and its rendering to the mediated ad.
class MediatedNativeAd : public NativeAd {
public:
    MediatedNativeAd(std::string adUnitID, NativeAdOptions options, AdScript script,
                     std::shared_ptr<CustomEventNativeAd> event, std::shared_ptr<MediatedUnifiedNativeAd> ad,
                     const std::shared_ptr<Object>& rootViewController);

    const std::shared_ptr<MediatedUnifiedNativeAd>& mediatedAd() const { return mediated_; }
    std::shared_ptr<Object> rootViewController() const { return root_.lock(); }

    // What the view the ad is shown in reports.
    void impressionShown();
    // Tells the mediated ad of a click the SDK records; false when the event handles clicks itself.
    bool clickedAsset(const std::string& assetName, const ViewPtr& view);
    void rendered(const ViewPtr& view, const std::map<std::string, ViewPtr>& clickableAssetViews);
    void untracked(const ViewPtr& view);

    std::string className() const override { return "AdmobMediatedNativeAd"; }

private:
    std::shared_ptr<CustomEventNativeAd> event_;
    std::shared_ptr<MediatedUnifiedNativeAd> mediated_;
    std::weak_ptr<Object> root_;
    bool impressed_ = false;
};

// A native ad's assets as the mediated ad gives them.
NativeAdAssets assetsOf(const MediatedUnifiedNativeAd& ad, const NativeAdAssets& defaults);

// Sets up the rewarded adapters the standing scripts name, then calls done with their statuses.
void setUpAdapters(std::function<void(std::map<std::string, AdapterStatus>)> done);

}  // namespace platform::admob::mediation
