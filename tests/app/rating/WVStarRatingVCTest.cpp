// The rating screen on the manual clock: reactions per star, the two branch pages and back, the store step,
// the thank-you state and closing, the support mail; and its pictures in English and Arabic.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/rating/WVStarRateTool.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ZipArchive.h"
#include "tests/app/rating/WVStarRateFixture.h"

using namespace platform;

namespace {

// Opens the screen before each test and holds it in screen_, so the tests start on the rating page
// with no star chosen.
class WVStarRatingScreen : public WVStarRateFixture {
protected:
    void SetUp() override {
        WVStarRateFixture::SetUp();
        screen_ = open();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // screen_ without checking it for null.
        ASSERT_NE(screen_, nullptr);
    }
    void TearDown() override {
        // The test's own reference goes before the base class tears down, so the fixture does not
        // clean up around a screen that is still held here.
        screen_.reset();
        WVStarRateFixture::TearDown();
    }
    // Tells which page the hearts are on by comparing the emitter's parent layer with the page's
    // layer. With no emitter the answer is false for either page.
    bool emitterOn(const View& page) const {
        return screen_->likeEmitter() && screen_->likeEmitter()->superlayer() == &page.layer();
    }
    static std::string text(const std::shared_ptr<Label>& label) { return label ? label->text() : "<none>"; }

    std::shared_ptr<WVStarRatingVC> screen_;
};

TEST_F(WVStarRatingScreen, TheRateButtonWaitsForAStar) {
    EXPECT_FALSE(screen_->rateBtn()->isEnabled());
    // Calls the handler directly, past the disabled button, so the handler itself must also do
    // nothing while no star is chosen.
    screen_->clickRateBtn();
    advance(0.5);
    EXPECT_EQ(screen_->appStoreView(), nullptr);
    EXPECT_EQ(screen_->feedBackView(), nullptr);
    EXPECT_EQ(text(screen_->starRatingLab()), "How would you rate Vesk?");
    EXPECT_EQ(text(screen_->bestLab()), "The best we can get!");
}

TEST_F(WVStarRatingScreen, EachChoiceChangesTheReactionTheHeartsAndTheEmoji) {
    // Star numbers start at 0, so 4 is the fifth star, the one that leads to the store page.
    pick(screen_, 4);
    EXPECT_TRUE(emitterOn(*screen_->ratingView()));
    EXPECT_EQ(screen_->likeEmitter()->emitterCells().front()->name, "sprite");
    EXPECT_EQ(text(screen_->feedbackLab()), "We like you too!");
    EXPECT_EQ(screen_->starRatingLab(), nullptr);  // the question, the arrow and the best label are gone
    EXPECT_EQ(screen_->arrowImageView(), nullptr);
    EXPECT_EQ(screen_->bestLab(), nullptr);
    EXPECT_NE(screen_->tipImageView(), nullptr);
    EXPECT_TRUE(screen_->rateBtn()->isEnabled());
    EXPECT_EQ(screen_->rateBtn()->currentTitleColor(), WVStarRateTool::mainColor());

    // Going from five stars down to two must take the hearts away and bring in a second label, the
    // description.
    pick(screen_, 1);
    EXPECT_EQ(screen_->likeEmitter(), nullptr);
    EXPECT_EQ(text(screen_->feedbackLab()), "Oh no!");
    EXPECT_EQ(text(screen_->feedbackDesLab()), "Tell us how we can do better");
    EXPECT_EQ(text(screen_->emojiLab()), "\U0001F625");
    // The description has to start at or below the bottom of the title, so the two lines may touch
    // but not overlap.
    EXPECT_GE(screen_->feedbackDesLab()->frame().minY(), screen_->feedbackLab()->frame().maxY());

    // The third star is passed on the way to the fourth, so labels of the earlier choices could
    // linger. The fourth star must end with no description, with the heart label, and without the
    // emitter that the fifth star has.
    pick(screen_, 2);
    pick(screen_, 3);
    EXPECT_EQ(screen_->feedbackDesLab(), nullptr);
    ASSERT_NE(screen_->heartLab(), nullptr);
    EXPECT_EQ(screen_->heartLab()->text(), "\U0001F495");
    EXPECT_EQ(text(screen_->feedbackLab()), "We like you too!");
    EXPECT_EQ(screen_->likeEmitter(), nullptr);
}

TEST_F(WVStarRatingScreen, BackFromTheFiveStarPageRestartsTheHeartsOnTheRatingPage) {
    pick(screen_, 4);
    tapId("starRating.rate");
    auto store = screen_->appStoreView();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->frame().minX(), 0);
    // The rating page has moved one full width of 375 to the left while the store page took its
    // place at 0.
    EXPECT_EQ(screen_->ratingView()->frame().minX(), -375);
    // The hearts belong to the page in view: they move to the store page here and must be back on
    // the rating page after the back button.
    EXPECT_TRUE(emitterOn(*store));
    EXPECT_EQ(store->config(), WVStarRateManager::share().config());

