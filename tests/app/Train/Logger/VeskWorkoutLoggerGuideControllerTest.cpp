// The logger tutorial over a fixed background, on the manual clock: one step per tap once a step is ready,
// the sample card's rows and counts per screen height, skip, go and view-again, the end told once after the
// dismissal with the profile flag stored after it, and pictures of the steps in English and Arabic.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/Train/Logger/VeskWorkoutLoggerGuideController.h"
#include "app/data/VeskDataManager.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/ui/ViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"


using namespace platform;

namespace {

// Keeps the events in the order they are sent, so a test can compare the whole list and catch an
// extra or repeated one. An event without params is kept with an empty string.
struct RecordingTracker : VeskEventTracker {
    std::vector<std::pair<std::string, std::string>> events;
    void addEventTracker(std::string_view name, const std::optional<std::string>& params) override {
        events.emplace_back(std::string(name), params.value_or(""));
    }
};

struct RecordingDelegate : VeskTrainGuideViewControllerDelegate {
    int skips = 0;
    bool flagStoredAtSkip = false;
    void skip() override {
        ++skips;
        // Reads the stored flag during the callback itself; reading it after the test has moved on
        // could not show whether it was stored before or after the delegate was told.
        flagStoredAtSkip = VeskDataManager::hasShowLoggerGuide();
    }
};

class LoggerGuideFixture : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        tracker = std::make_shared<RecordingTracker>();
        // Installed before a guide exists, so that events from its first moment on are recorded.
        VeskEventTracker::install(tracker);
        presenter = std::make_shared<ViewController>();
        presenter->view()->setBackgroundColor(Color::whiteColor());
        setRootViewController(window(), presenter);
        // Lets the root controller settle in the window, since present() needs a presenter that is
        // already on screen.
        drain();
    }
    void TearDown() override {
        // Goes down in the reverse order of the setup: the guide and the root controller are let
        // go before the tracker and the stored data they may still use.
        guide.reset();
        setRootViewController(window(), nullptr);
        VeskEventTracker::install(nullptr);
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }

    // Presents the tutorial as the logger does and starts step 1 once the card has slid in.
    void present(bool withDelegate = true) {
        guide = std::make_shared<VeskWorkoutLoggerGuideController>();
        guide->setBgImage(GeneratedImage::solidColor(Color::fromRGB24(0x3A7BD5), screen()->bounds().size, 1));
        // Without a delegate the guide has nobody to report its end to, a case with a result of
        // its own: it closes but stores no flag.
        if (withDelegate) guide->setDelegate(delegate);
        // The completion holds its own pointer, so it starts the guide that was presented even if
        // the member has been reset or replaced by then.
        auto shown = guide;
        presenter->presentViewController(guide, true, [shown] { shown->startGuide(); });
        // Long enough for the slide to end and startGuide() to run, but too short for the opening
        // animations: on return stepIndex() is still 0 and taps are not yet taken. Tests that need
        // step 1 call settle() next.
        advance(0.26);
    }
    // Lets the current step's animations run out.
    void settle() {
        // An enabled content view is the sign that a step is ready. The wait is capped at 40 turns
        // of 0.1 s, 4 s in all, so a step that never gets ready fails the expectations that follow
        // instead of hanging the run.
        for (int i = 0; i < 40 && !guide->contentView()->isEnabled(); ++i) advance(0.1);
        advance(0.01);
    }
    // A tap on the sample card, which takes no touches itself.
    bool tapCard() {
        // The tap is aimed at a point on the screen, 30 below the card's top edge in its middle,
        // because a tap addressed to the card itself would find a view that takes no touches.
        Rect card = guide->listView()->convertRectToView(guide->listView()->bounds(), nullptr);
        return driver().tap(Point{card.midX(), card.minY() + 30});
    }
    void tapToStep(int64_t step) {
        // Expects a settled guide and a step of at most 9: at 9 the card's taps no longer move the
        // index, so a higher target would never be reached. A step already reached returns without
        // a tap, as step 1 does right after settle().
        while (guide->stepIndex() < step) {
            tapCard();
            settle();
        }
    }
    std::string count() const { return guide->headerView()->countLabel()->text(); }
    double centerYOnScreen(const View& view) const { return view.convertRectToView(view.bounds(), nullptr).midY(); }

    std::shared_ptr<RecordingTracker> tracker;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    ViewControllerPtr presenter;
    std::shared_ptr<VeskWorkoutLoggerGuideController> guide;
};

