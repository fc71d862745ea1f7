// Notification settings, the review prompt and opening addresses.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Semaphore.h"
#include "platform/services/StoreReviewController.h"
#include "platform/services/URLOpener.h"
#include "platform/services/UserNotificationCenter.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

// The three services keep their state outside the test object, so each test starts by putting them
// back to their defaults.
class SystemServicesTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        UserNotificationCenter::currentNotificationCenter().resetForTesting();
        StoreReviewController::resetForTesting();
        URLOpener::resetForTesting();
    }
};

TEST_F(SystemServicesTest, NotificationSettingsArriveOffTheMainThreadSoTheMainThreadMayWait) {
    auto& center = UserNotificationCenter::currentNotificationCenter();
    // The status comes first and the badge is the second of the three settings, so it is the one
    // disabled here.
    center.setSettings({NotificationAuthorizationStatus::Authorized, NotificationSetting::Enabled,
                        NotificationSetting::Disabled, NotificationSetting::Enabled});
    Semaphore answered(0);
    NotificationSettings got;
    // Starts as true so that only a callback that really ran elsewhere can turn it false. It is
    // atomic because another thread writes it.
    std::atomic<bool> onMain{true};
    center.getNotificationSettings([&](const NotificationSettings& s) {
        onMain = RunLoop::isMainThread();
        got = s;
        // Signalled last: once the wait returns, the plain settings copy has been written and may
        // be read on the main thread.
        answered.signal();
    });
    // The main queue does not run during this wait. An answer sent through it could not arrive,
    // and the wait would run out.
    ASSERT_TRUE(answered.wait(10));  // the main thread blocks, as the feedback mail does
    EXPECT_FALSE(onMain);
    EXPECT_EQ(got.authorizationStatus, NotificationAuthorizationStatus::Authorized);
    EXPECT_EQ(got.badgeSetting, NotificationSetting::Disabled);
}

TEST_F(SystemServicesTest, HeldAnswersWaitAndGoOutWithTheSettingsOfTheirRelease) {
    auto& center = UserNotificationCenter::currentNotificationCenter();
    // While answers are held, the request stays pending and the short wait below has to time out.
    center.setHoldsAnswers(true);
    Semaphore answered(0);
    std::atomic<int> answers{0};
    NotificationSettings got;
    center.getNotificationSettings([&](const NotificationSettings& s) {
        got = s;
        ++answers;
        answered.signal();
    });
    EXPECT_FALSE(answered.wait(0.05));
    // Changed between the request and the release. Getting Denied back shows that the settings are
    // read when the answer goes out, not when it was asked for.
    center.setSettings({NotificationAuthorizationStatus::Denied});
    center.setHoldsAnswers(false);
    ASSERT_TRUE(answered.wait(10));
    EXPECT_EQ(answers.load(), 1);
    EXPECT_EQ(got.authorizationStatus, NotificationAuthorizationStatus::Denied);
}

struct TypesCase {
    NotificationSettings settings;
    uint64_t types;
};

// Has no main loop fixture, since the bitmask is read synchronously. The test body therefore
// resets the shared center itself.
class LegacyTypesTest : public ::testing::TestWithParam<TypesCase> {};

TEST_P(LegacyTypesTest, EnabledKindsBecomeTheOldBitmask) {
    auto& center = UserNotificationCenter::currentNotificationCenter();
    center.setSettings(GetParam().settings);
    EXPECT_EQ(center.currentUserNotificationTypes(), GetParam().types);
    center.resetForTesting();
}

constexpr auto kOn = NotificationSetting::Enabled;
constexpr auto kOff = NotificationSetting::Disabled;
// The first setting alone is worth 2 and the other two together 5, so all three give 2 + 5 = 7.
// Without authorization the result is 0, even with every setting enabled, and default settings
// also give 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, LegacyTypesTest,
    ::testing::Values(TypesCase{{NotificationAuthorizationStatus::Authorized, kOn, kOn, kOn}, 7},
                      TypesCase{{NotificationAuthorizationStatus::Authorized, kOn, kOff, kOff}, 2},
                      TypesCase{{NotificationAuthorizationStatus::Authorized, kOff, kOn, kOn}, 5},
                      TypesCase{{NotificationAuthorizationStatus::Denied, kOn, kOn, kOn}, 0},
                      TypesCase{{}, 0}));

TEST_F(SystemServicesTest, ReviewRequestsAreRecordedWhileTheClassAnswers) {
    EXPECT_TRUE(StoreReviewController::isAvailable());
    StoreReviewController::requestReview();
    // Once the class is unavailable a request is ignored rather than counted: two calls, one
    // recorded.
    StoreReviewController::setAvailable(false);
    StoreReviewController::requestReview();
    EXPECT_EQ(StoreReviewController::requestCount(), 1u);
}

TEST_F(SystemServicesTest, AddressesAreOpenedByTheirSchemeAndRecorded) {
    std::vector<bool> answers;
    URLOpener::openURL("itms-apps://itunes.example/app/id1?action=write-review",
                       [&](bool ok) { answers.push_back(ok); });
    // Opened without a callback, which is why three calls lead to only two answers.
    URLOpener::openURL("mailto:help@example.com?subject=x");
    // An address without a scheme is answered with false and left out of the opened list.
    URLOpener::openURL("no scheme here", [&](bool ok) { answers.push_back(ok); });
    // Comes after the mail address was opened, so that one stays recorded. The next check uses
    // capitals to show that schemes are matched without regard to case.
    URLOpener::setCanOpenScheme("mailto", false);
    EXPECT_FALSE(URLOpener::canOpenURL("MAILTO:someone@example.com"));
    EXPECT_TRUE(URLOpener::canOpenURL(UIApplicationOpenSettingsURLString));
    EXPECT_TRUE(answers.empty());  // answered on the main queue
    drain();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(URLOpener::openedURLs(), (std::vector<std::string>{"itms-apps://itunes.example/app/id1?action=write-review",
                                                                 "mailto:help@example.com?subject=x"}));
}

}  // namespace
