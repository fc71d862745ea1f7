#include <gtest/gtest.h>

#include <numbers>

#include "platform/graphics/Path.h"

using platform::FillRule;
using platform::Path;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

constexpr double kPi = std::numbers::pi;

void expectPointNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

// Twice the signed area of the path's end points: positive when the outline runs clockwise on screen.
double orientation(const Path& p) {
    double sum = 0;
    std::vector<Point> pts;
    for (const PathElement& e : p.elements()) {
        if (e.type == PathElement::Type::Close) continue;
        pts.push_back(e.type == PathElement::Type::CurveTo ? e.points[2] : e.points[0]);
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point &a = pts[i], &b = pts[(i + 1) % pts.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

}  // namespace

TEST(Path, ShapesRunClockwiseAndReversingTurnsThemAround) {
    for (const Path& shape : {Path::rect(Rect(0, 0, 10, 5)), Path::oval(Rect(0, 0, 10, 5)),
                              Path::roundedRect(Rect(0, 0, 10, 5), 2), Path::circle(Point(5, 5), 4)}) {
        EXPECT_GT(orientation(shape), 0);
        Path back = shape.reversed();
        EXPECT_LT(orientation(back), 0);
        EXPECT_EQ(back.elements().back().type, PathElement::Type::Close);
        EXPECT_EQ(back.reversed().bounds(), shape.bounds());
    }
    Path r = Path::rect(Rect(1, 2, 3, 4));
    expectPointNear(r.elements()[0].points[0], Point(1, 2));
    expectPointNear(r.reversed().elements()[0].points[0], Point(1, 6));  // from the rectangle's last corner
}

TEST(Path, ArcsRunClockwiseWithGrowingAngles) {
    // A circle clockwise from the top, as progress rings draw it.
    Path ring;
    ring.addArc(Point(50, 50), 10, -kPi / 2, 3 * kPi / 2, true);
    expectPointNear(ring.elements().front().points[0], Point(50, 40));
    expectPointNear(ring.currentPoint(), Point(50, 40));
    EXPECT_EQ(ring.elements().size(), 5u);                    // move + four quarter curves
    expectPointNear(ring.elements()[1].points[2], Point(60, 50));  // a quarter turn clockwise ends on the right

    // Anticlockwise from the top, a quarter turn ends on the left …
    Path back;
    back.addArc(Point(50, 50), 10, -kPi / 2, -kPi, false);
    expectPointNear(back.currentPoint(), Point(40, 50));
    EXPECT_EQ(back.elements().size(), 2u);
    // … and an end angle on the clockwise side is reached the long way round.
    Path longWay;
    longWay.addArc(Point(50, 50), 10, -kPi / 2, 0, false);
    expectPointNear(longWay.currentPoint(), Point(60, 50));
    EXPECT_EQ(longWay.elements().size(), 4u);

    // With a current point, a line joins it to the arc's start.
    Path joined;
    joined.moveTo(Point(0, 0));
    joined.addArc(Point(50, 50), 10, 0, kPi / 2, true);
    EXPECT_EQ(joined.elements()[1].type, PathElement::Type::LineTo);
    expectPointNear(joined.currentPoint(), Point(50, 60));
}

TEST(Path, RoundedCornersClampAndFollowTheCornerSet) {
    using namespace platform;
    Path top = Path::roundedRect(Rect(0, 0, 100, 50), kCornerTopLeft | kCornerTopRight, Size(16, 16));
    EXPECT_FALSE(top.contains(Point(1, 1)));
    EXPECT_FALSE(top.contains(Point(98.5, 1.5)));
    EXPECT_TRUE(top.contains(Point(1, 49)));
    EXPECT_TRUE(top.contains(Point(99, 49)));
    // Radii beyond half the sides are cut to them: the shape stays inside its rectangle.
    Path big = Path::roundedRect(Rect(0, 0, 20, 10), kAllCorners, Size(100, 100));
    Rect box = big.bounds();
    EXPECT_NEAR(box.minX(), 0, 1e-9);
    EXPECT_NEAR(box.minY(), 0, 1e-9);
    EXPECT_NEAR(box.maxX(), 20, 1e-9);
    EXPECT_NEAR(box.maxY(), 10, 1e-9);
    EXPECT_TRUE(big.contains(Point(10, 5)));
}

TEST(Path, ContainsByFillRuleAndCurrentPointAfterClose) {
    Path donut = Path::oval(Rect(0, 0, 20, 20));
    donut.appendOval(Rect(5, 5, 10, 10));
    EXPECT_TRUE(donut.contains(Point(10, 10), FillRule::NonZero));
    EXPECT_FALSE(donut.contains(Point(10, 10), FillRule::EvenOdd));
    EXPECT_TRUE(donut.contains(Point(2.5, 10), FillRule::EvenOdd));

    Path p;
    p.moveTo(Point(1, 1));
    p.lineTo(Point(5, 1));
    p.close();
    expectPointNear(p.currentPoint(), Point(1, 1));
    p.lineTo(Point(1, 5));  // continues from the closed subpath's start
    Path rev = p.reversed();
    expectPointNear(rev.currentPoint(), Point(1, 1));

    Path q;
    q.quadCurveTo(Point(5, 0), Point(10, 10));  // no current point: starts at the control point
    EXPECT_EQ(q.elements()[0].type, PathElement::Type::MoveTo);
    EXPECT_TRUE(Path().bounds().isNull());
    EXPECT_FALSE(Path().contains(Point(0, 0)));
}
