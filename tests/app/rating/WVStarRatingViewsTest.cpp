// The star control (the finger's last position decides, mirrored in right-to-left) and the fewer-star page's
// reasons.
#include <gtest/gtest.h>

#include <vector>

#include "app/rating/WVStarRateTool.h"
#include "app/rating/WVStarRatingFeedbackView.h"
#include "app/rating/WVStarRatingView.h"
#include "tests/app/rating/WVStarRateFixture.h"

using namespace platform;

namespace {

// Keeps each reported index in order, so a test can check the number of reports as well as their
// values.
struct Report : WVStarRatingViewDelegate {
    std::vector<int64_t> indices;
    void starRatingView(WVStarRatingView&, int64_t index) override { indices.push_back(index); }
};

struct Lift {
    const char* language;
    double fromX;  // where the finger goes down, in the control
    double toX;    // where it is lifted
    int64_t index;
};

// The language is part of each row because the row of stars is mirrored in right-to-left
// languages.
class WVStarRatingLift : public WVStarRateFixture, public ::testing::WithParamInterface<Lift> {};

TEST_P(WVStarRatingLift, TheStarWhereTheFingerIsLiftedIsChosenWithinTheRow) {
    const auto& c = GetParam();
    setAppLanguage(c.language);
    // The control spans 51 to 324 on the 375 wide root, so its margins are equal. The touches at
    // height 330 run through its middle.
    auto stars = std::make_shared<WVStarRatingView>(Rect(51, 300, 273, 60));
    auto report = std::make_shared<Report>();
    stars->setDelegate(report);
    root()->addSubview(stars);
    drain();
    // The rows give positions within the control, so its left edge of 51 is added. A lift at 300
    // lands at 351, past the right edge of 324, and must still choose an end star.
    driver().drag(Point(51 + c.fromX, 330), Point(51 + c.toX, 330));
    advance(0.1);
    EXPECT_EQ(stars->rating(), c.index);
    EXPECT_EQ(report->indices, std::vector<int64_t>{c.index});
    // The chosen star and those before it are selected, the rest are not.
    for (int64_t i = 0; i < 5; ++i) EXPECT_EQ(stars->stars()[static_cast<size_t>(i)]->isSelected(), i <= c.index) << i;
}

// A fifth of the width is 54.6, so a lift at 120 falls in the third fifth, index 2. In Arabic the
// count runs from the right: 230 is 43 from that end, in the first fifth, index 0.
INSTANTIATE_TEST_SUITE_P(
    Fingers, WVStarRatingLift,
    ::testing::Values(Lift{"en", 100, 300, 4},   // lifted beyond the fifth star
                      Lift{"en", 100, -40, 0},   // beyond the first
                      Lift{"en", 250, 120, 2},   // dragged along: only the end counts
                      Lift{"ar", 100, 300, 0},   // right to left: the right end is the first star
                      Lift{"ar", 100, -40, 4},
                      Lift{"ar", 20, 230, 0}));

TEST_F(WVStarRateFixture, LiftingOnTheChosenStarBouncesAgainAndReportsNothing) {
    auto stars = std::make_shared<WVStarRatingView>(Rect(51, 300, 273, 60));
    auto report = std::make_shared<Report>();
    stars->setDelegate(report);
    root()->addSubview(stars);
    drain();
    ASSERT_TRUE(driver().tap(Point(51 + 130, 330)));
    // The first bounce must have ended; otherwise the animation found after the second tap could
    // still be the old one.
    advance(0.6);
    EXPECT_EQ(report->indices, std::vector<int64_t>{2});
    EXPECT_EQ(stars->stars()[2]->layer().animationForKey(WVStarRatingView::kBounceKey), nullptr);  // over
    // A different point on the same star: 130 and 110 both lie between 109.2 and 163.8. The report
    // list must stay at one entry, yet the stars up to the chosen one bounce again.
    ASSERT_TRUE(driver().tap(Point(51 + 110, 330)));
    EXPECT_EQ(report->indices, std::vector<int64_t>{2});
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(stars->stars()[i]->layer().animationForKey(WVStarRatingView::kBounceKey) != nullptr, i <= 2) << i;
    }
}

TEST_F(WVStarRateFixture, SubmitIsEnabledWhileAReasonIsTickedAndSendsTheTickedNumbers) {
    // The page is made with no height and has to set its own; the last check compares it with the
    // bottom of the contact button.
    auto page = std::make_shared<WVStarRatingFeedbackView>(Rect(0, 20, 375, 0));
    std::vector<std::pair<int64_t, std::string>> done;
    page->setFeedbackDone([&](int64_t type, const std::string& text) { done.emplace_back(type, text); });
    root()->addSubview(page);
    drain();
    auto tapRow = [&](int r) {
        // Reasons are numbered from 1 and the buttons from 0. The assertion inside the lambda ends
        // only the lambda, not the test.
        ASSERT_TRUE(driver().tap(page->reasonButtons()[static_cast<size_t>(r - 1)]));
        advance(1.1);  // past the buttons' repeat guard
    };
    EXPECT_FALSE(page->submitButton()->isEnabled());
    tapRow(3);
    EXPECT_TRUE(page->submitButton()->isEnabled());
    tapRow(3);
    EXPECT_FALSE(page->submitButton()->isEnabled());  // the last one unticked
    // Ticked in the order 5, 2, 4 but sent as "2,4,5,": ascending, with a comma after each number.
    for (int r : {5, 2, 4}) tapRow(r);
    ASSERT_TRUE(driver().tap(page->submitButton()));
    // The contact button reports type 1 with an empty text although reasons are ticked, while
    // submit reports type 0 with the numbers.
    ASSERT_TRUE(driver().tap(page->contactButton()));
    EXPECT_EQ(done, (std::vector<std::pair<int64_t, std::string>>{{0, "2,4,5,"}, {1, ""}}));
    EXPECT_EQ(page->checkBoxes()[1]->image(), WVStarRateTool::wv_starRateImageNamed("rating_feedback_select"));

    page->refreshReasonBtn();
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_EQ(page->reasonsText(), "");
    EXPECT_EQ(page->checkBoxes()[1]->image(), WVStarRateTool::wv_starRateImageNamed("rating_feedback_unselect"));
    EXPECT_EQ(page->frame().height(), page->contactButton()->frame().maxY());
}

}  // namespace
