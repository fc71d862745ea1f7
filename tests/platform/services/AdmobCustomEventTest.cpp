// The first network's mediation: units served through custom event classes found by name, whose ads reach
// the app's ordinary delegates. The events here load their ads from other units of the same network, as
// the app's own events do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Clock.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/admob/AdLoader.h"
#include "platform/services/admob/AdManager.h"
#include "platform/services/admob/BannerView.h"
#include "platform/services/admob/CustomEvent.h"
#include "platform/services/admob/FullScreenAdLoaders.h"
#include "platform/services/admob/Mediation.h"
#include "platform/services/admob/MediationAdapter.h"
#include "platform/services/admob/MobileAds.h"
#include "platform/services/admob/NativeAdView.h"
#include "platform/ui/Label.h"
#include "tests/platform/services/AdUiFixture.h"

using namespace platform;
using namespace platform::admob;

namespace {

using Events = std::vector<std::string>;

// What the events saw of the SDK, and what the mediated native ad was told.
struct Seen {
    // The size, parameter, label and request are copied as the event received them, so a test can
    // compare them with what the app passed in.
    AdSize size;
    std::string parameter, label;
    std::shared_ptr<Request> request;
    std::shared_ptr<Object> rootViewController;
    // Empty when no option object carried a position, which a plain number could not express.
    std::optional<int> adChoicesPosition;
    // One entry for each set-up call, so the size also shows how often the adapter was set up.
    std::vector<MediationServerConfiguration> setUps;
    Events mediatedAd;
};
// Global because the registry makes the events from their names, which leaves a test no way to
// hand them an object of its own. The fixture clears it before and after each test.
Seen seen;

// The label is the same in all the tests, so one constant is enough to check that it travels with
// the parameter.
AdCustomEvent customEvent(std::string className, std::string parameter, AdFormat format = AdFormat::Banner) {
    return AdCustomEvent{std::move(className), std::move(parameter), "label-1", format};
}

// The unit given this script is served by the named class instead of the network's own ad; the
// other settings keep their defaults.
AdScript servedBy(AdCustomEvent event) {
    AdScript script;
    script.customEvent = std::move(event);
    return script;
}

// Serves the app's banner by loading a second one from the unit named in the parameter and passing
// its callbacks on. Impressions are not passed on, so an impression the app hears of comes from
// its own banner view.
class TestBannerEvent : public Object, public CustomEventBanner, public BannerViewDelegate {
public:
    // Held weakly, so the event does not keep the side that asked for the ad alive; the reports
    // below lock it first.
    void setDelegate(std::weak_ptr<CustomEventBannerDelegate> delegate) override { delegate_ = std::move(delegate); }
    void requestBannerAd(AdSize size, const std::string& parameter, const std::string& label,
                         const std::shared_ptr<Request>& request) override {
        seen.size = size, seen.parameter = parameter, seen.label = label, seen.request = request;
        banner_ = std::make_shared<AdManagerBannerView>(size);
        banner_->setAdUnitID(parameter);
        // Needs the event to be owned by a shared pointer, as it is when the registry makes it.
        // The cast restores the type that shared_from_this returns as the base.
        banner_->setDelegate(std::static_pointer_cast<TestBannerEvent>(shared_from_this()));
        // The controller is asked for before the load starts, so that the inner banner already has
        // one when its ad arrives.
        if (auto d = delegate_.lock()) banner_->setRootViewController(d->viewControllerForPresentingModalView());
        seen.rootViewController = banner_->rootViewController();
        banner_->loadRequest(AdManagerRequest::request());
    }
    template <class F>
    void tell(F&& f) {
        // The lock holds the delegate for the length of the call. If it is already gone, the
        // report is dropped.
        if (auto d = delegate_.lock()) f(*d);
    }
    void bannerViewDidReceiveAd(BannerView&) override {
        // The inner banner goes along with the report, because it is the view the app's banner is
        // to show.
        tell([&](CustomEventBannerDelegate& d) { d.customEventBannerDidReceiveAd(*this, banner_); });
    }
    void bannerViewDidFailToReceiveAdWithError(BannerView&, const Error& e) override {
        // The inner load's error is handed on unchanged, so the app sees the domain and code of
        // the unit that failed.
        tell([&](CustomEventBannerDelegate& d) { d.customEventBannerDidFailAd(*this, e); });
    }
    void bannerViewDidRecordClick(BannerView&) override {
        tell([&](CustomEventBannerDelegate& d) { d.customEventBannerWasClicked(*this); });
    }
    void bannerViewWillPresentScreen(BannerView&) override {
        tell([&](CustomEventBannerDelegate& d) { d.customEventBannerWillPresentModal(*this); });
    }
    void bannerViewWillDismissScreen(BannerView&) override {
        tell([&](CustomEventBannerDelegate& d) { d.customEventBannerWillDismissModal(*this); });
    }
    void bannerViewDidDismissScreen(BannerView&) override {
        tell([&](CustomEventBannerDelegate& d) { d.customEventBannerDidDismissModal(*this); });
    }

private:
    std::weak_ptr<CustomEventBannerDelegate> delegate_;
    // Kept as a member, since the banner has to outlive the request and wait for its answer.
    std::shared_ptr<AdManagerBannerView> banner_;
};

// Loads an interstitial from the unit in the parameter and relays its click, present and dismiss
// calls. It relays neither impressions nor failed shows, so those reach the app from the ad the
// app itself holds.
class TestInterstitialEvent : public Object, public CustomEventInterstitial, public FullScreenContentDelegate {
public:
    void setDelegate(std::weak_ptr<CustomEventInterstitialDelegate> delegate) override {
        delegate_ = std::move(delegate);
    }
    void requestInterstitialAd(const std::string& parameter, const std::string& label,
                               const std::shared_ptr<Request>&) override {
        seen.parameter = parameter, seen.label = label;
        // The load may answer after the event has been released; the weak reference lets the
        // callback notice this and stop, and does not prolong the event's life.
        std::weak_ptr<TestInterstitialEvent> weak = weakFrom(this);
        AdManagerInterstitialAd::loadWithAdManagerAdUnitID(
            parameter, AdManagerRequest::request(), [weak](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& e) {
                auto self = weak.lock();
                if (!self) return;
                // A failure ends here, so the lines below can rely on having an ad.
                if (e) return self->tell([&](CustomEventInterstitialDelegate& d) { d.customEventInterstitialDidFailAd(*self, *e); });
                // The ad is stored and its delegate set before the success is reported, because
                // the receiver may show it straight away and the show reads this member.
                self->ad_ = ad;
                ad->setDelegate(self);
                self->tell([&](CustomEventInterstitialDelegate& d) { d.customEventInterstitialDidReceiveAd(*self); });
            });
    }
    void presentFromRootViewController(const std::shared_ptr<Object>& root) override {
        // Before a successful load there is nothing to show, and the call does nothing.
        if (ad_) ad_->presentFromRootViewController(root);
    }
    template <class F>
    void tell(F&& f) {
        if (auto d = delegate_.lock()) f(*d);
    }
    void adDidRecordClick(FullScreenAd&) override {
        tell([&](CustomEventInterstitialDelegate& d) { d.customEventInterstitialWasClicked(*this); });
    }
    void adWillPresentFullScreenContent(FullScreenAd&) override {
        tell([&](CustomEventInterstitialDelegate& d) { d.customEventInterstitialWillPresent(*this); });
    }
    void adWillDismissFullScreenContent(FullScreenAd&) override {
        tell([&](CustomEventInterstitialDelegate& d) { d.customEventInterstitialWillDismiss(*this); });
    }
    void adDidDismissFullScreenContent(FullScreenAd&) override {
        tell([&](CustomEventInterstitialDelegate& d) { d.customEventInterstitialDidDismiss(*this); });
    }

private:
    std::weak_ptr<CustomEventInterstitialDelegate> delegate_;
    std::shared_ptr<FullScreenAd> ad_;
};

// Mixes texts of the inner ad with fixed values such as 4.5 and "Store". The fixed ones can come
// from nowhere else, so a test that finds them knows the app's ad was filled from this object.
class TestMediatedAd : public MediatedUnifiedNativeAd {
public:
    explicit TestMediatedAd(std::shared_ptr<NativeAd> ad) : ad_(std::move(ad)) {}
    std::string headline() const override { return ad_->assets().headline; }
    std::vector<std::shared_ptr<NativeAdImage>> images() const override { return {}; }
    std::string body() const override { return ad_->assets().body; }
    std::shared_ptr<NativeAdImage> icon() const override { return icon_; }
    std::string callToAction() const override { return ad_->assets().callToAction; }
    std::optional<double> starRating() const override { return 4.5; }
    std::string store() const override { return "Store"; }
    std::string price() const override { return "Free"; }
    std::string advertiser() const override { return ad_->assets().advertiser; }
    Dict extraAssets() const override { return {}; }
    ViewPtr mediaView() const override { return media_; }
    ViewPtr adChoicesView() const override { return adChoices_; }
    // True although the scripts used here do not say so for the inner ad, which makes the source
    // of the flag visible in the app's ad.
    bool hasVideoContent() const override { return true; }
    void didRenderInView(const ViewPtr&, const std::map<std::string, ViewPtr>& clickable,
                         const std::map<std::string, ViewPtr>&, const std::shared_ptr<Object>&) override {
        // Notes how many clickable views were registered, so two views give "render:2".
        seen.mediatedAd.push_back("render:" + std::to_string(clickable.size()));
    }
    void didUntrackView(const ViewPtr&) override { seen.mediatedAd.push_back("untrack"); }
    void didRecordImpression() override { seen.mediatedAd.push_back("impression"); }
    void didRecordClickOnAssetWithName(const std::string& name, const ViewPtr&, const std::shared_ptr<Object>&) override {
        // The asset's name shows which view the SDK matched to the tap, as in "click:headline".
        seen.mediatedAd.push_back("click:" + name);
    }

