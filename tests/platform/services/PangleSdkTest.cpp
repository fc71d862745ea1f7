// The network's start and configuration, its five formats' loads, the banner view, the full-screen ads'
// events and the native ad's container registration over the simulated network.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/AdCardView.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/NativeAd.h"
#include "platform/services/pangle/PangleAds.h"
#include "platform/services/pangle/PangleNativeAd.h"
#include "platform/services/pangle/PangleSdk.h"
#include "platform/ui/Label.h"
#include "tests/platform/services/AdUiFixture.h"


using namespace platform;
using namespace platform::pangle;

namespace {

using Events = std::vector<std::string>;

// Logs callbacks as strings for comparison by order and number. The reward's amount is cast to int
// so that the entry reads "reward:coins:1" without decimals; a fraction would be cut off.
struct PangleRecorder : PangleAdDelegate {
    Events events;
    void adDidShow(PangleAd&) override { events.push_back("show"); }
    void adDidClick(PangleAd&) override { events.push_back("click"); }
    void adDidDismiss(PangleAd&) override { events.push_back("dismiss"); }
    void adDidShowFail(PangleAd&, const Error& e) override { events.push_back("showFail:" + std::to_string(e.code)); }
    void rewardedAdUserDidEarnReward(PangleAd&, const PangleRewardModel& reward) override {
        events.push_back("reward:" + reward.rewardName + ":" + std::to_string(int(reward.rewardAmount)));
    }
    void rewardedAdUserDidEarnRewardFail(PangleAd&, const Error&) override { events.push_back("rewardFail"); }
};

// What a load's completion handed over. The counter tells a completion that never came (0) from
// one that came twice (2), which the ad and error fields alone could not show.
struct Loaded {
    std::shared_ptr<PangleAd> ad;
    std::optional<Error> error;
    int answers = 0;
};

class PangleSdkTest : public testsupport::AdUiFixture {
protected:
    // The start state and configuration are static, so they are reset to keep one test's start
    // from reaching the next.
    void SetUp() override {
        AdUiFixture::SetUp();
        PangleSdk::resetForTesting();
    }

    // Calls the static loader of the given format, drains, and returns a copy of the outcome.
    // Tests that expect an error use this directly, as loadAs() drops the error. Banners are
    // requested at 320x50 here.
    Loaded load(AdFormat format, const std::string& slot) {
        // Shared with the completion, which captures it by value, so an answer arriving after this
        // function has returned would still write to a live object.
        auto out = std::make_shared<Loaded>();
        // The generic parameter lets one lambda serve five loaders, each with its own ad type; the
        // assignment then converts the pointer to the common base.
        auto done = [out](auto ad, const std::optional<Error>& error) {
            out->ad = ad;
            out->error = error;
            ++out->answers;
        };
        switch (format) {
            case AdFormat::AppOpen: PangleAppOpenAd::loadAdWithSlotID(slot, PangleAppOpenRequest::request(), done); break;
            case AdFormat::Banner:
                PangleBannerAd::loadAdWithSlotID(slot, PangleBannerRequest::requestWithBannerSize(kPangleBannerSize320x50),
                                                 done);
                break;
            case AdFormat::Interstitial:
                PangleInterstitialAd::loadAdWithSlotID(slot, PangleInterstitialRequest::request(), done);
                break;
            case AdFormat::Native: PangleNativeAd::loadAdWithSlotID(slot, PangleNativeRequest::request(), done); break;
            case AdFormat::Rewarded: PangleRewardedAd::loadAdWithSlotID(slot, PangleRewardedRequest::request(), done); break;
        }
        // Must come before the copy is returned, or an answer still on its way would be missing
        // from it.
        drain();
        return *out;
    }

    // Loads and casts to the wanted type, which may be a common base such as PangleFullScreenAd.
    // The result is null when the load failed or the ad is of another type, so callers assert it
    // before use. The recorder is attached after the load and before anything is shown, in time
    // for the show events.
    template <class Ad>
    std::shared_ptr<Ad> loadAs(AdFormat format, const std::string& slot) {
        auto loaded = load(format, slot);
        auto ad = std::dynamic_pointer_cast<Ad>(loaded.ad);
        if (ad) ad->setDelegate(recorder);
        return ad;
    }

