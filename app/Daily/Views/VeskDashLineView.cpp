/*
 * Sizes a dashed shape layer from the view's bounds on layout, so the line's length and thickness
 * follow a resize.
 */
#include "app/Daily/Views/VeskDashLineView.h"

void VeskDashLineView::layoutSubviews() {
    platform::View::layoutSubviews();
    // The old layer has to leave first; otherwise the translucent lines would pile up and look
    // darker after repeated passes.
    if (dashLineLayer_) dashLineLayer_->removeFromSuperlayer();
    dashLineLayer_ = std::make_shared<platform::ShapeLayer>();
    dashLineLayer_->setBounds(bounds());
    dashLineLayer_->setPosition({bounds().midX(), bounds().midY()});
    dashLineLayer_->setFillColor(platform::Color::clearColor());
    dashLineLayer_->setStrokeColor(platform::Color::blackColor().withAlphaComponent(0.3));
    dashLineLayer_->setLineWidth(bounds().height());
    dashLineLayer_->setLineJoin(platform::LineJoin::Round);
    dashLineLayer_->setLineDashPattern({3, 3});
    dashLineLayer_->setLineDashPhase(0);
    platform::Path path;
    path.moveTo({0, 0});
    path.lineTo({bounds().width(), 0});
    dashLineLayer_->setPath(path);
    layer().addSublayer(dashLineLayer_);
}
