// The second network's settings, full-screen, banner and native ads over the simulated network.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceWindow.h"
#include "platform/services/meta/MetaAdView.h"
#include "platform/services/meta/MetaFullScreenAd.h"
#include "platform/services/meta/MetaNativeAd.h"
#include "platform/ui/Label.h"
#include "tests/platform/services/AdUiFixture.h"


using namespace platform;
using namespace platform::meta;

namespace {

using Events = std::vector<std::string>;

// Writes the callbacks into one list, so a test compares the ad's whole life at once, including
// that nothing was told twice.
struct MetaRecorder : MetaFullScreenAdDelegate {
    Events events;
    void adDidLoad(MetaFullScreenAd&) override { events.push_back("load"); }
    void adDidFailWithError(MetaFullScreenAd&, const Error& e) override { events.push_back("fail:" + std::to_string(e.code)); }
    void adWillLogImpression(MetaFullScreenAd&) override { events.push_back("impression"); }
    void adDidClick(MetaFullScreenAd&) override { events.push_back("click"); }
    void rewardedVideoAdVideoComplete(MetaFullScreenAd&) override { events.push_back("complete"); }
    void adWillClose(MetaFullScreenAd&) override { events.push_back("willClose"); }
    void adDidClose(MetaFullScreenAd&) override { events.push_back("didClose"); }
};

class MetaSdkTest : public testsupport::AdUiFixture {
protected:
    // The ad settings are static and would carry over from one test to the next.
    void SetUp() override {
        AdUiFixture::SetUp();
        AdSettings::resetForTesting();
    }
    std::shared_ptr<MetaRecorder> recorder = std::make_shared<MetaRecorder>();
};

TEST_F(MetaSdkTest, ARewardedVideoLoadsShowsOnceAndTellsItsLife) {
    auto ad = makeRewardedVideoAd("placement-r");
    ad->setDelegate(recorder);
    ad->loadAd();
    // Loading answers later, not inside loadAd, so the ad is not valid until the drain has
    // delivered the answer.
    EXPECT_FALSE(ad->isAdValid());
    drain();
    EXPECT_TRUE(ad->isAdValid());
    EXPECT_TRUE(ad->showAdFromRootViewController(nullptr));
    // Looked at before the drain: the ad is used up by the call to show it, not by the user
    // closing it later.
    EXPECT_FALSE(ad->isAdValid()) << "a shown ad is used up";
    drain();
    EXPECT_TRUE(driver().tap(Point(187, 600)));
    // The complete callback comes before the two close callbacks. An app that grants its reward on
    // completion can therefore rely on having heard it by the time the ad closes.
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"load", "impression", "click", "complete", "willClose", "didClose"}));
    // A second show is refused by the return value alone; the recorder's list was compared just
    // before.
    EXPECT_FALSE(ad->showAdFromRootViewController(nullptr));
}

TEST_F(MetaSdkTest, AnInterstitialWithoutFillFailsAndCannotShow) {
    AdNetwork::shared().setScript("placement-i", AdScript::noFill());
    auto ad = makeInterstitialAd("placement-i");
    ad->setDelegate(recorder);
    // Loading with a bid payload reports no fill in the same way as a plain load, so the caller
    // needs no separate handling for it.
    ad->loadAdWithBidPayload("payload");
    drain();
    EXPECT_EQ(recorder->events, (Events{"fail:" + std::to_string(kAdErrorNoFill)}));
    EXPECT_FALSE(ad->isAdValid());
    EXPECT_FALSE(ad->showAdFromRootViewController(nullptr));
    // The two full-screen formats share one C++ class here and come from different factory
    // functions; the class name tells them apart.
    EXPECT_EQ(ad->className(), "MetaInterstitialAd");
}

