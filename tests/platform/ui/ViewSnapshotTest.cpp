// A window's picture as it stands, at the screen's scale, the base of a frosted cover once blurred.
#include <gtest/gtest.h>

#include "platform/ui/ViewSnapshot.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

class ViewSnapshotTest : public testsupport::UiDriverFixture {};

TEST_F(ViewSnapshotTest, TheWindowsPictureShowsItsViewsAtTheScreenScaleAndBlursDarker) {
    auto red = std::make_shared<View>(Rect(0, 0, 100, 100));
    red->setBackgroundColor(Color::redColor());
    root()->addSubview(red);
    auto picture = snapshotView(*window());
    ASSERT_NE(picture, nullptr);
    EXPECT_DOUBLE_EQ(picture->size().width, window()->bounds().width());
    EXPECT_EQ(picture->pixelWidth(), static_cast<int>(window()->bounds().width() * screen()->scale()));
    EXPECT_EQ(picture->pixelAtPoint(Point(50, 50)).r, 255);
    EXPECT_EQ(picture->pixelAtPoint(Point(200, 300)).g, 255);  // the white root

    auto frosted = picture->blurred(10, Color::white(0, 0.2));
    auto inside = frosted->pixelAtPoint(Point(50, 50));
    EXPECT_LT(inside.r, 255);  // darkened by the tint
    EXPECT_GT(frosted->pixelAtPoint(Point(104, 50)).g, 0);  // and spread across the edge
    EXPECT_LT(frosted->pixelAtPoint(Point(104, 50)).g, 230);
}

}  // namespace
