#pragma once
// GradientLayer: a layer filled with a linear gradient over its bounds (the platform's CAGradientLayer). The
// gradient follows the corner radius; start and end points are unit coordinates of the bounds ((0, 0) the
// top left), top to bottom unless set.
#include <memory>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/ui/Layer.h"

namespace platform {

class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> make() { return std::make_shared<GradientLayer>(); }
    std::string className() const override { return "CAGradientLayer"; }

    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors);
    // Stops from 0 to 1, one per colour; none spreads the colours evenly.
    const std::vector<double>& locations() const { return locations_; }
    void setLocations(std::vector<double> locations);
    Point startPoint() const { return start_; }
    void setStartPoint(Point point);
    Point endPoint() const { return end_; }
    void setEndPoint(Point point);

    bool hasDirectContent() const override { return true; }
    void drawDirectContent(Painter& painter, const LayerState& state) const override;

private:
    std::vector<Color> colors_;
    std::vector<double> locations_;
    Point start_{0.5, 0};
    Point end_{0.5, 1};
};

}  // namespace platform