TEST(MetaClassesTest, AreFoundByName) {
    registerMetaClasses();
    for (const char* name : {"MetaInterstitialAd", "MetaRewardedVideoAd", "MetaNativeAd", "MetaNativeBannerAd",
                             "MetaAdView", "MetaMediaView", "MetaAdIconView", "MetaAdOptionsView"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        // Checks the way back too: an object made by name must report that same name, which would
        // fail if two names were mixed up in the registration.
        EXPECT_EQ(object->className(), name);
    }
}

TEST(MetaAdSettingsTest, KeepsTheAdvertiserTrackingFlag) {
    AdSettings::resetForTesting();
    EXPECT_FALSE(AdSettings::isAdvertiserTrackingEnabled());
    // Set and read without any ad or network, so a plain TEST is enough; the resets before and
    // after keep the flag from leaking into other tests.
    AdSettings::setAdvertiserTrackingEnabled(true);
    EXPECT_TRUE(AdSettings::isAdvertiserTrackingEnabled());
    AdSettings::resetForTesting();
    EXPECT_FALSE(AdSettings::bidderToken().empty());
    // Two calls in a row give the same token, so it is not made anew for each request.
    EXPECT_EQ(AdSettings::bidderToken(), AdSettings::bidderToken());
}

// ---- The banner view ----

struct MetaBannerRecorder : AdViewDelegate {
    Events events;
    // What the delegate answers when asked for a controller. While it is null, the banner falls
    // back to the root view controller it was made with.
    std::shared_ptr<Object> presenting;
    void adViewDidLoad(AdView&) override { events.push_back("load"); }
    void adViewDidFailWithError(AdView&, const Error& e) override { events.push_back("fail:" + std::to_string(e.code)); }
    void adViewWillLogImpression(AdView&) override { events.push_back("impression"); }
    void adViewDidClick(AdView&) override { events.push_back("click"); }
    void adViewDidFinishHandlingClick(AdView&) override { events.push_back("finish"); }
    std::shared_ptr<Object> viewControllerForPresentingModalView() override {
        // The question is logged like an event, so the test can see that it is asked before the
        // click is reported.
        events.push_back("controller?");
        return presenting;
    }
};

struct MetaSizeCase {
    const char* name;
    AdSize size;
    // The width expected right after construction, before the app sets a frame. It is kept apart
    // from the size's own width because the two differ for the flexible sizes, which start at 0.
    double frameWidth;
};

class MetaBannerSizeTest : public testsupport::AdUiFixture, public ::testing::WithParamInterface<MetaSizeCase> {};

TEST_P(MetaBannerSizeTest, AFixedSizeGivesTheFrameAFlexibleOneTakesTheWidthItIsGiven) {
    auto banner = std::make_shared<AdView>("placement-b", GetParam().size, nullptr);
    EXPECT_EQ(banner->frame(), Rect(0, 0, GetParam().frameWidth, GetParam().size.height));
    // The size object is handed back as it was given, even where its width is not the width of the
    // frame.
    EXPECT_EQ(banner->adSize().width, GetParam().size.width);
    // The fixed 320-point banner is widened to 414 too. The card below must follow the frame in
    // that case as well, not the size that was asked for.
    banner->setFrame(Rect(0, 100, 414, GetParam().size.height));
    root()->addSubview(banner);
    banner->loadAd();
    drain();
    window()->layoutIfNeeded();
    // Uses at(), which throws when the card is missing, where plain indexing would read past the
    // end.
    auto card = banner->subviews().at(0);
    EXPECT_EQ(card->frame(), Rect(0, 0, 414, GetParam().size.height)) << "the card fills the view";
    EXPECT_TRUE(banner->isAdValid());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MetaBannerSizeTest,
                         ::testing::Values(MetaSizeCase{"Fixed320x50", kAdSize320x50, 320},
                                           MetaSizeCase{"Flexible50", kAdSizeHeight50Banner, 0},
                                           MetaSizeCase{"Flexible90", kAdSizeHeight90Banner, 0},
                                           MetaSizeCase{"Flexible250", kAdSizeHeight250Rectangle, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class MetaAdViewTest : public testsupport::AdUiFixture {
protected:
    std::shared_ptr<MetaBannerRecorder> recorder = std::make_shared<MetaBannerRecorder>();
    // A bare object is enough as a controller, because the tests just compare which one the ad
    // ends up with.
    std::shared_ptr<Object> root_controller = std::make_shared<Object>();
    // Sets a frame because the flexible size starts with no width, which would leave nothing to
    // see or tap.
    std::shared_ptr<AdView> makeBanner(std::string placement = "placement-b") {
        auto banner = std::make_shared<AdView>(std::move(placement), kAdSizeHeight50Banner, root_controller);
        banner->setFrame(Rect(0, 600, 375, 50));
        banner->setDelegate(recorder);
        return banner;
    }
};

TEST_F(MetaAdViewTest, ALoadedBannerOnScreenLogsItsImpressionOnceAndATapIsAClickUntilItsScreenCloses) {
    auto banner = makeBanner();
    banner->loadAdWithBidPayload("payload");
    // The load finishes while the banner is in no window. That separates the two events: the load
    // is told now, the impression when the banner gets on screen.
    drain();
    EXPECT_EQ(recorder->events, (Events{"load"})) << "no impression off screen";
    root()->addSubview(banner);
    window()->layoutIfNeeded();
    EXPECT_EQ(recorder->events, (Events{"load", "impression"}));

    // Set before the tap, since the banner asks for the controller while it handles that tap.
    recorder->presenting = std::make_shared<Object>();
    EXPECT_TRUE(driver().tap(banner));
    EXPECT_EQ(banner->ad()->rootViewController(), recorder->presenting) << "the ad's screen opens from the delegate's";
    // Closing the ad's screen is what brings the finish callback; until then the click counts as
    // still being handled.
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"load", "impression", "controller?", "click", "finish"}));

    recorder->presenting.reset();
    EXPECT_TRUE(driver().tap(banner));
    EXPECT_EQ(banner->ad()->rootViewController(), root_controller) << "without one, from the root view controller";
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // Counts one kind of event instead of comparing the list, because the second tap has added its
    // own events. The impression must still be there exactly once.
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "impression"), 1);
}

