/*
 * Checks the helpers that round corners, add shadows and add gradients by looking at the layer
 * state they leave behind. Corner and shadow helpers both set the view's clipping, so the order in
 * which they are called decides the result. Gradient layers gather on the view with each call.
 */
#include "app/Tool/VeskViewAppearance.h"

#include <gtest/gtest.h>

#include "platform/ui/GradientLayer.h"
#include "platform/ui/ShapeLayer.h"

namespace {

using namespace VeskAppearance;
using platform::Rect;
using platform::View;

TEST(VeskViewAppearance, AllCornersUseTheCornerRadiusAndASubsetAMask) {
    View all(Rect(0, 0, 100, 40));
    layer_roundingCorners(all, platform::kAllCorners, {8, 8});
    // With all corners chosen the layer's own radius does the work and no mask is made.
    EXPECT_EQ(all.layer().mask(), nullptr);
    EXPECT_DOUBLE_EQ(all.layer().cornerRadius(), 8);
    EXPECT_TRUE(all.clipsToBounds());

    View top(Rect(0, 0, 100, 40));
    layer_roundingCorners(top, platform::kCornerTopLeft | platform::kCornerTopRight, {8, 8});
    auto mask = std::dynamic_pointer_cast<platform::ShapeLayer>(top.layer().mask());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->frame(), Rect(0, 0, 100, 40));
    EXPECT_DOUBLE_EQ(top.layer().cornerRadius(), 0);
    // A bottom corner stays square, a top one is cut.
    EXPECT_TRUE(mask->path()->contains({99.5, 39.5}));
    EXPECT_FALSE(mask->path()->contains({0.5, 0.5}));
}

TEST(VeskViewAppearance, ShadowAfterCornerRadiusTurnsClippingOff) {
    View view(Rect(0, 0, 50, 50));
    setCornerRadius(view, 12);
    EXPECT_TRUE(view.clipsToBounds());
    // A shadow lies outside the bounds and clipping would cut it off, so this call undoes the
    // clipping but keeps the radius of 12.
    addShadowWithColor(view, platform::Color::blackColor(), 6, {0, 2}, 0.3);
    EXPECT_FALSE(view.clipsToBounds());
    EXPECT_DOUBLE_EQ(view.layer().cornerRadius(), 12);
    EXPECT_DOUBLE_EQ(view.layer().shadowOpacity(), 0.3);
    EXPECT_EQ(view.layer().shadowOffset(), platform::Size(0, 2));
}

TEST(VeskViewAppearance, GradientsAddALayerPerCallAndUnknownCodesRunTopToBottom) {
    View view(Rect(0, 0, 80, 30));
    auto unknown = addGradientWithStartColor(view, platform::Color::whiteColor(), platform::Color::blackColor(), 9);
    EXPECT_EQ(unknown->startPoint(), platform::Point(0.5, 0));
    EXPECT_EQ(unknown->endPoint(), platform::Point(0.5, 1));
    EXPECT_EQ(unknown->frame(), Rect(0, 0, 80, 30));
    // Points are in unit coordinates, so code 3 runs from x = 1 to x = 0 at half height.
    auto rightToLeft = addGradientWithStartColor(view, platform::Color::whiteColor(), platform::Color::blackColor(), 3);
    EXPECT_EQ(rightToLeft->startPoint(), platform::Point(1, 0.5));
    EXPECT_EQ(rightToLeft->endPoint(), platform::Point(0, 0.5));
    // The second call adds to the first gradient and does not replace it.
    ASSERT_EQ(view.layer().sublayers().size(), 2u);
    EXPECT_EQ(view.layer().sublayers().back(), rightToLeft);
}

}  // namespace