// The fixture on the device profile a case names.
template <class Case>
class LoggerGuideOnScreen : public LoggerGuideFixture, public ::testing::WithParamInterface<Case> {
protected:
    // The profile is chosen in the constructor because GoogleTest runs it before SetUp(), which
    // builds on the screen. The parameter can already be read there, and "this->" is needed since
    // the base class depends on the template argument.
    LoggerGuideOnScreen() { useProfile(this->GetParam().profile); }
};

// ---- Steps per screen ----

struct ScreenCase {
    const char* profile;
    // The sample rows expected at this screen height; it is also the total in the count strings
    // below.
    size_t rows;
    // The three counts leave out the word "done" that the label adds, so "1/3" stands for the
    // label "1/3 done".
    const char* afterThird;
    const char* afterFourth;
    const char* afterEighth;
};

using LoggerGuideStepsTest = LoggerGuideOnScreen<ScreenCase>;

TEST_P(LoggerGuideStepsTest, EachTapOnceAStepIsReadyShowsTheNextStepAndTheCountsFollowTheRows) {
    const ScreenCase& c = GetParam();
    present();
    ASSERT_EQ(guide->itemViews().size(), c.rows);
    EXPECT_EQ(count(), "0/" + std::to_string(c.rows) + " done");
    // The disabled content view is what makes the next tap, and the ones inside the loop, go
    // unheeded.
    EXPECT_FALSE(guide->contentView()->isEnabled());
    tapCard();  // during the opening animations
    EXPECT_EQ(guide->stepIndex(), 0);
    settle();
    ASSERT_EQ(guide->stepIndex(), 1);

    std::vector<std::string> counts;
    // Each round taps twice, once to ask for the step and once while it is being shown. The index
    // moves only when the step is ready, so 0.1 s in it is still step - 1. After settling it must
    // be exactly step: step + 1 would mean the early tap had been queued.
    for (int64_t step = 2; step <= 9; ++step) {
        EXPECT_TRUE(tapCard());
        EXPECT_FALSE(guide->contentView()->isEnabled()) << "step " << step;
        advance(0.1);
        tapCard();  // a tap while the step is being shown
        EXPECT_EQ(guide->stepIndex(), step - 1);
        settle();
        EXPECT_EQ(guide->stepIndex(), step);
        counts.push_back(count());
    }
    // The first entry was taken at step 2, so index i holds the count after step i + 2: 1 is step
    // 3, 2 is step 4 and 6 is step 8.
    EXPECT_EQ(counts[1], std::string(c.afterThird) + " done");
    EXPECT_EQ(counts[2], std::string(c.afterFourth) + " done");
    EXPECT_EQ(counts[6], std::string(c.afterEighth) + " done");
    // At step 9 the closing view has fully replaced the dimmed background.
    EXPECT_DOUBLE_EQ(guide->completeView()->alpha(), 1);
    EXPECT_DOUBLE_EQ(guide->bgView()->alpha(), 0);

    // The closing screen takes taps only on its own buttons.
    tapCard();
    settle();
    EXPECT_EQ(guide->stepIndex(), 9);
    // Tapping through to the end does not end the tutorial; the delegate hears of it only once a
    // button has closed the guide.
    EXPECT_EQ(delegate->skips, 0);
}

// The row count picks the test name, 3 rows giving "667" and 5 giving "812". Names must differ
// within a suite, so another screen with either row count needs a new rule here.
INSTANTIATE_TEST_SUITE_P(Screens, LoggerGuideStepsTest,
                         ::testing::Values(ScreenCase{"phone-375x667", 3, "1/3", "2/3", "3/3"},
                                           ScreenCase{"phone-375", 5, "1/5", "2/5", "5/5"}),
                         [](const auto& info) { return std::string(info.param.rows == 3 ? "667" : "812"); });

// ---- The end ----

