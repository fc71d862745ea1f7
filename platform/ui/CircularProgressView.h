#pragma once
// CircularProgressView: a ring showing a fraction: the track, a full circle in the track colour, and over it
// the progress arc in the progress colour, both lines of barWidth (3) with round ends, starting at the top
// (−90°) and running clockwise. setProgress(p, animated) clamps p to 0 … 1 and, when animated, moves the arc
// from where it is shown to p over 0.3 s.
#include <memory>

#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"

namespace platform {

class CircularProgressView : public View {
public:
    static constexpr double kDefaultBarWidth = 3;
    static constexpr double kAnimationDuration = 0.3;

    explicit CircularProgressView(const Rect& frame = Rect());
    std::string className() const override { return "CircularProgressView"; }

    double progress() const { return progress_; }
    void setProgress(double progress) { setProgress(progress, false); }
    void setProgress(double progress, bool animated);

    void setTrackColor(const Color& color);
    void setProgressColor(const Color& color);
    double barWidth() const { return barWidth_; }
    void setBarWidth(double width);

    const std::shared_ptr<ShapeLayer>& trackLayer() const { return track_; }
    const std::shared_ptr<ShapeLayer>& progressLayer() const { return arc_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ShapeLayer> track_;
    std::shared_ptr<ShapeLayer> arc_;
    double progress_ = 0;
    double barWidth_ = kDefaultBarWidth;
};

}  // namespace platform
