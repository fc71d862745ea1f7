// The sixth network's start, banner, interstitial (also rewarded) and native ad over the simulated network.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/BannerAd.h"
#include "platform/services/NativeAd.h"
#include "platform/services/inmobi/InMobiAds.h"
#include "platform/services/inmobi/InMobiBanner.h"
#include "platform/services/inmobi/InMobiNative.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/platform/services/AdUiFixture.h"


using namespace platform;
using namespace platform::inmobi;

namespace {

using Events = std::vector<std::string>;

// Turns an error into one comparable text, such as "failed:ServerDomain:7". The overload below
// builds the same text from a bare code in the ad error domain, so expected lists need no Error
// object.
std::string failure(const Error& e) { return "failed:" + e.domain + ":" + std::to_string(e.code); }
std::string failure(int64_t code) { return "failed:" + std::string(kAdErrorDomain) + ":" + std::to_string(code); }

// Serves as the delegate of all three ad kinds and writes every callback into one ordered list.
// Tests compare the whole list, so a missing, repeated or misplaced callback fails them. Loading
// uses the same words for each kind, which lets the load tests share their expectations.
struct InMobiRecorder : InMobiBannerDelegate, InMobiInterstitialDelegate, InMobiNativeDelegate {
    Events events;
    Dict params;
    Dict rewards;

    void bannerDidFinishLoading(InMobiBanner&) override { events.push_back("loaded"); }
    void bannerDidFailToLoadWithError(InMobiBanner&, const Error& e) override { events.push_back(failure(e)); }
    void bannerWillPresentScreen(InMobiBanner&) override { events.push_back("willPresentScreen"); }
    void bannerDidPresentScreen(InMobiBanner&) override {
        // Looks at the presented windows at the moment of the call. A callback that comes before
        // the page is open records a different text, so the mistake shows up in the ordinary
        // comparison of events.
        events.push_back(ServiceWindow::presented().empty() ? "didPresentScreen before the page" : "didPresentScreen");
    }
    void bannerWillDismissScreen(InMobiBanner&) override { events.push_back("willDismissScreen"); }
    void bannerDidDismissScreen(InMobiBanner&) override { events.push_back("didDismissScreen"); }
    void userWillLeaveApplicationFromBanner(InMobiBanner&) override { events.push_back("leave"); }

    void interstitialDidFinishLoading(InMobiInterstitial&) override { events.push_back("loaded"); }
    void interstitialDidFailToLoadWithError(InMobiInterstitial&, const Error& e) override {
        events.push_back(failure(e));
    }
    void interstitialWillPresent(InMobiInterstitial&) override { events.push_back("willPresent"); }
    void interstitialDidPresent(InMobiInterstitial&) override { events.push_back("didPresent"); }
    void interstitialDidFailToPresentWithError(InMobiInterstitial&, const Error& e) override {
        events.push_back("failToPresent:" + std::to_string(e.code));
    }
    void interstitialWillDismiss(InMobiInterstitial&) override { events.push_back("willDismiss"); }
    void interstitialDidDismiss(InMobiInterstitial&) override { events.push_back("didDismiss"); }
    void userWillLeaveApplicationFromInterstitial(InMobiInterstitial&) override { events.push_back("leave"); }
    void interstitialRewardActionCompletedWithRewards(InMobiInterstitial&, const Dict& r) override {
        events.push_back("reward");
        rewards = r;
    }

