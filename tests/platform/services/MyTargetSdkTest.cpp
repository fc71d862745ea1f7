// The fourth network's privacy, debug settings, full-screen and native ads over the simulated network.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/mytarget/MyTargetAds.h"
#include "platform/services/mytarget/MyTargetNativeAd.h"
#include "platform/ui/Label.h"
#include "tests/platform/services/AdUiFixture.h"


using namespace platform;
using namespace platform::mytarget;

namespace {

using Events = std::vector<std::string>;

// Each callback appends one short string, so a single vector comparison checks which callbacks
// came, how often and in what order; an extra or repeated one fails the test. For onNoAd the error
// code is part of the string.
struct MyTargetRecorder : MyTargetAdDelegate {
    Events events;
    void onLoad(MyTargetAd&) override { events.push_back("load"); }
    void onNoAd(MyTargetAd&, const Error& e) override { events.push_back("noAd:" + std::to_string(e.code)); }
    void onDisplay(MyTargetAd&) override { events.push_back("display"); }
    void onClick(MyTargetAd&) override { events.push_back("click"); }
    void onLeaveApplication(MyTargetAd&) override { events.push_back("leave"); }
    void onReward(MyTargetAd&) override { events.push_back("reward"); }
    void onVideoComplete(MyTargetAd&) override { events.push_back("videoComplete"); }
    void onClose(MyTargetAd&) override { events.push_back("close"); }
};

class MyTargetSdkTest : public testsupport::AdUiFixture {
protected:
    // The base set-up has to be called by hand because this override hides it. Consent, debug mode
    // and configuration are reached through static calls, so without the two resets a value set in
    // one test would still be there in the next one of the same process.
    void SetUp() override {
        AdUiFixture::SetUp();
        MyTargetPrivacy::resetForTesting();
        MyTargetManager::resetForTesting();
    }
    // Owned by the fixture, so the recorder outlives the calls of a test whichever way the ad
    // holds its delegate.
    std::shared_ptr<MyTargetRecorder> recorder = std::make_shared<MyTargetRecorder>();
};

TEST_F(MyTargetSdkTest, KeepsConsentDebugModeAndTestDevices) {
    // Relies on the reset in SetUp: before a test sets it, consent must test false.
    EXPECT_FALSE(MyTargetPrivacy::userConsent());
    MyTargetPrivacy::setUserConsent(true);
    EXPECT_EQ(MyTargetPrivacy::userConsent(), true);
    MyTargetManager::setDebugMode(true);
    MyTargetManager::setSdkConfig({{"test-device"}});
    EXPECT_TRUE(MyTargetManager::debugMode());
    EXPECT_EQ(MyTargetManager::sdkConfig().testDevices, (std::vector<std::string>{"test-device"}));
}

TEST_F(MyTargetSdkTest, ARewardedAdOfASlotTellsItsLife) {
    auto ad = std::make_shared<MyTargetAd>(AdFormat::Rewarded, 1234);
    ad->setDelegate(recorder);
    ad->load();
    // The load is answered through the simulated network, so it is drained before the ad is shown.
    drain();
    ad->showWithController(nullptr);
    drain();
    // A point on the ad's page away from the close control. It stands for the user following the
    // ad, hence both "click" and "leave" in the expected list, where the reward has to come before
    // the close.
    EXPECT_TRUE(driver().tap(Point(187, 600)));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // The parentheses around Events keep the preprocessor from taking the commas inside the braces
    // as separators of macro arguments.
    EXPECT_EQ(recorder->events, (Events{"load", "display", "click", "leave", "reward", "close"}));
    EXPECT_EQ(AdNetwork::shared().count("load", "1234"), 1u) << "the slot is the network's unit";
}

TEST_F(MyTargetSdkTest, AnInterstitialWithoutFillHasNoAdAndShowsNothing) {
    // The script has to be in place before load(). The ad takes the slot as a number, while the
    // network keys its scripts by text, so slot 77 is scripted as "77".
    AdNetwork::shared().setScript("77", AdScript::noFill());
    auto ad = std::make_shared<MyTargetAd>(AdFormat::Interstitial, 77);
    ad->setDelegate(recorder);
    ad->load();
    drain();
    // Showing after a failed load must be harmless: the list still holds just the one noAd entry
    // and no window is presented.
    ad->showWithController(nullptr);
    EXPECT_EQ(recorder->events, (Events{"noAd:" + std::to_string(kAdErrorNoFill)}));
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

// Works as MyTargetRecorder does for the native delegate, and also keeps the banner handed over by
// the load, so that a test can compare it with the one the ad holds.
struct MyTargetNativeRecorder : MyTargetNativeAdDelegate {
    Events events;
    std::shared_ptr<MyTargetNativePromoBanner> banner;
    void onLoadWithNativePromoBanner(const std::shared_ptr<MyTargetNativePromoBanner>& b, MyTargetNativeAd&) override {
        banner = b;
        events.push_back("load");
    }
    void onNoAd(const Error& e, MyTargetNativeAd&) override { events.push_back("noAd:" + std::to_string(e.code)); }
    void onAdClick(MyTargetNativeAd&) override { events.push_back("click"); }
    void onShowModal(MyTargetNativeAd&) override { events.push_back("showModal"); }
    void onDismissModal(MyTargetNativeAd&) override { events.push_back("dismissModal"); }
    void onLeaveApplication(MyTargetNativeAd&) override { events.push_back("leave"); }
};

class MyTargetNativeTest : public MyTargetSdkTest {
protected:
    std::shared_ptr<MyTargetNativeRecorder> native = std::make_shared<MyTargetNativeRecorder>();
    std::shared_ptr<MyTargetNativeAd> ad = std::make_shared<MyTargetNativeAd>(555);

    // Scripts slot 555, then loads the ad and drains, so the answer is recorded when this returns.
    // The delegate is set before the load so that no callback can be missed. Called without a
    // script, it uses a default AdScript, which gives a filled ad.
    void load(AdScript script = {}) {
        AdNetwork::shared().setScript("555", std::move(script));
        ad->setDelegate(native);
        ad->load();
        drain();
    }
};

TEST_F(MyTargetNativeTest, ALoadGivesTheAdsContent) {
    AdScript script;
    script.nativeAssets.iconURL = "https://ads.example/icon.png";
    script.nativeAssets.starRating = 4.5;
    script.nativeAssets.mediaAspectRatio = 2;
    load(script);
    ASSERT_EQ(native->events, (Events{"load"}));
    // Compares pointers: the delegate must receive the very banner the ad holds. The assertion
    // above stops the test first if no load came, so the dereference below has a banner to work
    // on.
    ASSERT_EQ(native->banner, ad->banner());
    const MyTargetNativePromoBanner& banner = *native->banner;
    // Title, description and button text are not set by this script; they are the defaults of the
    // simulated network, and changing those breaks these three checks.
    EXPECT_EQ(banner.title, "Test ad");
    EXPECT_EQ(banner.descriptionText, "An ad from the simulated network.");
    EXPECT_EQ(banner.ctaText, "Open");
    ASSERT_TRUE(banner.icon);
    EXPECT_EQ(banner.icon->url, "https://ads.example/icon.png");
    ASSERT_TRUE(banner.image);
    // The script gives a ratio and no size, so the test accepts whatever width and height have the
    // quotient 2.
    EXPECT_EQ(banner.image->width / banner.image->height, 2);
    EXPECT_EQ(banner.rating, 4.5);
}

TEST_F(MyTargetNativeTest, AnAdWithoutIconOrRatingLacksThem) {
    // The default script sets neither an icon URL nor a rating. Both fields must then test false,
    // so that an app can check them before use.
    load();
    ASSERT_TRUE(native->banner);
    EXPECT_FALSE(native->banner->icon);
    EXPECT_FALSE(native->banner->rating);
}

struct NativeNoAdCase {
    const char* name;
    AdScript script;
    int64_t code;
};

class MyTargetNativeNoAdTest : public MyTargetNativeTest, public ::testing::WithParamInterface<NativeNoAdCase> {};

// Three causes end in the same callback: no fill, an answer without a native ad in it, and a
// failing load. The one-entry list also proves that no "load" came first, and the ad must hold no
// banner afterwards.
TEST_P(MyTargetNativeNoAdTest, TellsNoAdWithTheNetworkError) {
    load(GetParam().script);
    EXPECT_EQ(native->events, (Events{"noAd:" + std::to_string(GetParam().code)}));
    EXPECT_FALSE(ad->banner());
}

// The noAdObject case expects the no-fill code too, while the error case expects the code it was
// scripted with. The lambda turns the name field into the test's suffix, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MyTargetNativeNoAdTest,
    ::testing::Values(NativeNoAdCase{"noFill", AdScript::noFill(), kAdErrorNoFill},
                      NativeNoAdCase{"noAdObject", testsupport::nativeWithoutAdScript(), kAdErrorNoFill},
                      NativeNoAdCase{"error", testsupport::failingScript(kAdErrorNetworkError), kAdErrorNetworkError}),
    [](const auto& info) { return std::string(info.param.name); });

// A card of the app's: a title label at the top, a body label below.
struct RegistrationCase {
    const char* name;
    // True registers the title as the one clickable view; false passes no list, which makes the
    // whole card clickable.
    bool titleOnlyClickable;
    Point tap;
    bool clicks;
};

class MyTargetRegistrationTest : public MyTargetNativeTest, public ::testing::WithParamInterface<RegistrationCase> {
protected:
    // The card starts at y = 200, so the title covers y 216 to 240 on screen and the body y 300 to
    // 324. A tap at (40, 228) therefore hits the title, (40, 312) the body, and (40, 100) lies
    // above the card. Moving a frame means moving the taps.
    std::shared_ptr<View> card = std::make_shared<View>(Rect(0, 200, 375, 200));
    std::shared_ptr<Label> title = std::make_shared<Label>(Rect(16, 16, 300, 24));
    std::shared_ptr<Label> body = std::make_shared<Label>(Rect(16, 100, 300, 24));