TEST_F(MetaAdViewTest, EachLoadAnswersOnceAndOnlyTheNewestLoadIsHeard) {
    // The first load would fill after 2 seconds and the second fails after 1, so the older answer
    // arrives last. If it were still heard, a "load" would follow the failure.
    AdNetwork::shared().scriptNext("placement-b", AdScript::filled(2));
    AdNetwork::shared().scriptNext("placement-b", AdScript::noFill(1));
    auto banner = makeBanner();
    banner->loadAd();
    banner->loadAd();
    // Goes past both delays, so the older answer has had its chance to arrive.
    advance(3);
    EXPECT_EQ(recorder->events, (Events{"fail:" + std::to_string(kAdErrorNoFill)}));

    auto unplaced = makeBanner("");
    unplaced->loadAd();
    drain();
    // Both banners report to the same recorder, which still holds the failure from above, so the
    // last entry is the one to look at.
    EXPECT_EQ(recorder->events.back(), "fail:" + std::to_string(kAdErrorInvalidRequest));
}

// ---- Native and native banner ads ----

struct MetaNativeRecorder : MetaNativeAdDelegate {
    Events events;
    void nativeAdDidLoad(MetaNativeAd&) override { events.push_back("load"); }
    void nativeAdDidFailWithError(MetaNativeAd&, const Error& e) override {
        events.push_back("fail:" + std::to_string(e.code));
    }
    void nativeAdWillLogImpression(MetaNativeAd&) override { events.push_back("impression"); }
    void nativeAdDidClick(MetaNativeAd&) override { events.push_back("click"); }
    void nativeAdDidFinishHandlingClick(MetaNativeAd&) override { events.push_back("finish"); }
};

struct NativeLoadCase {
    const char* name;
    NativeAdKind kind;
    AdScript script;
    bool withBid;
    // The complete list of expected callbacks. The test also derives from it whether the ad should
    // be valid.
    Events events;
};

class MetaNativeLoadTest : public testsupport::AdUiFixture, public ::testing::WithParamInterface<NativeLoadCase> {};

