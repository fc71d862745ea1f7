// The app's side of rating and feedback: the rate-us page (the satisfaction card into the star-rating
// screen, the problem card into the host's mail, the thanks of "not now", the keyboard manager's state put
// back) and the feedback form from the pause and quit sheets and from a stack (its events, the mail with the
// diagnostic block in the composer or as a "mailto:" address, never waiting on the main thread, and how it
// leaves), the finish page's hand-off, and pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Train/Pause/VeskTrainPauseQuitController.h"
#include "app/rating/VeskSettingFeedbackViewController.h"
#include "app/rating/VeskSettingStarRateViewController.h"
#include "app/rating/WVStarRateManager.h"
#include "app/rating/WVStarRatingVC.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MailComposeController.h"
#include "platform/services/URLOpener.h"
#include "platform/services/UserNotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToastView.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

using namespace platform;

namespace {

constexpr const char* kFeedbackAddress = "feedback@oskelvane.example";
// The composer is addressed here when the "debug" default is on; the "mailto:" route keeps to the
// address above even then.
constexpr const char* kTestAddress = "feedback-test@oskelvane.example";
// The last diagnostic line for the settings made in SetUp, where authorized and enabled both print
// as 2. The fields follow each other without a separator.
constexpr const char* kAllowed = "Notification:authorizationType=2badgeType=2soundType=2alertType=2";

class VeskFeedbackScreens : public VeskLoggerFixture {
protected:
    // The base runs first because navigation_ comes from it. The opener is installed after its
    // reset, so that opened addresses land in an empty record, and home_ remembers the screen a
    // popped form has to return to.
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        WVStarRateManager::resetForTesting();
        MailComposeController::resetForTesting();
        URLOpener::resetForTesting();
        center().resetForTesting();
        center().setSettings({NotificationAuthorizationStatus::Authorized, NotificationSetting::Enabled,
                              NotificationSetting::Enabled, NotificationSetting::Enabled});
        Application::shared().setURLOpener({URLOpener::canOpenURL, URLOpener::openURL});
        home_ = navigation_->topViewController();
    }
    // Undoes SetUp before the base takes its screen down, and removes the opener functions from
    // the application so that later tests do not inherit them.
    void TearDown() override {
        home_.reset();
        center().resetForTesting();
        Application::shared().setURLOpener({});
        URLOpener::resetForTesting();
        MailComposeController::resetForTesting();
        WVStarRateManager::resetForTesting();
        VeskLoggerFixture::TearDown();
    }
    static UserNotificationCenter& center() { return UserNotificationCenter::currentNotificationCenter(); }
    // The mail composer on top of what the window shows, and whether the screen presents it (itself or
    // through its stack).
    std::shared_ptr<MailComposeController> composer() const {
        // Climbs from the navigation controller through whatever is presented to the topmost
        // controller. The cast gives null when that is something other than a composer.
        ViewControllerPtr top = navigation_;
        while (top && top->presentedViewController()) top = top->presentedViewController();
        return std::dynamic_pointer_cast<MailComposeController>(top);
    }
    // A pushed form may present through its navigation controller, so either presenter counts. A
    // composer over some other screen gives null.
    std::shared_ptr<MailComposeController> composerOver(const ViewControllerPtr& screen) const {
        auto mail = composer();
        if (!mail) return nullptr;
        auto by = mail->presentingViewController();
        return by == screen || (screen && by == screen->navigationController()) ? mail : nullptr;
    }
    // Runs the main queue until the answer from the background queue has come back (or a while has passed).
    void settleUntil(const std::function<bool()>& done) {
        // Up to 2000 rounds with a millisecond of real sleep each, which gives the background
        // queue time to answer. Running out of rounds is not reported here, so callers have to
        // assert the result themselves.
        for (int i = 0; i < 2000 && !done(); ++i) {
            drain();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Lets the presentation that the answer started run to its end.
        advance(0.6);
    }
    // An empty result means no toast or no label in it, which is how tests check that no thanks
    // were given.
    std::string toastText() const {
        auto toast = ToastView::find(window());
        auto label = toast ? std::dynamic_pointer_cast<Label>(toast->viewWithAccessibilityIdentifier("toast.text"))
                           : nullptr;
        return label ? label->text() : "";
    }
    // Both name and parameters must match exactly, so leaving params out counts only events logged
    // with an empty value.
    size_t events(const char* name, const std::string& params = "") const {
        size_t n = 0;
        for (const auto& [event, value] : tracker_->events) n += event == name && value == params;
        return n;
    }
    // Needs a focused text view. The assertion leaves only this helper, so a test carries on after
    // a failure in it.
    void type(const std::string& text) {
        ASSERT_TRUE(driver().typeText(text));
        settle(0.3);
    }

    // ---- The rate-us page
    std::shared_ptr<VeskSettingStarRateViewController> openRateUs() {
        auto page = ViewController::make<VeskSettingStarRateViewController>();
        // Set before presenting, since the style is read when the presentation begins.
        page->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        navigation_->presentViewController(page, true);
        settle(0.6);
        return page;
    }

    // ---- The feedback form
    std::shared_ptr<VeskSettingFeedbackViewController> pushForm(const std::string& from = "me") {
        auto form = ViewController::make<VeskSettingFeedbackViewController>();
        // The source has to be known before the push, because the show event carries it.
        form->setFrom(from);
        navigation_->pushViewController(form, true);
        settle(0.6);
        return form;
    }
    // The form from the pause (0) or quit (1) sheet's feedback button.
    std::shared_ptr<VeskSettingFeedbackViewController> formFromSheet(int64_t type) {
        auto sheet = ViewController::make<VeskTrainPauseQuitController>();
        sheet->setType(type);
        navigation_->presentViewController(sheet, true);
        settle(0.6);
        EXPECT_TRUE(driver().tap(ViewQuery::identifier("pauseQuit.feedback")));
        settle(0.6);
        // Kept so that a test can check that the form has left the sheet. The form is presented by
        // the sheet, not pushed on the stack.
        sheet_ = sheet;
        return std::dynamic_pointer_cast<VeskSettingFeedbackViewController>(sheet->presentedViewController());
    }
    // Types the text and sends it; the composer the form presents once the settings came.
    std::shared_ptr<MailComposeController> send(const std::shared_ptr<VeskSettingFeedbackViewController>& form,
                                                const std::string& text = "The rest timer skips") {
        type(text);
        EXPECT_TRUE(driver().tap(form->saveBtn()));
        // An opened address also ends the wait; without that, the "mailto:" case would use up all
        // 2000 rounds. The result is then null, as there is no composer.
        settleUntil([&] { return composerOver(form) != nullptr || !URLOpener::openedURLs().empty(); });
        return composerOver(form);
    }

    ViewControllerPtr home_;
    // Set only by formFromSheet, so it is null after pushForm.
    ViewControllerPtr sheet_;
};

// ---- Rate-us page

TEST_F(VeskFeedbackScreens, GreatSlidesTheCardOutThenOpensTheRatingScreenWithTheAppsSettingsAndRestoresTheKeyboard) {
    // Starts off, the opposite of what the page sets, so that the last check can tell restoring
    // from leaving it on.
    KeyboardManager::sharedManager().setEnable(false);
    auto page = openRateUs();
    EXPECT_FALSE(page->isIQOn());
    EXPECT_TRUE(KeyboardManager::sharedManager().enable()) << "on while the page shows";
    EXPECT_EQ(page->view()->backgroundColor(), Color::blackColor().withAlphaComponent(0.5));
    auto card = page->contentView();
    const double restingY = card->layer().position().y;

    ASSERT_TRUE(driver().tap(ViewQuery::identifier("rateUs.great")));
    advance(0.15);
    // The presentation state holds the position in flight, while the layer itself already holds
    // the end value. Midway must therefore lie strictly between the resting position and the
    // layer's.
    const double midway = card->layer().presentationState().position.y;
    EXPECT_GT(midway, restingY) << "on its way down";
    EXPECT_LT(midway, card->layer().position().y);
    EXPECT_EQ(navigation_->presentedViewController(), page);
    settle(0.6);
    // The card's top edge has reached the container's bottom, so none of it is left in view.
    EXPECT_DOUBLE_EQ(card->frame().minY(), page->containerView()->bounds().maxY());
    auto rating = std::dynamic_pointer_cast<WVStarRatingVC>(navigation_->presentedViewController());
    ASSERT_NE(rating, nullptr) << "the rating screen comes once the page has gone";
    auto config = WVStarRateManager::share().config();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->email, kFeedbackAddress);
    EXPECT_EQ(config->storeUrl, "itms-apps://apps.oskelvane.example/app/id1000000001");
    EXPECT_EQ(config->appName, "Vesk");
    EXPECT_FALSE(KeyboardManager::sharedManager().enable()) << "back as it was";
}

