#include "platform/graphics/GeneratedImage.h"

#include "platform/graphics/ImageContext.h"

namespace platform {
namespace {

bool hasArea(Size s) { return s.width > 0 && s.height > 0; }

}  // namespace

Image::Ptr GeneratedImage::solidColor(const Color& color, Size size, double scale) {
    if (!hasArea(size)) return nullptr;
    return ImageContext::draw(size, false, scale, [&](Painter& p) {
        p.setFillColor(color);
        p.fillRect(Rect(Point(), size));
    });
}

Image::Ptr GeneratedImage::roundedRect(const Color& color, Size size, uint32_t corners, double radius, double scale) {
    if (!hasArea(size)) return nullptr;
    return ImageContext::draw(size, false, scale, [&](Painter& p) {
        p.setFillColor(color);
        p.fillPath(Path::roundedRect(Rect(Point(), size), corners, Size(radius, radius)));
    });
}

Image::Ptr GeneratedImage::linearGradient(Size size, const Gradient& gradient, Point start, Point end, double scale) {
    if (!hasArea(size)) return nullptr;
    return ImageContext::draw(size, false, scale,
                              [&](Painter& p) { p.drawLinearGradient(gradient, start, end, kGradientDrawsBoth); });
}

Image::Ptr GeneratedImage::badge(const Color& color, Size size, double scale, bool circular,
                                 const std::function<void(Painter&, const Rect&)>& content) {
    if (!hasArea(size)) return nullptr;
    return ImageContext::draw(size, false, scale, [&](Painter& p) {
        Rect bounds(Point(), size);
        if (circular) p.clip(Path::oval(bounds));
        p.setFillColor(color);
        p.fillRect(bounds);
        if (content) content(p, bounds);
    });
}

}  // namespace platform
