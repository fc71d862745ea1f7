// The stepped slider under the frequency dial, headless on the manual clock: stops, taps, drags, releases,
// the begin rules of its recognisers and the impact on a stop.
#include <gtest/gtest.h>

#include "app/Guide/View/VeskSteperSliderView.h"
#include "platform/ui/ImpactFeedbackGenerator.h"
#include "app/Tool/RBInternationalHandler.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

// Drives the slider with taps, drags and direct selectIndex() calls, and compares the thumb's
// place with what the recording owner was told. Moves arrive as fractional stop positions, such as
// 1.6, while a selection arrives as a whole index from 0 to 3. show() sets the language and view
// direction before the slider is made, then lets enough time pass for its stops to be built.
// Expected places come from stopCentre(), and at() turns slider coordinates into the window
// coordinates the driver needs.
class RecordingSliderOwner : public VeskSteperSliderViewDelegate {
public:
    void steperSliderViewDidMove(double position) override { moves.push_back(position); }
    void steperSliderViewDidSelectIndex(int64_t index) override { selected.push_back(index); }
    std::vector<double> moves;
    std::vector<int64_t> selected;
};

class GuideSlider : public AppShellFixture {
protected:
    static constexpr double kWidth = 300;
    // The thumb is 55 points wide, so its centre can travel 300 - 55 = 245 points. Three intervals
    // of about 81.67 put the stops at 27.5, 109.17, 190.83 and 272.5.
    static constexpr double kInterval = (kWidth - 55) / 3;

    void TearDown() override {
        slider_.reset();
        AppShellFixture::TearDown();
    }
    void show(const std::string& language = "en", bool built = true) {
        setAppLanguage(language);
        RBInternationalHandler::applyViewDirection();
        platform::ImpactFeedbackGenerator::resetForTesting();
        slider_ = VeskSteperSliderView::make({20, 300, kWidth, 44});
        slider_->setDelegate(owner_);
        testsupport::UiDriverFixture::root()->addSubview(slider_);
        // The stops are built a moment after the slider is made. Passing built = false leaves the
        // slider in the state before that.
        if (built) advance(0.15);
    }
    // A point of the slider in window coordinates.
    platform::Point at(double x, double y = 22) const { return slider_->convertPointToView({x, y}, nullptr); }
    double stopCentre(int64_t i) const { return 27.5 + kInterval * static_cast<double>(i); }
    double thumbCentre() const { return slider_->sliderImageView()->frame().midX(); }
    size_t impacts() const { return platform::ImpactFeedbackGenerator::impactCount(platform::ImpactFeedbackStyle::Medium); }

    std::shared_ptr<RecordingSliderOwner> owner_ = std::make_shared<RecordingSliderOwner>();
    std::shared_ptr<VeskSteperSliderView> slider_;
};

TEST_F(GuideSlider, BuildsFourStopsAtFixedOffsetsWithTheThumbOnTheFirst) {
    show();
    ASSERT_EQ(slider_->items().size(), 4u);
    for (int64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(slider_->items()[i]->tag(), 1000 + i);
        EXPECT_NEAR(slider_->items()[i]->frame().midX(), stopCentre(i), 1e-9);
    }
    EXPECT_NEAR(thumbCentre(), stopCentre(0), 1e-9);
}

struct ReleaseCase {
    double past;  // intervals past stop 1
    int64_t stop;
};

class GuideSliderRelease : public GuideSlider, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(GuideSliderRelease, ARoundsHalfAwayFromZero) {
    show();
    slider_->selectIndex(1, false);
    // Drops whatever the set-up selection reported, so that the comparison below sees the release
    // alone and proves it reports exactly once.
    owner_->selected.clear();
    const double from = stopCentre(1);
    driver().drag(at(from), at(from + GetParam().past * kInterval));
    advance(0.3);
    ASSERT_FALSE(owner_->moves.empty());
    EXPECT_NEAR(owner_->moves.back(), 1 + GetParam().past, 1e-9);
    EXPECT_EQ(owner_->selected, std::vector<int64_t>{GetParam().stop});
    EXPECT_NEAR(thumbCentre(), stopCentre(GetParam().stop), 1e-9);
}