    tapId("starRating.store.back");
    // Going back hides the store page and parks it one width to the right, so the pointer taken
    // above can still be examined.
    EXPECT_TRUE(store->isHidden());
    EXPECT_EQ(store->frame().minX(), 375);
    EXPECT_EQ(screen_->ratingView()->frame().minX(), 0);
    EXPECT_TRUE(emitterOn(*screen_->ratingView()));
}

TEST_F(WVStarRatingScreen, BackFromTheFewerStarPageClearsItsReasons) {
    pick(screen_, 1);
    tapId("starRating.rate");
    auto page = screen_->feedBackView();
    ASSERT_NE(page, nullptr);
    // Row identifiers count from 1 while reasonButtons() counts from 0, so row 2 is the button at
    // index 1 that is checked below.
    tapId("starRating.feedback.row.2", 0.1);
    EXPECT_TRUE(page->submitButton()->isEnabled());
    tapId("starRating.feedback.back");
    EXPECT_TRUE(page->isHidden());
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_FALSE(page->reasonButtons()[1]->isSelected());
    // Shown again, the same page comes back in.
    tapId("starRating.rate");
    // The page is kept and shown again, not rebuilt. That is why going back has to clear the
    // reasons: otherwise the old ticks would return with the page.
    EXPECT_EQ(screen_->feedBackView(), page);
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->frame().minX(), 0);
}

TEST_F(WVStarRatingScreen, ClosingBeforeTheThanksLeavesRatingWantedAndTellsTheAppOnceGone) {
    // The flag is set to true up front, so finding it true at the end shows that closing early did
    // not clear it. Reaching the thanks does clear it, as the store step's test shows.
    UserDefaults::standardUserDefaults().setBool(WVStarRateTool::kRateAgain, true);
    // Each post adds an entry saying whether the screen had already gone. One comparison with
    // {true} therefore checks both that there was a single post and that it came after the
    // dismissal.
    std::vector<bool> goneWhenPosted;
    auto token = NotificationCenter::defaultCenter().addObserver(
        WVStarRatingVC::kClosedNotification, nullptr, nullptr,
        [&](const Notification&) { goneWhenPosted.push_back(root_->presentedViewController() == nullptr); });
    pick(screen_, 4);
    // The tap adds no time, so the dismissal is not over yet and no post may have been made.
    tapId("starRating.close", 0);
    EXPECT_TRUE(goneWhenPosted.empty());
    advance(0.6);
    EXPECT_EQ(goneWhenPosted, std::vector<bool>{true});
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(WVStarRateTool::kRateAgain));
    // The observer's lambda refers to locals of this test, so it has to be removed before they go
    // out of scope.
    NotificationCenter::defaultCenter().removeObserver(token);
}