TEST_P(MetaNativeLoadTest, ALoadGivesAValidAdWithItsTextsOrAnError) {
    const auto& c = GetParam();
    AdNetwork::shared().setScript("placement-n", c.script);
    auto recorder = std::make_shared<MetaNativeRecorder>();
    auto ad = std::make_shared<MetaNativeAd>(c.kind, "placement-n");
    ad->setDelegate(recorder);
    if (c.withBid) {
        ad->loadAdWithBidPayload("bid-payload");
    } else {
        ad->loadAd();
    }
    // Not valid until the drain, with or without a bid payload.
    EXPECT_FALSE(ad->isAdValid());
    drain();
    EXPECT_EQ(recorder->events, c.events);
    // A list holding just "load" means a valid ad. For the no-fill cases the list holds a failure,
    // so the right side is false and the ad must not be valid.
    EXPECT_EQ(ad->isAdValid(), c.events == Events{"load"});
    const auto& assets = c.script.nativeAssets;
    // A failed ad has to give empty texts, even though the script it was loaded with may carry
    // some.
    EXPECT_EQ(ad->headline(), ad->isAdValid() ? assets.headline : "");
    EXPECT_EQ(ad->socialContext(), ad->isAdValid() ? assets.socialContext : "");
    if (ad->isAdValid()) {
        EXPECT_EQ(ad->advertiserName(), assets.advertiser);
        EXPECT_EQ(ad->bodyText(), assets.body);
        EXPECT_EQ(ad->callToAction(), assets.callToAction);
        EXPECT_EQ(ad->placementID(), "placement-n");
    }
    auto view = std::make_shared<View>(Rect(0, 0, 100, 100));
    // Called for the failed ads as well. For those the registration must have no effect, and no
    // view is kept.
    ad->registerViewForInteraction(view, nullptr, nullptr, nullptr);
    EXPECT_EQ(ad->registeredView() != nullptr, ad->isAdValid()) << "only a loaded ad takes a view";
}

// Sets two texts to values of its own, so that the comparison shows they came from this script and
// are not defaults.
AdScript social() {
    AdScript s;
    s.nativeAssets.socialContext = "Liked by 12 lifters";
    s.nativeAssets.advertiser = "Plates Inc.";
    return s;
}