    std::shared_ptr<NativeAd> ad_;
    std::shared_ptr<NativeAdImage> icon_ = std::make_shared<NativeAdImage>("https://example.com/icon.png", 1);
    // The two views are made once, and the accessors return the same ones on each call. The native
    // test relies on this when it looks up where they were placed.
    ViewPtr media_ = std::make_shared<View>();
    ViewPtr adChoices_ = std::make_shared<View>();
};

class TestNativeEvent : public Object, public CustomEventNativeAd, public AdLoaderDelegate {
public:
    // The default is for the plain registration by type; the second registered name builds the
    // same class with true.
    explicit TestNativeEvent(bool handlesTaps = false) : handlesTaps_(handlesTaps) {}
    void setDelegate(std::weak_ptr<CustomEventNativeAdDelegate> delegate) override { delegate_ = std::move(delegate); }
    void requestNativeAd(const std::string& parameter, const std::shared_ptr<Request>&,
                         const std::vector<AdLoaderAdType>& types,
                         const std::vector<std::shared_ptr<AdLoaderOptions>>& options,
                         const std::shared_ptr<Object>& root) override {
        // The type is checked before anything is noted or loaded, so a refusal leaves the inner
        // unit untouched. The error goes out through the delegate, and the request ends here.
        if (std::find(types.begin(), types.end(), AdLoaderAdType::Native) == types.end()) {
            if (auto d = delegate_.lock()) {
                d->customEventNativeAdDidFailToLoadWithError(*this, Error("", 0, "You must request the unified native ad format."));
            }
            return;
        }
        seen.parameter = parameter, seen.rootViewController = root;
        // The options arrive as base pointers. The cast picks the kind that carries a position and
        // passes over the rest; if there were two, the last would win.
        for (const auto& option : options) {
            if (auto view = std::dynamic_pointer_cast<NativeAdViewAdOptions>(option)) {
                seen.adChoicesPosition = view->preferredAdChoicesPosition;
            }
        }
        // The loader is a member so that it lives until its answer, which comes after this call
        // has returned.
        loader_ = std::make_shared<AdLoader>(parameter, root);
        loader_->setDelegate(std::static_pointer_cast<TestNativeEvent>(shared_from_this()));
        loader_->loadRequest(AdManagerRequest::request());
    }
    // One flag answers both questions. When true, the SDK leaves impressions and clicks to the
    // event and reports neither.
    bool handlesUserImpressions() const override { return handlesTaps_; }
    bool handlesUserClicks() const override { return handlesTaps_; }
    // Wraps the inner ad, so that the SDK sees the mediated interface and not a native ad of its
    // own.
    void adLoaderDidReceiveNativeAd(AdLoader&, const std::shared_ptr<NativeAd>& ad) override {
        if (auto d = delegate_.lock()) {
            d->customEventNativeAdDidReceiveMediatedUnifiedNativeAd(*this, std::make_shared<TestMediatedAd>(ad));
        }
    }
    void adLoaderDidFailToReceiveAdWithError(AdLoader&, const Error& e) override {
        if (auto d = delegate_.lock()) d->customEventNativeAdDidFailToLoadWithError(*this, e);
    }

private:
    bool handlesTaps_;
    std::weak_ptr<CustomEventNativeAdDelegate> delegate_;
    std::shared_ptr<AdLoader> loader_;
};

// Unlike the custom events above, this class also takes part in the SDK's start, through its
// set-up, and gets its parameter and label out of a settings dictionary.
class TestRewardedAdapter : public Object,
                            public MediationAdapter,
                            public MediationRewardedAd,
                            public FullScreenContentDelegate {
public:
    VersionNumber adSDKVersion() const override { return {1, 0, 0}; }
    // The 7 appears in neither the SDK version nor the other fields, so the set-up test can tell
    // that this very version was reported.
    VersionNumber adapterVersion() const override { return {1, 0, 7}; }
    std::string networkExtrasClass() const override { return ""; }
    // Answers within the call. One rewarded credential with a parameter is enough: two rewarded
    // units and a banner succeed, while a banner alone gives the error.
    void setUpWithConfiguration(const MediationServerConfiguration& configuration, SetUpCompletion completion) override {
        seen.setUps.push_back(configuration);
        bool any = std::any_of(configuration.credentials.begin(), configuration.credentials.end(), [](const auto& c) {
            return c.format == AdFormat::Rewarded && c.settings.contains("parameter");
        });
        completion(any ? std::nullopt : std::optional<Error>(Error("", 0, "No adUnitIDs specified.")));
    }
    void loadRewardedAdForAdConfiguration(const MediationRewardedAdConfiguration& configuration,
                                          MediationRewardedLoadCompletion completion) override {
        seen.parameter = configuration.credentials.settings.get("parameter").stringValue();
        seen.label = configuration.credentials.settings.get("label").stringValue();
        // Weak for the same reason as in the interstitial event: the answer may find the adapter
        // gone.
        std::weak_ptr<TestRewardedAdapter> weak = weakFrom(this);
        RewardedAd::loadWithAdUnitID(seen.parameter, AdManagerRequest::request(),
                                     [weak, completion](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& e) {
                                         auto self = weak.lock();
                                         if (!self) return;
                                         // The completion returns a delegate, which a failed load
                                         // has no use for; the cast to void discards it and lets
                                         // the lambda return nothing.
                                         if (e) return void(completion(nullptr, e));
                                         self->ad_ = ad;
                                         ad->setDelegate(self);
                                         // The adapter hands itself over as the ad and gets back
                                         // the delegate to report to. The inner ad is stored
                                         // first, so a show that follows at once finds it.
                                         self->delegate_ = completion(self, std::nullopt);
                                     });
    }
    void presentFromViewController(const std::shared_ptr<Object>& controller) override {
        auto d = delegate_.lock();
        // Asked in advance because the adapter has no override for a failed show of the inner ad.
        // Without this question a refusal would reach nobody; here it goes to the delegate and the
        // show is not tried.
        if (auto refusal = ad_->canPresentFromRootViewController(controller)) {
            if (d) d->didFailToPresentWithError(*refusal);
            return;
        }
        // The handler takes a weak reference and not the locked one above, which would keep the
        // delegate alive for as long as the ad holds the handler.
        std::weak_ptr<MediationRewardedAdEventDelegate> weak = delegate_;
        ad_->presentFromRootViewController(controller, [weak] {
            if (auto d = weak.lock()) d->didRewardUser();
        });
    }
    void adWillPresentFullScreenContent(FullScreenAd&) override {
        // One callback of the inner ad becomes three reports, in this order. The impression is
        // reported here, and the app's list has it right after willPresent.
        if (auto d = delegate_.lock()) d->willPresentFullScreenView(), d->didStartVideo(), d->reportImpression();
    }
    void adWillDismissFullScreenContent(FullScreenAd&) override {
        // Both halves of the dismissal are reported from the will-dismiss call, after the end of
        // the video, so the adapter needs no override for the did-dismiss call.
        if (auto d = delegate_.lock()) d->didEndVideo(), d->willDismissFullScreenView(), d->didDismissFullScreenView();
    }

private:
    std::weak_ptr<MediationRewardedAdEventDelegate> delegate_;
    std::shared_ptr<FullScreenAd> ad_;
};

// The app's side: its ordinary delegates.
struct App : BannerViewDelegate, testsupport::FullScreenEventLog, AdLoaderDelegate, NativeAdDelegate {
    std::shared_ptr<FullScreenAd> fullScreenAd;
    std::shared_ptr<NativeAd> nativeAd;
    std::optional<Error> error;

