#pragma once
// LayerState: the animatable values of a layer in one plain struct. A layer keeps its model values in one; the
// renderer draws from a copy that an attached presentation source may have moved towards an animation's
// current values (the presentation layer), while hit testing and the getters keep reading the model.
#include <cstdint>
#include <optional>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

namespace platform {

// The corners a layer's corner radius rounds (the platform's corner mask; the same bits as RectCorner).
enum LayerCorner : uint32_t {
    kLayerMinXMinYCorner = kCornerTopLeft,
    kLayerMaxXMinYCorner = kCornerTopRight,
    kLayerMinXMaxYCorner = kCornerBottomLeft,
    kLayerMaxXMaxYCorner = kCornerBottomRight,
    kLayerAllCorners = 0xF,
};

struct LayerState {
    Rect bounds;
    Point position;
    Point anchorPoint{0.5, 0.5};
    double zPosition = 0;
    Transform3D transform;
    bool hidden = false;
    double opacity = 1;
    bool masksToBounds = false;
    std::optional<Color> backgroundColor;
    double cornerRadius = 0;
    uint32_t maskedCorners = kLayerAllCorners;
    double borderWidth = 0;
    Color borderColor = Color::blackColor();
    Color shadowColor = Color::blackColor();
    double shadowOpacity = 0;
    Size shadowOffset{0, -3};
    double shadowRadius = 3;
    // Shape layers only: the part of the path that is stroked, as fractions of its length.
    double strokeStart = 0;
    double strokeEnd = 1;

    bool operator==(const LayerState&) const = default;

    // The transform from the layer's bounds coordinates to its superlayer's (affine part of the transform).
    AffineTransform toSuperlayer() const;
    // The frame in the superlayer: the bounding box of the bounds as placed there.
    Rect frame() const;
    // Whether the corner radius rounds anything.
    bool hasRoundedCorners() const { return cornerRadius > 0 && (maskedCorners & kLayerAllCorners) != 0; }
};

}  // namespace platform