TEST_F(VeskFeedbackScreens, TheProblemCardSendsOnlyWithTextAndHandsItToTheHostsMailOnTheScreenBelow) {
    auto page = openRateUs();
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("rateUs.notGood")));
    settle(0.3);
    // The satisfaction card is gone from the page, not just hidden, once the problem card takes
    // its place.
    EXPECT_EQ(page->contentView(), nullptr);
    ASSERT_NE(page->feedbackView(), nullptr);
    EXPECT_EQ(page->textView()->placeholderLabel()->text(), "Write something\u2026");
    auto sendButton = page->sendButton();
    EXPECT_FALSE(sendButton->isEnabled());
    EXPECT_DOUBLE_EQ(sendButton->alpha(), 0.5);

    ASSERT_TRUE(driver().tap(page->textView()));
    type("Too");
    EXPECT_TRUE(sendButton->isEnabled());
    EXPECT_DOUBLE_EQ(sendButton->alpha(), 1);
    // Three deletions for the three letters of "Too", which brings the text back to empty and must
    // disable the button again.
    ASSERT_TRUE(driver().pressKey(Key::Backspace));
    ASSERT_TRUE(driver().pressKey(Key::Backspace));
    ASSERT_TRUE(driver().pressKey(Key::Backspace));
    settle(0.1);
    EXPECT_FALSE(sendButton->isEnabled());
    EXPECT_DOUBLE_EQ(sendButton->alpha(), 0.5);

    type("Too few rest options");
    page->textView()->resignFirstResponder();  // the bar's done
    settle(0.3);
    ASSERT_TRUE(driver().tap(sendButton));
    settle(0.5);
    // Uses composer() and not composerOver(page), because the mail is presented by the screen
    // below after the page has left.
    settleUntil([&] { return composer() != nullptr; });
    auto mail = composer();
    ASSERT_NE(mail, nullptr) << "the host's mail on the screen that was under the page";
    EXPECT_EQ(mail->messageBody().rfind("Too few rest options\n\n\n\n\n\n\n----", 0), 0u);
    // This body ends without a line break, unlike the form's, which has one after the same text.
    EXPECT_TRUE(mail->messageBody().ends_with(kAllowed));
}