// The parameter says whether the system's review request is available.
class WVStarRatingStoreStep : public WVStarRatingScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(WVStarRatingStoreStep, AReviewRequestOrTheStorePageThenTheThanks) {
    const bool reviewAvailable = GetParam();
    StoreReviewController::setAvailable(reviewAvailable);
    UserDefaults::standardUserDefaults().setBool(WVStarRateTool::kRateAgain, true);
    pick(screen_, 4);
    tapId("starRating.rate");
    // No clock time is added after the tap, so the request or the store address must come at once,
    // while the thanks must still be waiting.
    tapId("starRating.store.rate", 0);
    drain();
    // Just one of the two ways is taken: with review available there is one request and no opened
    // address, without it there is no request and the store page is opened.
    EXPECT_EQ(StoreReviewController::requestCount(), reviewAvailable ? 1u : 0u);
    EXPECT_EQ(URLOpener::openedURLs(), reviewAvailable ? std::vector<std::string>{} : std::vector<std::string>{kStoreUrl});
    EXPECT_FALSE(screen_->isThankYou());
    // The thanks state comes within half a second. The further 0.4 seconds let the rating page
    // slide back to 0 before its contents are checked.
    advance(0.5);
    EXPECT_TRUE(screen_->isThankYou());
    advance(0.4);
    EXPECT_EQ(screen_->ratingView()->frame().minX(), 0);
    // With the flag now false, needShowRateView() no longer asks at a launch count of 10, though
    // it still would at 5.
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(WVStarRateTool::kRateAgain));
    EXPECT_EQ(text(screen_->feedbackLab()), "Thank you!");
    EXPECT_EQ(text(screen_->emojiLab()), "\U0001F603");
    EXPECT_EQ(screen_->emojiLab()->frame().minY(), 216);
    // The thanks reuse the rating page: the stars and the tip are removed from it, the hearts run
    // on it again, and its button now reads "Done".
    EXPECT_EQ(screen_->starRatingView(), nullptr);
    EXPECT_EQ(screen_->tipImageView(), nullptr);
    EXPECT_TRUE(emitterOn(*screen_->ratingView()));
    EXPECT_EQ(screen_->rateBtn()->currentTitle(), std::optional<std::string>("Done"));

    // The observer is added only after the thanks are up, so the count covers the closing alone.
    int posted = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(WVStarRatingVC::kClosedNotification, nullptr, nullptr,
                                                                 [&](const Notification&) { ++posted; });
    // The button is found under a new identifier, "starRating.done", and the 0.6 seconds cover the
    // dismissal that has to end before the post.
    tapId("starRating.done", 0.6);
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_EQ(posted, 1);
    NotificationCenter::defaultCenter().removeObserver(token);
}

INSTANTIATE_TEST_SUITE_P(Review, WVStarRatingStoreStep, ::testing::Bool());

TEST_F(WVStarRatingScreen, SubmittingReasonsEndsInTheThanksHalfASecondLater) {
    pick(screen_, 0);
    tapId("starRating.rate");
    tapId("starRating.feedback.row.1", 0.1);
    // 0.4 seconds after the tap the thanks must not be there yet; the next 0.2 bring the total to
    // 0.6, past the half second.
    tapId("starRating.feedback.submit", 0.4);
    EXPECT_FALSE(screen_->isThankYou());
    advance(0.2);
    EXPECT_TRUE(screen_->isThankYou());
    // Time for the reasons page to leave the screen, after which it must be hidden.
    advance(0.4);
    EXPECT_TRUE(screen_->feedBackView()->isHidden());
}

// ---- Right to left and the best label

struct Direction {
    const char* language;
    bool rtl;
};

// Uses the plain fixture and not WVStarRatingScreen, because the language has to be set before the
// screen is opened.
class WVStarRatingDirection : public WVStarRateFixture, public ::testing::WithParamInterface<Direction> {};

