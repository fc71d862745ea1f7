// The mail composer's screen, presented from a screen of the app: what it shows, and its bar's buttons each
// ending the composer with their result, told to the delegate while the composer is still up; the delegate
// dismisses it.
#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/services/MailComposeController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "tests/platform/ui/ControllerTestSupport.h"
#include "tests/support/CurrentSandbox.h"

using namespace platform;

namespace {

// Hears the end and dismisses the composer, as the app's screens do.
struct DismissingDelegate : MailComposeControllerDelegate {
    // Every call appends, so comparing the whole vector with a one-element one checks the result
    // and also that the end was told just once.
    std::vector<MailComposeResult> results;
    bool presentedWhenTold = false;
    void mailComposeControllerDidFinish(MailComposeController& composer, MailComposeResult result,
                                        const std::optional<Error>&) override {
        results.push_back(result);
        // Read before the dismissal below, which could change the answer. The tests want the state
        // at the moment of the call.
        presentedWhenTold = composer.isPresented();
        composer.dismissViewControllerAnimated(true);
    }
};

class MailComposeScreenTest : public uitest::ControllerTest {
protected:
    // The base SetUp comes first, because the lines after it use the window. The composer's static
    // state is reset so that a test counting the recorded mails sees its own mail and none from an
    // earlier test.
    void SetUp() override {
        ControllerTest::SetUp();
        MailComposeController::resetForTesting();
        presenter = controller("A");
        setRootViewController(window, presenter);
        composer = MailComposeController::make();
        composer->setMailComposeDelegate(delegate);
    }
    void TearDown() override {
        MailComposeController::resetForTesting();
        ControllerTest::TearDown();
    }
    // Leaves cc and bcc unset. The row test depends on that to find those two rows hidden while
    // the others show their text.
    void fillIn() {
        composer->setSubject("iOS-Feedback");
        composer->setToRecipients({"help@example.com"});
        composer->setMessageBody("Great app\n\n----\nApp Name:Vesk", false);
        composer->addAttachmentData(Data::fromString("PK"), "", "lopZipFile.zip");
    }
    // Presenting is animated, so the clock moves 0.35 s and a frame runs before anything is
    // measured or tapped. Reading positions earlier could catch the screen still moving.
    void present() {
        presenter->presentViewController(composer, true);
        advance(0.35);
        frame();
    }
    // Several tests dereference the result directly, even for rows they expect to be hidden. An
    // empty row therefore has to stay in the view tree with its identifier and not be left out.
    ViewPtr find(const char* id) const { return composer->view()->viewWithAccessibilityIdentifier(id); }
    // The cast gives null both for a missing view and for one that is not a label, so either shows
    // up as "(none)" in a failed comparison instead of a crash.
    std::string text(const char* id) const {
        auto label = std::dynamic_pointer_cast<Label>(find(id));
        return label ? label->text() : "(none)";
    }
    // Looks at the bar's direct subviews alone and takes the first button whose normal-state title
    // matches. Buttons nested deeper would not be found, and the answer is then null.
    ButtonPtr barButton(const std::string& title) const {
        for (auto& v : find("mail.compose.bar")->subviews())
            if (auto b = std::dynamic_pointer_cast<Button>(v); b && b->titleForState(kControlStateNormal) == title)
                return b;
        return nullptr;
    }
    // Sends a real touch to the middle of the button, converted from its own coordinates to the
    // window's, so a disabled button gets the chance to refuse it. The ASSERT leaves just this
    // helper; the calling test goes on.
    void tapBarButton(const std::string& title) {
        auto button = barButton(title);
        ASSERT_TRUE(button) << title;
        Rect b = button->bounds();
        tap(button->convertPointToView({b.midX(), b.midY()}, nullptr));
    }

