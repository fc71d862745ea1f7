#pragma once
// ShapeLayer: a layer that fills and strokes a path in its bounds coordinates (the platform's CAShapeLayer).
// The path may reach beyond the bounds. strokeStart and strokeEnd (fractions of the path's length, animatable)
// stroke only part of it; the fill is never cut.
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Layer.h"

namespace platform {

class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> make() { return std::make_shared<ShapeLayer>(); }
    std::string className() const override { return "CAShapeLayer"; }

    const std::optional<Path>& path() const { return path_; }
    void setPath(std::optional<Path> path);
    // Opaque black unless set; none (or clear) fills nothing.
    const std::optional<Color>& fillColor() const { return fillColor_; }
    void setFillColor(const std::optional<Color>& color);
    FillRule fillRule() const { return fillRule_; }
    void setFillRule(FillRule rule);
    // None unless set: no stroke.
    const std::optional<Color>& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const std::optional<Color>& color);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width);
    LineCap lineCap() const { return lineCap_; }
    void setLineCap(LineCap cap);
    LineJoin lineJoin() const { return lineJoin_; }
    void setLineJoin(LineJoin join);
    double miterLimit() const { return miterLimit_; }
    void setMiterLimit(double limit);
    const std::vector<double>& lineDashPattern() const { return dashPattern_; }
    void setLineDashPattern(std::vector<double> pattern);
    double lineDashPhase() const { return dashPhase_; }
    void setLineDashPhase(double phase);
    double strokeStart() const { return modelState().strokeStart; }
    void setStrokeStart(double fraction);
    double strokeEnd() const { return modelState().strokeEnd; }
    void setStrokeEnd(double fraction);

    // The part of a path between two fractions of its length (curves followed closely by short lines).
    static Path trimmed(const Path& path, double start, double end);

    bool hasDirectContent() const override { return true; }
    void drawDirectContent(Painter& painter, const LayerState& state) const override;
    Rect directContentExtent(const LayerState& state) const override;

private:
    void setStrokeFraction(std::string_view key, double LayerState::*field, double value);

    std::optional<Path> path_;
    std::optional<Color> fillColor_ = Color::blackColor();
    FillRule fillRule_ = FillRule::NonZero;
    std::optional<Color> strokeColor_;
    double lineWidth_ = 1;
    LineCap lineCap_ = LineCap::Butt;
    LineJoin lineJoin_ = LineJoin::Miter;
    double miterLimit_ = 10;
    std::vector<double> dashPattern_;
    double dashPhase_ = 0;
};

}  // namespace platform
