#pragma once
// The result page's projection chart: a grid of five columns, a curve from today's level up to the goal
// level at week 8, a faint gradient area under it, the line itself in a diagonal gradient, start and end
// markers, the "today" and "week 8" labels and the before and after bubbles. The line draws itself over 1 s;
// the end marker and the after bubble appear when it has finished. Always drawn left to right.
#include <memory>

#include "platform/ui/GradientLayer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"

class VeskGuideChartView : public platform::View {
public:
    VeskGuideChartView();
    std::string className() const override { return "VeskGuideChartView"; }

    // The measures of a chart of a size: a column, the start level, a step, the first step's level and the
    // goal level.
    struct Geometry {
        double c = 0, b = 0, s = 0, y1 = 0, t = 0;
    };
    static Geometry geometryFor(platform::Size size);

    // Builds the layers for the current size and starts the line's animation.
    void startDraw();
    // The line's animation has stopped; when it finished, the end marker and the after bubble show.
    void animationDidStop(bool finished);

    const platform::LayerPtr& endCircleLayer() const { return endCircleLayer_; }
    const platform::LayerPtr& afterBgLayer() const { return afterBgLayer_; }
    const std::shared_ptr<platform::ShapeLayer>& lineLayer() const { return lineLayer_; }

private:
    platform::LayerPtr endCircleLayer_;
    platform::LayerPtr afterBgLayer_;
    std::shared_ptr<platform::ShapeLayer> lineLayer_;
};