    void nativeDidFinishLoading(InMobiNative&) override { events.push_back("loaded"); }
    void nativeDidFailToLoadWithError(InMobiNative&, const Error& e) override { events.push_back(failure(e)); }
    void nativeDidInteractWithParams(InMobiNative&, const Dict& p) override {
        // The dictionary is copied as well as the event, because the list holds texts only; a
        // later click overwrites the earlier parameters.
        events.push_back("interact");
        params = p;
    }
    void nativeWillPresentScreen(InMobiNative&) override { events.push_back("willPresentScreen"); }
    void nativeDidDismissScreen(InMobiNative&) override { events.push_back("didDismissScreen"); }
    void userWillLeaveApplicationFromNative(InMobiNative&) override { events.push_back("leave"); }
    void nativeAdImpressed(InMobiNative&) override { events.push_back("impressed"); }
};

class InMobiSdkTest : public testsupport::AdUiFixture {
protected:
    void SetUp() override {
        // The shared fixture is set up before the SDK is reset and taken down after it, so the
        // SDK's reset runs inside the fixture's lifetime both times.
        AdUiFixture::SetUp();
        InMobiSdk::resetForTesting();
    }
    void TearDown() override {
        InMobiSdk::resetForTesting();
        AdUiFixture::TearDown();
    }
    // Taps the open landing page (following its link), then closes it.
    void followAndCloseThePage() {
        // The tap at (187, 600) lands on the page's link and accounts for the "leave" event; tests
        // that close the page without it expect no such event. The page must already be open when
        // this is called.
        EXPECT_TRUE(driver().tap(Point(187, 600)));
        EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
        EXPECT_TRUE(ServiceWindow::presented().empty());
    }
    std::shared_ptr<InMobiRecorder> recorder = std::make_shared<InMobiRecorder>();
};

// ---- Start ----

class InMobiStartTest : public InMobiSdkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InMobiStartTest, KeepsTheConsentDictionaryAndStartsWithTheAccount) {
    Dict consent{{kInMobiGDPRConsentAvailable, GetParam()}};
    InMobiSdk::setLogLevel(InMobiLogLevel::Debug);
    // Answers are collected in a list instead of a single variable, so a completion called twice
    // would give a size of 2 and fail the check below.
    std::vector<std::optional<Error>> answers;
    InMobiSdk::initWithAccountID("account-1", consent, [&](const std::optional<Error>& e) { answers.push_back(e); });
    EXPECT_EQ(InMobiSdk::consent(), consent) << "the consent is kept at once";
    EXPECT_FALSE(InMobiSdk::isStarted()) << "the completion comes later";
    drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
    EXPECT_TRUE(InMobiSdk::isStarted());
    EXPECT_EQ(InMobiSdk::accountId(), "account-1");
    EXPECT_EQ(InMobiSdk::consent().get(kInMobiGDPRConsentAvailable).stringValue(), GetParam());
    // The cast pins the number behind the level: Debug has to stay 2.
    EXPECT_EQ(static_cast<int>(InMobiSdk::logLevel()), 2);
}

INSTANTIATE_TEST_SUITE_P(Consent, InMobiStartTest, ::testing::Values("true", "false"));

TEST_F(InMobiSdkTest, AnEmptyAccountIdDoesNotStart) {
    std::optional<Error> answer;
    // An empty optional is also how success is reported, so a separate flag is needed to tell
    // "answered without an error" from "never answered".
    bool answered = false;
    InMobiSdk::initWithAccountID("", {}, [&](const std::optional<Error>& e) {
        answered = true;
        answer = e;
    });
    drain();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->is(kAdErrorDomain, kAdErrorInvalidRequest));
    EXPECT_FALSE(InMobiSdk::isStarted());
}

// ---- Loads of every kind ----

enum class Kind { Banner, Interstitial, Native };