// The half is rounded on the distance moved, not on the position: from stop 1, -0.5 rounds to -1
// and ends on stop 0, while rounding the position 0.5 away from zero would give stop 1. A drag of
// 0.4 falls back to stop 1 and still reports it.
INSTANTIATE_TEST_SUITE_P(Releases, GuideSliderRelease,
                         ::testing::Values(ReleaseCase{0.6, 2}, ReleaseCase{0.5, 2}, ReleaseCase{0.4, 1},
                                           ReleaseCase{-0.5, 0}));

TEST_F(GuideSlider, ATapWithinTwentyPointsOfAStopSelectsItAndOnTheThumbNothing) {
    show();
    // With the stop's centre at 190.83 this is 195.83, so the missed tap lands 30 points past the
    // centre and the accepted one 20 points past it.
    const double square = stopCentre(2) + 5;
    ASSERT_TRUE(driver().tap(at(square + 25)));
    advance(0.5);
    EXPECT_TRUE(owner_->selected.empty()) << "25 points beside the square";
    ASSERT_TRUE(driver().tap(at(stopCentre(0))));
    advance(0.5);
    EXPECT_TRUE(owner_->selected.empty()) << "the thumb itself";
    ASSERT_TRUE(driver().tap(at(square + 15)));
    advance(0.5);
    EXPECT_EQ(owner_->selected, std::vector<int64_t>{2});
    EXPECT_NEAR(thumbCentre(), stopCentre(2), 1e-9);
}

TEST_F(GuideSlider, DragsThatMustNotBeginLeaveTheThumb) {
    show();
    // Starts well away from the thumb, which covers 0 to 55 while it rests on the first stop.
    driver().drag(at(150), at(250));
    // Starts on the thumb but goes 62 points up and only 5 across.
    driver().drag(at(stopCentre(0)), at(stopCentre(0) + 5, -40));
    // Starts on the thumb but pulls left, where the first stop leaves no room.
    driver().drag(at(stopCentre(0) + 10), at(stopCentre(0) - 60));
    advance(0.3);
    EXPECT_TRUE(owner_->moves.empty());
    EXPECT_TRUE(owner_->selected.empty());
    EXPECT_NEAR(thumbCentre(), stopCentre(0), 1e-9);
}

TEST_F(GuideSlider, DraggingPastTheEndKeepsTheThumbThereAndReportsOnlyMoves) {
    show();
    // The finger travels about 3.9 intervals. Once the thumb is held at position 3, the rest of
    // the drag must not repeat that position to the owner.
    driver().drag(at(stopCentre(0)), at(stopCentre(0) + 320));
    advance(0.3);
    ASSERT_FALSE(owner_->moves.empty());
    EXPECT_NEAR(owner_->moves.back(), 3, 1e-9);
    for (size_t i = 1; i < owner_->moves.size(); ++i) EXPECT_NE(owner_->moves[i], owner_->moves[i - 1]);
    EXPECT_EQ(owner_->selected, std::vector<int64_t>{3});
    EXPECT_NEAR(slider_->sliderImageView()->frame().maxX(), kWidth, 1e-9);
}

TEST_F(GuideSlider, SelectIndexPastTheStopsOrBeforeThemDoesNothing) {
    show("en", false);
    // A selection made before the stops exist is dropped, not kept for later: once they are built,
    // the thumb still rests on the first one.
    slider_->selectIndex(2, false);
    EXPECT_TRUE(owner_->selected.empty()) << "no stops yet";
    advance(0.15);
    slider_->selectIndex(4, true);
    advance(0.3);
    EXPECT_TRUE(owner_->selected.empty());
    EXPECT_NEAR(thumbCentre(), stopCentre(0), 1e-9);
}

TEST_F(GuideSlider, OneImpactWhenTheThumbComesToRestOnAStop) {
    show();
    const size_t before = impacts();
    slider_->selectIndex(2, true);
    EXPECT_EQ(impacts(), before) << "only once the animation has finished";
    advance(0.3);
    EXPECT_EQ(impacts(), before + 1);
    // Without animation the thumb is at rest at once, so the impact is counted with no time
    // passing.
    slider_->selectIndex(1, false);
    EXPECT_EQ(impacts(), before + 2);
}

TEST_F(GuideSlider, InArabicRarelyStaysAtTheLeft) {
    show("ar");
    EXPECT_LT(slider_->leftLabel()->frame().midX(), slider_->rightLabel()->frame().midX());
    EXPECT_NEAR(slider_->leftLabel()->frame().midX(), stopCentre(0), 1e-9);
    EXPECT_NEAR(slider_->items()[0]->frame().midX(), stopCentre(0), 1e-9);
}

}  // namespace
