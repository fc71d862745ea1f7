// View: converting coordinates between views and windows, and finding the view under a touch.
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// The transform from a view's bounds coordinates to its root's superlayer space (the screen for a window),
// and the root.
AffineTransform toRootSpace(const View& view, const View** root) {
    AffineTransform t;
    const View* v = &view;
    while (true) {
        t = AffineTransform::concat(t, v->layer().modelState().toSuperlayer());
        const View* sup = v->superviewPointer();
        if (!sup) break;
        v = sup;
    }
    *root = v;
    return t;
}

// From a view's bounds coordinates to the coordinates that "null" means for it: its window's (or, outside a
// window, its root view's) bounds coordinates.
AffineTransform toBase(const View& view) {
    const View* root = nullptr;
    AffineTransform t = toRootSpace(view, &root);
    return AffineTransform::concat(t, root->layer().modelState().toSuperlayer().inverted());
}

// The transform from `from`'s bounds coordinates to `to`'s (null: from's base coordinates). Views of
// different windows meet in screen space.
AffineTransform between(const View& from, const View* to) {
    if (!to) return toBase(from);
    const View* rootA = nullptr;
    const View* rootB = nullptr;
    AffineTransform a = toRootSpace(from, &rootA);
    AffineTransform b = toRootSpace(*to, &rootB);
    return AffineTransform::concat(a, b.inverted());
}

}  // namespace

Point View::convertPointToView(Point point, const View* view) const { return between(*this, view).apply(point); }

Point View::convertPointFromView(Point point, const View* view) const {
    if (!view) return toBase(*this).inverted().apply(point);
    return between(*view, this).apply(point);
}

Rect View::convertRectToView(const Rect& rect, const View* view) const { return between(*this, view).apply(rect); }

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
    if (!view) return toBase(*this).inverted().apply(rect);
    return between(*view, this).apply(rect);
}

ViewPtr View::hitTest(Point point, const Event* event) {
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
    if (!pointInside(point, event)) return nullptr;
    auto subs = subviews_;
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        View& sub = **it;
        Point local = sub.layer().modelState().toSuperlayer().inverted().apply(point);
        if (auto hit = sub.hitTest(local, event)) return hit;
    }
    return std::static_pointer_cast<View>(shared_from_this());
}

bool View::pointInside(Point point, const Event*) const {
    const EdgeInsets& e = hitEdgeInsets_;
    return bounds().inset(EdgeInsets(-e.top, -e.left, -e.bottom, -e.right)).contains(point);
}

}  // namespace platform
