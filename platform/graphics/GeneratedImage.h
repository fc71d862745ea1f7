#pragma once
// GeneratedImage: images drawn from a colour or a gradient (plain backgrounds, rounded cards, badges).
//
// Each takes the size in points and the scale of the bitmap; a size without area gives null.
#include <cstdint>
#include <functional>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Painter.h"

namespace platform {

class GeneratedImage {
public:
    // The whole size filled with the colour.
    static Image::Ptr solidColor(const Color& color, Size size, double scale);
    // The colour inside a rectangle of the full size whose given corners are rounded by the radius;
    // transparent outside.
    static Image::Ptr roundedRect(const Color& color, Size size, uint32_t corners, double radius, double scale);
    // The whole size filled with a linear gradient from `start` to `end` (points), continuing past both ends.
    static Image::Ptr linearGradient(Size size, const Gradient& gradient, Point start, Point end, double scale);
    // A badge: the size filled with the colour (clipped to the inscribed ellipse when circular), then `content`
    // drawn over it with the badge's bounds; the text package passes a function that draws centred text.
    static Image::Ptr badge(const Color& color, Size size, double scale, bool circular,
                            const std::function<void(Painter&, const Rect& bounds)>& content = {});
};

}  // namespace platform
