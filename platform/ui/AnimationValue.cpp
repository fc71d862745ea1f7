/*
 * Does the arithmetic behind layer animations: blending, adding, subtracting and repeating values,
 * and reading or writing them on a LayerState by key path. Numbers, points, sizes, rectangles and
 * colours go through combine, which applies one function to each pair of components. Transforms
 * are mostly split by decompose into translation, scale and z turn, worked on part by part, and
 * rebuilt by compose; add multiplies whole matrices instead. get and set share transformParts, so
 * a transform suffix means the same fields in both directions.
 */
#include "platform/ui/AnimationValue.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform::animvalue {
namespace {

// A transform as the parts animations move: scale, then the turn about z, then the translation.
struct Parts {
    // The defaults describe the identity: no translation, no turn, scale 1. The angle rz is in
    // radians.
    double tx = 0, ty = 0, tz = 0, sx = 1, sy = 1, sz = 1, rz = 0;
};

// Reads the upper-left 2×2 block as a scale followed by a z turn. Shear and tilts about x or y
// have no part to go to, so a trip through decompose and compose drops them.
Parts decompose(const Transform3D& t) {
    Parts p;
    p.tx = t.m41, p.ty = t.m42, p.tz = t.m43, p.sz = t.m33;
    p.sx = std::hypot(t.m11, t.m12);
    // atan2 gives an angle from −π to π, so full turns are not kept. With a zero x scale the
    // direction is undefined and the angle is taken as 0.
    p.rz = p.sx > 0 ? std::atan2(t.m12, t.m11) : 0;
    double det = t.m11 * t.m22 - t.m12 * t.m21;
    // Dividing the determinant by sx keeps the sign of a mirroring, and it always lands in sy. A
    // flip along x (m11 = −1, m22 = 1) therefore reads as sx = 1, rz = π, sy = −1, which compose
    // turns back into the same matrix.
    p.sy = p.sx > 0 ? det / p.sx : std::hypot(t.m21, t.m22);
    return p;
}

Transform3D compose(const Parts& p) {
    Transform3D t;
    double c = std::cos(p.rz), s = std::sin(p.rz);
    t.m11 = p.sx * c, t.m12 = p.sx * s;
    // The second row is the first row's direction turned by a further 90° and scaled by sy, the
    // layout decompose relies on when it takes the angle from m11 and m12 alone.
    t.m21 = -p.sy * s, t.m22 = p.sy * c;
    t.m33 = p.sz;
    t.m41 = p.tx, t.m42 = p.ty, t.m43 = p.tz;
    return t;
}

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba rgba(const Color& c) {
    Rgba v;
    c.getRed(&v.r, &v.g, &v.b, &v.a);
    return v;
}

Color color(const Rgba& v) {
    // Sums and extrapolated blends can leave the component range, so each one is clamped: 0.8 +
    // 0.5 gives 1.
    auto c = [](double x) { return std::clamp(x, 0.0, 1.0); };
    return Color::rgb(c(v.r), c(v.g), c(v.b), c(v.a));
}

// t is not limited, so a value outside 0 to 1 extrapolates: from 10 to 20 at t = 1.2 gives 22.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Applies f to each pair of components of two values of one kind.
template <class F>
AnimationValue combine(const AnimationValue& a, const AnimationValue& b, F f) {
    // This check makes the std::get calls below valid, since they throw when b holds another kind.
    if (a.index() != b.index()) return b;
    if (auto x = std::get_if<double>(&a)) return f(*x, std::get<double>(b));
    if (auto x = std::get_if<Point>(&a)) {
        const auto& y = std::get<Point>(b);
        return Point(f(x->x, y.x), f(x->y, y.y));
    }
    if (auto x = std::get_if<Size>(&a)) {
        const auto& y = std::get<Size>(b);
        return Size(f(x->width, y.width), f(x->height, y.height));
    }
    if (auto x = std::get_if<Rect>(&a)) {
        const auto& y = std::get<Rect>(b);
        return Rect(f(x->origin.x, y.origin.x), f(x->origin.y, y.origin.y), f(x->size.width, y.size.width),
                    f(x->size.height, y.size.height));
    }
    if (auto x = std::get_if<Color>(&a)) {
        Rgba p = rgba(*x), q = rgba(std::get<Color>(b));
        return color({f(p.r, q.r), f(p.g, q.g), f(p.b, q.b), f(p.a, q.a)});
    }
    // Only Transform3D is left here. A new alternative in AnimationValue needs its own branch
    // above, or this std::get throws.
    Parts p = decompose(std::get<Transform3D>(a)), q = decompose(std::get<Transform3D>(b));
    return compose({f(p.tx, q.tx), f(p.ty, q.ty), f(p.tz, q.tz), f(p.sx, q.sx), f(p.sy, q.sy), f(p.sz, q.sz),
                    f(p.rz, q.rz)});
}

// The transform parts by key path suffix; null for an unknown one.
std::vector<double Parts::*> transformParts(std::string_view part) {
    // The order matters for "scale": get reads only the first field, the x scale, while set writes
    // the same number to all three.
    if (part == "scale") return {&Parts::sx, &Parts::sy, &Parts::sz};
    if (part == "scale.x") return {&Parts::sx};
    if (part == "scale.y") return {&Parts::sy};
    if (part == "scale.z") return {&Parts::sz};
    if (part == "rotation" || part == "rotation.z") return {&Parts::rz};
    if (part == "translation.x") return {&Parts::tx};
    if (part == "translation.y") return {&Parts::ty};
    if (part == "translation.z") return {&Parts::tz};
    // An empty list marks an unknown suffix; get answers it with nullopt and set with false.
    return {};
}

// Writes only when the value holds exactly the field's type; otherwise the field stays untouched
// and the caller gets false.
template <class T>
bool assign(T& field, const AnimationValue& value) {
    if (auto v = std::get_if<T>(&value)) {
        field = *v;
        return true;
    }
    return false;
}

}  // namespace

