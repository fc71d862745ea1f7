#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/graphics/Geometry.h"

using platform::AffineTransform;
using platform::DirectionalEdgeInsets;
using platform::EdgeInsets;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::Transform3D;

namespace {

void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

}  // namespace

TEST(Rect, AccessorsReadTheStandardizedRectangle) {
    Rect r(10, 20, -4, 6);
    EXPECT_EQ(r.minX(), 6);
    EXPECT_EQ(r.midX(), 8);
    EXPECT_EQ(r.maxX(), 10);
    EXPECT_EQ(r.minY(), 20);
    EXPECT_EQ(r.midY(), 23);
    EXPECT_EQ(r.maxY(), 26);
    EXPECT_EQ(r.width(), 4);
    EXPECT_EQ(r.standardized(), Rect(6, 20, 4, 6));
}

TEST(Rect, ContainsIsHalfOpen) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(Point(0, 0)));
    EXPECT_TRUE(r.contains(Point(9.999, 5)));
    EXPECT_FALSE(r.contains(Point(10, 5)));
    EXPECT_FALSE(r.contains(Point(5, 10)));
    EXPECT_TRUE(r.contains(Rect(0, 0, 10, 10)));
    EXPECT_FALSE(r.contains(Rect(1, 1, 10, 1)));
    EXPECT_FALSE(Rect::null().contains(Point(0, 0)));
}

TEST(Rect, IntersectionAndUnionHandleDisjointAndNullRectangles) {
    Rect a(0, 0, 10, 10), b(5, 5, 10, 10), far(20, 20, 1, 1);
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    EXPECT_TRUE(a.intersects(b));
    EXPECT_TRUE(a.intersection(far).isNull());
    EXPECT_FALSE(a.intersects(far));
    // Touching edges meet in a line, which is no shared area.
    EXPECT_FALSE(a.intersects(Rect(10, 0, 5, 5)));
    EXPECT_EQ(a.unionWith(b), Rect(0, 0, 15, 15));
    EXPECT_EQ(a.unionWith(Rect::null()), a);
    EXPECT_EQ(Rect::null().unionWith(a), a);
    EXPECT_TRUE(Rect::null().isEmpty());
}

TEST(Rect, InsetOffsetAndIntegral) {
    Rect r(10, 10, 20, 8);
    EXPECT_EQ(r.insetBy(2, 1), Rect(12, 11, 16, 6));
    EXPECT_EQ(r.insetBy(-2, -2), Rect(8, 8, 24, 12));
    EXPECT_TRUE(r.insetBy(11, 0).isNull());
    EXPECT_EQ(r.inset(EdgeInsets(1, 2, 3, 4)), Rect(12, 11, 14, 4));
    EXPECT_EQ(r.offsetBy(-10, 5), Rect(0, 15, 20, 8));
    EXPECT_TRUE(Rect::null().offsetBy(1, 1).isNull());
    EXPECT_EQ(Rect(0.5, -0.5, 1.2, 1.0).integral(), Rect(0, -1, 2, 2));
}

TEST(EdgeInsets, DirectionalInsetsFollowTheLayoutDirection) {
    DirectionalEdgeInsets d(1, 10, 2, 0);
    EXPECT_EQ(d.edgeInsets(false), EdgeInsets(1, 10, 2, 0));
    EXPECT_EQ(d.edgeInsets(true), EdgeInsets(1, 0, 2, 10));
    EXPECT_EQ(EdgeInsets(1, 10, 2, 0).mirrored(), EdgeInsets(1, 0, 2, 10));
}

TEST(AffineTransform, OperationsApplyBeforeTheReceiver) {
    // Translate then rotate a quarter turn: the translation is applied first, in rotated space.
    auto t = AffineTransform::makeRotation(std::numbers::pi / 2).translated(10, 0);
    expectNear(t.apply(Point(0, 0)), Point(0, 10));
    // A positive quarter turn moves +x onto +y (clockwise with y pointing down).
    expectNear(AffineTransform::makeRotation(std::numbers::pi / 2).apply(Point(1, 0)), Point(0, 1));
    auto c = AffineTransform::concat(AffineTransform::makeScale(2, 3), AffineTransform::makeTranslation(1, 1));
    expectNear(c.apply(Point(1, 1)), Point(3, 4));
    auto inv = c.inverted();
    expectNear(inv.apply(c.apply(Point(7, -2))), Point(7, -2));
    EXPECT_EQ(AffineTransform::makeScale(0, 0).inverted(), AffineTransform::makeScale(0, 0));
    Rect box = AffineTransform::makeRotation(std::numbers::pi / 4).apply(Rect(0, 0, 2, 2));
    EXPECT_NEAR(box.width(), 2 * std::sqrt(2.0), 1e-9);
}

TEST(Transform3D, RotationAboutZMatchesTheAffineRotation) {
    double angle = 0.7;
    auto t3 = Transform3D::makeRotation(angle, 0, 0, 1);
    EXPECT_TRUE(t3.isAffine());
    auto a = t3.affine();
    auto ref = AffineTransform::makeRotation(angle);
    EXPECT_NEAR(a.a, ref.a, 1e-12);
    EXPECT_NEAR(a.b, ref.b, 1e-12);
    EXPECT_NEAR(a.c, ref.c, 1e-12);
    EXPECT_NEAR(a.d, ref.d, 1e-12);
    EXPECT_FALSE(Transform3D::makeRotation(angle, 1, 0, 0).isAffine());
    EXPECT_TRUE(Transform3D::makeRotation(angle, 0, 0, 0).isIdentity());
    // Composition order matches the 2D transforms.
    auto chain = Transform3D::makeScale(2, 2, 1).translated(5, 0, 0);
    auto chain2d = AffineTransform::makeScale(2, 2).translated(5, 0);
    EXPECT_EQ(chain.affine(), chain2d);
    EXPECT_EQ(Transform3D::makeAffine(chain2d), chain);
}