    // The entry names the domain as well as the code, so a relayed network error can be told from
    // a mediation error. The error itself is kept for checks of its text.
    void failed(const Error& e) {
        error = e;
        events.push_back("failed:" + e.domain + ":" + std::to_string(e.code));
    }
    void bannerViewDidReceiveAd(BannerView&) override { events.push_back("received"); }
    void bannerViewDidFailToReceiveAdWithError(BannerView&, const Error& e) override { failed(e); }
    void bannerViewDidRecordImpression(BannerView&) override { events.push_back("impression"); }
    void bannerViewDidRecordClick(BannerView&) override { events.push_back("click"); }
    void bannerViewWillPresentScreen(BannerView&) override { events.push_back("willPresentScreen"); }
    void bannerViewWillDismissScreen(BannerView&) override { events.push_back("willDismissScreen"); }
    void bannerViewDidDismissScreen(BannerView&) override { events.push_back("didDismissScreen"); }

    // The callback holds a plain pointer to this object, so the object has to outlive the load;
    // the fixture's member keeps it for the length of the test.
    FullScreenAd::LoadCompletion keep() {
        return [this](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>& e) {
            if (e) return failed(*e);
            fullScreenAd = ad;
            events.push_back("loaded");
        };
    }

    // The ad is kept here because the loader hands it over in this call, and the test goes on
    // working with it.
    void adLoaderDidReceiveNativeAd(AdLoader&, const std::shared_ptr<NativeAd>& ad) override {
        nativeAd = ad;
        events.push_back("native");
    }
    void adLoaderDidFailToReceiveAdWithError(AdLoader&, const Error& e) override { failed(e); }
    void adLoaderDidFinishLoading(AdLoader&) override { events.push_back("finished"); }
    void nativeAdDidRecordImpression(NativeAd&) override { events.push_back("impression"); }
    void nativeAdDidRecordClick(NativeAd&) override { events.push_back("click"); }
};

class AdmobCustomEventTest : public testsupport::AdUiFixture {
protected:
    // Registers the event classes under the names that the scripts use. The lookup goes by these
    // strings, so a script naming anything else is answered with an error.
    void SetUp() override {
        AdUiFixture::SetUp();
        seen = {};
        auto& registry = ClassRegistry::shared();
        registry.add<TestBannerEvent>("TestBannerEvent");
        registry.add<TestInterstitialEvent>("TestInterstitialEvent");
        registry.add<TestNativeEvent>("TestNativeEvent");
        // The same class under a second name, built with true by a factory, since registering by
        // type uses the default argument.
        registry.add("TestNativeEventHandlingTaps", [] { return std::make_shared<TestNativeEvent>(true); });
        registry.add<TestRewardedAdapter>("TestRewardedAdapter");
    }
    void TearDown() override {
        // The registry is shared by the whole process, so the names are taken out again and do not
        // leak into later tests.
        for (const char* name : {"TestBannerEvent", "TestInterstitialEvent", "TestNativeEvent",
                                 "TestNativeEventHandlingTaps", "TestRewardedAdapter"}) {
            ClassRegistry::shared().remove(name);
        }
        // Lets go of the request and the controller that the events stored, before the fixtures
        // below are taken down.
        seen = {};
        AdUiFixture::TearDown();
    }
    // The units' loads and answers, in order.
    Events loads() const {
        // Keeps the three load events of the network's call list and skips the others, such as
        // shows and dismissals, giving entries like "load outer-b".
        Events out;
        for (const auto& call : AdNetwork::shared().calls()) {
            if (call.event == "load" || call.event == "loaded" || call.event == "failed") {
                out.push_back(call.event + " " + call.adUnitID);
            }
        }
        return out;
    }

