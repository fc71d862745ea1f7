#include "platform/graphics/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/internal/CairoSupport.h"

namespace platform {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

PathElement element(PathElement::Type type, Point a = {}, Point b = {}, Point c = {}) {
    PathElement e;
    e.type = type;
    e.points[0] = a;
    e.points[1] = b;
    e.points[2] = c;
    return e;
}

// The point an element ends on (close is handled by the caller).
Point endOf(const PathElement& e) { return e.type == PathElement::Type::CurveTo ? e.points[2] : e.points[0]; }

}  // namespace

Path Path::rect(const Rect& r0) {
    Rect r = r0.standardized();
    Path p;
    p.moveTo({r.minX(), r.minY()});
    p.lineTo({r.maxX(), r.minY()});
    p.lineTo({r.maxX(), r.maxY()});
    p.lineTo({r.minX(), r.maxY()});
    p.close();
    return p;
}

Path Path::oval(const Rect& r0) {
    Rect r = r0.standardized();
    Path p;
    Point c = r.center();
    double rx = r.width() / 2, ry = r.height() / 2;
    p.moveTo({c.x + rx, c.y});
    for (int i = 0; i < 4; ++i) p.addArcSegment(c, rx, ry, i * kPi / 2, (i + 1) * kPi / 2);
    p.close();
    return p;
}

Path Path::circle(Point center, double radius) {
    Path p;
    p.addArc(center, radius, -kPi / 2, 3 * kPi / 2, true);
    p.close();
    return p;
}

Path Path::roundedRect(const Rect& r, double cornerRadius) {
    return roundedRect(r, kAllCorners, Size(cornerRadius, cornerRadius));
}

Path Path::roundedRect(const Rect& r0, uint32_t corners, Size radii) {
    Rect r = r0.standardized();
    double rx = std::clamp(radii.width, 0.0, r.width() / 2);
    double ry = std::clamp(radii.height, 0.0, r.height() / 2);
    auto radiusOf = [&](uint32_t corner) { return (corners & corner) ? Size(rx, ry) : Size(0, 0); };
    Size tl = radiusOf(kCornerTopLeft), tr = radiusOf(kCornerTopRight);
    Size br = radiusOf(kCornerBottomRight), bl = radiusOf(kCornerBottomLeft);
    Path p;
    p.moveTo({r.minX() + tl.width, r.minY()});
    p.lineTo({r.maxX() - tr.width, r.minY()});
    if (tr.width > 0) p.addArcSegment({r.maxX() - tr.width, r.minY() + tr.height}, tr.width, tr.height, -kPi / 2, 0);
    p.lineTo({r.maxX(), r.maxY() - br.height});
    if (br.width > 0) p.addArcSegment({r.maxX() - br.width, r.maxY() - br.height}, br.width, br.height, 0, kPi / 2);
    p.lineTo({r.minX() + bl.width, r.maxY()});
    if (bl.width > 0) p.addArcSegment({r.minX() + bl.width, r.maxY() - bl.height}, bl.width, bl.height, kPi / 2, kPi);
    p.lineTo({r.minX(), r.minY() + tl.height});
    if (tl.width > 0)
        p.addArcSegment({r.minX() + tl.width, r.minY() + tl.height}, tl.width, tl.height, kPi, 3 * kPi / 2);
    p.close();
    return p;
}

bool Path::hasCurrentPoint() const { return !elements_.empty(); }

Point Path::currentPoint() const {
    // After a close, the current point is the start of that subpath.
    Point start, current;
    for (const PathElement& e : elements_) {
        if (e.type == PathElement::Type::Close) {
            current = start;
        } else {
            current = endOf(e);
            if (e.type == PathElement::Type::MoveTo) start = current;
        }
    }
    return current;
}

void Path::moveTo(Point p) { elements_.push_back(element(PathElement::Type::MoveTo, p)); }

void Path::lineTo(Point p) {
    if (!hasCurrentPoint()) return moveTo(p);
    elements_.push_back(element(PathElement::Type::LineTo, p));
}

void Path::curveTo(Point c1, Point c2, Point end) {
    if (!hasCurrentPoint()) moveTo(c1);
    elements_.push_back(element(PathElement::Type::CurveTo, c1, c2, end));
}

