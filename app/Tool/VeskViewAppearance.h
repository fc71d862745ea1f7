#pragma once
// Appearance helpers of views: corner radius, border, shadow, rounding a chosen set of corners, and two-colour
// gradients.
//
// - setCornerRadius also turns clipping to bounds on; addShadowWithColor turns it off again, since a clipped
//   layer shows no shadow (so corner radius then shadow leaves the shadow visible and subviews unclipped).
// - layer_roundingCorners with all four corners sets the layer's corner radius (radii.width) and clips; any
//   other set installs a shape-layer mask of the view's bounds at the call (it does not follow later size
//   changes). The bordered form masks the same way and strokes the rounded outline in a shape layer on top.
// - addGradientWithStartColor adds one gradient layer of the bounds at the call on top of the view's layers,
//   each call another one. Directions: 0 top to bottom, 1 left to right, 2 and 3 right to left, 4 top left to
//   bottom right, 5 top right to bottom left, 6 bottom left to top right, 7 bottom right to top left; any
//   other code keeps the layer's default, top to bottom.
#include <cstdint>
#include <memory>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

namespace platform {
class GradientLayer;
class ShapeLayer;
}  // namespace platform

namespace VeskAppearance {

double cornerRadius(const platform::View& view);
void setCornerRadius(platform::View& view, double radius);
double borderWidth(const platform::View& view);
void setBorderWidth(platform::View& view, double width);
platform::Color borderColor(const platform::View& view);
void setBorderColor(platform::View& view, const platform::Color& color);

void addShadowWithColor(platform::View& view, const platform::Color& color, double radius, platform::Size offset,
                        double opacity);

// corners: platform::RectCorner bits (kAllCorners, or all four corner bits, counts as all).
void layer_roundingCorners(platform::View& view, uint32_t corners, platform::Size radii);
// Returns the stroked outline layer.
std::shared_ptr<platform::ShapeLayer> layer_roundingCorners(platform::View& view, uint32_t corners,
                                                            platform::Size radii, const platform::Color& layerColor,
                                                            double borderWidth);

std::shared_ptr<platform::GradientLayer> addGradientWithStartColor(platform::View& view,
                                                                   const platform::Color& startColor,
                                                                   const platform::Color& endColor,
                                                                   int64_t direction);

}  // namespace VeskAppearance