TEST_P(WVStarRatingDirection, TheBranchPagesComeInFromTheReadingEnd) {
    setAppLanguage(GetParam().language);
    auto screen = open();
    ASSERT_NE(screen, nullptr);
    // The sign lets one set of comparisons serve both directions: 1 when the new page comes in
    // from the right, -1 when it comes in from the left.
    const double side = GetParam().rtl ? -1 : 1;
    EXPECT_EQ(screen->closeButton()->frame().minX(), GetParam().rtl ? 275 : 0);
    pick(screen, 1);
    // Tapped through the driver so the clock stays put and the 0.1 seconds below end in the middle
    // of the slide.
    ASSERT_TRUE(driver().tap(screen->rateBtn()));
    ASSERT_NE(screen->feedBackView(), nullptr);
    advance(0.1);  // under way: the page on the reading end's side, the rating page leaving to the other
    // The frame of an animated view already holds the final place, so the position on the way is
    // read from the presentation state. At rest the centre is 187.5; in Arabic the incoming page
    // must still be left of 177.5 and the leaving one right of 197.5.
    const double pageCentre = screen->feedBackView()->layer().presentationState().position.x;
    const double ratingCentre = screen->ratingView()->layer().presentationState().position.x;
    EXPECT_GT(side * (pageCentre - 375.0 / 2), 10);
    EXPECT_LT(side * (ratingCentre - 375.0 / 2), -10);
    advance(0.5);
    EXPECT_EQ(screen->feedBackView()->frame().minX(), 0);
    // The rating page ends on the side opposite to the one the new page came from: at -375 in
    // English and at 375 in Arabic.
    EXPECT_EQ(screen->ratingView()->frame().minX(), -side * 375);
}

INSTANTIATE_TEST_SUITE_P(Languages, WVStarRatingDirection,
                         ::testing::Values(Direction{"en", false}, Direction{"ar", true}));

TEST_F(WVStarRateFixture, TheBestLabelSitsLeftOfTheArrowCentredInPortugueseAndRightOfItInArabic) {
    auto screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_DOUBLE_EQ(screen->bestLab()->frame().maxX(), screen->arrowImageView()->frame().minX() - 6);
    // The screen is dismissed without animation and the queue drained, so the next open() does not
    // meet the old screen still presented.
    screen->dismissViewControllerAnimated(false);
    drain();

    setAppLanguage("pt");
    screen = open();
    ASSERT_NE(screen, nullptr);
    // In Portuguese the label is centred on the 375 wide page and its place is not tied to the
    // arrow.
    EXPECT_DOUBLE_EQ(screen->bestLab()->frame().midX(), 375.0 / 2);
    screen->dismissViewControllerAnimated(false);
    drain();

    setAppLanguage("ar");
    screen = open();
    ASSERT_NE(screen, nullptr);
    // Arabic mirrors the English layout: the same gap of 6, but on the arrow's right side.
    EXPECT_DOUBLE_EQ(screen->bestLab()->frame().minX(), screen->arrowImageView()->frame().maxX() + 6);
}

// ---- The support mail

class WVStarRatingMail : public WVStarRatingScreen {
protected:
    void SetUp() override {
        WVStarRatingScreen::SetUp();
        // Authorized, with all three settings enabled; the tests expect this to be the 7 in the
        // body's last line, one bit for each setting (1 + 2 + 4).
        notifications().setSettings({NotificationAuthorizationStatus::Authorized, NotificationSetting::Enabled,
                                     NotificationSetting::Enabled, NotificationSetting::Enabled});
        // The folder is asked from the config class, so the files that the tests write lie where
        // the mail looks for its attachments.
        documents_ = WVStarRateConfig::getDocPath();
        // Two stars lead to the reasons page, which holds the contact button that each mail test
        // taps.
        pick(screen_, 1);
        tapId("starRating.rate");
    }
    // The cast gives null when nothing is presented and also when it is some other controller, so
    // null stands for "no composer is up".
    std::shared_ptr<MailComposeController> composer() const {
        return std::dynamic_pointer_cast<MailComposeController>(screen_->presentedViewController());
    }
    // The names inside the attached zip.
    std::vector<std::string> attachedNames() const {
        // Problems are returned as names in angle brackets, since GoogleTest's fatal assertions
        // work only in functions returning void. The caller's comparison then fails and shows the
        // reason.
        auto mail = composer();
        if (!mail || mail->attachments().size() != 1) return {"<no attachment>"};
        const std::string zip = Sandbox::current()->tmpPath() + "/attached.zip";
        const std::string out = Sandbox::current()->tmpPath() + "/attached";
        FileManager::writeData(zip, mail->attachments().front().data);
        if (!ZipArchive::unzip(zip, out)) return {"<unreadable>"};
        auto names = FileManager::contentsOfDirectory(out).value_or(std::vector<std::string>{});
        // A directory listing has no guaranteed order, so the names are sorted to compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    void write(const std::string& relative) {
        const std::string path = documents_ + "/" + relative;
        // The parent folders are made first because the relative path may lie in a folder that
        // does not exist yet.
        FileManager::createDirectory(std::filesystem::path(path).parent_path().string());
        ASSERT_TRUE(FileManager::writeText(path, relative));
    }