void Path::quadCurveTo(Point c, Point end) {
    if (!hasCurrentPoint()) moveTo(c);
    Point p0 = currentPoint();
    Point c1(p0.x + 2.0 / 3.0 * (c.x - p0.x), p0.y + 2.0 / 3.0 * (c.y - p0.y));
    Point c2(end.x + 2.0 / 3.0 * (c.x - end.x), end.y + 2.0 / 3.0 * (c.y - end.y));
    elements_.push_back(element(PathElement::Type::CurveTo, c1, c2, end));
}

void Path::addArcSegment(Point c, double rx, double ry, double a0, double a1) {
    double k = 4.0 / 3.0 * std::tan((a1 - a0) / 4);
    Point p0(c.x + rx * std::cos(a0), c.y + ry * std::sin(a0));
    Point p1(c.x + rx * std::cos(a1), c.y + ry * std::sin(a1));
    Point c1(p0.x - k * rx * std::sin(a0), p0.y + k * ry * std::cos(a0));
    Point c2(p1.x + k * rx * std::sin(a1), p1.y - k * ry * std::cos(a1));
    elements_.push_back(element(PathElement::Type::CurveTo, c1, c2, p1));
}

void Path::addArc(Point center, double radius, double start, double end, bool clockwise) {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(radius)) return;
    double sweep = end - start;
    // Growing angles run clockwise on screen; bring the end to the side the direction asks for.
    if (clockwise && sweep < 0) sweep = std::fmod(sweep, kTwoPi) + kTwoPi;
    if (!clockwise && sweep > 0) sweep = std::fmod(sweep, kTwoPi) - kTwoPi;
    radius = std::abs(radius);
    Point first(center.x + radius * std::cos(start), center.y + radius * std::sin(start));
    if (hasCurrentPoint())
        lineTo(first);
    else
        moveTo(first);
    int segments = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 2) - 1e-9)));
    if (sweep == 0) return;
    for (int i = 0; i < segments; ++i)
        addArcSegment(center, radius, radius, start + sweep * i / segments, start + sweep * (i + 1) / segments);
}

void Path::close() {
    if (hasCurrentPoint() && elements_.back().type != PathElement::Type::Close)
        elements_.push_back(element(PathElement::Type::Close));
}

void Path::append(const Path& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

Path Path::reversed() const {
    struct Segment {
        PathElement e;
        Point from;
    };
    Path out;
    std::vector<Segment> segments;
    Point start, current;
    bool open = false;
    auto flush = [&](bool closed) {
        if (!open) return;
        out.moveTo(current);
        for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
            if (it->e.type == PathElement::Type::CurveTo)
                out.elements_.push_back(
                    element(PathElement::Type::CurveTo, it->e.points[1], it->e.points[0], it->from));
            else
                out.elements_.push_back(element(PathElement::Type::LineTo, it->from));
        }
        if (closed) out.close();
        segments.clear();
        open = false;
    };
    for (const PathElement& e : elements_) {
        switch (e.type) {
            case PathElement::Type::MoveTo:
                flush(false);
                start = current = e.points[0];
                open = true;
                break;
            case PathElement::Type::Close:
                flush(true);
                current = start;
                break;
            default:
                if (!open) {
                    // A segment after a close starts a new subpath at the closed one's start.
                    open = true;
                    start = current;
                }
                segments.push_back({e, current});
                current = endOf(e);
                break;
        }
    }
    flush(false);
    return out;
}

Path Path::transformed(const AffineTransform& t) const {
    Path out = *this;
    for (PathElement& e : out.elements_)
        for (Point& p : e.points) p = t.apply(p);
    return out;
}

Rect Path::bounds() const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto add = [&](Point p) {
        if (!any) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            any = true;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    };
    for (const PathElement& e : elements_) {
        if (e.type == PathElement::Type::Close) continue;
        int n = e.type == PathElement::Type::CurveTo ? 3 : 1;
        for (int i = 0; i < n; ++i) add(e.points[i]);
    }
    return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect::null();
}

bool Path::contains(Point p, FillRule rule) const {
    if (isEmpty()) return false;
    cairo::Surface s = cairo::newSurface(1, 1, false);
    cairo::Context cr(cairo_create(s.get()));
    cairo::appendPath(cr.get(), *this);
    cairo_set_fill_rule(cr.get(), rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    return cairo_in_fill(cr.get(), p.x, p.y);
}

}  // namespace platform