AnimationValue interpolate(const AnimationValue& a, const AnimationValue& b, double t) {
    return combine(a, b, [t](double x, double y) { return lerp(x, y, t); });
}

AnimationValue add(const AnimationValue& a, const AnimationValue& b) {
    // Matching kinds are checked first because std::get on b would throw otherwise; a mismatch
    // falls through to combine, which returns b.
    if (a.index() == b.index())
        if (auto x = std::get_if<Transform3D>(&a)) return Transform3D::concat(*x, std::get<Transform3D>(b));
    return combine(a, b, [](double x, double y) { return x + y; });
}

AnimationValue subtract(const AnimationValue& a, const AnimationValue& b) {
    if (a.index() == b.index())
        if (auto x = std::get_if<Transform3D>(&a)) {
            Parts p = decompose(*x), q = decompose(std::get<Transform3D>(b));
            // Scales combine by multiplication, so they are undone by division: 3 less 2 gives
            // 1.5. A zero divisor leaves the scale as it was.
            auto ratio = [](double u, double v) { return v != 0 ? u / v : u; };
            return compose({p.tx - q.tx, p.ty - q.ty, p.tz - q.tz, ratio(p.sx, q.sx), ratio(p.sy, q.sy),
                            ratio(p.sz, q.sz), p.rz - q.rz});
        }
    return combine(a, b, [](double x, double y) { return x - y; });
}

AnimationValue multiply(const AnimationValue& a, double n) {
    if (auto x = std::get_if<Transform3D>(&a)) {
        Parts p = decompose(*x);
        // Repeating a transform adds up its translation and turn but multiplies its scale, hence
        // the power: scale 2 taken 3 times is 8, and n = 0 gives scale 1, the identity.
        return compose({p.tx * n, p.ty * n, p.tz * n, std::pow(p.sx, n), std::pow(p.sy, n), std::pow(p.sz, n),
                        p.rz * n});
    }
    // combine needs two values of one kind, so a is passed twice and the second component is
    // ignored.
    return combine(a, a, [n](double x, double) { return x * n; });
}

