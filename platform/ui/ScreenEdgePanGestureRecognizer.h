#pragma once
// ScreenEdgePanGestureRecognizer: a pan that starts at an edge of the screen (the platform's
// UIScreenEdgePanGestureRecognizer), the navigation's back swipe. A touch that comes down farther than
// kEdgeZone from every chosen edge of its window fails it at once, and so does a first movement that runs
// along the edge or towards it rather than away from it (a scroll that starts at the edge); otherwise it is
// a pan.
#include "platform/ui/PanGestureRecognizer.h"

namespace platform {

// The platform's UIRectEdge bits.
enum RectEdge : uint32_t {
    kRectEdgeNone = 0,
    kRectEdgeTop = 1u << 0,
    kRectEdgeLeft = 1u << 1,
    kRectEdgeBottom = 1u << 2,
    kRectEdgeRight = 1u << 3,
    kRectEdgeAll = 0xF,
};

class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    static constexpr double kEdgeZone = 20;

    using PanGestureRecognizer::PanGestureRecognizer;
    std::string className() const override { return "UIScreenEdgePanGestureRecognizer"; }

    uint32_t edges() const { return edges_; }
    void setEdges(uint32_t edges) { edges_ = edges; }

protected:
    bool acceptsStart(Point windowPoint) const override;
    bool acceptsBeginning(Point translation) const override;

private:
    // The chosen edges a window point lies within kEdgeZone of.
    uint32_t edgesNear(Point windowPoint) const;

    uint32_t edges_ = kRectEdgeNone;
};

}  // namespace platform