    std::string documents_;
};

TEST_F(WVStarRatingMail, TheBodyIsTheDiagnosticBlockEndingWithTheNotificationBits) {
    tapId("starRating.feedback.contact");
    auto mail = composer();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->subject(), "iOS-Vesk feedback");
    EXPECT_EQ(mail->toRecipients(), std::vector<std::string>{kEmail});
    EXPECT_FALSE(mail->isHTML());
    // Here text means the platform's namespace. Name lookup before :: ignores functions, so the
    // fixture's text() does not get in the way.
    const auto lines = text::split(mail->messageBody(), "\n");
    // Seven empty lines, the rule of dashes, seven labelled lines and the notification line: 7 + 1
    // + 7 + 1 = 16.
    ASSERT_EQ(lines.size(), 16u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(lines[i], "") << i;
    EXPECT_EQ(lines[7], std::string(34, '-'));
    const char* labels[] = {"App Name:Vesk", "App Version:1.0.0", "iOS Version:", "Language:", "Country:",
                            "AppLanguage:en", "Device:"};
    // Only the start of each line is compared, because the system version, language, country and
    // device depend on the environment.
    for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(lines[8 + i].starts_with(labels[i])) << lines[8 + i];
    EXPECT_EQ(lines[15], "Notification:7");  // the last line has no break after it
}

TEST_F(WVStarRatingMail, OnlyMatchingRegularFilesAreZippedUnderTheirOwnNamesAndTheZipIsRemoved) {
    write("expand.plist");
    // The file's own name has no "Recording" in it, only its folder's name does, and it is still
    // expected in the zip.
    write("DayRecording/week1.json");
    write("logs/ExRecording-2.txt");
    write("notes.txt");
    std::filesystem::create_directories(documents_ + "/WeightRecording");  // a folder alone is not attached
    // The link has a name that would fit, but it is not a regular file and so must be left out.
    std::filesystem::create_symlink("/etc/hostname", documents_ + "/ExRecording.link");
    tapId("starRating.feedback.contact");
    ASSERT_NE(composer(), nullptr);
    EXPECT_EQ(composer()->attachments().front().fileName, "lopZipFile.zip");
    EXPECT_EQ(composer()->attachments().front().mimeType, "");
    // The names carry no folders, so the files lie side by side in the zip. The sort goes by
    // character code, which puts the capital E before the small letters.
    EXPECT_EQ(attachedNames(), (std::vector<std::string>{"ExRecording-2.txt", "expand.plist", "week1.json"}));
    // The zip is made in the documents folder and must be gone once the composer is up; the
    // attachment holds its own data.
    EXPECT_FALSE(FileManager::exists(documents_ + "/lopZipFile.zip"));
}

TEST_F(WVStarRatingMail, WithNothingToAttachTheZipIsEmptyButStillAttached) {
    tapId("starRating.feedback.contact");
    ASSERT_NE(composer(), nullptr);
    ASSERT_EQ(composer()->attachments().size(), 1u);
    // Only the end-of-archive record: "PK\5\6" and a count of no entries.
    const std::string bytes = composer()->attachments().front().data.toString();
    // Four signature bytes and 18 zeros make 22 bytes. The zeros are built by count because a
    // string literal would end at its first null character.
    EXPECT_EQ(bytes, std::string("PK\x05\x06") + std::string(18, '\0'));
}