std::optional<AnimationValue> get(const LayerState& s, std::string_view k) {
    if (k == "position") return s.position;
    if (k == "position.x") return s.position.x;
    if (k == "position.y") return s.position.y;
    if (k == "bounds") return s.bounds;
    if (k == "bounds.origin") return s.bounds.origin;
    if (k == "bounds.origin.x") return s.bounds.origin.x;
    if (k == "bounds.origin.y") return s.bounds.origin.y;
    if (k == "bounds.size") return s.bounds.size;
    if (k == "bounds.size.width") return s.bounds.size.width;
    if (k == "bounds.size.height") return s.bounds.size.height;
    if (k == "anchorPoint") return s.anchorPoint;
    if (k == "zPosition") return s.zPosition;
    if (k == "opacity") return s.opacity;
    // Hidden travels as a number so that it can be interpolated; set turns it back with a
    // threshold.
    if (k == "hidden") return s.hidden ? 1.0 : 0.0;
    if (k == "cornerRadius") return s.cornerRadius;
    if (k == "borderWidth") return s.borderWidth;
    if (k == "borderColor") return s.borderColor;
    if (k == "backgroundColor") return s.backgroundColor.value_or(Color::clearColor());
    if (k == "shadowColor") return s.shadowColor;
    if (k == "shadowOpacity") return s.shadowOpacity;
    if (k == "shadowOffset") return s.shadowOffset;
    if (k == "shadowRadius") return s.shadowRadius;
    if (k == "strokeStart") return s.strokeStart;
    if (k == "strokeEnd") return s.strokeEnd;
    if (k == "transform") return s.transform;
    if (k.starts_with("transform.")) {
        // The 10 characters dropped are the prefix "transform.".
        auto fields = transformParts(k.substr(10));
        if (fields.empty()) return std::nullopt;
        return decompose(s.transform).*fields.front();
    }
    return std::nullopt;
}

// Whole-value paths come first and check their own type through assign. Everything after them
// takes a plain number, so one test of d covers the rest.
bool set(LayerState& s, std::string_view k, const AnimationValue& v) {
    const double* d = std::get_if<double>(&v);
    if (k == "position") return assign(s.position, v);
    if (k == "bounds") return assign(s.bounds, v);
    if (k == "bounds.origin") return assign(s.bounds.origin, v);
    if (k == "bounds.size") return assign(s.bounds.size, v);
    if (k == "anchorPoint") return assign(s.anchorPoint, v);
    if (k == "borderColor") return assign(s.borderColor, v);
    if (k == "shadowColor") return assign(s.shadowColor, v);
    if (k == "shadowOffset") return assign(s.shadowOffset, v);
    if (k == "transform") return assign(s.transform, v);
    // The state's background colour is optional, a type AnimationValue doesn't hold, so assign
    // can't be used and the colour is unwrapped by hand.
    if (k == "backgroundColor") {
        auto c = std::get_if<Color>(&v);
        if (c) s.backgroundColor = *c;
        return c != nullptr;
    }
    if (!d) return false;
    if (k.starts_with("transform.")) {
        auto fields = transformParts(k.substr(10));
        if (fields.empty()) return false;
        // The other parts are read first and written back unchanged: setting "transform.scale" to
        // 2 on a layer moved by 10 keeps the 10.
        Parts p = decompose(s.transform);
        for (auto f : fields) p.*f = *d;
        s.transform = compose(p);
        return true;
    }
    // These fields take the number as it is; opacity and hidden need converting and are handled
    // after them.
    double* field = nullptr;
    if (k == "position.x") field = &s.position.x;
    else if (k == "position.y") field = &s.position.y;
    else if (k == "bounds.origin.x") field = &s.bounds.origin.x;
    else if (k == "bounds.origin.y") field = &s.bounds.origin.y;
    else if (k == "bounds.size.width") field = &s.bounds.size.width;
    else if (k == "bounds.size.height") field = &s.bounds.size.height;
    else if (k == "zPosition") field = &s.zPosition;
    else if (k == "cornerRadius") field = &s.cornerRadius;
    else if (k == "borderWidth") field = &s.borderWidth;
    else if (k == "shadowOpacity") field = &s.shadowOpacity;
    else if (k == "shadowRadius") field = &s.shadowRadius;
    else if (k == "strokeStart") field = &s.strokeStart;
    else if (k == "strokeEnd") field = &s.strokeEnd;
    if (field) {
        *field = *d;
        return true;
    }
    if (k == "opacity") {
        // A blend that overshoots, say to 1.2, is stored as 1.
        s.opacity = std::clamp(*d, 0.0, 1.0);
        return true;
    }
    if (k == "hidden") {
        // Going from 0 to 1, the layer stays visible at 0.4 and is hidden from 0.5 on.
        s.hidden = *d >= 0.5;
        return true;
    }
    return false;
}

}  // namespace platform::animvalue