    std::shared_ptr<uitest::Recording<>> presenter;
    MailComposeController::Ptr composer;
    std::shared_ptr<DismissingDelegate> delegate = std::make_shared<DismissingDelegate>();
    // Built together with the fixture, so it is already in place when SetUp makes the composer.
    testsupport::CurrentSandbox sandbox;
};

TEST_F(MailComposeScreenTest, ShowsTheFilledInMailUnderItsSubjectAndOnlyTheRowsThatHaveText) {
    fillIn();
    present();
    EXPECT_EQ(composer->navigationBar()->title(), "iOS-Feedback");
    EXPECT_EQ(text("mail.compose.to"), "To: help@example.com");
    EXPECT_EQ(text("mail.compose.subject"), "Subject: iOS-Feedback");
    EXPECT_EQ(text("mail.compose.attachments"), "Attachments: lopZipFile.zip");
    EXPECT_TRUE(find("mail.compose.cc")->isHidden());
    EXPECT_TRUE(find("mail.compose.bcc")->isHidden());
    auto body = std::dynamic_pointer_cast<TextView>(find("mail.compose.body"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->text(), "Great app\n\n----\nApp Name:Vesk");
    EXPECT_FALSE(body->isEditable());
    // The rows stack under the bar and the body takes the rest, all inside the screen.
    EXPECT_GE(find("mail.compose.to")->frame().minY(), Toolbar::kHeight);
    EXPECT_LT(find("mail.compose.subject")->frame().maxY(), body->frame().minY());
    EXPECT_LE(body->frame().maxY(), composer->topViewController()->view()->bounds().height());
    EXPECT_TRUE(barButton("Send")->isEnabled());
}

TEST_F(MailComposeScreenTest, AnEmptyMailIsANewMessageThatCannotBeSentButCanBeCancelled) {
    present();
    EXPECT_EQ(composer->navigationBar()->title(), MailComposeController::kUntitled);
    EXPECT_TRUE(find("mail.compose.attachments")->isHidden());
    EXPECT_FALSE(barButton("Send")->isEnabled());
    // The tap on the disabled button must change nothing. If it ended the composer, the list
    // compared after Cancel would hold two results.
    tapBarButton("Send");
    EXPECT_TRUE(delegate->results.empty());
    tapBarButton("Cancel");
    EXPECT_EQ(delegate->results, std::vector<MailComposeResult>{MailComposeResult::Cancelled});
    advance(0.35);  // past the dismissal, which would otherwise outlive the test
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

struct ButtonCase {
    const char* title;
    MailComposeResult result;
    // Whether ending this way is expected to leave a mail file behind.
    bool written;
};

class MailComposeButtons : public MailComposeScreenTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MailComposeButtons, EachButtonEndsTheComposerOnceAndTheDelegateDismissesIt) {
    fillIn();
    present();
    tapBarButton(GetParam().title);
    EXPECT_EQ(delegate->results, std::vector<MailComposeResult>{GetParam().result});
    EXPECT_TRUE(delegate->presentedWhenTold);  // told while still up
    advance(0.35);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    // Checks that the view itself has left the window, beyond the presenter having let go of its
    // controller.
    EXPECT_EQ(composer->view()->window(), nullptr);

    auto mails = MailComposeController::recordedMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].result, GetParam().result);
    // Compares two booleans: for Send a non-empty path gives true against true, for Cancel an
    // empty path gives false against false.
    EXPECT_EQ(!mails[0].emlPath.empty(), GetParam().written);
    // Holds for the cancelled mail as well, which is recorded with its attachment names although
    // no file is written.
    EXPECT_EQ(mails[0].attachmentNames, std::vector<std::string>{"lopZipFile.zip"});
}

INSTANTIATE_TEST_SUITE_P(Bar, MailComposeButtons,
                         ::testing::Values(ButtonCase{"Send", MailComposeResult::Sent, true},
                                           ButtonCase{"Save Draft", MailComposeResult::Saved, true},
                                           ButtonCase{"Cancel", MailComposeResult::Cancelled, false}));

TEST_F(MailComposeScreenTest, SendingThatCannotWriteTheMailEndsFailedAndIsStillDismissed) {
    fillIn();
    // Puts a plain file where the temporary folder was, so nothing can be created beneath that
    // path. The folder has to go first, and both steps are asserted because otherwise the send
    // could succeed and the test would prove nothing.
    ASSERT_TRUE(FileManager::removeItem(sandbox.sandbox().tmpPath()));
    ASSERT_TRUE(FileManager::writeText(sandbox.sandbox().tmpPath(), "a file where the folder should be"));
    present();
    tapBarButton("Send");
    EXPECT_EQ(delegate->results, std::vector<MailComposeResult>{MailComposeResult::Failed});
    advance(0.35);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

}  // namespace