class VeskRateUsNotNow : public VeskFeedbackScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskRateUsNotNow, ThanksByNicknameOnceThePageHasGone) {
    // The null parameter leaves the nickname unset.
    if (GetParam()) UserDefaults::standardUserDefaults().setObject("nickName", GetParam());
    openRateUs();
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("rateUs.notGood")));
    settle(0.3);
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("rateUs.notNow")));
    settle(0.6);
    EXPECT_EQ(navigation_->presentedViewController(), nullptr);
    // Without a nickname the two spaces around the gap stay, giving "Thank you  for your
    // feedback!".
    EXPECT_EQ(toastText(), std::string("Thank you ") + (GetParam() ? GetParam() : "") + " for your feedback!");
    EXPECT_TRUE(MailComposeController::recordedMails().empty());
}

INSTANTIATE_TEST_SUITE_P(Nicknames, VeskRateUsNotNow, ::testing::Values("Mia", nullptr));

// ---- Feedback form

struct FormCase {
    const char* from;  // "pa" and "qu" from the sheets (presented), "me" pushed
    MailComposeResult result;
    // Only a sent mail earns the toast; cancelled and failed ones leave the form silently.
    bool thanks;
};

class VeskFeedbackFormEnd : public VeskFeedbackScreens, public ::testing::WithParamInterface<FormCase> {};

