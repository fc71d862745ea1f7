// The desktop faces of the simulated ads, the consent form and the tracking prompt, worked by taps.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AdCardView.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/BannerAd.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentFormView.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/NativeAd.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceWindow.h"
#include "platform/services/TrackingManager.h"
#include "platform/services/TrackingPromptView.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/PermissionPromptView.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/Label.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/UiDriverFixture.h"


using namespace platform;

namespace {

using Events = std::vector<std::string>;

// Leaves out some callbacks on purpose of brevity in the lists: a received or failed banner and
// the banner's will-dismiss call write nothing, so a screen goes straight from willPresentScreen
// to didDismissScreen.
struct ScreenAdRecorder : FullScreenContentDelegate, BannerAdDelegate, NativeAdDelegate {
    Events events;
    void adDidRecordImpression(FullScreenAd&) override { events.push_back("impression"); }
    void adDidRecordClick(FullScreenAd&) override { events.push_back("click"); }
    void adWillPresentFullScreenContent(FullScreenAd&) override { events.push_back("willPresent"); }
    void adWillDismissFullScreenContent(FullScreenAd&) override { events.push_back("willDismiss"); }
    // Looks at the open windows at the moment of the call. If the delegate were told before the
    // ad's window is gone, the entry would read "didDismiss while shown" and the comparison would
    // fail.
    void adDidDismissFullScreenContent(FullScreenAd&) override {
        events.push_back(ServiceWindow::presented().empty() ? "didDismiss" : "didDismiss while shown");
    }
    void bannerViewDidRecordImpression(BannerAd&) override { events.push_back("impression"); }
    void bannerViewDidRecordClick(BannerAd&) override { events.push_back("click"); }
    void bannerViewWillPresentScreen(BannerAd&) override { events.push_back("willPresentScreen"); }
    void bannerViewDidDismissScreen(BannerAd&) override { events.push_back("didDismissScreen"); }
    void nativeAdDidRecordImpression(NativeAd&) override { events.push_back("impression"); }
    void nativeAdDidRecordClick(NativeAd&) override { events.push_back("click"); }
    void nativeAdWillPresentScreen(NativeAd&) override { events.push_back("willPresentScreen"); }
    void nativeAdDidDismissScreen(NativeAd&) override { events.push_back("didDismissScreen"); }
};

class AdScreensTest : public testsupport::UiDriverFixture {
protected:
    // The standard defaults are pointed into the sandbox before the services are reset. The three
    // views are installed last, so that no reset can undo what an install has set.
    void SetUp() override {
        UiDriverFixture::SetUp();
        UserDefaults::resetStandardForTesting((sandbox.path() / "Library" / "Preferences").string());
        AdNetwork::resetForTesting();
        Reachability::resetForTesting();
        ConsentInformation::resetForTesting();
        ConsentForm::resetForTesting();
        TrackingManager::resetForTesting();
        FullScreenAdView::install();
        ConsentFormView::install();
        TrackingPromptView::install();
    }
    // Windows are closed first, while the services behind them and the UI fixture still stand.
    void TearDown() override {
        ServiceWindow::dismissAllForTesting();
        AdNetwork::resetForTesting();
        ConsentForm::resetForTesting();
        ConsentInformation::resetForTesting();
        TrackingManager::resetForTesting();
        UiDriverFixture::TearDown();
    }

    // The callback writes to a local by reference, so the drain must deliver the answer before
    // this function returns. The recorder is attached afterwards and hears nothing of the load.
    std::shared_ptr<FullScreenAd> loadFullScreen(AdFormat format, const std::string& unit) {
        std::shared_ptr<FullScreenAd> loaded;
        FullScreenAd::load(format, unit, [&](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>&) { loaded = ad; });
        drain();
        EXPECT_TRUE(loaded);
        if (loaded) loaded->setDelegate(recorder);
        return loaded;
    }
    std::string textOf(const std::string& id) {
        auto label = std::dynamic_pointer_cast<Label>(driver().byId(id));
        return label ? label->text() : "<none>";
    }