// The last case lets the network answer without a native ad, which must reach the app as no fill.
// The banner kind goes through the same test body as the native one.
INSTANTIATE_TEST_SUITE_P(
    Answers, MetaNativeLoadTest,
    ::testing::Values(NativeLoadCase{"Native", NativeAdKind::Native, social(), false, {"load"}},
                      NativeLoadCase{"NativeBid", NativeAdKind::Native, social(), true, {"load"}},
                      NativeLoadCase{"BannerBid", NativeAdKind::NativeBanner, social(), true, {"load"}},
                      NativeLoadCase{"NoFill", NativeAdKind::Native, AdScript::noFill(), false,
                                     {"fail:" + std::to_string(kAdErrorNoFill)}},
                      NativeLoadCase{"BannerNoAdIsNoFill", NativeAdKind::NativeBanner, testsupport::nativeWithoutAdScript(), true,
                                     {"fail:" + std::to_string(kAdErrorNoFill)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A card as an app lays one out: texts, an icon, and a video slot holding the network's media view.
class MetaNativeCardTest : public testsupport::AdUiFixture {
protected:
    void SetUp() override {
        AdUiFixture::SetUp();
        for (const auto& label : {title, body, action}) card->addSubview(label);
        card->addSubview(icon);
        card->addSubview(video);
        // The media view lies inside the video slot and is not a direct child of the card, so
        // registering has to work with views nested deeper.
        video->addSubview(media);
        ad->setDelegate(recorder);
        ad->loadAd();
        drain();
        // A fatal failure in SetUp keeps the test body from running, so the tests can take a
        // loaded ad for granted.
        ASSERT_TRUE(ad->isAdValid());
        // Drops the "load" event, so the tests start from an empty list and compare just what
        // follows the registration.
        recorder->events.clear();
    }
    std::shared_ptr<MetaNativeRecorder> recorder = std::make_shared<MetaNativeRecorder>();
    std::shared_ptr<MetaNativeAd> ad = makeNativeAd("placement-n");
    ViewPtr card = std::make_shared<View>(Rect(0, 200, 375, 300));
    std::shared_ptr<Label> title = std::make_shared<Label>(Rect(60, 10, 300, 20));
    std::shared_ptr<Label> body = std::make_shared<Label>(Rect(60, 34, 300, 20));
    std::shared_ptr<Label> action = std::make_shared<Label>(Rect(260, 260, 100, 30));
    std::shared_ptr<AdIconView> icon = std::make_shared<AdIconView>(Rect(10, 10, 40, 40));
    ViewPtr video = std::make_shared<View>(Rect(0, 60, 375, 190));
    std::shared_ptr<meta::MediaView> media = std::make_shared<meta::MediaView>(Rect(0, 0, 375, 190));
    // Stands in for the app's controller; the tests compare its identity and ask nothing of it.
    std::shared_ptr<Object> controller = std::make_shared<Object>();

    // Taps a view and closes the ad's screen when the tap opened one.
    void tapAndClose(const ViewPtr& view) {
        // The result is ignored, because some tests tap views that must not respond.
        driver().tap(view);
        // A tap that reports nothing opens no page, so there is nothing to close. A page left open
        // would cover the card and spoil the next tap.
        if (driver().byId("ad.page")) {
            EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
        }
    }
};

TEST_F(MetaNativeCardTest, OnlyTheListedViewsAreClickableAndTheMediaViewKeepsItsInteraction) {
    // Turned off before registering, to show that registering with a list that leaves the media
    // view out does not turn it on again.
    media->setUserInteractionEnabled(false);
    ad->registerViewForInteraction(card, media, icon, controller, std::vector<ViewPtr>{action});
    root()->addSubview(card);
    EXPECT_EQ(ad->viewController(), controller);
    EXPECT_FALSE(media->isUserInteractionEnabled()) << "left as the app set it";
    EXPECT_EQ(icon->nativeAd(), ad->ad());
    EXPECT_EQ(media->nativeAd(), ad->ad());

    for (const ViewPtr& view : {ViewPtr(title), ViewPtr(body), ViewPtr(icon), ViewPtr(media), card}) tapAndClose(view);
    // The impression came from putting the card on screen. The five taps before this line must not
    // have added anything.
    EXPECT_EQ(recorder->events, (Events{"impression"})) << "taps off the list report nothing";
    tapAndClose(action);
    EXPECT_EQ(recorder->events, (Events{"impression", "click", "finish"}));
}

TEST_F(MetaNativeCardTest, WithoutAListTheWholeViewIsClickableAndWithAnEmptyOneNothingIs) {
    // Leaves the list argument out, which is different from passing an empty list as further down:
    // without it the whole card responds, with an empty one nothing does.
    ad->registerViewForInteraction(card, media, icon, controller);
    root()->addSubview(card);
    EXPECT_TRUE(media->isUserInteractionEnabled());
    tapAndClose(media);
    tapAndClose(title);
    EXPECT_EQ(recorder->events, (Events{"impression", "click", "finish", "click", "finish"}));

    // Registers the same card again without unregistering first. The new, empty list replaces the
    // earlier choice, so views that responded a moment ago no longer do.
    ad->registerViewForInteraction(card, media, icon, controller, std::vector<ViewPtr>{});
    tapAndClose(title);
    tapAndClose(card);
    // Five is the impression plus two pairs of click and finish. The number also shows that
    // registering again did not log a second impression.
    EXPECT_EQ(recorder->events.size(), 5u);
}

TEST_F(MetaNativeCardTest, TheImpressionIsLoggedOnceWhenTheViewIsOnScreen) {
    ad->registerViewForInteraction(card, media, icon, controller, std::vector<ViewPtr>{action});
    EXPECT_TRUE(recorder->events.empty()) << "not on screen yet";
    // Hidden before it is added, so the card reaches the window without being visible, which must
    // not count as an impression.
    card->setHidden(true);
    root()->addSubview(card);
    EXPECT_TRUE(recorder->events.empty()) << "hidden";
    card->removeFromSuperview();
    // Made visible while off screen, so the impression can come from the adding that follows and
    // not from the change of visibility.
    card->setHidden(false);
    root()->addSubview(card);
    // Leaves and returns once more; the impression belongs to the ad's first visible appearance
    // and is not repeated.
    card->removeFromSuperview();
    root()->addSubview(card);
    EXPECT_EQ(recorder->events, (Events{"impression"}));
}

TEST_F(MetaNativeCardTest, UnregisteringGivesTheViewsBack) {
    ad->registerViewForInteraction(card, media, icon, controller, std::vector<ViewPtr>{title, action});
    EXPECT_TRUE(title->isUserInteractionEnabled()) << "a listed label takes the taps while registered";
    // Counted while registered, so the number includes the one subview that unregistering takes
    // away again. Counting before the registration would call for an equal number below, not one
    // less.
    size_t subviews = card->subviews().size();
    ad->unregisterView();
    // The label took taps only because it was listed. Unregistering turns that off again and
    // removes the recognizer, so no handler of the ad stays behind on the app's view.
    EXPECT_FALSE(title->isUserInteractionEnabled());
    EXPECT_TRUE(title->gestureRecognizers().empty());
    EXPECT_EQ(card->subviews().size(), subviews - 1);
    EXPECT_FALSE(ad->registeredView());
    // Shows the card and taps the listed button after unregistering: neither an impression nor a
    // click may be told any more.
    root()->addSubview(card);
    tapAndClose(action);
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(MetaNativeCardTest, ANativeBannerAdTakesTheSamePathWithoutAMediaView) {
    auto banner = makeNativeBannerAd("placement-nb");
    // Shares the recorder with the fixture's own ad. That one is never registered here, so the
    // events below come from the banner.
    banner->setDelegate(recorder);
    banner->loadAd();
    drain();
    ASSERT_TRUE(banner->isAdValid());
    // This overload takes no media view. The one inside the card stays without an ad, as checked
    // below, while the icon view gets the banner's.
    banner->registerViewForInteraction(card, icon, controller, std::vector<ViewPtr>{action});
    root()->addSubview(card);
    tapAndClose(title);
    tapAndClose(action);
    EXPECT_EQ(recorder->events, (Events{"load", "impression", "click", "finish"}));
    EXPECT_EQ(icon->nativeAd(), banner->ad());
    EXPECT_FALSE(media->nativeAd());
    EXPECT_EQ(banner->className(), "MetaNativeBannerAd");
}

struct CornerCase {
    const char* name;
    // A number and not an enumeration, because the corner constants are flags that can be
    // combined, as the last case does.
    uint32_t corner;
    // The badge's expected place in a card of 300 by 100. With a badge of 20 by 20, the right edge
    // gives 300 - 20 = 280 and the bottom gives 100 - 20 = 80.
    Point origin;
};

class MetaAdOptionsCornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(MetaAdOptionsCornerTest, TheBadgeSitsInTheCornerAndStaysThereAsTheCardGrows) {
    auto card = std::make_shared<View>(Rect(0, 0, 300, 100));
    auto options = std::make_shared<AdOptionsView>(makeNativeAd("placement-n"));
    options->setShowsBackground(true);
    card->addSubview(options);
    // Called once the badge is in the card, since the right and bottom corners depend on the
    // card's size.
    options->placeInCorner(GetParam().corner);
    EXPECT_EQ(options->frame(), Rect(GetParam().origin.x, GetParam().origin.y, 20, 20));
    // Grows the card without placing the badge again; it has to follow by itself.
    card->setFrame(Rect(0, 0, 400, 150));
    // A coordinate of 0 is tied to the left or top edge and stays. Any other moves by the growth,
    // 100 across and 50 down, so bottom right goes from (280, 80) to (380, 130).
    Point grown{GetParam().origin.x > 0 ? GetParam().origin.x + 100 : 0, GetParam().origin.y > 0 ? GetParam().origin.y + 50 : 0};
    EXPECT_EQ(options->frame().origin, grown);
    // The badge does not take touches itself, even with its background showing.
    EXPECT_FALSE(options->isUserInteractionEnabled());
}

// In the last case two opposite corners are combined. That names no single corner, and the badge
// is expected at the top right.
INSTANTIATE_TEST_SUITE_P(Corners, MetaAdOptionsCornerTest,
                         ::testing::Values(CornerCase{"TopLeft", kCornerTopLeft, {0, 0}},
                                           CornerCase{"TopRight", kCornerTopRight, {280, 0}},
                                           CornerCase{"BottomLeft", kCornerBottomLeft, {0, 80}},
                                           CornerCase{"BottomRight", kCornerBottomRight, {280, 80}},
                                           CornerCase{"MixedIsTopRight", kCornerTopLeft | kCornerBottomRight, {280, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