// Makes an ad of the kind for the placement and returns its load call.
std::function<void()> makeAd(Kind kind, int64_t placement, const std::shared_ptr<InMobiRecorder>& recorder,
                             std::vector<std::shared_ptr<Object>>& keep) {
    // The banner gets its delegate through a setter, the other two in their constructors. The ad
    // is held both by keep and by the returned function, so it outlives a load whose function was
    // a temporary, as in makeAd(...)().
    switch (kind) {
        case Kind::Banner: {
            auto banner = std::make_shared<InMobiBanner>(Rect(0, 0, 320, 50), placement);
            banner->setDelegate(recorder);
            keep.push_back(banner);
            return [banner] { banner->load(); };
        }
        case Kind::Interstitial: {
            auto ad = std::make_shared<InMobiInterstitial>(placement, recorder);
            keep.push_back(ad);
            return [ad] { ad->load(); };
        }
        case Kind::Native: {
            auto ad = std::make_shared<InMobiNative>(placement, recorder);
            keep.push_back(ad);
            return [ad] { ad->load(); };
        }
    }
    // Reached only by a value outside the enum. The empty function it returns throws
    // std::bad_function_call when called.
    return {};
}

struct LoadCase {
    const char* name;
    Kind kind;
};

class InMobiLoadTest : public InMobiSdkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(InMobiLoadTest, AnswersEachLoadInTurnAsThePlacementIsScripted) {
    const auto& c = GetParam();
    auto& network = AdNetwork::shared();
    // Scripts queued with scriptNext are used up one per load, in the order given: a fill after 2
    // seconds, then no fill, then a server error whose domain and code must come through
    // unchanged. The unit is the placement number written as text.
    network.scriptNext("1234", AdScript::filled(2));
    network.scriptNext("1234", AdScript::noFill());
    AdScript broken;
    broken.loadError = Error("ServerDomain", 7, "Server error.");
    network.scriptNext("1234", broken);
    std::vector<std::shared_ptr<Object>> keep;
    auto load = makeAd(c.kind, 1234, recorder, keep);
    load();
    drain();
    EXPECT_TRUE(recorder->events.empty()) << "the first answer comes after its delay";
    // Moving the clock by 2 reaches the first answer's delay. It has to arrive before the next
    // load begins, since a newer load would replace it.
    driver().advance(2);
    load();
    drain();
    load();
    drain();
    EXPECT_EQ(recorder->events, (Events{"loaded", failure(kAdErrorNoFill), "failed:ServerDomain:7"}));
    EXPECT_EQ(network.count("load", "1234"), 3u) << "the placement's number is the network's unit";
}

TEST_P(InMobiLoadTest, ANewerLoadReplacesTheAnswerOfAnOlderOne) {
    const auto& c = GetParam();
    // The older load would fill at 5 seconds, while the newer one reports no fill at 1. Advancing
    // by 6 passes both times, so the single recorded event shows that the older answer was dropped
    // and not merely still on its way.
    AdNetwork::shared().scriptNext("1234", AdScript::filled(5));
    AdNetwork::shared().scriptNext("1234", AdScript::noFill(1));
    std::vector<std::shared_ptr<Object>> keep;
    auto load = makeAd(c.kind, 1234, recorder, keep);
    load();
    load();
    driver().advance(6);
    EXPECT_EQ(recorder->events, (Events{failure(kAdErrorNoFill)}));
}

TEST_P(InMobiLoadTest, PlacementZeroIsNoPlacementAndFailsAsAnInvalidRequest) {
    const auto& c = GetParam();
    std::vector<std::shared_ptr<Object>> keep;
    // The returned load is called at once and its function then destroyed; keep holds the ad while
    // drain delivers the answer.
    makeAd(c.kind, 0, recorder, keep)();
    drain();
    EXPECT_EQ(recorder->events, (Events{failure(kAdErrorInvalidRequest)}));
}