    // A member, so it exists before SetUp asks for its path.
    testsupport::CurrentSandbox sandbox;
    std::shared_ptr<ScreenAdRecorder> recorder = std::make_shared<ScreenAdRecorder>();
};

TEST_F(AdScreensTest, AFullScreenAdCoversTheAppUntilItsCloseButton) {
    auto ad = loadFullScreen(AdFormat::Interstitial, "unit-i");
    ad->presentFromRootViewController(nullptr);
    drain();

    ASSERT_EQ(ServiceWindow::presented().size(), 1u);
    auto adWindow = ServiceWindow::presented()[0];
    // The ad has to sit above the status bar's level to cover the whole app.
    EXPECT_GT(adWindow->windowLevel(), Window::kLevelStatusBar);
    EXPECT_TRUE(adWindow->isKeyWindow());
    EXPECT_EQ(textOf("ad.fullscreen.label"), ad->label());
    keepPNG("ad-fullscreen");

    // The point is half way across a page 375 wide and away from the close button, so it counts as
    // a click on the ad.
    EXPECT_TRUE(driver().tap(Point(187, 600))) << "the page under the label takes the click";
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // The plain "didDismiss" also shows that the window had gone before the delegate was told.
    EXPECT_EQ(recorder->events, (Events{"willPresent", "impression", "click", "willDismiss", "didDismiss"}));
    EXPECT_TRUE(ServiceWindow::presented().empty());
    EXPECT_TRUE(window()->isKeyWindow()) << "the app's window is key again";
    // One tap on the button gives one dismissal on the network's side, so view and ad do not both
    // count it.
    EXPECT_EQ(AdNetwork::shared().count("dismiss", "unit-i"), 1u);
}

TEST_F(AdScreensTest, ARewardedAdTellsItsRewardAndGivesItOnClose) {
    AdScript script;
    // The type and the amount come from the script, and the view joins them as "Reward: 5 coins".
    script.reward = {"coins", 5};
    AdNetwork::shared().setScript("unit-r", script);
    auto ad = loadFullScreen(AdFormat::Rewarded, "unit-r");
    int rewards = 0;
    ad->presentFromRootViewController(nullptr, [&] { ++rewards; });
    drain();
    EXPECT_EQ(textOf("ad.fullscreen.detail"), "Reward: 5 coins");
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    // There is no drain after the tap, so the reward must have been given, once, by the time the
    // tap returns.
    EXPECT_EQ(rewards, 1);
}

// One row for each ad kind the card can hold; the name goes into both the test's name and the
// picture's file name.
struct CardCase {
    const char* name;
    bool native;
};

class AdCardTest : public AdScreensTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(AdCardTest, CountsItsImpressionOnScreenAndOpensTheAdsPageOnATap) {
    // A native card gets a height of 100 and a banner 50; both start at y 600 and span the width
    // of 375.
    auto card = std::make_shared<AdCardView>(Rect(0, 600, 375, GetParam().native ? 100 : 50));
    std::shared_ptr<BannerAd> banner;
    std::shared_ptr<NativeAd> native;
    // Both branches finish the load before the card gets the ad, so the impression can come only
    // from the card being shown.
    if (GetParam().native) {
        NativeAd::load("unit-n", {}, [&](std::shared_ptr<NativeAd> ad, const std::optional<Error>&) { native = ad; });
        drain();
        ASSERT_TRUE(native);
        native->setDelegate(recorder);
        card->setNativeAd(native);
    } else {
        banner = std::make_shared<BannerAd>();
        banner->setAdUnitID("unit-b");
        banner->setDelegate(recorder);
        banner->load();
        drain();
        card->setBannerAd(banner);
    }
    // The recorder writes nothing for a received banner, so the list is empty for both kinds
    // unless an impression was counted too early.
    EXPECT_TRUE(recorder->events.empty()) << "no impression before the card is on screen";
    root()->addSubview(card);
    // An extra pass after the card was added; it must not count the same ad a second time.
    card->update();
    EXPECT_EQ(recorder->events, (Events{"impression"})) << "one impression per loaded ad";
    if (native) {
        EXPECT_EQ(textOf("ad.card.title"), native->assets().headline);
        EXPECT_EQ(textOf("ad.card.action"), native->assets().callToAction);
    } else {
        EXPECT_EQ(textOf("ad.card.title"), banner->label());
    }
    keepPNG(std::string("ad-card-") + GetParam().name);

