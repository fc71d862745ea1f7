// The regeneration progress page: its event and ring on appearing, the done label at the ring's end, the
// close a second later and the finished block after it (or none), and its places on wide and narrow screens.
#include <gtest/gtest.h>

#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskScreen.h"
#include "app/plans/VeskRegenerateProcessController.h"
#include "platform/ui/ViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

// Keeps the event names in the order they arrive and drops the parameter, so one vector comparison
// checks both which events were sent and how often.
struct Tracker : VeskEventTracker {
    std::vector<std::string> events;
    void addEventTracker(std::string_view name, const std::optional<std::string>&) override {
        events.emplace_back(name);
    }
};

class VeskRegenerateProgress : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        // Installed before a page is shown, since the page sends its event on appearing.
        VeskEventTracker::install(tracker);
        presenter = std::make_shared<platform::ViewController>();
        platform::setRootViewController(window(), presenter);
    }
    void TearDown() override {
        // The page leaves the window while the tracker is still installed; the base fixture is
        // torn down last.
        platform::setRootViewController(window(), nullptr);
        VeskEventTracker::install(nullptr);
        VeskAppUiFixture::TearDown();
    }
    // Presents the page and gives the animated presentation half a second. The block is set before
    // presenting, and an empty one is not passed on, so that the page stays without a block.
    std::shared_ptr<VeskRegenerateProcessController> show(std::function<void()> finished) {
        auto page = platform::ViewController::make<VeskRegenerateProcessController>();
        if (finished) page->setProcessFinishedBlock(std::move(finished));
        page->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
        presenter->presentViewController(page, true);
        advance(0.5);
        window()->layoutIfNeeded();
        return page;
    }
    // Seconds until the done label shows.
    double runRing(VeskRegenerateProcessController& page) {
        // Moves the clock in steps of 0.02 s, so the moment the label shows is known to within one
        // step. The limit of 30 s ends the loop if the ring does not finish, and the value
        // returned then fails an upper bound such as 12. The half second spent in show is not
        // counted.
        double waited = 0;
        while (page.doneLabel()->isHidden() && waited < 30) {
            advance(0.02);
            waited += 0.02;
        }
        return waited;
    }
    std::shared_ptr<Tracker> tracker = std::make_shared<Tracker>();
    std::shared_ptr<platform::ViewController> presenter;
};

TEST_F(VeskRegenerateProgress, ClosesASecondAfterTheRingAndThenRunsItsBlock) {
    int finished = 0;
    bool presentedAtFinish = true;
    // Declared before the call because the block captures it by reference. It is assigned when
    // show returns, well before the ring ends and the block reads it.
    std::shared_ptr<VeskRegenerateProcessController> page;
    page = show([&] {
        ++finished;
        presentedAtFinish = page->isPresented();
    });
    EXPECT_EQ(tracker->events, std::vector<std::string>{"regenerate_show"});
    EXPECT_TRUE(page->circleView()->isTimerRunning());
    EXPECT_EQ(page->circleView()->totalTime(), 4);
    EXPECT_TRUE(page->circleView()->lightContent());
    // The ring is expected to run for 8 to 12 s although totalTime is 4, so totalTime must not be
    // read as its length in seconds.
    const double ringTime = runRing(*page);
    EXPECT_GT(ringTime, 8);
    EXPECT_LT(ringTime, 12);
    EXPECT_EQ(page->circleView()->percentText(), "100%");
    EXPECT_EQ(page->doneLabel()->text(), "DONE");
    // At most 0.92 s have passed since the label showed, counting one polling step, so the page
    // must still be up. The next 0.6 s pass the one-second mark and leave about half a second for
    // the dismissal.
    advance(0.9);
    EXPECT_TRUE(page->isPresented());
    EXPECT_EQ(finished, 0);
    advance(0.6);
    EXPECT_FALSE(page->isPresented());
    EXPECT_EQ(finished, 1);
    // The block has to find the page already dismissed, so that it can present something else from
    // the screen below.
    EXPECT_FALSE(presentedAtFinish);
}

// show leaves the block unset here, so this covers the path on which the page closes with nothing
// to call.
TEST_F(VeskRegenerateProgress, WithoutABlockItClosesAlike) {
    auto page = show(nullptr);
    runRing(*page);
    advance(1.5);
    EXPECT_FALSE(page->isPresented());
}

// One screen and the distances expected on it. The narrow profile has its own smaller gaps and
// label width, which means that scaling the wide values by the width factor would not give the
// right places.
struct ProgressScreen {
    const char* profile;
    const char* language;
    double pictureGap, ringGap, doneWidth;  // before the width factor
};

class VeskRegenerateProgressScreens : public VeskRegenerateProgress,
                                      public ::testing::WithParamInterface<ProgressScreen> {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the base SetUp already finds the
    // chosen profile.
    VeskRegenerateProgressScreens() { useProfile(GetParam().profile); }
};

TEST_P(VeskRegenerateProgressScreens, PlaceTheCoachTheRingAndTheDoneLabel) {
    // The language is set before the page is made, so its texts and direction come from it.
    setAppLanguage(GetParam().language);
    auto page = show(nullptr);
    const double f = VeskScreen::aspect375();
    // Converts to window coordinates, because the views compared may have different parents.
    auto frame = [](const platform::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
    const auto coach = frame(*page->iconImageView());
    const auto title = frame(*page->titleLabel());
    const auto ring = frame(*page->circleView());
    EXPECT_NEAR(coach.minY(), VeskScreen::statusBarHeight() + GetParam().pictureGap * f, 0.5);
    EXPECT_NEAR(coach.width(), 68 * f, 0.5);
    EXPECT_NEAR(ring.minY(), title.maxY() + GetParam().ringGap * f, 0.5);
    EXPECT_NEAR(ring.width(), 230 * f, 0.5);
    EXPECT_NEAR(ring.midX(), VeskScreen::width() / 2, 0.5);
    const auto wait = frame(*page->waitLabel());
    EXPECT_NEAR(wait.maxY(), VeskScreen::height() - 20 * f - VeskScreen::bottomSafeHeight(), 0.5);
    // The wait label is placed from the bottom and the ring from the top, so on a short screen
    // they could meet; this checks that they don't.
    EXPECT_GT(wait.minY(), ring.maxY());
    // Four seconds is less than the shortest ring time accepted above, so the first picture shows
    // an unfinished ring.
    advance(4);
    keepPNG(std::string("regenerate-progress-") + GetParam().language + "-" + GetParam().profile);
    runRing(*page);
    // The label has only just been shown, so a layout pass comes before its frame is read.
    window()->layoutIfNeeded();
    const auto done = frame(*page->doneLabel());
    EXPECT_NEAR(done.width(), GetParam().doneWidth * f, 0.5);
    EXPECT_NEAR(done.midX(), ring.midX(), 0.5);
    EXPECT_NEAR(done.midY(), ring.midY(), 0.5);
    keepPNG(std::string("regenerate-progress-done-") + GetParam().language + "-" + GetParam().profile);
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskRegenerateProgressScreens,
                         ::testing::Values(ProgressScreen{"phone-375", "en", 77, 60, 150},
                                           ProgressScreen{"phone-375", "ar", 77, 60, 150},
                                           ProgressScreen{"phone-320x568", "en", 30, 30, 135}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "en_phone-320x568" becomes "en_phone_320x568".
                             std::string name = std::string(info.param.language) + "_" + info.param.profile;
                             for (auto& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
