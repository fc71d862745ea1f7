#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

uint32_t ScreenEdgePanGestureRecognizer::edgesNear(Point p) const {
    auto v = view();
    auto w = v ? v->window() : nullptr;
    if (!w) return kRectEdgeNone;
    Rect b = w->bounds();
    uint32_t near = kRectEdgeNone;
    if (p.x - b.minX() <= kEdgeZone) near |= kRectEdgeLeft;
    if (b.maxX() - p.x <= kEdgeZone) near |= kRectEdgeRight;
    if (p.y - b.minY() <= kEdgeZone) near |= kRectEdgeTop;
    if (b.maxY() - p.y <= kEdgeZone) near |= kRectEdgeBottom;
    return near & edges_;
}

bool ScreenEdgePanGestureRecognizer::acceptsStart(Point p) const { return edgesNear(p) != kRectEdgeNone; }

bool ScreenEdgePanGestureRecognizer::acceptsBeginning(Point t) const {
    Point now = locationInView(nullptr);
    uint32_t near = edgesNear({now.x - t.x, now.y - t.y});
    bool across = std::fabs(t.x) >= std::fabs(t.y);
    return ((near & kRectEdgeLeft) && across && t.x > 0) || ((near & kRectEdgeRight) && across && t.x < 0) ||
           ((near & kRectEdgeTop) && !across && t.y > 0) || ((near & kRectEdgeBottom) && !across && t.y < 0);
}

}  // namespace platform