    // The tap on the card both records the click and opens the ad's page, which uses the same
    // close button identifier as a full-screen ad.
    EXPECT_TRUE(driver().tap(card));
    ASSERT_TRUE(driver().byId("ad.page"));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"impression", "click", "willPresentScreen", "didDismissScreen"}));
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

// The row's name becomes the test's suffix, so a failure names the kind of ad and not an index.
INSTANTIATE_TEST_SUITE_P(Formats, AdCardTest, ::testing::Values(CardCase{"banner", false}, CardCase{"native", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs a button with the choice and the status it must leave behind.
struct ConsentCase {
    const char* button;
    ConsentChoice choice;
    ConsentStatus status;
};

class ConsentFormScreenTest : public AdScreensTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFormScreenTest, TheChoiceTakenOnTheFormIsTheAnswer) {
    auto& info = ConsentInformation::sharedInstance();
    // The script makes consent required, and the update is answered before the form is loaded, so
    // the form is asked for with the requirement already known.
    info.setScript({.consentRequired = true});
    info.requestConsentInfoUpdate({}, nullptr);
    drain();
    std::shared_ptr<ConsentForm> form;
    ConsentForm::loadWithCompletionHandler([&](std::shared_ptr<ConsentForm> f, const std::optional<Error>&) { form = f; });
    drain();
    ASSERT_TRUE(form);
    // The outer optional says whether the handler ran, the inner one whether it brought an error.
    // A single optional could not tell a clean dismissal from none.
    std::optional<std::optional<Error>> dismissed;
    form->presentFromViewController(nullptr, [&](const std::optional<Error>& e) { dismissed = e; });
    // No drain stands between the show and this check: the form is on screen when the call
    // returns.
    ASSERT_TRUE(driver().byId("consent.form"));
    keepPNG("consent-form");

    EXPECT_TRUE(driver().tap(ViewQuery::identifier(GetParam().button)));
    // Lets the dismissal handler run if the tap only queued it.
    drain();
    ASSERT_TRUE(dismissed);
    EXPECT_FALSE(*dismissed);
    // The choice and the status are checked apart, because consenting and declining give different
    // choices but the same status, Obtained.
    EXPECT_EQ(info.lastChoice(), GetParam().choice);
    EXPECT_EQ(info.consentStatus(), GetParam().status);
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

// Closing the form decides nothing, so the status stays Required. The suffix drops the first 8
// characters, the length of "consent.", so "consent.close" gives "close".
INSTANTIATE_TEST_SUITE_P(
    Choices, ConsentFormScreenTest,
    ::testing::Values(ConsentCase{"consent.consent", ConsentChoice::Consent, ConsentStatus::Obtained},
                      ConsentCase{"consent.doNotConsent", ConsentChoice::DoNotConsent, ConsentStatus::Obtained},
                      ConsentCase{"consent.close", ConsentChoice::Dismiss, ConsentStatus::Required}),
    [](const auto& info) { return std::string(info.param.button).substr(8); });

class TrackingPromptScreenTest : public AdScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TrackingPromptScreenTest, TheAnswerTappedIsTheStatus) {
    // Holds -1 until the callback stores a status; the wait below ends on a value of zero or more.
    // It is atomic, so the callback may run on another thread.
    std::atomic<int> status{-1};
    TrackingManager::requestTrackingAuthorization([&](TrackingAuthorizationStatus s) { status = static_cast<int>(s); });
    drain();
    ASSERT_EQ(ServiceWindow::presented().size(), 1u);
    // The prompt must lie above alerts, a stricter demand than the full-screen ad's, which only
    // has to clear the status bar.
    EXPECT_GT(ServiceWindow::presented()[0]->windowLevel(), Window::kLevelAlert);
    keepPNG("tracking-prompt");
    EXPECT_TRUE(driver().tap(ViewQuery::identifier(GetParam() ? "tracking.allow" : "tracking.deny")));
    // Waits on the condition with the loop running, as a single drain need not be enough for the
    // callback.
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return status >= 0; }));
    auto expected = GetParam() ? TrackingAuthorizationStatus::Authorized : TrackingAuthorizationStatus::Denied;
    EXPECT_EQ(static_cast<TrackingAuthorizationStatus>(status.load()), expected);
    // The status handed to the callback and the one kept by the manager are checked separately,
    // since either could be wrong alone.
    EXPECT_EQ(TrackingManager::trackingAuthorizationStatus(), expected);
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