TEST_F(LoggerGuideFixture, SkipBeforeStepOneIsReadyEndsTheTutorialAndStoresTheFlagAfterTheCallback) {
    present();
    // Guards the case itself: present() has to stop short of step 1 for the skip to send "0".
    ASSERT_EQ(guide->stepIndex(), 0);
    ASSERT_FALSE(VeskDataManager::hasShowLoggerGuide());
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("loggerGuide.skip")));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("loggerGuide.skip")));  // a second tap while it closes
    // The parameter is the step index at the tap, and the second tap adds no event.
    EXPECT_EQ(tracker->events, (std::vector<std::pair<std::string, std::string>>{{"skipguide_click", "0"}}));
    // The dismissal is still running after 0.2 s and over after 0.3 s, which puts the callback
    // after its end and not at the tap.
    advance(0.2);
    EXPECT_EQ(delegate->skips, 0);  // not before the dismissal has completed
    advance(0.1);
    EXPECT_EQ(delegate->skips, 1);
    // The flag was still unset when the delegate was called and is set once the call is over.
    EXPECT_FALSE(delegate->flagStoredAtSkip);
    EXPECT_TRUE(VeskDataManager::hasShowLoggerGuide());
    EXPECT_FALSE(guide->view()->window());
    // Two more seconds give a late second callback from the repeated tap time to show up.
    advance(2);
    EXPECT_EQ(delegate->skips, 1);
}

TEST_F(LoggerGuideFixture, SkipAtStepFourSendsTheStep) {
    present();
    settle();
    tapToStep(4);
    driver().tap(ViewQuery::identifier("loggerGuide.skip"));
    advance(0.3);
    EXPECT_EQ(tracker->events, (std::vector<std::pair<std::string, std::string>>{{"skipguide_click", "4"}}));
    EXPECT_EQ(delegate->skips, 1);
}

TEST_F(LoggerGuideFixture, WithoutADelegateTheTutorialClosesButStoresNothing) {
    present(false);
    driver().tap(ViewQuery::identifier("loggerGuide.skip"));
    advance(0.3);
    EXPECT_FALSE(guide->view()->window());
    // Storing the flag hangs on there being a delegate, so the tutorial still counts as not shown
    // here.
    EXPECT_FALSE(VeskDataManager::hasShowLoggerGuide());
}

TEST_F(LoggerGuideFixture, GoFadesTheClosingScreenThenDismissesAndEndsOnce) {
    present();
    settle();
    tapToStep(9);
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("loggerGuide.go")));
    // The second tap falls into the fade and must not lead to a second callback, which the count
    // of 1 below checks.
    driver().tap(ViewQuery::identifier("loggerGuide.go"));
    advance(0.1);
    // The presentation state gives the opacity as drawn at this moment of the fade, where the
    // view's own alpha would give the value it is heading for.
    double fading = guide->completeView()->layer().presentationState().opacity;
    EXPECT_GT(fading, 0.1);
    EXPECT_LT(fading, 0.9);
    EXPECT_EQ(delegate->skips, 0);
    // The fade comes first and the dismissal after it, so the guide is still in its window here
    // and the delegate has heard nothing.
    EXPECT_TRUE(guide->view()->window());
    advance(0.5);
    EXPECT_FALSE(guide->view()->window());
    EXPECT_EQ(delegate->skips, 1);
    EXPECT_TRUE(VeskDataManager::hasShowLoggerGuide());
    // Unlike skip and view-again, go sends no event.
    EXPECT_TRUE(tracker->events.empty());
}

