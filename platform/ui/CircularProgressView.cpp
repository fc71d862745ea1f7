/*
 * Draws a ring with two shape layers that get the same circular path, the arc lying over the
 * track. Progress changes only how far the arc is stroked, while the path is rebuilt in
 * layoutSubviews, so a new bar width also asks for layout.
 */
#include "platform/ui/CircularProgressView.h"

#include <algorithm>

#include "platform/ui/Animation.h"

namespace platform {

CircularProgressView::CircularProgressView(const Rect& frame) : View(frame) {
    for (auto* layer : {&track_, &arc_}) {
        *layer = std::make_shared<ShapeLayer>();
        (*layer)->setFillColor(std::nullopt);
        (*layer)->setLineWidth(barWidth_);
        (*layer)->setLineCap(LineCap::Round);
        this->layer().addSublayer(*layer);
    }
    track_->setStrokeColor(Color::white(0.9));
    arc_->setStrokeColor(Color::blackColor());
    Transaction::Scope scope(true);
    arc_->setStrokeEnd(0);
}

void CircularProgressView::setTrackColor(const Color& color) { track_->setStrokeColor(color); }
void CircularProgressView::setProgressColor(const Color& color) { arc_->setStrokeColor(color); }

void CircularProgressView::setBarWidth(double width) {
    barWidth_ = width;
    track_->setLineWidth(width);
    arc_->setLineWidth(width);
    setNeedsLayout();
}

void CircularProgressView::setProgress(double progress, bool animated) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    // Read before the new value is set, so an animation interrupted halfway continues from the arc
    // on screen.
    double shown = arc_->presentationState().strokeEnd;
    {
        Transaction::Scope scope(true);
        arc_->setStrokeEnd(progress_);
    }
    if (!animated) {
        // An earlier animation still running would otherwise keep moving the arc.
        arc_->removeAnimationForKey("strokeEnd");
        return;
    }
    auto animation = BasicAnimation::animationWithKeyPath("strokeEnd");
    animation->fromValue = shown;
    animation->toValue = progress_;
    animation->duration = kAnimationDuration;
    arc_->addAnimation(animation, "strokeEnd");
}

void CircularProgressView::layoutSubviews() {
    View::layoutSubviews();
    Rect area = bounds();
    // Half the bar lies outside the path: bounds of 40 by 60 with bar 3 give radius 18.5, reaching
    // 20 from the centre. Bounds smaller than the bar give 0.
    double radius = std::max(0.0, (std::min(area.width(), area.height()) - barWidth_) / 2);
    Path ring = Path::circle(area.center(), radius);
    Transaction::Scope scope(true);
    for (auto& layer : {track_, arc_}) {
        layer->setFrame(area);
        layer->setPath(ring);
    }
}

}  // namespace platform
