#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

bool ScreenEdgePanGestureRecognizer::acceptsStart(Point p) const {
    auto v = view();
    auto w = v ? v->window() : nullptr;
    if (!w) return false;
    Rect b = w->bounds();
    return ((edges_ & kRectEdgeLeft) && p.x - b.minX() <= kEdgeZone) ||
           ((edges_ & kRectEdgeRight) && b.maxX() - p.x <= kEdgeZone) ||
           ((edges_ & kRectEdgeTop) && p.y - b.minY() <= kEdgeZone) ||
           ((edges_ & kRectEdgeBottom) && b.maxY() - p.y <= kEdgeZone);
}

}  // namespace platform