    std::shared_ptr<App> app = std::make_shared<App>();
    // A bare object is enough, because the tests compare only its identity.
    std::shared_ptr<Object> controller = std::make_shared<Object>();
};

TEST_F(AdmobCustomEventTest, ABannerServedByACustomEventShowsItsViewAndRelaysItsEventsToTheBannersDelegate) {
    AdNetwork::shared().setScript("outer-b", servedBy(customEvent("TestBannerEvent", "inner-b")));
    auto banner = std::make_shared<BannerView>(AdSize{320, 50});
    banner->setAdUnitID("outer-b");
    banner->setRootViewController(controller);
    banner->setDelegate(app);
    // Placed in the window before the load, so that the impression follows as soon as the ad
    // arrives.
    root()->addSubview(banner);
    banner->setFrame(Rect(0, 600, 320, 50));
    auto request = Request::request();
    banner->loadRequest(request);
    drain();

    EXPECT_EQ(app->events, (Events{"received", "impression"}));
    // The outer unit is answered last: it waits for the event, and the event waits for the inner
    // unit.
    EXPECT_EQ(loads(), (Events{"load outer-b", "load inner-b", "loaded inner-b", "loaded outer-b"}));
    EXPECT_EQ(seen.size.width, 320);
    EXPECT_EQ(seen.parameter, "inner-b");
    EXPECT_EQ(seen.label, "label-1");
    // Compares pointers, so the event must receive the app's own request object and not a copy.
    EXPECT_EQ(seen.request, request);
    EXPECT_EQ(seen.rootViewController, controller) << "the event's screens open from the app's controller";
    EXPECT_EQ(banner->responseInfo().adapterClassName, "TestBannerEvent");

    window()->layoutIfNeeded();
    // The banner covers x 0 to 320 and y 600 to 650, so the point is its centre.
    EXPECT_TRUE(driver().tap(Point(160, 625))) << "the tap reaches the event's banner inside the app's";
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(app->events, (Events{"received", "impression", "click", "willPresentScreen", "willDismissScreen",
                                   "didDismissScreen"}));

    // The event's own load fails: its error reaches the app, and the banner shown before stays, still heard.
    const std::string shown = banner->responseInfo().responseIdentifier;
    // Only the inner unit gets the one-time failure. The outer script still stands, so the second
    // load goes through a new event whose own load then fails.
    AdNetwork::shared().scriptNext("inner-b", AdScript::noFill());
    banner->loadRequest(request);
    drain();
    EXPECT_EQ(app->events.back(), std::string("failed:") + kAdErrorDomain + ":" + std::to_string(kAdErrorNoFill));
    // An unchanged identifier means that the failed load did not replace the ad on show.
    EXPECT_EQ(banner->responseInfo().responseIdentifier, shown);
    app->events.clear();
    EXPECT_TRUE(driver().tap(Point(160, 625)));
    // The page is left open here, so no dismissal follows; the fixture closes it in TearDown.
    EXPECT_EQ(app->events, (Events{"click", "willPresentScreen"}));
}

TEST_F(AdmobCustomEventTest, AnOrdinaryLoadAfterAMediatedOneShowsTheNetworksOwnBannerAgain) {
    // A one-time script, so the first load goes through the event and the second falls back to the
    // network's own ad.
    AdNetwork::shared().scriptNext("outer-b", servedBy(customEvent("TestBannerEvent", "inner-b")));
    auto banner = std::make_shared<BannerView>(AdSize{320, 50});
    banner->setAdUnitID("outer-b");
    banner->setDelegate(app);
    banner->loadRequest(Request::request());
    drain();
    // The network's own banner and the event's view sit side by side inside the app's banner at
    // this point.
    ASSERT_EQ(banner->subviews().size(), 2u);
    banner->loadRequest(Request::request());
    drain();
    // The banner was never put in a window, so the two loads leave no impressions.
    EXPECT_EQ(app->events, (Events{"received", "received"}));
    EXPECT_EQ(banner->subviews().size(), 1u);
    // The view that remains must also be visible again, or the app would be left with an empty
    // banner.
    EXPECT_FALSE(banner->subviews().front()->isHidden());
    // A default response info carries the name of the network's own adapter, so the event's name
    // has been replaced.
    EXPECT_EQ(banner->responseInfo().adapterClassName, AdResponseInfo{}.adapterClassName);
}

// Two loads of one banner view, the older answered last: only the newer one's answer counts.
struct BannerReloadCase {
    // The two scripts are used in the order of the loads, and the class name is the one expected
    // from the newer load.
    const char* name;
    AdScript older, newer;
    const char* adapterClassName;
};
// Without it, gtest would describe a failing parameter by the raw bytes of the struct.
void PrintTo(const BannerReloadCase& c, std::ostream* os) { *os << c.name; }

// Works on a copy, so it can wrap any script, even one that names an event.
AdScript delayed(AdScript script, double delay) {
    script.loadDelay = delay;
    return script;
}

class AdmobBannerReloadTest : public AdmobCustomEventTest, public ::testing::WithParamInterface<BannerReloadCase> {};

TEST_P(AdmobBannerReloadTest, AnOlderLoadAnsweredAfterANewerOneIsDropped) {
    // One-time scripts are used in the order they were added, so the older load must get its
    // script first.
    AdNetwork::shared().scriptNext("outer-b", GetParam().older);
    AdNetwork::shared().scriptNext("outer-b", GetParam().newer);
    auto banner = std::make_shared<BannerView>(AdSize{320, 50});
    banner->setAdUnitID("outer-b");
    banner->setDelegate(app);
    banner->loadRequest(Request::request());
    banner->loadRequest(Request::request());
    // The older loads take 2 s, so 3 s lets both answers fall due. If the older one were not
    // dropped, the list would have a second entry or the adapter's name would be the wrong one.
    advance(3);
    EXPECT_EQ(app->events, (Events{"received"}));
    EXPECT_EQ(banner->responseInfo().adapterClassName, GetParam().adapterClassName);
    // The older load has to be dropped before its event is even created; otherwise the inner unit
    // would show a load.
    EXPECT_EQ(AdNetwork::shared().count("load", "inner-old"), 0u) << "the older load's event never starts";
}

// Covers each pairing in which at least one load is mediated. In the last row the older load names
// an unregistered class, so its error, too, must be kept from the app.
INSTANTIATE_TEST_SUITE_P(
    Loads, AdmobBannerReloadTest,
    ::testing::Values(
        BannerReloadCase{"EventThenNetwork", delayed(servedBy(customEvent("TestBannerEvent", "inner-old")), 2),
                         AdScript::filled(), "SimulatedNetworkAdapter"},
        BannerReloadCase{"NetworkThenEvent", AdScript::filled(2), servedBy(customEvent("TestBannerEvent", "inner-new")),
                         "TestBannerEvent"},
        BannerReloadCase{"EventThenEvent", delayed(servedBy(customEvent("TestBannerEvent", "inner-old")), 2),
                         servedBy(customEvent("TestBannerEvent", "inner-new")), "TestBannerEvent"},
        BannerReloadCase{"FailingEventThenNetwork", delayed(servedBy(customEvent("NoSuchEvent", "inner-old")), 2),
                         AdScript::filled(), "SimulatedNetworkAdapter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdmobCustomEventTest, AnInterstitialServedByACustomEventPresentsTheEventsAdAndRelaysItsEvents) {
    AdNetwork::shared().setScript("outer-i", servedBy(customEvent("TestInterstitialEvent", "inner-i")));
    InterstitialAd::loadWithAdUnitID("outer-i", Request::request(), app->keep());
    drain();
    ASSERT_TRUE(app->fullScreenAd);
    // As with the banner, the outer load is answered after the inner one, so the app gets its ad
    // once the event's ad is ready to show.
    EXPECT_EQ(loads(), (Events{"load outer-i", "load inner-i", "loaded inner-i", "loaded outer-i"}));
    EXPECT_EQ(seen.parameter, "inner-i");
    EXPECT_EQ(app->fullScreenAd->responseInfo().adapterClassName, "TestInterstitialEvent");

    // The load callback has already written "loaded" into the same list, which is why that entry
    // leads the order checked below.
    app->fullScreenAd->setDelegate(app);
    EXPECT_FALSE(app->fullScreenAd->canPresentFromRootViewController(controller));
    app->fullScreenAd->presentFromRootViewController(controller);
    auto shown = AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->adUnitID(), "inner-i") << "the event's ad is the one on screen";
    // The click is recorded on the inner ad, so it reaches the app only if the event relays it.
    shown->recordClick();
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(app->events, (Events{"loaded", "willPresent", "impression", "click", "willDismiss", "didDismiss"}));

    // Shown once: a second show is refused, as for the network's own ads.
    ASSERT_TRUE(app->fullScreenAd->canPresentFromRootViewController(controller));
    // The event does not relay failed shows, so this code reaches the app from the ad it holds
    // itself, which remembers that it was used.
    app->fullScreenAd->presentFromRootViewController(controller);
    EXPECT_EQ(app->events.back(), "failToPresent:" + std::to_string(kAdErrorAdAlreadyUsed));
}

TEST_F(AdmobCustomEventTest, AMediatedAdsLifetimeStartsWhenTheEventsAdLoads) {
    // Moves the clock an hour on before loading. An age counted from an earlier start would then
    // be 3600 s, far over the 60 s lifetime, and the ad would be refused at once.
    advance(3600);
    AdScript script = servedBy(customEvent("TestInterstitialEvent", "inner-i"));
    // The lifetime is set on the outer unit, so it is the app's ad that expires, whatever the
    // inner ad allows.
    script.lifetime = 60;
    AdNetwork::shared().setScript("outer-i", script);
    InterstitialAd::loadWithAdUnitID("outer-i", Request::request(), app->keep());
    drain();
    ASSERT_TRUE(app->fullScreenAd);
    EXPECT_EQ(app->fullScreenAd->loadTime(), Clock::now());
    EXPECT_FALSE(app->fullScreenAd->canPresentFromRootViewController(controller)) << "fresh, not an hour old";
    // The age now equals the lifetime exactly, and that is already refused.
    advance(60);
    auto refusal = app->fullScreenAd->canPresentFromRootViewController(controller);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->code, kAdErrorAdExpired);
}

TEST_F(AdmobCustomEventTest, ARewardedAdServedByAnAdapterRelaysPresentationImpressionRewardAndDismissal) {
    // The format is given here because the default is a banner, and the event's format is also
    // what the adapter sees in its credentials.
    AdNetwork::shared().setScript("outer-r", servedBy(customEvent("TestRewardedAdapter", "inner-r", AdFormat::Rewarded)));
    RewardedAd::loadWithAdUnitID("outer-r", Request::request(), app->keep());
    drain();
    ASSERT_TRUE(app->fullScreenAd);
    EXPECT_EQ(seen.parameter, "inner-r");
    EXPECT_EQ(seen.label, "label-1");

    app->fullScreenAd->setDelegate(app);
    // The reward goes into the same list as the delegate calls, so its place before the dismissal
    // is checked along with them.
    app->fullScreenAd->presentFromRootViewController(controller, [&] { app->events.push_back("reward"); });
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(app->events, (Events{"loaded", "willPresent", "impression", "reward", "willDismiss", "didDismiss"}));
}

TEST_F(AdmobCustomEventTest, ARewardedAdapterThatCannotPresentReportsItThroughTheAppsDelegate) {
    AdNetwork::shared().setScript("outer-r", servedBy(customEvent("TestRewardedAdapter", "inner-r", AdFormat::Rewarded)));
    RewardedAd::loadWithAdUnitID("outer-r", Request::request(), app->keep());
    // Another ad holds the screen when the app shows this one.
    std::shared_ptr<FullScreenAd> other;
    // An unscripted unit, so the network fills it with its own ad. The callback only keeps it, as
    // this ad is there to occupy the screen.
    InterstitialAd::loadWithAdUnitID("other", Request::request(),
                                     [&](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>&) { other = ad; });
    drain();
    ASSERT_TRUE(app->fullScreenAd && other);
    // Shown first, so that the adapter's question whether its inner ad can be presented is
    // answered with a refusal.
    other->presentFromRootViewController(controller);
    app->fullScreenAd->setDelegate(app);
    app->fullScreenAd->presentFromRootViewController(controller, {});
    // No "willPresent" comes before the failure: the show is refused before it begins.
    EXPECT_EQ(app->events, (Events{"loaded", "failToPresent:" + std::to_string(kAdErrorAnotherAdShowing)}));
}

// The units to script with their formats, and the state and text that the adapter's status must
// then have.
struct SetUpCase {
    const char* name;
    std::vector<std::pair<std::string, AdFormat>> units;
    int64_t state;
    std::string description;
};

class AdmobAdapterSetUpTest : public AdmobCustomEventTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(AdmobAdapterSetUpTest, StartSetsUpTheAdapterWithTheCredentialsOfEveryUnitNamingIt) {
    // All the units name the same adapter, so the SDK has to gather them into one set-up instead
    // of one for each unit.
    for (const auto& [unit, format] : GetParam().units) {
        AdNetwork::shared().setScript(unit, servedBy(customEvent("TestRewardedAdapter", "param-" + unit, format)));
    }
    std::optional<InitializationStatus> started;
    MobileAds::sharedInstance().startWithCompletionHandler([&](const InitializationStatus& s) { started = s; });
    drain();
    ASSERT_TRUE(started);
    // With three units there is still one entry. It is a fatal check because the first entry is
    // read below.
    ASSERT_EQ(seen.setUps.size(), 1u) << "one set-up per start";
    Events parameters;
    for (const auto& credentials : seen.setUps[0].credentials) {
        parameters.push_back(credentials.settings.get("parameter").stringValue());
        EXPECT_EQ(credentials.settings.get("label").stringValue(), "label-1");
    }
    // Compares the number of credentials, so units of other formats must be passed on too; in the
    // first row the banner makes it three.
    EXPECT_EQ(parameters.size(), GetParam().units.size());
    // at throws when the adapter is missing, which fails the test here and not with a misleading
    // empty status.
    const AdapterStatus& status = started->adapterStatusesByClassName.at("TestRewardedAdapter");
    EXPECT_EQ(status.state, GetParam().state);
    EXPECT_EQ(status.description, GetParam().description);
    // The 7 comes from the adapter's own version, so the status was filled by asking the adapter.
    EXPECT_EQ(status.adapterVersion.patchVersion, 7);
    EXPECT_TRUE(started->adapterStatusesByClassName.count("SimulatedNetworkAdapter")) << "the network's own stay";
}

// In the first row two rewarded units are enough for success despite the banner. In the second no
// credential is rewarded, so the adapter's error text becomes the description and the state is 0.
INSTANTIATE_TEST_SUITE_P(
    Credentials, AdmobAdapterSetUpTest,
    ::testing::Values(SetUpCase{"TwoRewardedAndABanner",
                                {{"r1", AdFormat::Rewarded}, {"r2", AdFormat::Rewarded}, {"b1", AdFormat::Banner}},
                                1,
                                "Ready"},
                      SetUpCase{"BannersOnly", {{"b1", AdFormat::Banner}}, 0, "No adUnitIDs specified."}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected entries on both sides, for the app's delegate and for the mediated ad, from the moment
// the ad is given to its view.
struct NativeCase {
    const char* name;
    const char* className;
    Events app;
    Events mediatedAd;
};

class AdmobNativeCustomEventTest : public AdmobCustomEventTest, public ::testing::WithParamInterface<NativeCase> {};

TEST_P(AdmobNativeCustomEventTest, AMediatedNativeAdReachesTheLoaderAndItsViewReportsToIt) {
    AdScript outer = servedBy(customEvent(GetParam().className, "inner-n", AdFormat::Native));
    // A paid value on the outer unit, so that the missing "paid" entry at the end means it was
    // held back and not that there was nothing to report.
    outer.paidValue = AdValue{0.01};
    AdNetwork::shared().setScript("outer-n", outer);
    AdScript inner;
    // Set on the inner unit alone, so finding it in the app's ad shows the text came through the
    // event.
    inner.nativeAssets.headline = "Inner headline";
    AdNetwork::shared().setScript("inner-n", inner);
    auto loader = std::make_shared<AdLoader>("outer-n", controller, std::vector{AdLoaderAdType::Native},
                                             NativeAdOptions{.adChoicesPosition = 3});
    loader->setDelegate(app);
    loader->loadRequest(Request::request());
    drain();
    EXPECT_EQ(app->events, (Events{"native", "finished"}));
    EXPECT_EQ(seen.adChoicesPosition, 3) << "the loader's options reach the event as option objects";
    EXPECT_EQ(seen.rootViewController, controller);
    ASSERT_TRUE(app->nativeAd);
    EXPECT_EQ(app->nativeAd->assets().headline, "Inner headline");
    // A fixed value of the mediated ad that no script sets.
    EXPECT_EQ(app->nativeAd->assets().starRating, 4.5);
    // The app's ad holds the address as text, taken from the image object that the mediated ad
    // returned.
    EXPECT_EQ(app->nativeAd->assets().iconURL, "https://example.com/icon.png");
    EXPECT_TRUE(app->nativeAd->assets().hasVideoContent);
    EXPECT_EQ(app->nativeAd->responseInfo().adapterClassName, GetParam().className);
    app->nativeAd->setDelegate(app);
    app->nativeAd->setPaidEventHandler([&](const AdValue&) { app->events.push_back("paid"); });
    // Drops the entries of the load, so that the list compared at the end starts with the view's
    // reports.
    app->events.clear();

    // The app's card: a headline label, a media view and the network's view over them.
    auto card = std::make_shared<View>(Rect(0, 300, 375, 200));
    auto title = std::make_shared<Label>(Rect(16, 16, 200, 24));
    card->addSubview(title);
    // Covers the whole card but does not contain the title, which is its sibling below. A tap on
    // the title therefore has to be matched through the registered view.
    auto adView = std::make_shared<NativeAdView>(card->bounds());
    auto media = std::make_shared<MediaView>(Rect(0, 60, 375, 120));
    adView->addSubview(media);
    // The media and headline views are registered before the ad is set, so both are known when the
    // ad is rendered; these two make the count in "render:2".
    adView->setMediaView(media);
    adView->setHeadlineView(title);
    adView->setNativeAd(app->nativeAd);
    card->addSubview(adView);
    // Goes from the app's ad to the SDK's wrapper and from there to the test's own object, to
    // reach the views that it made.
    auto* mediated = dynamic_cast<TestMediatedAd*>(
        std::dynamic_pointer_cast<mediation::MediatedNativeAd>(app->nativeAd)->mediatedAd().get());
    ASSERT_TRUE(mediated);
    // The event's media view has to be placed inside the app's media view and fill it, as the next
    // check of the frame shows.
    EXPECT_EQ(mediated->media_->superview(), media);
    EXPECT_EQ(mediated->media_->frame(), media->bounds());
    EXPECT_EQ(mediated->adChoices_->superview(), adView->adChoicesView());

    // The card joins the window only after the ad was set; being laid out on screen is what brings
    // the impression.
    root()->addSubview(card);
    window()->layoutIfNeeded();
    // The card starts at y 300 and the title spans y 16 to 40 in it, so on screen 316 to 340. The
    // point at 328 hits the title, which gives "click:headline".
    driver().tap(Point(40, 328));
    // A page need not open when the event handles taps itself, so it is closed only if it is
    // there.
    if (driver().byId("ad.page")) driver().tap(ViewQuery::identifier("ad.fullscreen.close"));
    // Taking the ad away is what makes the view untrack it, the last entry on the mediated side.
    adView->setNativeAd(nullptr);
    EXPECT_EQ(app->events, GetParam().app) << "no paid event: the event reports the revenue of its own ad";
    EXPECT_EQ(seen.mediatedAd, GetParam().mediatedAd);
}

// In the first row the SDK records, so both sides hear of the impression and the click. In the
// second the event has claimed them, and what remains for the mediated ad is rendering and
// untracking.
INSTANTIATE_TEST_SUITE_P(
    Handling, AdmobNativeCustomEventTest,
    ::testing::Values(NativeCase{"SdkRecords", "TestNativeEvent", {"impression", "click"},
                                 {"render:2", "impression", "click:headline", "untrack"}},
                      NativeCase{"EventHandlesTaps", "TestNativeEventHandlingTaps", {}, {"render:2", "untrack"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdmobCustomEventTest, TheMediaContentsVideoControllerStartsOnlyAVideo) {
    AdScript video;
    video.nativeAssets.hasVideoContent = true;
    // The ads are built directly from scripts without a load, since the controller depends on the
    // ad's content alone.
    mediaContentOf(NativeAd("with-video", {}, video)).videoController.play();
    mediaContentOf(NativeAd("still", {}, AdScript{})).videoController.play();
    // The total over all units equals the count for the video's unit below, so the still ad's call
    // left no entry.
    EXPECT_EQ(AdNetwork::shared().count("play"), 1u);
    EXPECT_EQ(AdNetwork::shared().count("play", "with-video"), 1u);
}

TEST_F(AdmobCustomEventTest, ANativeEventCanRefuseALoaderWithoutTheNativeType) {
    AdNetwork::shared().setScript("outer-n", servedBy(customEvent("TestNativeEvent", "inner-n", AdFormat::Native)));
    // The empty list of types is what the event's check looks for; the loader still passes the
    // request on and leaves the decision to the event.
    auto loader = std::make_shared<AdLoader>("outer-n", controller, std::vector<AdLoaderAdType>{});
    loader->setDelegate(app);
    loader->loadRequest(Request::request());
    drain();
    // A failed load also ends with "finished", so an app can wait for that one call in either
    // case.
    EXPECT_EQ(app->events, (Events{"failed::0", "finished"}));
    EXPECT_EQ(app->error->localizedDescription, "You must request the unified native ad format.");
    // The event refused before making its own loader, so the inner unit was not asked.
    EXPECT_EQ(AdNetwork::shared().count("load", "inner-n"), 0u);
    EXPECT_FALSE(loader->isLoading());
}

// The text is compared in full, because it has to tell a developer whether the name is unknown or
// the class is of the wrong kind.
struct UnknownCase {
    const char* name;
    AdFormat format;
    const char* className;
    const char* text;
};

class AdmobUnknownCustomEventTest : public AdmobCustomEventTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(AdmobUnknownCustomEventTest, FailsTheLoadWithAClearError) {
    const auto& c = GetParam();
    AdNetwork::shared().setScript("outer", servedBy(customEvent(c.className, "inner", c.format)));
    // Both are made outside the switch, whichever is used, so that they are still alive when the
    // drain delivers the answer.
    auto banner = std::make_shared<BannerView>();
    auto loader = std::make_shared<AdLoader>("outer");
    // Each format has its own way into the SDK, yet they all end in the same failure handler of
    // the app, so the checks below are shared.
    switch (c.format) {
        case AdFormat::Banner:
            banner->setAdUnitID("outer");
            banner->setDelegate(app);
            banner->loadRequest(Request::request());
            break;
        case AdFormat::Native:
            loader->setDelegate(app);
            loader->loadRequest(Request::request());
            break;
        case AdFormat::Interstitial: InterstitialAd::loadWithAdUnitID("outer", Request::request(), app->keep()); break;
        case AdFormat::Rewarded: RewardedAd::loadWithAdUnitID("outer", Request::request(), app->keep()); break;
        case AdFormat::AppOpen: AppOpenAd::loadWithAdUnitID("outer", Request::request(), app->keep()); break;
    }
    drain();
    // Fatal, because the error is dereferenced in the next lines.
    ASSERT_TRUE(app->error);
    // An unregistered name and a class of the wrong kind share this code; only the text tells them
    // apart.
    EXPECT_TRUE(app->error->is(kMediationErrorDomain, kMediationErrorAdapterNotFound));
    EXPECT_EQ(app->error->localizedDescription, c.text);
    EXPECT_EQ(AdNetwork::shared().count("load", "inner"), 0u);
    // The failure is entered on the network for the outer unit as well, once, so its call list
    // agrees with what the app was told.
    EXPECT_EQ(AdNetwork::shared().count("failed", "outer"), 1u);
}

// The last two rows name registered classes that serve another format. An interstitial event does
// not do for an app open ad, although both are full-screen.
INSTANTIATE_TEST_SUITE_P(
    Classes, AdmobUnknownCustomEventTest,
    ::testing::Values(
        UnknownCase{"Banner", AdFormat::Banner, "NoSuchEvent", "No custom event class named \"NoSuchEvent\" is registered."},
        UnknownCase{"Interstitial", AdFormat::Interstitial, "NoSuchEvent",
                    "No custom event class named \"NoSuchEvent\" is registered."},
        UnknownCase{"Rewarded", AdFormat::Rewarded, "NoSuchEvent",
                    "No custom event class named \"NoSuchEvent\" is registered."},
        UnknownCase{"Native", AdFormat::Native, "NoSuchEvent", "No custom event class named \"NoSuchEvent\" is registered."},
        UnknownCase{"WrongKind", AdFormat::Interstitial, "TestBannerEvent",
                    "The custom event class \"TestBannerEvent\" does not serve interstitial ads."},
        UnknownCase{"AppOpen", AdFormat::AppOpen, "TestInterstitialEvent",
                    "The custom event class \"TestInterstitialEvent\" does not serve app open ads."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
