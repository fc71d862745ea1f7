// The driver's touches reach gesture recognisers the way the mouse's do.
#include <gtest/gtest.h>

#include "platform/host/TestDriver.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/support/UiDriverFixture.h"

namespace {

using namespace platform;

class GesturesThroughTheDriver : public testsupport::UiDriverFixture {
protected:
    // The base SetUp has to come first, since root() is used a few lines further down.
    void SetUp() override {
        UiDriverFixture::SetUp();
        // Covers y 100 to 500, so the drag from y 200 to y 320 starts and ends inside it.
        pad = std::make_shared<View>(Rect{0, 100, 375, 400});
        pad->setAccessibilityIdentifier("pad");
        root()->addSubview(pad);
    }
    // The callback appends to the caller's vector by reference, so no touch may reach the pad once
    // that vector is out of scope.
    template <class G>
    std::shared_ptr<G> add(std::vector<GestureRecognizerState>& states) {
        auto g = std::make_shared<G>([&states](GestureRecognizer& r) { states.push_back(r.state()); });
        pad->addGestureRecognizer(g);
        return g;
    }
    ViewPtr pad;
};

TEST_F(GesturesThroughTheDriver, TapsDoubleTapsLongPressesAndPansAreRecognised) {
    std::vector<GestureRecognizerState> taps, doubles, presses, pans;
    auto single = add<TapGestureRecognizer>(taps);
    auto twice = add<TapGestureRecognizer>(doubles);
    twice->setNumberOfTapsRequired(2);
    // Holds each single tap back until the double tap has failed. Without it the first tap would
    // be recorded at once and the check for an empty list would fail.
    single->requireGestureRecognizerToFail(twice);
    add<LongPressGestureRecognizer>(presses);
    auto pan = add<PanGestureRecognizer>(pans);
    Point translation;
    pan->addTarget([&](GestureRecognizer&) { translation = pan->translationInView(pad.get()); });

    ASSERT_TRUE(driver().tap(ViewQuery::identifier("pad")));
    EXPECT_TRUE(taps.empty()) << "the single tap waits for the double tap to fail";
    // Half a second without a second tap lets the double tap fail, which releases the waiting
    // single tap.
    driver().advance(0.5);
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_TRUE(presses.empty()) << "a tap is no long press";

    driver().tap(ViewQuery::identifier("pad"));
    driver().advance(0.1);
    driver().tap(ViewQuery::identifier("pad"));
    EXPECT_EQ(doubles.size(), 1u) << "two taps 0.1 s apart are a double tap";
    EXPECT_EQ(taps.size(), 1u);
    driver().advance(1);

    // Only the first and last states are checked, so states in between are allowed.
    ASSERT_TRUE(driver().longPress(ViewQuery::identifier("pad"), 0.8));
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.front(), GestureRecognizerState::Began);
    EXPECT_EQ(presses.back(), GestureRecognizerState::Ended);

    // The target runs again at each report, so translation ends at the whole way: 320 - 200 = 120
    // down, 0 across.
    driver().drag({100, 200}, {100, 320}, 0.3);
    ASSERT_FALSE(pans.empty());
    EXPECT_EQ(pans.front(), GestureRecognizerState::Began);
    EXPECT_EQ(pans.back(), GestureRecognizerState::Ended);
    EXPECT_EQ(translation, Point(0, 120));
}

}  // namespace