TEST_P(VeskFeedbackFormEnd, TheFormCountsItsShowAndEverySendAndLeavesAfterAnyResultOfTheComposer) {
    const auto& c = GetParam();
    UserDefaults::standardUserDefaults().setObject("nickName", "Mia");
    const bool pushed = std::string(c.from) == "me";
    // The sheet types match the event values: 0 is the pause sheet and "pa", 1 the quit sheet and
    // "qu".
    auto form = pushed ? pushForm() : formFromSheet(std::string(c.from) == "pa" ? 0 : 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(events(VeskSettingFeedbackViewController::kShowEvent, c.from), 1u);
    EXPECT_TRUE(form->textView()->isFirstResponder()) << "the keyboard comes at once";
    EXPECT_FALSE(form->saveBtn()->isEnabled());
    // The tap itself succeeds, since the driver finds the button; that nothing was sent shows only
    // in the event count.
    ASSERT_TRUE(driver().tap(form->saveBtn()));
    EXPECT_EQ(events(VeskSettingFeedbackViewController::kSendEvent), 0u) << "a disabled button takes no tap";

    auto mail = send(form);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(events(VeskSettingFeedbackViewController::kSendEvent), 1u);
    // Stands in for the user's choice in the composer and starts the form's departure.
    mail->finishWithResult(c.result);
    settle(1);
    EXPECT_EQ(composerOver(form), nullptr);
    EXPECT_EQ(toastText(), c.thanks ? "Thank you Mia for your feedback!" : "");
    if (pushed) {
        EXPECT_EQ(navigation_->topViewController(), home_) << "popped";
    } else {
        EXPECT_EQ(sheet_->presentedViewController(), nullptr) << "dismissed";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, VeskFeedbackFormEnd,
                         ::testing::Values(FormCase{"me", MailComposeResult::Sent, true},
                                           FormCase{"me", MailComposeResult::Cancelled, false},
                                           FormCase{"pa", MailComposeResult::Sent, true},
                                           FormCase{"pa", MailComposeResult::Failed, false},
                                           FormCase{"qu", MailComposeResult::Cancelled, false}));

class VeskFeedbackFormMail : public VeskFeedbackScreens, public ::testing::WithParamInterface<bool> {};

TEST_P(VeskFeedbackFormMail, TheComposerHasTheSubjectTheAddressByDebugAndABodyWhoseEveryLineEnds) {
    // Set before the form exists, so the address is right whenever the form reads it.
    UserDefaults::standardUserDefaults().setBool("debug", GetParam());
    auto form = pushForm();
    auto mail = send(form, "Sets & reps");
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->subject(), "iOS-Vesk feedback");
    EXPECT_EQ(mail->toRecipients(), std::vector<std::string>{GetParam() ? kTestAddress : kFeedbackAddress});
    EXPECT_FALSE(mail->isHTML());
    const std::string& body = mail->messageBody();
    // The rfind from position 0 is a prefix check. Seven line breaks leave six empty lines between
    // the user's text and the 34 dashes, and the "&" stays as typed because the composer takes
    // plain text.
    EXPECT_EQ(body.rfind("Sets & reps\n\n\n\n\n\n\n" + std::string(34, '-') + "\nApp Name:Vesk\nApp Version:1.0.0\n", 0),
              0u);
    EXPECT_TRUE(body.ends_with(std::string("\nDevice:") + Device::current().machine() + "\n" + kAllowed + "\n")) << body;
}

INSTANTIATE_TEST_SUITE_P(Debug, VeskFeedbackFormMail, ::testing::Bool());

TEST_F(VeskFeedbackScreens, WithoutAComposerTheFormOpensTheEncodedMailtoOfTheFeedbackAddressAndStays) {
    // Forces the "mailto:" route. Debug is switched on as well, to show that this route does not
    // take the test address.
    MailComposeController::setCanSendMail(false);
    UserDefaults::standardUserDefaults().setBool("debug", true);
    auto form = pushForm();
    EXPECT_EQ(send(form, "Sets & reps #2"), nullptr);
    ASSERT_EQ(URLOpener::openedURLs().size(), 1u);
    const std::string url = URLOpener::openedURLs().front();
    // In a URL query a bare "&" would start a new field and a "#" would end the query, so they
    // must appear as %26 and %23, with spaces as %20.
    EXPECT_EQ(url.rfind(std::string("mailto:") + kFeedbackAddress + "?subject=iOS-Vesk%20feedback&body=Sets%20%26%20reps%20%232", 0),
              0u)
        << url;
    // Decodes to "alertType=2" and a line break, so the body's last line ends here too.
    EXPECT_TRUE(url.ends_with("alertType%3D2%0A")) << url;
    // No composer means no result to wait for, so the form is not popped.
    EXPECT_EQ(navigation_->topViewController(), form);
}

TEST_F(VeskFeedbackScreens, LateSettingsLeaveTheMainLoopRunningAndTheMailFollowsTheAnswerOrTheTimeOut) {
    auto form = pushForm();
    // From here the settings request stays open until the hold is lifted, which makes the wait as
    // long as the test wants.
    center().setHoldsAnswers(true);
    type("Late");
    int ticks = 0;
    // A witness on the main loop: every 0.5 s for 1.5 s makes three ticks, and a blocked main
    // thread would make fewer.
    auto timer = Timer::scheduled(0.5, true, [&](Timer&) { ++ticks; });
    ASSERT_TRUE(driver().tap(form->saveBtn()));
    ASSERT_TRUE(driver().tap(form->saveBtn()));  // a second tap while waiting makes no second mail
    advance(1.5);
    EXPECT_EQ(ticks, 3) << "the main thread kept turning";
    EXPECT_EQ(composerOver(form), nullptr);
    center().setHoldsAnswers(false);
    settleUntil([&] { return composerOver(form) != nullptr; });
    auto mail = composerOver(form);
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->messageBody().ends_with(std::string(kAllowed) + "\n"));
    // Goes well past the two-second time-out. Getting the same composer object back shows that no
    // second mail replaced it.
    advance(2.5);
    EXPECT_EQ(composerOver(form), mail) << "the time-out finds the mail made";
    mail->finishWithResult(MailComposeResult::Cancelled);
    settle(1);
    // The timer repeats and its block refers to a local, so it is stopped here.
    timer->invalidate();

    // No answer at all: the mail comes after the time-out with the values unknown.
    form = pushForm();
    center().setHoldsAnswers(true);
    type("Never");
    ASSERT_TRUE(driver().tap(form->saveBtn()));
    // 1.9 s and then 0.2 s more bracket the time-out at two seconds: no mail just before it, one
    // just after.
    advance(1.9);
    EXPECT_EQ(composerOver(form), nullptr);
    advance(0.2);
    ASSERT_NE(composerOver(form), nullptr);
    // With no answer the heading stays but its values are left out, and the line still ends.
    EXPECT_TRUE(composerOver(form)->messageBody().ends_with("\nNotification:\n"));
}

