/*
 * Changes a view's look through its layer, keeping no state of its own. The helpers meet in what
 * they set on the view: the clipping flag, the layer's single mask and its list of sublayers. The
 * order of calls therefore matters, and shapes made from the bounds need the view to have its
 * final size first.
 */
#include "app/Tool/VeskViewAppearance.h"

#include <iterator>

#include "platform/graphics/Path.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ShapeLayer.h"

namespace VeskAppearance {

namespace {

constexpr uint32_t kFourCorners = platform::kCornerTopLeft | platform::kCornerTopRight |
                                  platform::kCornerBottomLeft | platform::kCornerBottomRight;

// Compares just the four corner bits, so further bits in the value make no difference. Three
// corners out of four fail the test and lead to a mask.
bool isAllCorners(uint32_t corners) { return (corners & kFourCorners) == kFourCorners; }

// Sets a new mask in place of an earlier one, and hands it back so that the bordered form can
// reuse its path.
std::shared_ptr<platform::ShapeLayer> maskOfCorners(platform::View& view, uint32_t corners, platform::Size radii) {
    auto mask = platform::ShapeLayer::make();
    auto bounds = view.bounds();
    mask->setFrame(bounds);
    mask->setPath(platform::Path::roundedRect(bounds, corners, radii));
    view.layer().setMask(mask);
    return mask;
}

}  // namespace

double cornerRadius(const platform::View& view) { return view.layer().cornerRadius(); }

void setCornerRadius(platform::View& view, double radius) {
    view.layer().setCornerRadius(radius);
    view.setClipsToBounds(true);
}

double borderWidth(const platform::View& view) { return view.layer().borderWidth(); }
void setBorderWidth(platform::View& view, double width) { view.layer().setBorderWidth(width); }
platform::Color borderColor(const platform::View& view) { return view.layer().borderColor(); }
void setBorderColor(platform::View& view, const platform::Color& color) { view.layer().setBorderColor(color); }

// Rounding all four corners goes through setCornerRadius and clips again, so it has to come before
// this call for the shadow to stay visible.
void addShadowWithColor(platform::View& view, const platform::Color& color, double radius, platform::Size offset,
                        double opacity) {
    auto& layer = view.layer();
    layer.setShadowColor(color);
    layer.setShadowOffset(offset);
    layer.setShadowRadius(radius);
    layer.setShadowOpacity(opacity);
    view.setClipsToBounds(false);
}

// The two branches treat the radii differently: with {12, 6}, four corners get a radius of 12 and
// the 6 is ignored, while a smaller set passes both numbers to the path.
void layer_roundingCorners(platform::View& view, uint32_t corners, platform::Size radii) {
    if (isAllCorners(corners)) {
        setCornerRadius(view, radii.width);
        return;
    }
    maskOfCorners(view, corners, radii);
}

// Uses a mask even for all four corners, unlike the form without a border. A repeated call
// replaces the mask but adds another outline, so a caller that restyles a view should keep the
// returned layer and remove it first.
std::shared_ptr<platform::ShapeLayer> layer_roundingCorners(platform::View& view, uint32_t corners,
                                                            platform::Size radii, const platform::Color& layerColor,
                                                            double borderWidth) {
    auto mask = maskOfCorners(view, corners, radii);
    auto outline = platform::ShapeLayer::make();
    outline->setFrame(view.bounds());
    // Sharing the mask's path makes the stroke follow exactly the edge the view is cut to.
    outline->setPath(mask->path());
    // Without a clear fill the outline layer could cover the view's content.
    outline->setFillColor(platform::Color::clearColor());
    outline->setStrokeColor(layerColor);
    outline->setLineWidth(borderWidth);
    view.layer().addSublayer(outline);
    return outline;
}

std::shared_ptr<platform::GradientLayer> addGradientWithStartColor(platform::View& view,
                                                                   const platform::Color& startColor,
                                                                   const platform::Color& endColor,
                                                                   int64_t direction) {
    struct Points {
        platform::Point start, end;
    };
    // Points are fractions of the layer's size: in a layer 100 by 50, direction 4 runs from (0, 0)
    // to (100, 50). The position in the table is the direction code, so the order of the rows must
    // not change.
    static constexpr Points kDirections[] = {
        {{0.5, 0}, {0.5, 1}},  // 0 top to bottom
        {{0, 0.5}, {1, 0.5}},  // 1 left to right
        {{1, 0.5}, {0, 0.5}},  // 2 right to left
        {{1, 0.5}, {0, 0.5}},  // 3 as 2
        {{0, 0}, {1, 1}},      // 4 top left to bottom right
        {{1, 0}, {0, 1}},      // 5 top right to bottom left
        {{0, 1}, {1, 0}},      // 6 bottom left to top right
        {{1, 1}, {0, 0}},      // 7 bottom right to top left
    };
    auto gradient = platform::GradientLayer::make();
    gradient->setFrame(view.bounds());
    gradient->setColors({startColor, endColor});
    // Guards the table lookup: codes such as -1 or 8 skip it and set no points.
    if (direction >= 0 && direction < int64_t(std::size(kDirections))) {
        gradient->setStartPoint(kDirections[direction].start);
        gradient->setEndPoint(kDirections[direction].end);
    }
    view.layer().addSublayer(gradient);
    return gradient;
}

}  // namespace VeskAppearance