    // Loads last, so tests of this fixture start with the card on screen and "load" already
    // recorded.
    void SetUp() override {
        MyTargetNativeTest::SetUp();
        card->addSubview(title);
        card->addSubview(body);
        root()->addSubview(card);
        load();
    }
};

TEST_P(MyTargetRegistrationTest, ATapOnAClickableViewIsOneClick) {
    if (GetParam().titleOnlyClickable) {
        ad->registerView(card, nullptr, {title});
    } else {
        ad->registerView(card, nullptr);
    }
    EXPECT_EQ(ad->registeredView(), card);
    // The result is not checked, since a tap meant to miss the card need not hit anything.
    driver().tap(GetParam().tap);
    if (!GetParam().clicks) {
        EXPECT_EQ(native->events, (Events{"load"}));
        EXPECT_TRUE(ServiceWindow::presented().empty());
        return;
    }
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // No "leave" here, because the page that opened is closed without being tapped. The count
    // below checks that the network, too, was told of one click.
    EXPECT_EQ(native->events, (Events{"load", "click", "showModal", "dismissModal"}));
    EXPECT_EQ(AdNetwork::shared().count("click", "555"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MyTargetRegistrationTest,
                         ::testing::Values(RegistrationCase{"listedView", true, Point(40, 228), true},
                                           RegistrationCase{"unlistedView", true, Point(40, 312), false},
                                           RegistrationCase{"wholeView", false, Point(40, 312), true},
                                           RegistrationCase{"outsideTheView", false, Point(40, 100), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// TEST_F works on this parameterised fixture as long as the body does not call GetParam(). The
// page is tapped while it is open, so "leave" falls between showModal and dismissModal.
TEST_F(MyTargetRegistrationTest, FollowingTheLinkOnTheAdsPageLeavesTheApp) {
    ad->registerView(card, nullptr);
    EXPECT_TRUE(driver().tap(Point(40, 228)));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.page")));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(native->events, (Events{"load", "click", "showModal", "leave", "dismissModal"}));
}

TEST_F(MyTargetRegistrationTest, UnregisteringLetsTheViewsGo) {
    ad->registerView(card, nullptr, {title, body});
    // The body was in the first list and is missing from this one, so its recognizer must go
    // although unregisterView() has not been called yet.
    ad->registerView(card, nullptr, {title});
    EXPECT_TRUE(body->gestureRecognizers().empty()) << "a new registration replaces the old";
    ad->unregisterView();
    EXPECT_TRUE(title->gestureRecognizers().empty());
    EXPECT_FALSE(title->isUserInteractionEnabled()) << "the label takes no touches again";
    EXPECT_FALSE(ad->registeredView());
    // The same point that hits the title in the cases above; after unregistering it must add no
    // event.
    driver().tap(Point(40, 228));
    EXPECT_EQ(native->events, (Events{"load"}));
}

TEST(MyTargetClassesTest, AreFoundByName) {
    // Has to run before create(), which looks the classes up by name. The names are plain strings,
    // so renaming a class means changing them here as well.
    registerMyTargetClasses();
    for (const char* name : {"MyTargetInterstitialAd", "MyTargetRewardedAd", "MyTargetNativeAd", "MyTargetMediaAdView",
                             "MyTargetPrivacy"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->className(), name);
    }
}

}  // namespace
