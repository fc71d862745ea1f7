/*
 * Checks that pictures drawn from views have the right size, scale and colour. Whole-view pictures
 * take the screen's scale, while a picture of a chosen frame is made at scale one from a scroll
 * view's content.
 */
#include "app/Tool/VeskViewSnapshot.h"

#include <gtest/gtest.h>

#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ScrollView.h"

namespace {

using platform::Rect;

TEST(VeskViewSnapshot, PicturesTakeTheirSizeAndScale) {
    platform::View view(Rect(10, 10, 40, 20));
    view.setBackgroundColor(platform::Color::redColor());
    auto shot = VeskViewSnapshot::snapshot(view);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), platform::Size(40, 20));
    EXPECT_DOUBLE_EQ(shot->scale(), VeskScreen::scale());
    EXPECT_EQ(shot->pixelAtPoint({20, 10}), (platform::RGBA8{255, 0, 0, 255}));
    EXPECT_EQ(VeskImage::imageFromView(view)->size(), platform::Size(40, 20));
    EXPECT_EQ(VeskViewSnapshot::toImageWithSize(view, {10, 10})->size(), platform::Size(10, 10));
    EXPECT_EQ(VeskViewSnapshot::vesk_toImage(view)->size(), platform::Size(40, 20));
    // A view with no width has nothing to draw, so the answer is null and not an empty image.
    EXPECT_EQ(VeskViewSnapshot::snapshot(platform::View(Rect(0, 0, 0, 10))), nullptr);
}

TEST(VeskViewSnapshot, AFramePictureIsCutFromTheWholeContentAtScaleOne) {
    platform::ScrollView scroll(Rect(0, 0, 100, 100));
    scroll.setContentSize({100, 300});
    // The frame covers y 150 to 250, below the visible 0 to 100, so it has to come from the whole
    // content.
    auto piece = VeskViewSnapshot::snapshotWithFrame(scroll, Rect(0, 150, 50, 100));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->pixelWidth(), 50);
    EXPECT_EQ(piece->pixelHeight(), 100);
    EXPECT_DOUBLE_EQ(piece->scale(), 1);
}

}  // namespace