TEST_F(WVStarRatingMail, ASentMailThanksWhileTheReasonsPageStaysAndOtherResultsLeaveIt) {
    tapId("starRating.feedback.contact");
    ASSERT_NE(composer(), nullptr);
    // A cancelled mail closes the composer and nothing more, so the contact button must work a
    // second time.
    composer()->finishWithResult(MailComposeResult::Cancelled);
    advance(0.6);
    EXPECT_EQ(composer(), nullptr);
    EXPECT_FALSE(screen_->isThankYou());
    tapId("starRating.feedback.contact");
    ASSERT_NE(composer(), nullptr);
    composer()->finishWithResult(MailComposeResult::Sent);
    advance(0.6);
    EXPECT_EQ(composer(), nullptr);
    EXPECT_TRUE(screen_->isThankYou());
    // Unlike submitting reasons, which hides this page, a sent mail sets the thanks state and
    // leaves the page where it is.
    EXPECT_EQ(screen_->feedBackView()->frame().minX(), 0);  // not slid back
}

TEST_F(WVStarRatingMail, WithoutAComposerTheMailtoAddressCarriesTheEscapedSubjectAndBody) {
    // The composer exists but no mail can be sent. The presenter's test takes the other way to the
    // same fallback by making the class itself unavailable.
    MailComposeController::setCanSendMail(false);
    tapId("starRating.feedback.contact");
    EXPECT_EQ(composer(), nullptr);
    ASSERT_EQ(URLOpener::openedURLs().size(), 1u);
    const std::string url = URLOpener::openedURLs().front();
    // A prefix test again: the two %0A are the first of the body's leading empty lines, and the
    // space in the subject has become %20.
    EXPECT_EQ(url.rfind(std::string("mailto:") + kEmail + "?subject=iOS-Vesk%20feedback&body=%0A%0A", 0), 0u) << url;
    EXPECT_TRUE(url.ends_with("%0ANotification:7")) << url;
    // The labels in the body contain spaces too, as in "App Name", so not one of them may be left
    // unescaped.
    EXPECT_EQ(url.find(' '), std::string::npos);
}

// ---- Pictures

class WVStarRatingPictures : public WVStarRateFixture, public ::testing::WithParamInterface<const char*> {};

// Walks through the whole flow and keeps a picture of each stage. The checks only make sure that
// the screen opens and that the walk ends in the thanks.
TEST_P(WVStarRatingPictures, RatingPageBranchPagesAndThanks) {
    const std::string language = GetParam();
    setAppLanguage(language);
    auto screen = open();
    ASSERT_NE(screen, nullptr);
    keepPNG("star-rating-page-" + language);
    pick(screen, 4);
    renderer().renderFrame();  // the emitter starts with its first frame
    advance(1.5);              // hearts in the air
    keepPNG("star-rating-five-stars-chosen-" + language);
    tapId("starRating.rate");
    // The hearts have started again on the store page, so they need a first frame here as well
    // before the clock moves on.
    renderer().renderFrame();
    advance(1.5);
    keepPNG("star-rating-store-page-" + language);
    tapId("starRating.store.back");
    // Three stars, chosen after coming back from the store page, now lead to the reasons page
    // instead.
    pick(screen, 2);
    tapId("starRating.rate");
    tapId("starRating.feedback.row.2", 0.1);
    keepPNG("star-rating-reasons-page-" + language);
    // One second covers both the half second before the thanks and the slide that follows.
    tapId("starRating.feedback.submit", 1);
    keepPNG("star-rating-thanks-" + language);
    EXPECT_TRUE(screen->isThankYou());
}

INSTANTIATE_TEST_SUITE_P(Languages, WVStarRatingPictures, ::testing::Values("en", "ar"));

}  // namespace