TEST_F(LoggerGuideFixture, ViewAgainResetsTheCardAndFadesStepOnesTipInAfterTheDimmingPause) {
    present();
    settle();
    tapToStep(9);
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("loggerGuide.again")));
    EXPECT_EQ(tracker->events, (std::vector<std::pair<std::string, std::string>>{{"viewagain_click", "9"}}));
    // The index falls back to 0 at once, and step 1 has to become ready again before a tap counts.
    EXPECT_EQ(guide->stepIndex(), 0);
    EXPECT_DOUBLE_EQ(guide->completeView()->alpha(), 0);
    EXPECT_DOUBLE_EQ(guide->bgView()->alpha(), VeskWorkoutLoggerGuideController::kDimmedAlpha);
    for (const auto& row : guide->itemViews()) EXPECT_FALSE(row->isSelected());
    // The editing steps leave this row at 30 and 3, so 20 and 5 show that the edits were taken
    // back along with the ticks.
    EXPECT_EQ(guide->itemViews()[2]->weightValueLabel()->text(), "20");
    EXPECT_EQ(guide->itemViews()[2]->repsValueLabel()->text(), "5");
    EXPECT_EQ(count(), "0/5 done");
    EXPECT_FALSE(guide->headerView()->isFinished());
    EXPECT_DOUBLE_EQ(guide->signImageView()->alpha(), 1);
    // The sign is back beside the first row, compared by vertical centre with half a point of
    // slack.
    EXPECT_NEAR(centerYOnScreen(*guide->signImageView()), centerYOnScreen(*guide->itemViews()[0]), 0.5);

    tapCard();  // nothing is due until step 1 is ready
    // The tip is still fully clear after 0.38 s, partly visible after 0.58 s, and step 1 is ready
    // after 0.83 s. The index stays 0 while the tip fades.
    advance(0.38);
    EXPECT_DOUBLE_EQ(guide->tipView()->layer().presentationState().opacity, 0);
    advance(0.2);
    double fading = guide->tipView()->layer().presentationState().opacity;
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);
    EXPECT_EQ(guide->stepIndex(), 0);
    advance(0.25);
    EXPECT_EQ(guide->stepIndex(), 1);
    EXPECT_EQ(guide->tipView()->titleLabel()->text(), "Hello!");
}

TEST_F(LoggerGuideFixture, TheEditingStepsChangeTheThirdRowAndMoveTheArrowOverItsRepetitions) {
    present();
    settle();
    tapToStep(6);
    const auto& row = guide->itemViews()[2];
    const auto& arrow = *guide->tipView()->indicatorImageView();
    // Measured on the screen, since the arrow and the field sit in different parents and their own
    // frames cannot be compared.
    auto arrowMidX = [&] { return arrow.convertRectToView(arrow.bounds(), nullptr).midX(); };
    auto fieldMidX = [&](const View& field) { return field.convertRectToView(field.bounds(), nullptr).midX(); };
    // At step 6 the arrow is centred on the weight field of the third row; only the horizontal
    // position is compared.
    EXPECT_NEAR(arrowMidX(), fieldMidX(*row->weightValueLabel()), 0.5);
    tapToStep(7);
    // Both values come from entering step 7: the card starts with 20 and 5 in this row and now
    // shows 30 and 3.
    EXPECT_EQ(row->weightValueLabel()->text(), "30");
    EXPECT_EQ(row->repsValueLabel()->text(), "3");
    EXPECT_EQ(guide->tipView()->titleLabel()->text(), "Log all sets");
    EXPECT_DOUBLE_EQ(guide->allButton()->alpha(), 1);
}

// ---- Pictures ----

struct GuidePictureCase {
    const char* profile;
    const char* language;
};

using LoggerGuidePicturesTest = LoggerGuideOnScreen<GuidePictureCase>;

TEST_P(LoggerGuidePicturesTest, EveryStepIsPictured) {
    // The language is set before the guide is made, so that its texts and layout are built for it
    // from the start.
    setAppLanguage(GetParam().language);
    present();
    settle();
    std::string prefix = std::string("logger-guide-") + GetParam().language + "-" + GetParam().profile + "-step";
    // The first round takes no tap, because settle() has already brought the guide to step 1.
    for (int64_t step = 1; step <= 9; ++step) {
        tapToStep(step);
        keepPNG(prefix + std::to_string(step));
        const auto& tip = *guide->tipView();
        Rect bounds = screen()->bounds();
        // A tip with no alpha is not on show, so its frame does not matter. A visible one must
        // keep its left and right edges on the screen, with half a point for rounding; this is
        // where a narrow screen or a long text would show.
        if (tip.alpha() > 0) {
            Rect frame = tip.convertRectToView(tip.bounds(), nullptr);
            EXPECT_GE(frame.minX(), -0.5) << "step " << step;
            EXPECT_LE(frame.maxX(), bounds.maxX() + 0.5) << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LoggerGuidePicturesTest,
                         ::testing::Values(GuidePictureCase{"phone-375", "en"}, GuidePictureCase{"phone-375", "ar"},
                                           GuidePictureCase{"phone-375x667", "en"}, GuidePictureCase{"phone-375x667", "ar"},
                                           GuidePictureCase{"phone-320x568", "en"}, GuidePictureCase{"phone-320x568", "ar"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.language) + "_" + info.param.profile;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "en_phone-375x667" becomes "en_phone_375x667".
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
