#pragma once
// VeskDashLineView: a dashed horizontal line (3 on, 3 off, black at alpha 0.3) as thick as the view is high,
// drawn by a shape layer made again on every layout pass. Main thread only.
#include <memory>
#include <string>

#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"

class VeskDashLineView : public platform::View {
public:
    explicit VeskDashLineView(const platform::Rect& frame = platform::Rect()) : platform::View(frame) {}
    std::string className() const override { return "VeskDashLineView"; }
    void layoutSubviews() override;
    const std::shared_ptr<platform::ShapeLayer>& dashLineLayer() const { return dashLineLayer_; }

private:
    std::shared_ptr<platform::ShapeLayer> dashLineLayer_;
};
