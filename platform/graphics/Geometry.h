#pragma once
// Points, sizes, rectangles, edge insets and transforms, in points (double), with the y axis pointing down.
//
// Rectangles follow the platform's rules: the min/mid/max accessors and width()/height() read the
// standardised rectangle (a negative width counts from the other edge); the null rectangle (what an empty
// intersection gives) has an infinite origin and is absorbed by union; containment is half-open, so a point on
// the maximum edge lies outside.
#include <cfloat>
#include <cstdint>

namespace platform {

// The smallest positive normal double: what screens return for "no height" where zero would mean "default".
inline constexpr double kFloatMin = DBL_MIN;

struct Point {
    double x = 0;
    double y = 0;

    constexpr Point() = default;
    constexpr Point(double x_, double y_) : x(x_), y(y_) {}
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    constexpr Size() = default;
    constexpr Size(double w, double h) : width(w), height(h) {}
    bool operator==(const Size&) const = default;
};

// Insets of a rectangle's four edges; positive values move an edge inwards.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(double t, double l, double b, double r) : top(t), left(l), bottom(b), right(r) {}
    static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
    bool operator==(const EdgeInsets&) const = default;
    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    // Left and right swapped, as they apply in a right-to-left layout.
    constexpr EdgeInsets mirrored() const { return {top, right, bottom, left}; }
};

// Insets by leading and trailing edge, which become left and right by the layout direction.
struct DirectionalEdgeInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;

    constexpr DirectionalEdgeInsets() = default;
    constexpr DirectionalEdgeInsets(double t, double l, double b, double tr)
        : top(t), leading(l), bottom(b), trailing(tr) {}
    bool operator==(const DirectionalEdgeInsets&) const = default;
    constexpr EdgeInsets edgeInsets(bool rightToLeft) const {
        return rightToLeft ? EdgeInsets{top, trailing, bottom, leading} : EdgeInsets{top, leading, bottom, trailing};
    }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
    bool operator==(const Rect&) const = default;

    static Rect null();
    // A rectangle of the two points' span.
    static Rect spanning(Point a, Point b);

    bool isNull() const;
    // Null, or zero width or height.
    bool isEmpty() const;

    // The same rectangle with a non-negative width and height.
    Rect standardized() const;
    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    double width() const;
    double height() const;
    Point center() const { return {midX(), midY()}; }

    // Each side moved inwards by dx or dy; null when the result would have a negative width or height.
    Rect insetBy(double dx, double dy) const;
    // The edges moved inwards by the insets (no null: the size may go negative).
    Rect inset(const EdgeInsets& insets) const;
    Rect offsetBy(double dx, double dy) const;
    // The smallest rectangle holding both; a null rectangle is ignored.
    Rect unionWith(const Rect& other) const;
    // The common part, or null when they do not meet.
    Rect intersection(const Rect& other) const;
    // Whether the two share an area (touching edges do not).
    bool intersects(const Rect& other) const;
    // minX <= x < maxX and minY <= y < maxY.
    bool contains(Point p) const;
    bool contains(const Rect& other) const;
    // Origin rounded down and far corner rounded up to whole numbers.
    Rect integral() const;
};

// Corner sets of a rectangle (a bit mask; allCorners has every bit set).
enum RectCorner : uint32_t {
    kCornerTopLeft = 1u << 0,
    kCornerTopRight = 1u << 1,
    kCornerBottomLeft = 1u << 2,
    kCornerBottomRight = 1u << 3,
    kAllCorners = ~0u,
};

// A 2D affine transform. A point maps to (a·x + c·y + tx, b·x + d·y + ty); with y pointing down, a positive
// rotation turns clockwise on screen.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}
    bool operator==(const AffineTransform&) const = default;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform makeTranslation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform makeRotation(double radians);

    bool isIdentity() const { return *this == AffineTransform(); }
    // `first` then `second`: concat(t1, t2) maps p to t2(t1(p)).
    static AffineTransform concat(const AffineTransform& first, const AffineTransform& second);
    // The translation, scale or rotation applied before this transform.
    AffineTransform translated(double x, double y) const;
    AffineTransform scaled(double sx, double sy) const;
    AffineTransform rotated(double radians) const;
    // The inverse; this transform itself when it cannot be inverted.
    AffineTransform inverted() const;

    Point apply(Point p) const;
    // Sizes ignore the translation.
    Size apply(Size s) const;
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
};

// A 4×4 transform as layers use it (row vectors: a point (x, y, z, 1) times the matrix). Only the subset that
// layer key paths need: translation, scale, rotation about an axis, concatenation and the affine part.
struct Transform3D {
    double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    bool operator==(const Transform3D&) const = default;

    static Transform3D identity() { return {}; }
    static Transform3D makeTranslation(double tx, double ty, double tz);
    static Transform3D makeScale(double sx, double sy, double sz);
    // Rotation by the angle about the axis (x, y, z); a zero axis gives the identity.
    static Transform3D makeRotation(double radians, double x, double y, double z);
    static Transform3D makeAffine(const AffineTransform& t);

    bool isIdentity() const { return *this == Transform3D(); }
    // `first` then `second`, as AffineTransform::concat.
    static Transform3D concat(const Transform3D& first, const Transform3D& second);
    Transform3D translated(double tx, double ty, double tz) const;
    Transform3D scaled(double sx, double sy, double sz) const;
    Transform3D rotated(double radians, double x, double y, double z) const;

    // Whether the transform has no depth or perspective terms, so that affine() loses nothing.
    bool isAffine() const;
    AffineTransform affine() const;
};

}  // namespace platform
