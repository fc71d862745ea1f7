#include "platform/ui/GradientLayer.h"

#include "platform/graphics/Painter.h"
#include "platform/ui/internal/LayerRenderer.h"

namespace platform {

void GradientLayer::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    markContentChanged();
}

void GradientLayer::setLocations(std::vector<double> locations) {
    locations_ = std::move(locations);
    markContentChanged();
}

void GradientLayer::setStartPoint(Point point) {
    start_ = point;
    markContentChanged();
}

void GradientLayer::setEndPoint(Point point) {
    end_ = point;
    markContentChanged();
}

void GradientLayer::drawDirectContent(Painter& painter, const LayerState& state) const {
    if (colors_.empty() || state.bounds.isEmpty()) return;
    const Rect& b = state.bounds;
    auto at = [&](Point unit) { return Point(b.minX() + unit.x * b.width(), b.minY() + unit.y * b.height()); };
    painter.save();
    painter.clip(LayerRenderer::outline(state));
    Gradient g{colors_, locations_.size() == colors_.size() ? locations_ : std::vector<double>{}};
    painter.drawLinearGradient(g, at(start_), at(end_), kGradientDrawsBoth);
    painter.restore();
}

}  // namespace platform