// Runs the test twice, with false for the deny button and true for the allow button.
INSTANTIATE_TEST_SUITE_P(Answers, TrackingPromptScreenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Allow" : "AskNotToTrack"; });

// The camera's and the photo library's prompts: the answer tapped is the status kept.
struct PermissionCase {
    const char* button;
    int status;  // as the platform numbers it: 2 denied, 3 authorised
};

class PermissionPromptScreenTest : public AdScreensTest, public ::testing::WithParamInterface<PermissionCase> {
protected:
    // The two permission services are extra to the base fixture, so they are reset here, before
    // their prompt is installed.
    void SetUp() override {
        AdScreensTest::SetUp();
        CaptureDevice::resetForTesting();
        PhotoLibrary::resetForTesting();
        PermissionPromptView::install();
    }
    // Undone in the reverse order: these services first, then the base, which closes the windows.
    void TearDown() override {
        CaptureDevice::resetForTesting();
        PhotoLibrary::resetForTesting();
        AdScreensTest::TearDown();
    }
    // A search limited to position 0, so it works as a prefix test: "camera.allow" gives 0 and is
    // true, "photos.allow" is not found there and is false.
    static bool camera() { return std::string(GetParam().button).rfind("camera.", 0) == 0; }
};

TEST_P(PermissionPromptScreenTest, TheAnswerTappedIsTheStatus) {
    std::atomic<bool> answered{false};
    // The two callbacks carry different types, so both merely note that an answer came; the status
    // is read from the service afterwards.
    if (camera()) CaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, [&](bool) { answered = true; });
    else PhotoLibrary::requestAuthorization([&](PhotoAuthorizationStatus) { answered = true; });
    drain();
    ASSERT_EQ(ServiceWindow::presented().size(), 1u);
    EXPECT_TRUE(driver().tap(ViewQuery::identifier(GetParam().button)));
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return answered.load(); }));
    // Both enums are cast to int so that one expected number can serve the camera and the photo
    // library.
    const int status = camera() ? static_cast<int>(CaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo))
                                : static_cast<int>(PhotoLibrary::authorizationStatus());
    EXPECT_EQ(status, GetParam().status);
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, PermissionPromptScreenTest,
                         ::testing::Values(PermissionCase{"camera.allow", 3}, PermissionCase{"camera.deny", 2},
                                           PermissionCase{"photos.allow", 3}, PermissionCase{"photos.deny", 2}),
                         [](const auto& info) {
                             // gtest does not accept a dot in a test name, so "camera.allow"
                             // becomes "camera_allow".
                             std::string name = info.param.button;
                             name.replace(name.find('.'), 1, "_");
                             return name;
                         });

}  // namespace
