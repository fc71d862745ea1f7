/*
 * Checks the frame helpers that move or resize a view by one edge, by its centre or by its leading
 * and trailing sides. Leading and trailing depend on the app language and on the superview's
 * width, so those tests set the language first.
 */
#include "app/Tool/VeskViewFrame.h"

#include <gtest/gtest.h>

#include "tests/app/Tool/VeskLanguageScope.h"

namespace {

using namespace VeskFrame;
using platform::Rect;
using platform::View;

TEST(VeskViewFrame, FarEdgeSettersMoveTheViewAndKeepItsSize) {
    View view(Rect(5, 6, 30, 20));
    setRight(view, 100);
    // The right edge at 100 less the width of 30 gives x = 70.
    EXPECT_EQ(view.frame(), Rect(70, 6, 30, 20));
    setBottom(view, 50);
    EXPECT_EQ(view.frame(), Rect(70, 30, 30, 20));
    EXPECT_DOUBLE_EQ(right(view), 100);
    EXPECT_DOUBLE_EQ(bottom(view), 50);
    setWidth(view, 10);
    setCenterY(view, 0);
    // A centre at 0 with a height of 20 puts the top at -10.
    EXPECT_EQ(view.frame(), Rect(70, -10, 10, 20));
}

TEST(VeskViewFrame, QnCenterIsTheCentreOfTheOwnBounds) {
    View view(Rect(50, 50, 20, 10));
    EXPECT_EQ(qn_center(view), platform::Point(10, 5));
    setQn_center(view, {100, 100});
    // The setter takes superview coordinates: 100 - 10 = 90 and 100 - 5 = 95.
    EXPECT_EQ(view.frame(), Rect(90, 95, 20, 10));
}

TEST(VeskViewFrame, LeadingAndTrailingMirrorAgainstTheSuperviewInArabic) {
    VeskLanguageScope language("ar");
    auto superview = std::make_shared<View>(Rect(0, 0, 375, 100));
    auto view = std::make_shared<View>(Rect(0, 0, 40, 10));
    superview->addSubview(view);

    setLeading(*view, 16);
    // Measured from the superview's right edge: 375 - 16 - 40 = 319.
    EXPECT_DOUBLE_EQ(view->frame().origin.x, 319);
    EXPECT_DOUBLE_EQ(leading(*view), 16);
    EXPECT_DOUBLE_EQ(trailing(*view), 56);

    setTrailing(*view, 100);
    // The trailing edge is the left one here: 375 - 100 = 275.
    EXPECT_DOUBLE_EQ(view->frame().origin.x, 275);
    EXPECT_DOUBLE_EQ(trailing(*view), 100);

    // The same calls in English are plain left and right.
    VeskLanguageScope::set("en");
    setLeading(*view, 16);
    EXPECT_DOUBLE_EQ(view->frame().origin.x, 16);
    EXPECT_DOUBLE_EQ(trailing(*view), 56);
    setTrailing(*view, 100);
    EXPECT_DOUBLE_EQ(view->frame().origin.x, 60);
}

TEST(VeskViewFrame, LeadingWithoutASuperviewIsLeftInArabicToo) {
    VeskLanguageScope language("ar");
    View view(Rect(0, 0, 40, 10));
    // With no superview there is no width to mirror against.
    setLeading(view, 16);
    EXPECT_DOUBLE_EQ(view.frame().origin.x, 16);
    EXPECT_DOUBLE_EQ(leading(view), 16);
    EXPECT_DOUBLE_EQ(trailing(view), 56);
}

}  // namespace
