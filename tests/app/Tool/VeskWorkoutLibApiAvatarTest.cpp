// The avatar sheet and the camera permission, on a headless screen with the packaged texts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Tool/RBProgressHUB.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/sync/WVSyncConfig.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/host/ViewQuery.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using platform::AuthorizationStatus;

// Puts a plain controller on the window as the presenter and installs the app's host object in the
// library core. Camera permission, opened addresses and the core's delegate are shared by the
// whole process, so they are reset or detached on both sides of a test.
class VeskWorkoutLibApiAvatarTest : public VeskAppUiFixture {
protected:
    void SetUp() override {
        // The base comes first, because the steps below use its window and its queue.
        VeskAppUiFixture::SetUp();
        platform::CaptureDevice::resetForTesting();
        platform::URLOpener::resetForTesting();
        // Sends the application's address calls to the platform's test opener, whose list of
        // opened addresses the tests read.
        platform::Application::shared().setURLOpener({platform::URLOpener::canOpenURL, platform::URLOpener::openURL});
        WVWorkoutLibCoreManager::resetForTesting();
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(VeskWorkoutLibApi::sharePointer());
        screenController_ = std::make_shared<platform::ViewController>();
        screenController_->view()->setBackgroundColor(platform::Color::fromHex("#F2F2F4").value());
        platform::setRootViewController(window(), screenController_);
        drain();
    }
    void TearDown() override {
        // The window lets go of the controller before the fixture does, and the base is taken down
        // last because it owns the window used here.
        platform::setRootViewController(window(), nullptr);
        screenController_.reset();
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(nullptr);
        platform::Application::shared().setURLOpener({});
        platform::CaptureDevice::resetForTesting();
        platform::URLOpener::resetForTesting();
        VeskAppUiFixture::TearDown();
    }

    // Gives null when nothing is presented and also when the presented controller is not an alert,
    // so tests check the result before using it.
    std::shared_ptr<platform::AlertController> presentedAlert() const {
        return std::dynamic_pointer_cast<platform::AlertController>(screenController_->presentedViewController());
    }
    // Lists the titles in the alert's own order, or nothing when no alert is up, so that one
    // comparison checks both the texts and their order.
    std::vector<std::string> actionTitles() const {
        std::vector<std::string> titles;
        if (auto alert = presentedAlert())
            for (const auto& action : alert->actions()) titles.push_back(action->title());
        return titles;
    }
    void openSheet() {
        VeskWorkoutLibApi::share().editAvatar(screenController_);
        // Half a second lets the presentation finish before a test looks at the sheet or taps it.
        advance(0.5);
    }

    std::shared_ptr<platform::ViewController> screenController_;
};

// The titles stand in the order camera, album, cancel. The test taps the third one, so the order
// matters.
struct SheetCase {
    const char* language;
    std::vector<std::string> titles;
    const char* shot;
};

class VeskAvatarSheetTest : public VeskWorkoutLibApiAvatarTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(VeskAvatarSheetTest, OffersCameraAlbumAndCancelInTheAppLanguage) {
    setAppLanguage(GetParam().language);
    openSheet();
    auto sheet = presentedAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->preferredStyle(), platform::AlertControllerStyle::ActionSheet);
    EXPECT_FALSE(sheet->alertTitle().has_value());
    EXPECT_FALSE(sheet->message().has_value());
    EXPECT_EQ(actionTitles(), GetParam().titles);
    // Cancel has the default style as well, so the sheet treats it as an ordinary entry in third
    // place.
    for (const auto& action : sheet->actions()) EXPECT_EQ(action->style(), platform::AlertActionStyle::Default);
    keepPNG(GetParam().shot);

    // The button is found by its translated text, so the tap also shows that the title is on
    // screen.
    EXPECT_TRUE(driver().tap(platform::ViewQuery::withText(GetParam().titles[2])));
    advance(0.5);
    EXPECT_EQ(screenController_->presentedViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, VeskAvatarSheetTest,
    ::testing::Values(SheetCase{"en", {"Take Photo", "Choose from album", "Cancel"}, "avatar-sheet-en"},
                      SheetCase{"ar", {"التقاط صورة", "اختر من الألبوم", "إلغاء"}, "avatar-sheet-ar"}));

struct PermissionCase {
    AuthorizationStatus status;
    bool allowed;
};

