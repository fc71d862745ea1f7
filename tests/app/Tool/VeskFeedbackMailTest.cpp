// The feedback mail: its diagnostic block, composed once the notification settings arrive (or after the
// time-out) without the main thread ever waiting, the mailto fallback, and the thank-you toast of a sent mail.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Tool/VeskFeedbackDiagnostics.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MailComposeController.h"
#include "platform/services/URLOpener.h"
#include "platform/services/UserNotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToastView.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

using namespace platform;

namespace {

// Filled by position, in the order in which the block below prints the values; swapping two would
// still compile.
const VeskFeedbackDiagnostics kFacts{"Vesk", "1.0.0", "16.0", "en-US", "en_US", "en", "iPhone14,2"};

// Ends without a line break, because the notification line brings its own in front.
constexpr const char* kBlock =
    "\n\n\n\n\n\n\n"
    "----------------------------------\n"
    "App Name:Vesk\n"
    "App Version:1.0.0\n"
    "iOS Version:16.0\n"
    "Language:en-US\n"
    "Country:en_US\n"
    "AppLanguage:en\n"
    "Device:iPhone14,2";

TEST(VeskFeedbackDiagnosticsTest, TheBlockEndsWithTheFourNotificationValuesRunTogether) {
    // Each of these settings prints as 2, and default ones print as 0, as the last check shows.
    NotificationSettings allowed{NotificationAuthorizationStatus::Authorized, NotificationSetting::Enabled,
                                 NotificationSetting::Enabled, NotificationSetting::Enabled};
    std::string line = "Notification:" + feedbackNotificationText(allowed);
    EXPECT_EQ(feedbackMailBody("Too hard", kFacts, line, false),
              std::string("Too hard") + kBlock + "\nNotification:authorizationType=2badgeType=2soundType=2alertType=2");
    // The other builders' forms: a line break after the last line, or no notification line.
    EXPECT_EQ(feedbackMailBody("", kFacts, std::string("Notification:7"), true),
              std::string(kBlock) + "\nNotification:7\n");
    // Without a notification line the body ends with the device, with no line break left over.
    EXPECT_EQ(feedbackMailBody("", kFacts, std::nullopt, false), kBlock);
    EXPECT_EQ(feedbackNotificationText({}), "authorizationType=0badgeType=0soundType=0alertType=0");
}

class VeskFeedbackMailTest : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskWorkoutLibApi::resetForTesting();
        MailComposeController::resetForTesting();
        URLOpener::resetForTesting();
        center().resetForTesting();
        center().setSettings({NotificationAuthorizationStatus::Authorized, NotificationSetting::Enabled,
                              NotificationSetting::Enabled, NotificationSetting::Enabled});
        // Sends the application's address opening to the recording opener, whose list the mailto
        // test reads.
        Application::shared().setURLOpener({URLOpener::canOpenURL, URLOpener::openURL});
        screen_ = ViewController::make<ViewController>();
        setRootViewController(window(), screen_);
        drain();
    }
    // Undoes the shared state before the base fixture goes down; the opener is detached from the
    // application before its own state is reset.
    void TearDown() override {
        screen_.reset();
        center().resetForTesting();
        Application::shared().setURLOpener({});
        URLOpener::resetForTesting();
        MailComposeController::resetForTesting();
        VeskWorkoutLibApi::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    static UserNotificationCenter& center() { return UserNotificationCenter::currentNotificationCenter(); }
    static VeskWorkoutLibApi& api() { return VeskWorkoutLibApi::share(); }
    // Null while nothing is presented, and also when some other controller is, so it doubles as
    // the "mail has appeared" condition.
    std::shared_ptr<MailComposeController> composer() const {
        return std::dynamic_pointer_cast<MailComposeController>(screen_->presentedViewController());
    }
    // Runs the main queue until the answer from the background queue has come back (or a while has passed).
    void settle(const std::function<bool()>& done) {
        // The answer comes from another thread, so real time has to pass: up to 2000 rounds of
        // about 1 ms. Running out is not reported here, so callers check the result themselves.
        for (int i = 0; i < 2000 && !done(); ++i) {
            drain();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Gives an empty text when no toast is up, which lets a case without a toast be compared like
    // the others.
    std::string toastText() const {
        auto toast = ToastView::find(window());
        auto label = toast ? std::dynamic_pointer_cast<Label>(toast->viewWithAccessibilityIdentifier("toast.text"))
                           : nullptr;
        return label ? label->text() : "";
    }

    ViewControllerPtr screen_;
};

TEST_F(VeskFeedbackMailTest, LateSettingsLeaveTheMainQueueRunningAndTheMailAppearsWhenTheyArrive) {
    // Holds back the settings, so the request stays open until the test lets the answer through.
    center().setHoldsAnswers(true);
    api().setFeedbackContent("The timer skips a second");
    api().feedback(screen_);
    int ticks = 0;
    auto timer = Timer::scheduled(0.5, true, [&](Timer&) { ++ticks; });
    advance(1.5);
    // A timer of 0.5 seconds fires three times in 1.5 seconds only if the main run loop is not
    // blocked by the pending request.
    EXPECT_EQ(ticks, 3);  // the main thread kept turning
    EXPECT_EQ(composer(), nullptr);

    center().setHoldsAnswers(false);
    settle([&] { return composer() != nullptr; });
    auto mail = composer();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->subject(), "iOS-Vesk feedback");
    EXPECT_EQ(mail->toRecipients(), std::vector<std::string>{"feedback@oskelvane.example"});
    EXPECT_FALSE(mail->isHTML());
    const std::string& body = mail->messageBody();
    // A search from the end limited to position 0 is a prefix check: the user's text must come
    // first, directly followed by the block.
    EXPECT_EQ(body.rfind("The timer skips a second\n\n\n\n\n\n\n----", 0), 0u);
    EXPECT_NE(body.find("\nApp Name:Vesk\nApp Version:1.0.0\n"), std::string::npos);
    EXPECT_NE(body.find("\nAppLanguage:en\nDevice:"), std::string::npos);
    EXPECT_TRUE(body.ends_with("\nNotification:authorizationType=2badgeType=2soundType=2alertType=2"));

    advance(2.5);  // the time-out finds the mail composed and does nothing more
    // Comparing the pointer shows that the same composer is still up and no second one has
    // replaced it.
    EXPECT_EQ(composer(), mail);
    timer->invalidate();
}

TEST_F(VeskFeedbackMailTest, SettingsThatNeverComeGiveTheMailAfterTwoSecondsWithAnEmptyNotificationLine) {
    center().setHoldsAnswers(true);
    // With this default set, the composed mail goes to the test address.
    UserDefaults::standardUserDefaults().setBool("debug", true);
    api().feedback(screen_);
    // 1.9 seconds is just short of the two-second limit, and the 0.2 that follow carry it to 2.1.
    advance(1.9);
    EXPECT_EQ(composer(), nullptr);
    advance(0.2);
    ASSERT_NE(composer(), nullptr);
    // The label stays even though no settings came, so the line is empty rather than missing.
    EXPECT_TRUE(composer()->messageBody().ends_with("\nNotification:"));
    EXPECT_EQ(composer()->toRecipients(), std::vector<std::string>{"feedback-test@oskelvane.example"});
    auto mail = composer();
    center().setHoldsAnswers(false);  // the late answer finds the mail already made
    // Real sleep, because the late answer travels through a background thread that the driven
    // clock does not move.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    drain();
    EXPECT_EQ(composer(), mail);
    EXPECT_EQ(MailComposeController::recordedMails().size(), 0u);
}

TEST_F(VeskFeedbackMailTest, WithoutAMailAccountTheEncodedMailtoAddressOpens) {
    // Without an account there is no composer, so the same text has to travel inside an address.
    MailComposeController::setCanSendMail(false);
    UserDefaults::standardUserDefaults().setBool("debug", true);  // the address stays the feedback address
    api().setFeedbackContent("Sets & reps #2");
    api().feedback(screen_);
    settle([] { return !URLOpener::openedURLs().empty(); });
    ASSERT_EQ(URLOpener::openedURLs().size(), 1u);
    std::string url = URLOpener::openedURLs().front();
    EXPECT_EQ(composer(), nullptr);
    // Reserved characters must be escaped: a bare & would begin another field and a bare # would
    // cut off the rest as a fragment. So "Sets & reps #2" becomes "Sets%20%26%20reps%20%232".
    EXPECT_EQ(url.rfind("mailto:feedback@oskelvane.example?subject=iOS-Vesk%20feedback&body=Sets%20%26%20reps%20%232", 0),
              0u);
    EXPECT_TRUE(url.ends_with("Notification:authorizationType%3D2badgeType%3D2soundType%3D2alertType%3D2")) << url;
    // Line breaks of the block must be escaped too; none may stand raw in the address.
    EXPECT_EQ(url.find('\n'), std::string::npos);
}

struct MailEnd {
    MailComposeResult result;
    const char* nickName;  // none: no nickname stored
    const char* toast;     // none: no toast
};

class VeskFeedbackMailEnd : public VeskFeedbackMailTest, public ::testing::WithParamInterface<MailEnd> {};

TEST_P(VeskFeedbackMailEnd, ASentMailThanksByNicknameAndTheComposerAlwaysCloses) {
    const auto& c = GetParam();
    // Stored only when the case has one, so a null case tests the missing key and not an empty
    // value.
    if (c.nickName) UserDefaults::standardUserDefaults().setObject("nickName", c.nickName);
    api().feedback(screen_);
    settle([&] { return composer() != nullptr; });
    ASSERT_NE(composer(), nullptr);
    // Gives the composer time to finish appearing before it is ended, and the same again below for
    // it to close.
    advance(0.6);
    composer()->finishWithResult(c.result);
    advance(0.6);
    // Holds for every result, while the toast depends on the result being Sent.
    EXPECT_EQ(composer(), nullptr);
    EXPECT_EQ(toastText(), c.toast ? c.toast : "");
}

// Without a nickname the sentence keeps the spaces on both sides of the gap, hence two in a row.
INSTANTIATE_TEST_SUITE_P(
    Results, VeskFeedbackMailEnd,
    ::testing::Values(MailEnd{MailComposeResult::Sent, "Mia", "Thank you Mia for your feedback!"},
                      MailEnd{MailComposeResult::Sent, nullptr, "Thank you  for your feedback!"},
                      MailEnd{MailComposeResult::Sent, "", "Thank you  for your feedback!"},
                      MailEnd{MailComposeResult::Cancelled, "Mia", nullptr},
                      MailEnd{MailComposeResult::Saved, "Mia", nullptr},
                      MailEnd{MailComposeResult::Failed, "Mia", nullptr}));

}  // namespace