TEST_F(VeskFeedbackScreens, TheSendButtonRidesFifteenPointsAboveTheKeyboardAndComesBackWhenItHides) {
    auto form = pushForm();
    const auto& panel = form->contentView();
    // Where the button's bottom edge rests: 44 points above the panel's bottom.
    const double resting = panel->bounds().height() - 44;  // the default screen has a home indicator
    ASSERT_TRUE(KeyboardHost::shared().isVisible());
    const double keyboardTop = KeyboardHost::shared().keyboardFrame().minY();
    const Rect button = form->saveBtn()->frame();
    // The button's frame is in the panel's coordinates and has to be converted before it can be
    // compared with the keyboard's top edge.
    EXPECT_DOUBLE_EQ(panel->convertRectToView(button, nullptr).maxY(), keyboardTop - 15);
    EXPECT_DOUBLE_EQ(form->textView()->frame().maxY(), button.minY() - 15);

    form->textView()->resignFirstResponder();
    settle(0.5);
    EXPECT_DOUBLE_EQ(form->saveBtn()->frame().maxY(), resting);
    // The text view keeps its 15 points above the button, which is 50 high: with the button's
    // bottom at resting, its top is at resting - 50.
    EXPECT_DOUBLE_EQ(form->textView()->frame().maxY(), resting - 50 - 15);
}

// ---- Pictures

class VeskFeedbackPictures : public VeskFeedbackScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskFeedbackPictures, BothCardsOfTheRateUsPageAndTheForm) {
    const std::string language = GetParam();
    // Comes before the screens are made, so that their texts are built in this language.
    setAppLanguage(language);
    auto page = openRateUs();
    keepPNG("rate-us-" + language);
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("rateUs.notGood")));
    settle(0.3);
    ASSERT_TRUE(driver().tap(page->textView()));
    settle(0.5);
    keepPNG("rate-us-problem-" + language);
    page->textView()->resignFirstResponder();
    settle(0.5);
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("rateUs.notNow")));
    // Not now also raises the thanks, hence a longer wait than elsewhere before the form is
    // pictured.
    settle(3);
    pushForm();
    type("The rest timer skips a second now and then.");
    keepPNG("feedback-form-" + language);
}

// Arabic is written right to left, so the second set of pictures shows the mirrored direction.
INSTANTIATE_TEST_SUITE_P(Languages, VeskFeedbackPictures, ::testing::Values("en", "ar"));

}  // namespace