class VeskCameraPermissionTest : public VeskWorkoutLibApiAvatarTest,
                                 public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(VeskCameraPermissionTest, AKnownAnswerComesAtOnce) {
    platform::CaptureDevice::setCameraAuthorizationStatus(GetParam().status);
    std::optional<bool> answer;
    VeskWorkoutLibApi::checkCameraAuthorizationStatus([&](bool allowed) { answer = allowed; });
    // No time is advanced before this check, so the callback must have run inside the call. An
    // answer that never came would leave the optional empty and fail here.
    EXPECT_EQ(answer, GetParam().allowed);
    // A status that is already decided must not bring up the system's question.
    EXPECT_EQ(platform::CaptureDevice::cameraPromptCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Statuses, VeskCameraPermissionTest,
                         ::testing::Values(PermissionCase{AuthorizationStatus::Authorized, true},
                                           PermissionCase{AuthorizationStatus::Denied, false},
                                           PermissionCase{AuthorizationStatus::Restricted, false}));

TEST_F(VeskWorkoutLibApiAvatarTest, AnUndecidedPermissionAsksAndAnswersOnTheMainQueue) {
    for (auto [scripted, expected] : {std::pair{AuthorizationStatus::Authorized, true},
                                      std::pair{AuthorizationStatus::Denied, false}}) {
        // The prompt count starts again in each round, so the check for one prompt holds for both
        // answers.
        platform::CaptureDevice::resetForTesting();
        platform::CaptureDevice::setCameraAuthorizationStatus(AuthorizationStatus::NotDetermined);
        // The delay of 0.5 makes it possible to see that there is no answer right after the call.
        platform::CaptureDevice::setScriptedCameraAnswer(scripted, 0.5);
        std::optional<bool> answer;
        bool onMain = false;
        VeskWorkoutLibApi::checkCameraAuthorizationStatus([&](bool allowed) {
            answer = allowed;
            onMain = platform::DispatchQueue::isMain();
        });
        EXPECT_FALSE(answer.has_value());
        // The platform answers on a background queue; the host hands the answer to the main queue.
        for (int i = 0; i < 400 && !answer; ++i) {
            advance(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(answer, expected);
        EXPECT_TRUE(onMain);
        EXPECT_EQ(platform::CaptureDevice::cameraPromptCount(), 1u);
    }
}

TEST_F(VeskWorkoutLibApiAvatarTest, ARefusedCameraLeadsToTheSettingsPage) {
    platform::CaptureDevice::setCameraAuthorizationStatus(AuthorizationStatus::Denied);
    openSheet();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Take Photo")));
    advance(0.5);
    // The reminder takes the place of the sheet on the same presenter, so the same helper finds
    // it.
    auto reminder = presentedAlert();
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->preferredStyle(), platform::AlertControllerStyle::Alert);
    EXPECT_FALSE(reminder->alertTitle().has_value());
    EXPECT_EQ(reminder->message(), "Allow camera access in Settings to take a photo.");
    EXPECT_EQ(actionTitles(), (std::vector<std::string>{"OK", "Cancel"}));
    keepPNG("avatar-camera-reminder-en");

    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Cancel")));
    advance(0.5);
    // Cancelling closes the reminder without opening any address.
    EXPECT_TRUE(platform::URLOpener::openedURLs().empty());

    // Calls the reminder directly, since the way to it through the sheet has been shown above.
    VeskWorkoutLibApi::share().remindOpenCamera(screenController_);
    advance(0.5);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("OK")));
    advance(0.5);
    EXPECT_EQ(platform::URLOpener::openedURLs(), (std::vector<std::string>{platform::UIApplicationOpenSettingsURLString}));

    // A settings address the system cannot open is not asked for.
    platform::URLOpener::setCanOpenScheme("app-settings", false);
    VeskWorkoutLibApi::share().remindOpenCamera(screenController_);
    advance(0.5);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("OK")));
    advance(0.5);
    // The list is not cleared within this test, so a count of 1 is the address opened earlier and
    // shows that no second one was added.
    EXPECT_EQ(platform::URLOpener::openedURLs().size(), 1u);
}

TEST_F(VeskWorkoutLibApiAvatarTest, TheLibrariesShowAndHideTheLoadingOverlayThroughTheCore) {
    auto overlays = [this] {
        size_t n = 0;
        // Each comparison adds 0 or 1, so this counts the overlays placed directly on the window.
        for (const auto& view : window()->subviews()) n += view->tag() == RBProgressHUB::kTag;
        return n;
    };
    auto host = WVWorkoutLibCoreManager::share().wv_coreDelegate();
    ASSERT_NE(host, nullptr);
    host->showHUB();
    EXPECT_EQ(overlays(), 1u);
    host->hideHUB();
    // The overlay is there as soon as it is shown, but hiding may leave work on the queue, which
    // has to run before the count.
    drain();
    EXPECT_EQ(overlays(), 0u);
}

// Uses the settings of the built package and not ones written by the test. The client id belongs
// to the deployment, so it is only required not to be empty.
TEST_F(VeskWorkoutLibApiAvatarTest, ThePackagedDeploymentNamesTheHelpServerAndTheClientId) {
    setAppLanguage("de");
    auto values = VeskWorkoutLibApi::share().syncConfigValues();
    EXPECT_EQ(values.iCloudHelpUrl, "http://127.0.0.1:8765/icloud/vesk/de/help_ios_icloud.html");
    EXPECT_FALSE(values.GoogleClientID.empty());
}

}  // namespace