TEST_P(InMobiLoadTest, WithoutANetworkTheLoadFails) {
    const auto& c = GetParam();
    AdNetwork::shared().setAvailable(false);
    std::vector<std::shared_ptr<Object>> keep;
    makeAd(c.kind, 42, recorder, keep)();
    drain();
    EXPECT_EQ(recorder->events, (Events{failure(kAdErrorNetworkError)}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, InMobiLoadTest,
                         ::testing::Values(LoadCase{"Banner", Kind::Banner},
                                           LoadCase{"Interstitial", Kind::Interstitial},
                                           LoadCase{"Native", Kind::Native}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The interstitial, plain and rewarded ----

struct ShowCase {
    const char* name;
    bool rewarded;
    // The callbacks up to the end of the first show, in order. The rewarded case differs by one
    // entry: "reward" stands after "leave" and before "willDismiss".
    Events events;
};

class InMobiShowTest : public InMobiSdkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(InMobiShowTest, TellsTheShowInOrderAndShowsOnce) {
    const auto& c = GetParam();
    // One interstitial class serves both kinds; the placement decides whether a reward is given,
    // so it is marked before the ad is made and loaded.
    InMobiSdk::setRewardedPlacement(555, c.rewarded);
    auto ad = std::make_shared<InMobiInterstitial>(555, recorder);
    ad->load();
    EXPECT_FALSE(ad->isReady());
    drain();
    EXPECT_TRUE(ad->isReady());
    ad->showFrom(nullptr);
    EXPECT_FALSE(ad->isReady()) << "a shown ad is used up";
    drain();
    EXPECT_TRUE(driver().tap(Point(187, 600)));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // Nothing drains after this second show, so its refusal has to be reported during the call. It
    // is the same in both cases and is therefore appended to the expected list below.
    ad->showFrom(nullptr);
    Events expected = c.events;
    expected.push_back("failToPresent:" + std::to_string(kAdErrorAdAlreadyUsed));
    EXPECT_EQ(recorder->events, expected);
    if (c.rewarded) {
        EXPECT_EQ(recorder->rewards, (Dict{{"coins", 1.0}}));
    }
    // Still 1 after two calls to showFrom: the refused show counts no impression.
    EXPECT_EQ(AdNetwork::shared().count("impression", "555"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, InMobiShowTest,
    ::testing::Values(
        ShowCase{"Interstitial", false, {"loaded", "willPresent", "didPresent", "leave", "willDismiss", "didDismiss"}},
        ShowCase{
            "Rewarded", true, {"loaded", "willPresent", "didPresent", "leave", "reward", "willDismiss", "didDismiss"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InMobiSdkTest, AnInterstitialClosedAtOnceStillPresentedBeforeItDismissed) {
    auto ad = std::make_shared<InMobiInterstitial>(556, recorder);
    ad->load();
    drain();
    ad->showFrom(nullptr);
    // There is no drain between showing and closing, unlike in the test above. "didPresent" must
    // still be reported ahead of "willDismiss", even when the user closes the page before queued
    // work has had a turn.
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"loaded", "willPresent", "didPresent", "willDismiss", "didDismiss"}));
}

TEST_F(InMobiSdkTest, AnInterstitialShownBeforeItLoadedFailsToPresent) {
    auto ad = std::make_shared<InMobiInterstitial>(557, recorder);
    // The two refusals have different sources. Showing before any load gives the internal error
    // code, while the later one passes on the script's own code 3.
    ad->showFrom(nullptr);
    AdScript refused;
    // A present error leaves loading alone: the ad still reports "loaded" and fails only when
    // shown.
    refused.presentError = Error("ShowDomain", 3, "Cannot show.");
    AdNetwork::shared().setScript("557", refused);
    ad->load();
    drain();
    ad->showFrom(nullptr);
    EXPECT_EQ(recorder->events,
              (Events{"failToPresent:" + std::to_string(kAdErrorInternalError), "loaded", "failToPresent:3"}));
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

// ---- The banner ----

TEST_F(InMobiSdkTest, ATappedBannerPresentsItsPageTheUserLeavesAndDismissesIt) {
    auto banner = std::make_shared<InMobiBanner>(Rect(0, 100, 320, 50), 777);
    banner->setDelegate(recorder);
    // The banner is on screen before it loads, so its impression is counted as soon as the ad
    // arrives, without a further step.
    root()->addSubview(banner);
    // The tap itself succeeds because it lands on the view; that nothing opened is shown by the
    // empty window list on the next line.
    EXPECT_TRUE(driver().tap(banner)) << "a banner without an ad opens nothing";
    EXPECT_TRUE(ServiceWindow::presented().empty());
    banner->load();
    drain();
    EXPECT_EQ(AdNetwork::shared().count("impression", "777"), 1u) << "a loaded banner on screen";
    EXPECT_TRUE(driver().tap(banner));
    ASSERT_EQ(ServiceWindow::presented().size(), 1u);
    followAndCloseThePage();
    EXPECT_EQ(recorder->events, (Events{"loaded", "willPresentScreen", "didPresentScreen", "leave", "willDismissScreen",
                                        "didDismissScreen"}));
    // The requested ad size follows the banner's frame of 320 by 50, not its position at y 100.
    EXPECT_EQ(banner->ad()->adSize().width, 320);
    EXPECT_EQ(banner->ad()->adSize().height, 50);
}

// ---- The native ad ----

// A card as the app builds one: texts, the network's primary view (in the image view, or hidden behind the
// other views), and a tap recognizer on the whole card that reports the click.
struct Card {
    std::shared_ptr<View> view;
    // Null when the card was made without an image view.
    std::shared_ptr<View> imageView;
};

// Needs a loaded ad: before that primaryViewOfWidth gives nothing, and the result is used here
// unchecked. One ad may be given to several cards, each call asking for its primary view again.
Card makeCard(const std::shared_ptr<InMobiNative>& ad, bool withImageView) {
    Card card{std::make_shared<View>(Rect(0, 100, 375, 300)), nullptr};
    auto title = std::make_shared<Label>(Rect(8, 8, 300, 20));
    title->setText(ad->adTitle());
    card.view->addSubview(title);
    auto primary = ad->primaryViewOfWidth(375);
    if (withImageView) {
        card.imageView = std::make_shared<View>(Rect(0, 40, 375, 196));
        card.imageView->setUserInteractionEnabled(true);
        card.view->addSubview(card.imageView);
        // The primary view takes the bounds, not the frame, because it is placed in its parent's
        // own coordinates; the frame's origin of y 40 would push it down a second time.
        primary->setFrame(card.imageView->bounds());
        card.imageView->addSubview(primary);
    } else {
        // Hidden and at the back, the view neither covers the title nor takes taps, but it is
        // still part of the card's tree, and the tests expect its impression to count.
        primary->setHidden(true);
        primary->setFrame(card.view->bounds());
        card.view->addSubview(primary);
        card.view->sendSubviewToBack(primary.get());
    }
    auto tap = std::make_shared<TapGestureRecognizer>();
    // The recognizer calls the ad directly, so a tap on the card and an app calling the method
    // itself take the same path.
    tap->addTarget(ad, &InMobiNative::reportAdClickAndOpenLandingPage);
    card.view->addGestureRecognizer(tap);
    return card;
}

TEST_F(InMobiSdkTest, ANativeAdOffersItsAssetsAndAPrimaryViewOfTheMediaShape) {
    AdScript script;
    script.nativeAssets.headline = "Lift more";
    script.nativeAssets.body = "A plan for every week.";
    script.nativeAssets.callToAction = "Install";
    // The ratio is width over height, so a primary view asked for at width 300 comes out 300 / 2 =
    // 150 high.
    script.nativeAssets.mediaAspectRatio = 2;
    AdNetwork::shared().setScript("900", script);
    auto ad = std::make_shared<InMobiNative>(900, recorder);
    EXPECT_FALSE(ad->primaryViewOfWidth(300)) << "nothing before the ad loaded";
    ad->load();
    drain();
    EXPECT_EQ(ad->adTitle(), "Lift more");
    EXPECT_EQ(ad->adDescription(), "A plan for every week.");
    EXPECT_EQ(ad->adCtaText(), "Install");
    EXPECT_FALSE(ad->adIcon()) << "the icon address names no file";
    auto primary = ad->primaryViewOfWidth(300);
    ASSERT_TRUE(primary);
    EXPECT_EQ(primary->frame().width(), 300);
    EXPECT_EQ(primary->frame().height(), 150);
}

class InMobiNativeCardTest : public InMobiSdkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InMobiNativeCardTest, ATapAnywhereOnTheCardReportsTheClickAndOpensTheLandingPage) {
    auto ad = std::make_shared<InMobiNative>(901, recorder);
    ad->load();
    drain();
    // The card covers y 100 to 400 on the root view. The tap at y 250 is therefore 150 down the
    // card and, where there is an image view starting at 40, 110 down its height of 196.
    Card card = makeCard(ad, GetParam());
    // Adding the card to the root is what brings the impression; the check that follows does not
    // drain first.
    root()->addSubview(card.view);
    EXPECT_EQ(recorder->events, (Events{"loaded", "impressed"})) << "the primary view is on screen, hidden or not";
    // The middle of the card: on the primary view in the image view, or on the card above the hidden one.
    EXPECT_TRUE(driver().tap(Point(187, 250)));
    ASSERT_EQ(ServiceWindow::presented().size(), 1u);
    EXPECT_EQ(recorder->params.get("placementId").integerValue(), 901);
    followAndCloseThePage();
    EXPECT_EQ(recorder->events,
              (Events{"loaded", "impressed", "interact", "willPresentScreen", "leave", "didDismissScreen"}));
    EXPECT_EQ(AdNetwork::shared().count("click", "901"), 1u);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutImageView, InMobiNativeCardTest, ::testing::Bool());

TEST_F(InMobiSdkTest, ANativeAdIsImpressedOnceAndReportsOneClickWhileItsPageIsOpen) {
    auto ad = std::make_shared<InMobiNative>(902, recorder);
    // Reported before any ad is loaded, this click must do nothing: the expected events begin with
    // "loaded".
    ad->reportAdClickAndOpenLandingPage();
    ad->load();
    drain();
    Card first = makeCard(ad, true);
    root()->addSubview(first.view);
    // Moving the ad from one card to another puts a primary view on screen a second time, yet
    // "impressed" may appear once only.
    first.view->removeFromSuperview();
    Card second = makeCard(ad, false);
    root()->addSubview(second.view);
    ad->reportAdClickAndOpenLandingPage();
    // The page from the call above is still open, so this one adds neither an event nor a window.
    // Once the page is closed, the next call counts as a new click and gives "interact" and
    // "willPresentScreen" again.
    ad->reportAdClickAndOpenLandingPage();
    EXPECT_EQ(ServiceWindow::presented().size(), 1u);
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    ad->reportAdClickAndOpenLandingPage();
    EXPECT_EQ(recorder->events, (Events{"loaded", "impressed", "interact", "willPresentScreen", "didDismissScreen",
                                        "interact", "willPresentScreen"}));
}

TEST_F(InMobiSdkTest, ANativeLoadWithoutAnAdFailsAsNoFill) {
    AdScript empty;
    // The network answers the load but brings no ad with it. This must reach the delegate as a
    // plain no-fill failure, not as "loaded" with empty assets.
    empty.nativeWithoutAd = true;
    AdNetwork::shared().setScript("903", empty);
    auto ad = std::make_shared<InMobiNative>(903, recorder);
    ad->load();
    drain();
    EXPECT_EQ(recorder->events, (Events{failure(kAdErrorNoFill)}));
    EXPECT_FALSE(ad->isLoaded());
}

TEST(InMobiClassesTest, AreFoundByName) {
    // Registration comes first, because the loop creates each object from nothing but its class
    // name. Comparing className afterwards catches a name registered for the wrong class.
    registerInMobiClasses();
    for (const char* name : {"InMobiSdk", "InMobiBanner", "InMobiInterstitial", "InMobiNative"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->className(), name);
    }
}

}  // namespace