    std::shared_ptr<PangleRecorder> recorder = std::make_shared<PangleRecorder>();
};

// ---- Start ----

struct StartCase {
    const char* name;
    const char* appID;
    bool consent;
};

class PangleStartTest : public PangleSdkTest, public ::testing::WithParamInterface<StartCase> {};

// One body serves good and failing starts: the expected result is worked out from the app ID.
// "app-1" must give true, no error and Ready; an empty ID must give false, an invalid-request
// error and Failed.
TEST_P(PangleStartTest, StartsWithTheSharedConfigurationAndLeavesUnsetFlagsUnset) {
    const StartCase& c = GetParam();
    auto config = PangleConfig::shared();
    config->appID = c.appID;
    config->debugLog = true;
    if (c.consent) {
        // Zero is a real answer here and differs from a flag nobody set. Using 0 for two of the
        // flags catches code that would treat zero as missing.
        config->childDirected = 0;
        config->gdprConsent = 1;
        config->doNotSell = 0;
    }
    // A vector rather than a single value, so that a missing or second answer shows in its size.
    // The lambda refers to this local variable, so the answer has to arrive in the drain below,
    // before the test ends.
    std::vector<std::pair<bool, std::optional<Error>>> answers;
    PangleSdk::startWithConfig(config, [&](bool ok, const std::optional<Error>& e) { answers.emplace_back(ok, e); });
    drain();

    ASSERT_EQ(answers.size(), 1u);
    bool started = !std::string(c.appID).empty();
    EXPECT_EQ(answers[0].first, started);
    EXPECT_EQ(answers[0].second.has_value(), !started);
    if (!started) {
        EXPECT_EQ(answers[0].second->domain, kAdErrorDomain);
        EXPECT_EQ(answers[0].second->code, kAdErrorInvalidRequest);
    }
    EXPECT_EQ(PangleSdk::initializationState(),
              started ? PangleInitializationState::Ready : PangleInitializationState::Failed);

    // Checked for the failed start as well: the configuration is kept even when the app ID was
    // refused.
    auto used = PangleSdk::startedConfig();
    ASSERT_TRUE(used);
    EXPECT_EQ(used->appID, c.appID);
    EXPECT_TRUE(used->debugLog);
    // The optional is spelled out because both branches of the conditional need a common type. An
    // optional holding 0 does not equal nullopt, so a flag turned from unset into 0 fails here.
    EXPECT_EQ(used->childDirected, c.consent ? std::optional<int>(0) : std::nullopt);
    EXPECT_EQ(used->gdprConsent, c.consent ? std::optional<int>(1) : std::nullopt);
    EXPECT_EQ(used->doNotSell, c.consent ? std::optional<int>(0) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Configurations, PangleStartTest,
                         ::testing::Values(StartCase{"WithConsentFlags", "app-1", true},
                                           StartCase{"WithoutConsentFlags", "app-1", false},
                                           StartCase{"WithoutAppId", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PangleSdkTest, IsNotStartedUntilItsStartAnswersAndHasAVersion) {
    // Delays the answer so that the Starting state can be observed; advancing by the same 2 then
    // brings it.
    AdNetwork::shared().setStartLatency(2);
    PangleConfig::shared()->appID = "app-1";
    bool answered = false;
    // With a null configuration the start falls back on the shared one. The app ID was set just
    // there, and reaching Ready shows that it was used, since an empty ID ends in Failed.
    PangleSdk::startWithConfig(nullptr, [&](bool, const std::optional<Error>&) { answered = true; });
    EXPECT_EQ(PangleSdk::initializationState(), PangleInitializationState::Starting);
    advance(2);
    EXPECT_TRUE(answered);
    EXPECT_EQ(PangleSdk::initializationState(), PangleInitializationState::Ready);
    EXPECT_FALSE(PangleSdk::sdkVersion().empty());
}

// ---- Loads ----

struct PangleLoadCase {
    const char* name;
    AdFormat format;
    const char* className;
};

class PangleLoadTest : public PangleSdkTest, public ::testing::WithParamInterface<PangleLoadCase> {};

// Puts each format through four loads: a filled slot, an empty one, a failing one and a missing
// slot ID. Each has its own slot name, so a script set for one does not affect the others.
TEST_P(PangleLoadTest, AnswersOnceWithTheAdOrTheNetworksErrorUnchanged) {
    const PangleLoadCase& c = GetParam();
    auto filled = load(c.format, "slot-fill");
    EXPECT_EQ(filled.answers, 1);
    ASSERT_TRUE(filled.ad);
    EXPECT_FALSE(filled.error);
    EXPECT_EQ(filled.ad->className(), c.className);

    AdNetwork::shared().setScript("slot-empty", AdScript::noFill());
    auto empty = load(c.format, "slot-empty");
    EXPECT_EQ(empty.answers, 1);
    EXPECT_FALSE(empty.ad);
    ASSERT_TRUE(empty.error);
    EXPECT_EQ(empty.error->domain, kAdErrorDomain);
    EXPECT_EQ(empty.error->code, kAdErrorNoFill);

    AdScript failing;
    // Domain and code are unlike the network's own constants, so finding them in the answer shows
    // that the error was passed on as it was and not mapped to kAdErrorDomain.
    failing.loadError = Error("ServerDomain", 40029, "slot closed");
    failing.synchronous = true;
    AdNetwork::shared().setScript("slot-error", failing);
    auto failed = load(c.format, "slot-error");
    EXPECT_EQ(failed.answers, 1);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->domain, "ServerDomain");
    EXPECT_EQ(failed.error->code, 40029);

    // An empty slot ID needs no script: the load itself must be answered with an invalid-request
    // error.
    auto noSlot = load(c.format, "");
    ASSERT_TRUE(noSlot.error);
    EXPECT_EQ(noSlot.error->code, kAdErrorInvalidRequest);
}

INSTANTIATE_TEST_SUITE_P(Formats, PangleLoadTest,
                         ::testing::Values(PangleLoadCase{"AppOpen", AdFormat::AppOpen, "PangleAppOpenAd"},
                                           PangleLoadCase{"Banner", AdFormat::Banner, "PangleBannerAd"},
                                           PangleLoadCase{"Interstitial", AdFormat::Interstitial, "PangleInterstitialAd"},
                                           PangleLoadCase{"Native", AdFormat::Native, "PangleNativeAd"},
                                           PangleLoadCase{"Rewarded", AdFormat::Rewarded, "PangleRewardedAd"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Banner ----

class PangleBannerSizeTest : public PangleSdkTest, public ::testing::WithParamInterface<AdSize> {};

// Calls the loader directly because load() has a fixed banner size. Both the ad's reported size
// and the frame of its view must match the request before any layout by the app.
TEST_P(PangleBannerSizeTest, TheBannerViewHasTheRequestedSize) {
    AdSize size = GetParam();
    std::shared_ptr<PangleBannerAd> banner;
    PangleBannerAd::loadAdWithSlotID("slot-b", PangleBannerRequest::requestWithBannerSize(size),
                                     [&](std::shared_ptr<PangleBannerAd> ad, const std::optional<Error>&) { banner = ad; });
    drain();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->adSize().width, size.width);
    EXPECT_EQ(banner->adSize().height, size.height);
    EXPECT_EQ(banner->bannerView()->frame().size, Size(size.width, size.height));
}

// No naming lambda is given, so gtest numbers these cases from 0 in the order listed.
INSTANTIATE_TEST_SUITE_P(Sizes, PangleBannerSizeTest,
                         ::testing::Values(kPangleBannerSize300x250, kPangleBannerSize320x50));

TEST_F(PangleSdkTest, ABannerViewOnScreenIsShownAndATapOpensItsPage) {
    auto banner = loadAs<PangleBannerAd>(AdFormat::Banner, "slot-b");
    ASSERT_TRUE(banner);
    auto controller = std::make_shared<Object>();
    banner->setRootViewController(controller);
    EXPECT_TRUE(same(banner->rootViewController(), controller));

    auto view = banner->bannerView();
    // Puts the banner at y 100 to 150, so (160, 125) is its centre and (160, 300) is background.
    // The recorder was attached in loadAs(), before the view goes on screen, and so sees the
    // "show".
    view->setFrame(Rect(0, 100, 320, 50));
    root()->addSubview(view);
    drain();
    EXPECT_EQ(recorder->events, Events{"show"});
    // Compares two points with each other instead of with a fixed colour, so the card's look can
    // change without breaking the test.
    EXPECT_NE(colorAt(Point(160, 125)), colorAt(Point(160, 300))) << "the banner view draws its card";

    EXPECT_TRUE(driver().tap(Point(160, 125)));
    ASSERT_EQ(ServiceWindow::presented().size(), 1u);
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // The dismiss belongs to the page opened by the tap; the banner itself stays. Covering and
    // uncovering it must not count as another impression, which the next line checks.
    EXPECT_EQ(recorder->events, (Events{"show", "click", "dismiss"}));
    EXPECT_EQ(AdNetwork::shared().count("impression", "slot-b"), 1u);
}

// ---- Full-screen ads ----

struct PangleShowCase {
    const char* name;
    AdFormat format;
    // The callbacks of the first presentation; the test appends the failure of the second one
    // itself.
    Events events;
};

class PangleShowTest : public PangleSdkTest, public ::testing::WithParamInterface<PangleShowCase> {};

TEST_P(PangleShowTest, PresentingTellsShownClickedRewardedAndDismissedInOrderAndOnlyOnce) {
    const PangleShowCase& c = GetParam();
    // PangleFullScreenAd is the base shared by the three formats, which lets one body present them
    // all.
    auto ad = loadAs<PangleFullScreenAd>(c.format, "slot-f");
    ASSERT_TRUE(ad);
    ad->presentFromRootViewController(std::make_shared<Object>());
    drain();
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.page")));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // An ad can be presented once. The second attempt must report showFail at once, as nothing is
    // drained after it, and must open no window.
    ad->presentFromRootViewController(nullptr);
    Events expected = c.events;
    expected.push_back("showFail:" + std::to_string(kAdErrorAdAlreadyUsed));
    EXPECT_EQ(recorder->events, expected);
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

// The rewarded case runs without a script, so one "coins" is the simulated network's default
// reward. It has to arrive after the click and before the dismiss.
INSTANTIATE_TEST_SUITE_P(
    Formats, PangleShowTest,
    ::testing::Values(PangleShowCase{"AppOpen", AdFormat::AppOpen, {"show", "click", "dismiss"}},
                      PangleShowCase{"Interstitial", AdFormat::Interstitial, {"show", "click", "dismiss"}},
                      PangleShowCase{"Rewarded", AdFormat::Rewarded, {"show", "click", "reward:coins:1", "dismiss"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PangleSdkTest, ARewardedAdClosedBeforeItsEndTellsTheRewardFailed) {
    AdScript script;
    // With this off, closing the ad earns nothing. The failure must still be told, and before the
    // dismiss, so that an app knows the outcome by the time the ad is gone.
    script.rewardOnClose = false;
    AdNetwork::shared().setScript("slot-r", script);
    auto ad = loadAs<PangleRewardedAd>(AdFormat::Rewarded, "slot-r");
    ASSERT_TRUE(ad);
    ad->presentFromRootViewController(nullptr);
    drain();
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"show", "rewardFail", "dismiss"}));
}

TEST_F(PangleSdkTest, AnAppOpenAdFourHoursOldAndAPlaceholderFailToShow) {
    auto ad = loadAs<PangleAppOpenAd>(AdFormat::AppOpen, "slot-o");
    ASSERT_TRUE(ad);
    // Advances by exactly the lifetime, so the test fixes the boundary: an ad as old as the limit
    // counts as expired.
    advance(kAppOpenAdLifetime);
    ad->presentFromRootViewController(nullptr);
    registerPangleClasses();
    // Made by the registry and never loaded, so there is no ad behind it to present. It must
    // answer with an internal error, told apart from the expired ad by its code.
    auto placeholder = ClassRegistry::shared().createAs<PangleInterstitialAd>("PangleInterstitialAd");
    ASSERT_TRUE(placeholder);
    placeholder->setDelegate(recorder);
    placeholder->presentFromRootViewController(nullptr);
    EXPECT_EQ(recorder->events, (Events{"showFail:" + std::to_string(kAdErrorAdExpired),
                                        "showFail:" + std::to_string(kAdErrorInternalError)}));
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

// ---- Native ----

// The app's card: a title, a description, an icon, a button text and a video view holding the media view.
struct PangleCard {
    // The card starts at y = 100, which is added to the frames below to get tap points. The title
    // covers y 110 to 130, the description 140 to 160, the video view 170 to 280. So (50, 120) is
    // the title, (110, 150) the description, (320, 130) the icon and (110, 225) the centre of the
    // video view.
    ViewPtr view = std::make_shared<View>(Rect(0, 100, 375, 200));
    std::shared_ptr<Label> title = std::make_shared<Label>(Rect(10, 10, 200, 20));
    std::shared_ptr<Label> body = std::make_shared<Label>(Rect(10, 40, 200, 20));
    ViewPtr icon = std::make_shared<View>(Rect(300, 10, 40, 40));
    ViewPtr video = std::make_shared<View>(Rect(10, 70, 200, 110));
    ViewPtr choices = std::make_shared<View>(Rect(340, 170, 30, 30));
    // The labels are converted to ViewPtr because the elements of a braced list must share one
    // type. The five subviews added here are the number that a later test expects after
    // unregistering.
    PangleCard() {
        for (const auto& v : {ViewPtr(title), ViewPtr(body), icon, video, choices}) view->addSubview(v);
    }
};

TEST_F(PangleSdkTest, ANativeAdCarriesItsDataAndItsRelatedViews) {
    AdScript script;
    script.nativeAssets.headline = "Squat rack";
    script.nativeAssets.body = "Lift more.";
    script.nativeAssets.callToAction = "Install";
    script.nativeAssets.iconURL = "https://example.test/icon.png";
    script.nativeAssets.hasVideoContent = true;
    AdNetwork::shared().setScript("slot-n", script);
    auto ad = loadAs<PangleNativeAd>(AdFormat::Native, "slot-n");
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->data().adTitle, "Squat rack");
    EXPECT_EQ(ad->data().adDescription, "Lift more.");
    EXPECT_EQ(ad->data().buttonText, "Install");
    ASSERT_TRUE(ad->data().icon);
    EXPECT_EQ(ad->data().icon->imageURL, "https://example.test/icon.png");

    auto related = std::make_shared<PangleNativeAdRelatedView>();
    related->refreshWithNativeAd(ad);
    EXPECT_TRUE(related->mediaView()->showsVideo());
    EXPECT_EQ(related->adChoicesView()->frame().size, Size(20, 20));

    PangleCard card;
    // Takes bounds and not frame, since the media view becomes a child of the video view and is
    // placed in its coordinates.
    related->mediaView()->setFrame(card.video->bounds());
    card.video->addSubview(related->mediaView());
    card.choices->addSubview(related->adChoicesView());
    root()->addSubview(card.view);
    // Sampled points: (30, 190) lies near the media view's corner, (110, 150) outside it on the
    // card, and (110, 225) at its centre, where the play mark is.
    EXPECT_NE(colorAt(Point(30, 190)), colorAt(Point(110, 150))) << "the media view draws";
    EXPECT_NE(colorAt(Point(30, 190)), colorAt(Point(110, 225))) << "with a play mark for a video";
    // The ad-choices view is 20x20 in a 30x30 holder at screen position (340, 270). The first
    // point is 4 by 10 inside it; the second, at 25 by 25, is in the holder but beyond the view.
    EXPECT_NE(colorAt(Point(344, 280)), colorAt(Point(365, 295))) << "the ad-choices view draws";

    // Reuses the script with just the icon removed, under a new slot. The icon must then be null,
    // not an image with an empty URL.
    script.nativeAssets.iconURL.clear();
    AdNetwork::shared().setScript("slot-plain", script);
    auto plain = loadAs<PangleNativeAd>(AdFormat::Native, "slot-plain");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->data().icon);

    script.nativeWithoutAd = true;
    AdNetwork::shared().setScript("slot-none", script);
    // Uses load() because the error is what matters: an answer without an ad in it has to become a
    // no-fill error, not a completion with neither value.
    auto none = load(AdFormat::Native, "slot-none");
    ASSERT_TRUE(none.error) << "the completion gives an ad or an error";
    EXPECT_EQ(none.error->code, kAdErrorNoFill);
}

TEST_F(PangleSdkTest, OnlyTapsOnTheRegisteredClickableViewsAreClicks) {
    auto ad = loadAs<PangleNativeAd>(AdFormat::Native, "slot-n");
    ASSERT_TRUE(ad);
    PangleCard card;
    root()->addSubview(card.view);
    ad->registerContainer(card.view, {card.title, card.icon});
    // The card was already in the tree, so registering it is enough for the show event, with no
    // drain between.
    EXPECT_EQ(recorder->events, Events{"show"}) << "the registered card is on screen";

    // tap() returns true here because the touch landed on a view, not because the ad was clicked.
    // The event list is what tells whether a click was counted.
    EXPECT_TRUE(driver().tap(Point(110, 150)));  // the description, not listed
    EXPECT_TRUE(driver().tap(Point(110, 225)));  // the video view, not listed
    EXPECT_EQ(recorder->events, Events{"show"});
    EXPECT_TRUE(ServiceWindow::presented().empty());

    EXPECT_TRUE(driver().tap(Point(50, 120)));  // the title
    ASSERT_EQ(ServiceWindow::presented().size(), 1u) << "the ad's page opens";
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_TRUE(driver().tap(Point(320, 130)));  // the icon
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // Two taps on listed views give two clicks with their dismissals, but the card is still
    // reported as shown just once.
    EXPECT_EQ(recorder->events, (Events{"show", "click", "dismiss", "click", "dismiss"}));

    ad->unregister();
    EXPECT_FALSE(card.title->isUserInteractionEnabled()) << "the label's own setting comes back";
    EXPECT_TRUE(driver().tap(Point(50, 120)));
    // Still the five entries from before: the tap on the title after unregister() landed but told
    // the ad nothing.
    EXPECT_EQ(recorder->events.size(), 5u);
    EXPECT_TRUE(card.view->subviews().size() == 5u) << "nothing of the registration stays in the card";
}

TEST_F(PangleSdkTest, ACardRegisteredOffScreenIsShownWhenItReachesTheScreen) {
    auto ad = loadAs<PangleNativeAd>(AdFormat::Native, "slot-n");
    ASSERT_TRUE(ad);
    PangleCard card;
    // Registers before the card is in the window's tree, the reverse of the test above. No show
    // may be told until the card is added, and adding it must then be enough without a drain.
    ad->registerContainer(card.view, {card.video});
    EXPECT_TRUE(recorder->events.empty());
    root()->addSubview(card.view);
    EXPECT_EQ(recorder->events, Events{"show"});
    auto related = std::make_shared<PangleNativeAdRelatedView>();
    related->mediaView()->setFrame(card.video->bounds());
    card.video->addSubview(related->mediaView());
    // The media view fills the video view, so it is what lies under the finger, while its parent
    // is the one registered. The click has to reach the parent's registration all the same.
    EXPECT_TRUE(driver().tap(Point(110, 225))) << "a tap on the media view inside the listed video view";
    EXPECT_EQ(recorder->events, (Events{"show", "click"}));
}

TEST(PangleClassesTest, AreFoundByName) {
    // Fills the registry that create() searches below. The list holds the configuration, the
    // requests, the ads and the related view, and each created object must report the name it was
    // asked for by.
    registerPangleClasses();
    for (const char* name : {"PangleConfig", "PangleAppOpenRequest", "PangleBannerRequest", "PangleInterstitialRequest",
                             "PangleNativeRequest", "PangleRewardedRequest", "PangleAppOpenAd", "PangleBannerAd",
                             "PangleInterstitialAd", "PangleNativeAd", "PangleRewardedAd",
                             "PangleNativeAdRelatedView"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->className(), name);
    }
}

}  // namespace
