// Consent and tracking permission: the networks' start with the stored consent, the pre-prompt's decision,
// the two sheets (their actions, layouts and pictures) and the privacy page's bridge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVAdConfigDelegate.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVPopupBaseView.h"
#include "app/ads/WeakScriptMessageDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/TrackingManager.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/mytarget/MyTargetAds.h"
#include "platform/host/TestDriver.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "tests/app/ads/WVAdsFixture.h"

namespace {

// Process-wide record of how the network was started. WVConsentTest clears it before each test.
std::vector<std::string>& consentStartUps() {
    static std::vector<std::string> calls;
    return calls;
}

// Takes the Admob class's name in the registry, so a start of the networks ends up in the list
// above instead of an SDK.
class RecordingAdmobStart : public WVAdConfigDelegate {
public:
    std::string className() const override { return "WVAdmobADConfig"; }
    void initAdsSDKConfig(bool consent) override { consentStartUps().push_back(consent ? "consent" : "no consent"); }
};

// Has no behaviour of its own. The bridge tests register it so that the name can be found in the
// class registry.
class MyTargetPrivacyClass : public platform::Object {
public:
    std::string className() const override { return "MyTargetPrivacy"; }
};

// The prompt takes exactly eight fonts and eleven colours. These two helpers give valid lists, and
// a test for wrong input passes lists that are one shorter.
std::vector<platform::FontPtr> eightFonts() {
    return std::vector<platform::FontPtr>(8, platform::Font::systemFontOfSize(15));
}
std::vector<platform::Color> elevenColours() { return std::vector<platform::Color>(11, platform::Color::blackColor()); }

// Shared base of the consent tests. It clears the consent, tracking and privacy services around
// each test and offers short ways to configure and inspect the prompt.
class WVConsentTest : public WVAdsFixture {
protected:
    void SetUp() override {
        WVAdsFixture::SetUp();
        reset();
        consentStartUps().clear();
    }
    void TearDown() override {
        // One test switches the queues to inline running. Doing this here restores them even when
        // that test stops at a failed assertion.
        platform::DispatchQueue::setInlineForTesting(false);
        reset();
        WVAdsFixture::TearDown();
    }
    // These services are process-wide, so a choice made in one test would otherwise decide what
    // the next one sees.
    static void reset() {
        platform::ConsentInformation::resetForTesting();
        platform::ConsentForm::resetForTesting();
        platform::TrackingManager::resetForTesting();
        platform::mytarget::MyTargetPrivacy::resetForTesting();
    }
    // A fresh remote configuration with these switches in force.
    void remote(int64_t attSwitch, int64_t review = 0, int64_t guide = 0) {
        // Both the manager and the service behind it are reset first, so a test can call this with
        // new values although the fixture or an earlier call has already started a configuration.
        WVRemoteManager::resetForTesting();
        platform::RemoteConfig::resetForTesting();
        startWithRemoteValues(
            {{"att_switch_ios", attSwitch}, {"att_review_ios", review}, {"att_review_forlose_ios", guide}});
    }
    // Null when no popup is on the window, or when the popup is of another type. Tests use that as
    // the sign that the sheet is gone.
    std::shared_ptr<WVATTSheetView> sheet() const {
        return std::dynamic_pointer_cast<WVATTSheetView>(window_->viewWithTag(WVPopupBaseView::kPopupTag));
    }
    // The item of each "ATT" event in the order in which they were recorded, which makes one list
    // of what the user did.
    static std::vector<std::string> attItems() {
        std::vector<std::string> items;
        for (const auto& event : platform::Analytics::recordedEvents("ATT")) {
            items.push_back(event.parameters.get("item_id").stringValue());
        }
        return items;
    }
    // Calls the prompt with valid lists and English texts, so the result depends only on the state
    // that the test has set up.
    bool showDefault() {
        return WVAdCommManager::showATTWithAppName("Vesk", eightFonts(), platform::Color::whiteColor(), elevenColours(),
                                                   "en", std::nullopt, std::nullopt);
    }
};

// ---- Start-up

TEST_F(WVConsentTest, TheNetworksStartWithTheConsentStoredByEarlierLaunchesWhileTheUpdateRuns) {
    // The hub registers the library's own start-up classes when it is made: the recording one replaces it after.
    hub();
    registerClass<RecordingAdmobStart>("WVAdmobADConfig");
    // The update needs one second to answer. The networks' start is checked before the clock
    // moves, so it can only use the consent that is already stored.
    platform::ConsentInformation::Script script;
    script.consentRequired = true;
    script.latency = 1;
    platform::ConsentInformation::sharedInstance().setScript(script);

    // Nothing is stored yet, so the network starts without consent. It is not held back until the
    // update has ended.
    hub().initAdConfig();  // a first launch where consent is required
    EXPECT_EQ(consentStartUps(), (std::vector<std::string>{"no consent"}));
    EXPECT_EQ(platform::ConsentInformation::sharedInstance().updateCalls().size(), 1u);
    EXPECT_FALSE(platform::ConsentInformation::sharedInstance().updateCalls()[0].tagForUnderAgeOfConsent);
    // Just past the latency of 1 s. Only now is it known that consent is required, and the form
    // becomes due.
    advance(1.1);
    EXPECT_TRUE(WVAdCommManager::needPresentUMP());
    // Stores the user's choice as the form would. The second start reads it and passes consent,
    // and the form is no longer due.
    platform::ConsentInformation::sharedInstance().applyChoice(platform::ConsentChoice::Consent);

    hub().initAdConfig();  // the next launch
    EXPECT_EQ(consentStartUps(), (std::vector<std::string>{"no consent", "consent"}));
    EXPECT_FALSE(WVAdCommManager::needPresentUMP());
}

TEST_F(WVConsentTest, TheConsentFormIsShownOnlyWhileConsentIsStillToBeAsked) {
    std::vector<bool> answers;
    // The block receives true when the form was shown and false when it was not, and it is called
    // in both cases.
    auto record = [&](bool shown) { answers.push_back(shown); };
    platform::ConsentInformation::Script script;
    script.consentRequired = true;
    platform::ConsentInformation::sharedInstance().setScript(script);
    hub().showConsentView(record);
    // The answer comes through the queue, so it is there only after the queue has been run.
    drain();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(platform::ConsentInformation::sharedInstance().lastChoice(), platform::ConsentChoice::Consent);

    hub().showConsentView(record);  // obtained: nothing to ask
    drain();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    // Clears the choice from the first part, which would otherwise still count as obtained and
    // hide the case under test.
    reset();
    platform::ConsentInformation::sharedInstance().reset();  // a fresh install
    script.consentRequired = false;  // a region without consent: the form does not load
    platform::ConsentInformation::sharedInstance().setScript(script);
    // The block must be called even when no form can be loaded, or a caller waiting to go on would
    // be stuck.
    hub().showConsentView(record);
    drain();
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
}

// ---- The pre-prompt's decision

struct DecisionCase {
    // The first five fields after the name are the inputs: remote switch, tracking status, the app
    // version in which the prompt was last shown, system version and debug mode. The last one is
    // the expected outcome.
    const char* name;
    int64_t attSwitch;
    platform::TrackingAuthorizationStatus status;
    std::optional<std::string> storedVersion;
    std::string system;
    bool debug;
    bool shown;
};

class WVATTDecision : public WVConsentTest, public ::testing::WithParamInterface<DecisionCase> {};

// Asks the same question twice: first the query, then the call that really shows the sheet. They
// must agree, and the query must change nothing, or the second result would differ.
TEST_P(WVATTDecision, ShowsWhenDueAndStoresTheVersionAndTheFirstDecision) {
    const auto& c = GetParam();
    remote(c.attSwitch);
    platform::TrackingManager::setStatus(c.status);
    WVAdsLibUserDefault::setATTShowVersion(c.storedVersion);
    platform::Device::current().setSystemVersion(c.system);
    WVAdCommManager::setDebugMode(c.debug);

    EXPECT_EQ(WVAdCommManager::isNeedShowATT(), c.shown);
    EXPECT_EQ(showDefault(), c.shown);
    EXPECT_EQ(static_cast<bool>(sheet()), c.shown);
    // The current version is stored only when the sheet was shown. A refusal leaves the old value,
    // so the prompt can still come when the conditions change.
    EXPECT_EQ(WVAdsLibUserDefault::getATTShowVersion(), c.shown ? std::optional<std::string>("2.3.1") : c.storedVersion);
    // The call counts as 1 even when nothing was shown. The query before it does not count, or
    // this would be 2.
    EXPECT_EQ(WVAdsLibUserDefault::getATTLaunchTime(), 1);
}

using Status = platform::TrackingAuthorizationStatus;
// The pairs mark the limits: 14.5 is the first system version that qualifies and 14.4 does not. A
// stored "2.3.1" equals the running version and blocks, while "2.3.0" does not. Debug mode
// overrides both the system version and the remote switch.
INSTANTIATE_TEST_SUITE_P(
    Cases, WVATTDecision,
    ::testing::Values(DecisionCase{"DueOn17", 1, Status::NotDetermined, std::nullopt, "17.0", false, true},
                      DecisionCase{"DueOn14_5", 1, Status::NotDetermined, std::nullopt, "14.5", false, true},
                      DecisionCase{"TooEarlyOn14_4", 1, Status::NotDetermined, std::nullopt, "14.4", false, false},
                      DecisionCase{"DebugOn14_4", 1, Status::NotDetermined, std::nullopt, "14.4", true, true},
                      DecisionCase{"ShownInThisVersion", 1, Status::NotDetermined, "2.3.1", "17.0", false, false},
                      DecisionCase{"ANewVersion", 1, Status::NotDetermined, "2.3.0", "17.0", false, true},
                      DecisionCase{"Decided", 1, Status::Denied, std::nullopt, "17.0", false, false},
                      DecisionCase{"SwitchedOff", 0, Status::NotDetermined, std::nullopt, "17.0", false, false},
                      DecisionCase{"SwitchedOffInDebug", 0, Status::NotDetermined, std::nullopt, "17.0", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVConsentTest, ThePrePromptShowsOncePerVersionAndWrongListsChangeNothing) {
    remote(1);
    // Ten colours, then seven fonts, then an empty app name: each call has a single mistake and is
    // turned down.
    EXPECT_FALSE(WVAdCommManager::showATTWithAppName("Vesk", eightFonts(), platform::Color::whiteColor(),
                                                     std::vector<platform::Color>(10), "en", std::nullopt, std::nullopt));
    EXPECT_FALSE(WVAdCommManager::showATTWithAppName("Vesk", std::vector<platform::FontPtr>(7),
                                                     platform::Color::whiteColor(), elevenColours(), "en", std::nullopt,
                                                     std::nullopt));
    EXPECT_FALSE(WVAdCommManager::showATTWithAppName("", eightFonts(), platform::Color::whiteColor(), elevenColours(),
                                                     "en", std::nullopt, std::nullopt));
    // The input is checked before anything is counted or stored, so the refused calls leave no
    // trace and the valid call that follows still counts as the first.
    EXPECT_EQ(WVAdsLibUserDefault::getATTLaunchTime(), 0);
    EXPECT_FALSE(sheet());
    EXPECT_TRUE(showDefault());
    // The call before stored the running version, which is what blocks this one.
    EXPECT_FALSE(showDefault()) << "once per app version";
}

// The parts are compared as numbers. As text "14.10" would come before "14.5" and "9.3" after it,
// and both results would be wrong. A missing part counts as zero, so "14.5.0" equals "14.5".
TEST_F(WVConsentTest, SystemVersionsCompareNumerically) {
    EXPECT_GT(WVAdCommManager::compareVersions("14.10", "14.5"), 0);
    EXPECT_EQ(WVAdCommManager::compareVersions("14.5.0", "14.5"), 0);
    EXPECT_LT(WVAdCommManager::compareVersions("9.3", "14.5"), 0);
    EXPECT_GT(WVAdCommManager::compareVersions("17", "14.5"), 0);
}

// ---- The sheets

TEST_F(WVConsentTest, InReviewTheDefaultSheetHasNoNotNowAndTheBackdropAndCloseAskTheSystem) {
    // Queue blocks run at once from here on, so the system prompt's answer arrives within the tap.
    platform::DispatchQueue::setInlineForTesting(true);
    platform::TrackingManager::setScriptedAnswer(Status::Authorized);
    platform::TestDriver driver(platform::Screen::main());
    int finished = 0;
    // The block refers to a local counter, so the observer has to be removed before the test
    // returns.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kATTFinishNotificationName, [&](const platform::Notification&) { ++finished; });
    // The second value turns review mode on. In this mode every way out of the sheet leads to the
    // system's question.
    remote(1, 1);
    for (const char* control : {"att.cover", "att.close"}) {
        // Any version other than the running one makes the prompt due again, which each round of
        // the loop needs.
        WVAdsLibUserDefault::setATTShowVersion("0");
        // Clears the count of system prompts and the answer given in the previous round. Without
        // this the status would be decided and the second sheet would not appear.
        platform::TrackingManager::resetForTesting();
        platform::TrackingManager::setStatus(Status::NotDetermined);
        platform::TrackingManager::setScriptedAnswer(Status::Authorized);
        platform::Analytics::clearRecordedEvents();
        finished = 0;
        ASSERT_TRUE(showDefault());
        auto shown = sheet();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->viewWithAccessibilityIdentifier("att.notnow"));
        // Long enough for the slide-in to finish; the frame is not final before that.
        advance(0.4);
        EXPECT_DOUBLE_EQ(shown->frame().maxY(), window_->bounds().height()) << "slid up to the bottom edge";
        if (std::string(control) == "att.cover") {
            // The cover is tapped by position because the point has to hit what lies behind the
            // sheet, near the top of the screen.
            ASSERT_TRUE(driver.tap(platform::Point(20, 10)));  // above the sheet
        } else {
            ASSERT_TRUE(driver.tap(shown->viewWithAccessibilityIdentifier(control)));
        }
        // Covers the slide-out, after which the view is removed and the finish has been posted.
        advance(0.4);
        drain();
        EXPECT_EQ(platform::TrackingManager::promptCount(), 1u) << control;
        // The sheet was shown, the tap is logged as a yes although it hit the backdrop or the
        // close button, and the last item ends in 3, the value of the authorized status.
        EXPECT_EQ(attItems(), (std::vector<std::string>{"展示", "点击yes", "授权后选择_3"})) << control;
        EXPECT_EQ(finished, 1) << control;
        EXPECT_FALSE(sheet()) << "removed after sliding out";
    }
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(WVConsentTest, OutsideReviewTheBackdropOnlyHidesAndNotNowPostsTheFinishLater) {
    platform::TestDriver driver(platform::Screen::main());
    int finished = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kATTFinishNotificationName, [&](const platform::Notification&) { ++finished; });
    // Review mode is off here, so the same controls only dismiss the sheet, and the status stays
    // undetermined through all three rounds.
    remote(1, 0);
    for (const char* control : {"att.cover", "att.notnow", "att.close"}) {
        // Makes the prompt due again after the previous round stored the running version.
        WVAdsLibUserDefault::setATTShowVersion("0");
        platform::Analytics::clearRecordedEvents();
        finished = 0;
        ASSERT_TRUE(showDefault());
        advance(0.4);
        ASSERT_TRUE(sheet());
        if (std::string(control) == "att.cover") {
            ASSERT_TRUE(driver.tap(platform::Point(20, 10)));
        } else {
            ASSERT_TRUE(driver.tap(sheet()->viewWithAccessibilityIdentifier(control)));
        }
        // Halfway through the slide-out nothing has been posted yet. The finish comes between 0.2
        // s and 0.4 s after the tap, so a listener does not start work while the sheet is still
        // moving.
        advance(0.2);
        EXPECT_EQ(finished, 0) << control;
        advance(0.2);
        EXPECT_EQ(finished, 1) << control;
        EXPECT_FALSE(sheet()) << control;
        // Each control has its own item in the log: hidden by the background, tapped "notnow" and
        // tapped the close button.
        const char* item = std::string(control) == "att.cover"    ? "点击背景隐藏"
                           : std::string(control) == "att.notnow" ? "点击notnow"
                                                                  : "点击关闭按钮";
        EXPECT_EQ(attItems(), (std::vector<std::string>{"展示", item}));
    }
    // Checked once after the loop, so it covers all three ways out.
    EXPECT_EQ(platform::TrackingManager::promptCount(), 0u);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(WVConsentTest, TheDescriptionsMarkedPartIsBoldAndWithoutAMarkerAllIsInTheDescriptionFont) {
    RBReduceInappropriateAdsView view;
    // The sizes are the same but the fonts differ, so a character's font shows which part of the
    // text it belongs to.
    view.fontDes = platform::Font::systemFontOfSize(16);
    view.fontDesBold = platform::Font::boldSystemFontOfSize(16);
    const auto marked = view.descriptionText("Your data <b>stays safe</b> here.", 16, 16);
    EXPECT_EQ(marked.string(), "Your data stays safe here.");
    EXPECT_EQ(marked.attributesAtIndex(0).font, view.fontDes);
    // "Your data " fills positions 0 to 9 and the marked words positions 10 to 19, so 12 lies
    // inside the bold part.
    EXPECT_EQ(marked.attributesAtIndex(12).font, view.fontDesBold);
    EXPECT_EQ(marked.attributesAtIndex(marked.length() - 1).font, view.fontDes);
    // With only one of the two tags the tag is still removed from the text, but no part is made
    // bold. Every position is checked, since a wrong range could begin anywhere.
    for (const char* raw : {"Your data <b>stays safe here.", "Your data stays</b> safe here."}) {
        const auto plain = view.descriptionText(raw, 16, 16);
        EXPECT_EQ(plain.string(), "Your data stays safe here.") << raw;
        for (size_t i = 0; i < plain.length(); ++i) EXPECT_EQ(plain.attributesAtIndex(i).font, view.fontDes) << raw;
    }
}

struct SheetFrameCase {
    const char* profile;
    // The width divided by 375 but no more than 1, so a screen 320 wide has about 0.853 and one
    // 414 wide still has 1.
    double s;  // the size factor of the screen
    int guide;  // "att_review_forlose_ios"
};

class WVATTSheetFrames : public WVConsentTest, public ::testing::WithParamInterface<SheetFrameCase> {
protected:
    // Replaces the fixture's screen and window. The new screen becomes the main one before the
    // window is made, so the prompt finds the window on the right screen.
    void useScreen() {
        screen_ = std::make_shared<platform::Screen>(*platform::DeviceProfile::named(GetParam().profile));
        platform::Screen::setMain(screen_);
        window_ = platform::Window::make(screen_);
        window_->makeKeyAndVisible();
    }
    // The frame is rendered in every run, which exercises the drawing. A picture is written only
    // when the build folder is known.
    void keepPNG(const std::string& name) {
        platform::Renderer renderer(screen_);
        renderer.renderFrame();
        const char* build = std::getenv("VESK_BUILD_DIR");
        if (!build) return;
        auto dir = std::filesystem::path(build) / "test-output";
        std::filesystem::create_directories(dir);
        renderer.writePNG((dir / (name + ".png")).string());
    }
    std::shared_ptr<platform::Screen> screen_;
};

TEST_P(WVATTSheetFrames, BothSheetsFollowTheScreenWidthAndStandOnTheBottomEdge) {
    useScreen();
    const double s = GetParam().s;
    const double width = screen_->bounds().width(), height = screen_->bounds().height();
    const int guide = GetParam().guide;
    // The third value chooses between the two sheets: 0 gives the default one and anything else
    // the guide.
    remote(1, 0, guide);
    // The same frames are expected for a right-to-left language, so the positions are not
    // mirrored.
    for (const char* language : {"en", "ar"}) {
        WVAdsLibUserDefault::setATTShowVersion("0");
        ASSERT_TRUE(WVAdCommManager::showATTWithAppName("Vesk", eightFonts(), platform::Color::whiteColor(),
                                                        elevenColours(), language, std::nullopt, std::nullopt));
        advance(0.4);
        auto shown = sheet();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->className(), guide ? "RBATTGuideView" : "RBReduceInappropriateAdsView");
        EXPECT_DOUBLE_EQ(shown->frame().width(), width);
        EXPECT_DOUBLE_EQ(shown->frame().maxY(), height);
        // At least 40 points of the screen stay free above the sheet, however long its texts are.
        EXPECT_LE(shown->frame().height(), height - 40);
        auto allow = shown->viewWithAccessibilityIdentifier("att.allow");
        ASSERT_TRUE(allow);
        // On a 320 point screen the button has a margin of about 37.5 on either side, a width of
        // about 244.9 and a height of about 46.1. On a 414 point screen these are 44, 326 and 54.
        EXPECT_NEAR(allow->frame().minX(), 44 * s, 1e-9);
        EXPECT_NEAR(allow->frame().width(), width - 88 * s, 1e-9);
        EXPECT_NEAR(allow->frame().height(), 54 * s, 1e-9);
        // The guide is not checked for a close or "not now" button; these belong to the default
        // sheet.
        if (!guide) {
            auto close = shown->viewWithAccessibilityIdentifier("att.close");
            ASSERT_TRUE(close);
            // On a 375 point screen this is 375 - 22 - 20 = 333. The 22 follows the size factor
            // and the 20 does not.
            EXPECT_NEAR(close->frame().minX(), width - 22 * s - 20, 1e-9);
            EXPECT_NEAR(close->frame().minY(), 20 * s, 1e-9);
            auto notNow = shown->viewWithAccessibilityIdentifier("att.notnow");
            ASSERT_TRUE(notNow);
            EXPECT_NEAR(notNow->frame().minY(), allow->frame().maxY(), 1e-9);
        }
        keepPNG(std::string("att_") + (guide ? "guide_" : "default_") + GetParam().profile + "_" + language);
        // Closes the sheet and waits for its removal, because the next language looks up its sheet
        // by the same tag.
        shown->tapCancel();
        advance(0.4);
        drain();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WVATTSheetFrames,
                         ::testing::Values(SheetFrameCase{"phone-320x568", 320.0 / 375, 0},
                                           SheetFrameCase{"phone-375", 1, 0}, SheetFrameCase{"phone-414x896", 1, 0},
                                           SheetFrameCase{"phone-320x568", 320.0 / 375, 1},
                                           SheetFrameCase{"phone-375", 1, 1}, SheetFrameCase{"phone-414x896", 1, 1}),
                         [](const auto& info) {
                             // Each profile occurs once per sheet, so the prefix is needed to keep
                             // the names unique.
                             std::string name = std::string(info.param.guide ? "guide_" : "default_") + info.param.profile;
                             for (auto& c : name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "phone-320x568" becomes "phone_320x568".
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

// ---- The privacy page's bridge

class WVPrivacyBridge : public WVConsentTest {
protected:
    // Sets up a page with a known domain and a handler for its messages. The domain is written
    // before the hub is reset, so the hub made next can pick it up.
    void SetUp() override {
        WVConsentTest::SetUp();
        writePackagePlist("app_sdk_config", {{"app_domain", "https://privacy.example.org"}});
        WVAdCommManager::resetForTesting();
        registerClass<MyTargetPrivacyClass>("MyTargetPrivacy");
        configuration_ = WeakScriptMessageDelegate::webViewConfiguration();
        WeakScriptMessageDelegate::addGetStatusHandler(*configuration_);
    }
    // Delivers a message the way a web view would. The origin is derived from the frame's URL, so
    // a test changes scheme and host through that one argument.
    void post(const platform::Value& body, const std::string& frameURL, bool mainFrame) {
        platform::ScriptMessage message;
        message.name = "getStatus";
        message.body = body;
        message.frameInfo.mainFrame = mainFrame;
        message.frameInfo.requestURL = frameURL;
        message.frameInfo.securityOrigin = platform::SecurityOrigin::ofURL(frameURL);
        configuration_->userContentController()->deliver(message);
        // The handler's work may be queued, so the queue is run before the caller checks the
        // result.
        drain();
    }
    std::shared_ptr<platform::WebViewConfiguration> configuration_;
};

TEST_F(WVPrivacyBridge, ThePageOnTheAppDomainRecordsTheChoiceAndTheNextLoadInjectsIt) {
    EXPECT_EQ(WeakScriptMessageDelegate::privacyPolicyUrl(true),
              "https://privacy.example.org/privacypolicy.html?ios_mretheod=1&pkg=" +
                  platform::Bundle::main()->identifier() + "&color=1");
    // The configuration was made before any choice, so its script tells the page "disagree".
    EXPECT_NE(configuration_->userContentController()->userScripts()[0].source.find("\"disagree\""), std::string::npos);
    EXPECT_FALSE(configuration_->preferences().javaScriptCanOpenWindowsAutomatically);

    // The body is JSON in a text, and the query in the page's address does not matter. The choice
    // goes to two places: the app's own setting and the ad network's consent flag.
    post(platform::Value("{\"status\": \"agree\"}"), "https://privacy.example.org/privacypolicy.html?x=1", true);
    EXPECT_TRUE(WVAdsLibUserDefault::getConsentStatus());
    EXPECT_EQ(platform::mytarget::MyTargetPrivacy::userConsent(), true);
    // A new configuration is needed because the script is put together when the configuration is
    // made. It now carries the recorded choice.
    const auto next = WeakScriptMessageDelegate::webViewConfiguration()->userContentController()->userScripts();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].source, "setStyle({\"status\":\"agree\"});document.body.style.webkitTouchCallout='none';");
    EXPECT_TRUE(next[0].forMainFrameOnly);
    EXPECT_EQ(next[0].injectionTime, platform::UserScriptInjectionTime::AtDocumentEnd);

    // Withdrawing has to reach the same two places, or the network would go on with the old
    // consent. Any path on the domain is accepted.
    post(platform::Value("{\"status\": \"disagree\"}"), "https://privacy.example.org/", true);
    EXPECT_FALSE(WVAdsLibUserDefault::getConsentStatus());
    EXPECT_EQ(platform::mytarget::MyTargetPrivacy::userConsent(), false);

    // After the removal no handler name is left, so the page can no longer reach the app through
    // this configuration.
    WeakScriptMessageDelegate::removeGetStatusHandler(*configuration_);
    EXPECT_TRUE(configuration_->userContentController()->handlerNames().empty());
}

// Each message fails one condition: another host, plain http, a frame that is not the main one, a
// JSON array and a text that is not JSON. Consent starts out as false, so a single accepted
// message would show up in the checks at the end.
TEST_F(WVPrivacyBridge, MessagesFromOtherOriginsFramesOrWithoutADictionaryChangeNothing) {
    post(platform::Value("{\"status\": \"agree\"}"), "https://elsewhere.example.com/", true);
    post(platform::Value("{\"status\": \"agree\"}"), "http://privacy.example.org/", true);
    post(platform::Value("{\"status\": \"agree\"}"), "https://privacy.example.org/frame.html", false);
    post(platform::Value("[\"agree\"]"), "https://privacy.example.org/", true);
    post(platform::Value("agree"), "https://privacy.example.org/", true);
    EXPECT_FALSE(WVAdsLibUserDefault::getConsentStatus());
    EXPECT_FALSE(platform::mytarget::MyTargetPrivacy::userConsent());
}

}  // namespace
