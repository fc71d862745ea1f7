#pragma once
// Path: a vector path of lines and cubic curves in points (the platform's UIBezierPath / CGPath shape).
//
// Shapes run clockwise on screen (y pointing down): rectangles from the top-left corner, ovals from the
// right-hand end of the horizontal axis, rounded rectangles from the end of the top-left corner. With the
// non-zero rule, a shape appended reversed inside another cuts a hole. Arcs are stored as cubic curves.
#include <cstdint>
#include <vector>

#include "platform/graphics/Geometry.h"

namespace platform {

enum class FillRule { NonZero, EvenOdd };

struct PathElement {
    enum class Type { MoveTo, LineTo, CurveTo, Close };
    Type type = Type::MoveTo;
    // MoveTo and LineTo use points[0]; CurveTo uses two control points and then the end point.
    Point points[3];
};

class Path {
public:
    Path() = default;

    static Path rect(const Rect& r);
    // The oval inscribed in the rectangle.
    static Path oval(const Rect& r);
    // A full circle, clockwise from the top (−π/2).
    static Path circle(Point center, double radius);
    // Every corner rounded by the radius, clamped to half the shorter side.
    static Path roundedRect(const Rect& r, double cornerRadius);
    // The given corners rounded by the radii (width across, height down), each clamped to half the side.
    static Path roundedRect(const Rect& r, uint32_t corners, Size radii);

    void moveTo(Point p);
    // Without a current point, a line starts a new subpath there.
    void lineTo(Point p);
    void curveTo(Point control1, Point control2, Point end);
    void quadCurveTo(Point control, Point end);
    // An arc of the circle around the centre from the start to the end angle (radians, 0 along +x). Clockwise
    // on screen is the direction of growing angles; an end angle on the wrong side of the start is moved by
    // whole turns. A line joins the current point to the arc's start, or the arc starts a new subpath.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void close();
    void append(const Path& other);
    void appendRect(const Rect& r) { append(rect(r)); }
    void appendOval(const Rect& r) { append(oval(r)); }
    void removeAll() { elements_.clear(); }

    // The same shape run the other way (each subpath from its end to its start).
    Path reversed() const;
    Path transformed(const AffineTransform& t) const;

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<PathElement>& elements() const { return elements_; }
    // The current point, or (0, 0) with nothing drawn.
    Point currentPoint() const;
    // The box around every point, control points included; null for an empty path.
    Rect bounds() const;
    // Whether the point is inside the filled area.
    bool contains(Point p, FillRule rule = FillRule::NonZero) const;

private:
    bool hasCurrentPoint() const;
    void addArcSegment(Point center, double rx, double ry, double a0, double a1);

    std::vector<PathElement> elements_;
};

}  // namespace platform
